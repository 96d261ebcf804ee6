/*
 * Reads and writes the skin archive layout: a header of four little-endian 32-bit fields, a run of
 * skipped bytes that depends on the format, and a name table of lines. One 32-bit size per name
 * follows, then the entries' data back to back. ParseSkinArchive resets its output first and
 * checks every length against the data size before keeping anything, reporting the first failure
 * through Fail. WriteSkinArchive produces this layout for kSkinFormatWritten.
 */
#include "skin/skin_archive.h"

#include <stdexcept>

#include "base/strings.h"

namespace qm {

const char kOlderSkinMessage[] = "This is Older Skin File\rPlease update to new version !";

namespace {
// Little-endian; the caller must have checked that at + 4 fits in b.
uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Sets detail only when one was passed, and returns the error so callers can return Fail(...)
// directly.
SkinArchiveError Fail(SkinArchiveError error, std::string* detail, const char* why) {
    if (detail) *detail = why;
    return error;
}
} // namespace

int SkinFormatSkip(int32_t format) {
    switch (format) {
    case 20000: return 0;
    case 30000: return 256;
    case 40000: return 80;
    case 50000: return 48;
    case 60000: return 117;
    case 70000: return 69;
    // Any other format number gives -1, which ParseSkinArchive reports as UnknownFormat.
    default: return -1;
    }
}

namespace {
// Same rule as SplitNameTable, counting only, so that a hostile table of
// millions of line ends is refused before anything is allocated for it.
size_t CountNameTableLines(std::string_view text) {
    size_t count = 0;
    size_t i = 0;
    bool open = false;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            ++count;
            open = false;
            // CR LF counts as one line end, as in SplitNameTable, and a final line without a line
            // end is counted too, so "a", CR LF, "b" gives 2.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        } else {
            open = true;
            ++i;
        }
    }
    return count + (open ? 1 : 0);
}
} // namespace

std::vector<std::string> SplitNameTable(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Empty lines are kept as empty names, so "a", LF, LF, "b" gives three names.
            lines.emplace_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

SkinArchiveError ParseSkinArchive(std::span<const uint8_t> bytes, SkinArchive& out,
                                  std::string* detail) {
    // Reset first, so a failed parse leaves an empty archive.
    out = SkinArchive{};
    if (bytes.size() < kSkinHeaderSize) {
        return Fail(SkinArchiveError::Damaged, detail, "archive shorter than its header");
    }
    SkinArchiveHeader h;
    h.format = static_cast<int32_t>(ReadU32(bytes, 0));
    h.nameTableLength = static_cast<int32_t>(ReadU32(bytes, 4));
    h.reserved1 = static_cast<int32_t>(ReadU32(bytes, 8));
    h.reserved2 = static_cast<int32_t>(ReadU32(bytes, 12));

    const int skip = SkinFormatSkip(h.format);
    if (skip < 0) return Fail(SkinArchiveError::UnknownFormat, detail, "unknown format number");
    if (h.nameTableLength < 0) return Fail(SkinArchiveError::Damaged, detail, "negative name table length");

    // All offsets in 64 bits: no field can wrap the sum past the data size.
    const uint64_t total = bytes.size();
    const uint64_t namesAt = kSkinHeaderSize + static_cast<uint64_t>(skip);
    const uint64_t namesEnd = namesAt + static_cast<uint64_t>(h.nameTableLength);
    if (namesEnd > total) return Fail(SkinArchiveError::Damaged, detail, "name table runs past the end");

    const std::string_view table(reinterpret_cast<const char*>(bytes.data() + namesAt),
                                 static_cast<size_t>(h.nameTableLength));
    if (CountNameTableLines(table) > static_cast<size_t>(kMaxSkinEntries)) {
        return Fail(SkinArchiveError::Damaged, detail, "more entries than the format allows");
    }
    std::vector<std::string> names = SplitNameTable(LowerCase(table));

    // Four bytes per name: a skip of 48 and 2 names put the data 56 bytes plus the name table
    // length after the header.
    const uint64_t sizesEnd = namesEnd + 4ull * names.size();
    if (sizesEnd > total) return Fail(SkinArchiveError::Damaged, detail, "size table runs past the end");

    std::vector<uint32_t> sizes;
    sizes.reserve(names.size());
    uint64_t sum = 0;
    for (size_t i = 0; i < names.size(); i++) {
        const int32_t size = static_cast<int32_t>(ReadU32(bytes, static_cast<size_t>(namesEnd + 4 * i)));
        // Sizes are read as signed, so any entry of 2^31 bytes or more is refused.
        if (size < 0) return Fail(SkinArchiveError::Damaged, detail, "negative entry size");
        sum += static_cast<uint32_t>(size);
        sizes.push_back(static_cast<uint32_t>(size));
    }
    // sizesEnd is at most total here, so the subtraction cannot wrap; bytes left over after the
    // last entry are allowed.
    if (sum > total - sizesEnd) return Fail(SkinArchiveError::Damaged, detail, "entries run past the end");

    out.header = h;
    out.names = std::move(names);
    out.sizes = std::move(sizes);
    // Entry i starts at dataStart plus the sizes of the entries before it.
    out.dataStart = static_cast<size_t>(sizesEnd);
    if (detail) detail->clear();
    return SkinArchiveError::None;
}

std::vector<uint8_t> WriteSkinArchive(const std::vector<SkinArchiveEntry>& entries) {
    if (entries.size() > static_cast<size_t>(kMaxSkinEntries)) {
        throw std::invalid_argument("skin archive: too many entries");
    }
    std::string table;
    for (const SkinArchiveEntry& e : entries) {
        // A CR or LF inside a name would split it into two names on reading, putting names and
        // sizes out of step.
        if (e.name.empty() || e.name.find_first_of("\r\n") != std::string::npos) {
            throw std::invalid_argument("skin archive: entry names must be single non-empty lines");
        }
        table += e.name;
        table += "\r\n";
    }
    std::vector<uint8_t> out;
    PutU32(out, static_cast<uint32_t>(kSkinFormatWritten));
    PutU32(out, static_cast<uint32_t>(table.size()));
    // Both reserved fields are written as zero; the parser keeps them without checking.
    PutU32(out, 0);
    PutU32(out, 0);
    // Zero bytes fill the format's skipped area.
    out.insert(out.end(), static_cast<size_t>(SkinFormatSkip(kSkinFormatWritten)), 0);
    out.insert(out.end(), table.begin(), table.end());
    for (const SkinArchiveEntry& e : entries) PutU32(out, static_cast<uint32_t>(e.data.size()));
    for (const SkinArchiveEntry& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
    return out;
}

} // namespace qm
