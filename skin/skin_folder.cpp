/*
 * Turns a skin archive into a folder of entry files and back. WriteSkinArchive packs a
 * SkinArchiveLayout with the entries' bytes, and LayoutOf records how a parsed archive differs
 * from StandardLayout's plain one. LayoutText and ParseLayoutText carry that layout through a text
 * file of hex values. EntryFileNames maps the name table to unique file names the folder can hold,
 * ParseEntryList reads the folder's entry list, and SkinPathOfPick turns a picked .ini file into
 * its skin folder.
 */
#include "skin/skin_folder.h"

#include <set>
#include <stdexcept>

#include "base/strings.h"

namespace qm {

// The folder's own files; SafeFileName refuses entries with these names in any letter case.
const char kSkinEntryListName[] = "entries.txt";
const char kSkinLayoutName[] = "archive-layout.txt";
const char kSkinOriginalBitsName[] = "original.lzh";

namespace {

// Little-endian: 0x01020304 is written as 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Two lower-case digits per byte, so {0xAB, 0x05} gives "ab05".
std::string Hex(std::span<const uint8_t> bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Odd length or any non-hex character gives false, and out then keeps the bytes decoded so far.
// Empty text gives true with out empty.
bool Unhex(std::string_view text, std::vector<uint8_t>& out) {
    if (text.size() % 2 != 0) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    return true;
}

// Refuses anything that cannot stand as one file in the folder: empty, "." or "..", over 200
// characters, control characters, or any path or wildcard character.
bool SafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
    if (name.back() == '.' || name.back() == ' ') return false;  // Windows drops them
    for (unsigned char c : name) {
        if (c < 32 || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) {
            return false;
        }
    }
    // The folder's own files are not entries.
    const std::string lower = LowerCase(name);
    return lower != kSkinEntryListName && lower != kSkinLayoutName && lower != kSkinOriginalBitsName;
}

} // namespace

// A zero-filled skipped block of the size the written format needs, a name table with CR LF after
// each name, and no trailing bytes. For example, {"a.ini", "b.bmp"} gives "a.ini\r\nb.bmp\r\n", 14
// bytes long.
SkinArchiveLayout StandardLayout(const std::vector<std::string>& names) {
    SkinArchiveLayout layout;
    layout.header.format = kSkinFormatWritten;
    layout.skipped.assign(static_cast<size_t>(SkinFormatSkip(kSkinFormatWritten)), 0);
    for (const std::string& name : names) layout.nameTable += name + "\r\n";
    layout.header.nameTableLength = static_cast<int32_t>(layout.nameTable.size());
    return layout;
}

// The skipped block follows the header and the name table follows the skipped block. Trailing is
// whatever lies past dataStart plus the sum of the entry sizes. parsed must have been read from
// this same archive.
SkinArchiveLayout LayoutOf(std::span<const uint8_t> archive, const SkinArchive& parsed) {
    SkinArchiveLayout layout;
    layout.header = parsed.header;
    const size_t skip = static_cast<size_t>(SkinFormatSkip(parsed.header.format));
    const auto skipAt = archive.begin() + kSkinHeaderSize;
    layout.skipped.assign(skipAt, skipAt + static_cast<std::ptrdiff_t>(skip));
    const auto namesAt = skipAt + static_cast<std::ptrdiff_t>(skip);
    layout.nameTable.assign(namesAt, namesAt + parsed.header.nameTableLength);
    size_t end = parsed.dataStart;
    for (uint32_t size : parsed.sizes) end += size;
    layout.trailing.assign(archive.begin() + static_cast<std::ptrdiff_t>(end), archive.end());
    return layout;
}

bool operator==(const SkinArchiveLayout& a, const SkinArchiveLayout& b) {
    return a.header.format == b.header.format && a.header.nameTableLength == b.header.nameTableLength &&
           a.header.reserved1 == b.header.reserved1 && a.header.reserved2 == b.header.reserved2 &&
           a.skipped == b.skipped && a.nameTable == b.nameTable && a.trailing == b.trailing;
}

// Throws invalid_argument before writing anything when the skipped block, the entry count or the
// name table do not agree. The name table length written is the table's real size, not
// header.nameTableLength.
std::vector<uint8_t> WriteSkinArchive(const SkinArchiveLayout& layout,
                                      const std::vector<std::vector<uint8_t>>& contents) {
    const int skip = SkinFormatSkip(layout.header.format);
    if (skip < 0 || layout.skipped.size() != static_cast<size_t>(skip)) {
        throw std::invalid_argument("skin archive: skipped block does not fit the format number");
    }
    if (SplitNameTable(layout.nameTable).size() != contents.size()) {
        throw std::invalid_argument("skin archive: the name table lists another number of entries");
    }
    if (contents.size() > static_cast<size_t>(kMaxSkinEntries)) {
        throw std::invalid_argument("skin archive: too many entries");
    }
    std::vector<uint8_t> out;
    PutU32(out, static_cast<uint32_t>(layout.header.format));
    PutU32(out, static_cast<uint32_t>(layout.nameTable.size()));
    PutU32(out, static_cast<uint32_t>(layout.header.reserved1));
    PutU32(out, static_cast<uint32_t>(layout.header.reserved2));
    out.insert(out.end(), layout.skipped.begin(), layout.skipped.end());
    out.insert(out.end(), layout.nameTable.begin(), layout.nameTable.end());
    // Every size comes before any content, so an entry starts at the data start plus the sizes
    // before it.
    for (const auto& c : contents) PutU32(out, static_cast<uint32_t>(c.size()));
    for (const auto& c : contents) out.insert(out.end(), c.begin(), c.end());
    out.insert(out.end(), layout.trailing.begin(), layout.trailing.end());
    return out;
}

// The names go out as hex so that their CR LF survive this line-based text.
std::string LayoutText(const SkinArchiveLayout& layout) {
    const auto& name = layout.nameTable;
    return "# How this skin's archive differs from a plain one; skinpack pack reads it.\n"
           "format " + std::to_string(layout.header.format) + "\n" +
           "reserved " + std::to_string(layout.header.reserved1) + " " + std::to_string(layout.header.reserved2) +
           "\n" + "skipped " + Hex(layout.skipped) + "\n" +
           "names " + Hex(std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size())) + "\n" +
           "trailing " + Hex(layout.trailing) + "\n";
}

// Blank and '#' lines are skipped, and the key runs to the first space. All five keys must appear;
// a repeated key overwrites the earlier one, and an unknown key fails at once. nameTableLength is
// taken from the decoded names.
std::optional<SkinArchiveLayout> ParseLayoutText(std::string_view text, std::string& error) {
    SkinArchiveLayout layout;
    std::set<std::string> seen;
    for (std::string line : SplitNameTable(text)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : Trim(line.substr(space + 1));
        bool ok = true;
        if (key == "format") {
            // Only a format for which SkinFormatSkip gives a non-negative size is accepted.
            ok = TryStrToInt(value, layout.header.format) && SkinFormatSkip(layout.header.format) >= 0;
        } else if (key == "reserved") {
            // Two integers split by a space, as in "reserved 0 7".
            const size_t gap = value.find(' ');
            ok = gap != std::string::npos && TryStrToInt(value.substr(0, gap), layout.header.reserved1) &&
                 TryStrToInt(Trim(value.substr(gap + 1)), layout.header.reserved2);
        } else if (key == "skipped") {
            ok = Unhex(value, layout.skipped);
        } else if (key == "names") {
            std::vector<uint8_t> bytes;
            ok = Unhex(value, bytes);
            layout.nameTable.assign(bytes.begin(), bytes.end());
        } else if (key == "trailing") {
            ok = Unhex(value, layout.trailing);
        } else {
            error = "unknown key '" + key + "'";
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for '" + key + "'";
            return std::nullopt;
        }
        seen.insert(key);
    }
    for (const char* key : {"format", "reserved", "skipped", "names", "trailing"}) {
        if (!seen.count(key)) {
            error = std::string("missing '") + key + "'";
            return std::nullopt;
        }
    }
    // Checked only after all lines are read, because skipped may come before format.
    if (layout.skipped.size() != static_cast<size_t>(SkinFormatSkip(layout.header.format))) {
        error = "skipped block does not fit the format number";
        return std::nullopt;
    }
    layout.header.nameTableLength = static_cast<int32_t>(layout.nameTable.size());
    return layout;
}

// Only trailing spaces and tabs are stripped, so leading blanks stay part of a name.
std::vector<std::string> ParseEntryList(std::string_view text) {
    std::vector<std::string> names;
    for (std::string line : SplitNameTable(text)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        names.push_back(line);
    }
    return names;
}

// One file name per name-table entry, in order. Unsafe names, duplicates, names starting with '#'
// and names ending in a tab (which ParseEntryList would skip or alter) become "entry-N.bin", with
// N counted from 1. Any clash is then prefixed with "_", so a taken "entry-3.bin" becomes
// "_entry-3.bin".
std::vector<std::string> EntryFileNames(std::string_view nameTable) {
    std::vector<std::string> files;
    std::set<std::string> taken;  // lower case: folders may ignore case
    const std::vector<std::string> names = SplitNameTable(nameTable);
    for (size_t i = 0; i < names.size(); i++) {
        std::string file = names[i];
        if (!SafeFileName(file) || file[0] == '#' || file.back() == '\t' || taken.count(LowerCase(file))) {
            file = "entry-" + std::to_string(i + 1) + ".bin";
        }
        // A generated name may itself be an entry's name further on.
        while (taken.count(LowerCase(file))) file = "_" + file;
        taken.insert(LowerCase(file));
        files.push_back(file);
    }
    return files;
}

// A pick that is not an .ini file, in any case, is returned unchanged; otherwise its folder is
// returned. "skin.ini" gives ".", "C:\skins\x.ini" gives "C:\skins", "C:\x.ini" gives "C:\" and
// "/x.ini" gives "/".
std::string SkinPathOfPick(std::string_view picked) {
    const size_t cut = picked.find_last_of("\\/");
    const std::string_view name = cut == std::string_view::npos ? picked : picked.substr(cut + 1);
    if (name.size() < 4 || LowerCase(name.substr(name.size() - 4)) != ".ini") return std::string(picked);
    if (cut == std::string_view::npos) return ".";
    // Trailing separators are stripped down to one character, so "C:\skins\\x.ini" still gives
    // "C:\skins".
    std::string_view folder = picked.substr(0, cut);
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.remove_suffix(1);
    // A drive's root keeps its separator: "C:" alone names the drive's current folder.
    if (folder.size() == 2 && folder[1] == ':') return std::string(picked.substr(0, 3));
    return folder.empty() ? std::string(picked.substr(0, 1)) : std::string(folder);
}

} // namespace qm
