/*
 * Moves skins between a stored, LZH-packed file and an unpacked folder on disk. UnpackSkinToFolder
 * checks the stream with TSkinReader and writes each entry as a file, plus entries.txt. It writes
 * archive-layout.txt and original.lzh only when a plain repack would not give back the same bytes.
 * ReadSkinFolder and PackSkinFolderArchive go the other way: they rebuild the archive from the
 * list and the layout, and reuse the kept original bits when those still unpack to that archive.
 * SkinFolderSignature lets callers notice changes in a folder, and ReadSkinEntries hands out the
 * entries of either form through the reader.
 */
#include "skin/skin_folder_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "skin/lzh.h"
#include "skin/lzh_encoder.h"
#include "skin/skin_folder.h"
#include "skin/skin_reader.h"

namespace fs = std::filesystem;

namespace qm {

// A file that cannot be opened gives false; after reading, only a stream in the bad state counts
// as a failure.
bool ReadWholeFile(const fs::path& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Any existing file is truncated. close() flushes first, so the returned state also covers a
// failed open, write or flush.
bool WriteWholeFile(const fs::path& path, std::span<const uint8_t> data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    out.close();
    return static_cast<bool>(out);
}

namespace {
std::string_view AsText(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
} // namespace

// Each step can fail on its own. The list must name at least one entry and every named file must
// be readable. The standard layout for those names is the default, and a present
// archive-layout.txt replaces it whole.
bool ReadSkinFolder(const fs::path& folder, const fs::path& entryList, std::vector<uint8_t>& archive,
                    std::string& error) {
    std::vector<uint8_t> listBytes;
    if (!ReadWholeFile(entryList, listBytes)) {
        error = "cannot read " + entryList.string();
        return false;
    }
    const std::vector<std::string> names = ParseEntryList(AsText(listBytes));
    if (names.empty()) {
        error = "no entries in " + entryList.string();
        return false;
    }
    std::vector<std::vector<uint8_t>> contents(names.size());
    for (size_t i = 0; i < names.size(); i++) {
        if (!ReadWholeFile(folder / names[i], contents[i])) {
            error = "cannot read " + (folder / names[i]).string();
            return false;
        }
    }
    SkinArchiveLayout layout = StandardLayout(names);
    std::vector<uint8_t> layoutBytes;
    // A missing layout file is not an error, because the unpack writes none when the standard
    // layout already gives the same archive.
    if (ReadWholeFile(folder / kSkinLayoutName, layoutBytes)) {
        // ParseLayoutText fills `error` itself, and the layout file's name is put in front of it
        // afterwards.
        std::optional<SkinArchiveLayout> kept = ParseLayoutText(AsText(layoutBytes), error);
        if (!kept) {
            error = std::string(kSkinLayoutName) + ": " + error;
            return false;
        }
        layout = std::move(*kept);
    }
    try {
        // Throws when a kept layout no longer matches the list, for example when entries.txt
        // gained a line but the stored name table did not.
        archive = WriteSkinArchive(layout, contents);
    } catch (const std::invalid_argument& e) {
        error = std::string(kSkinLayoutName) + " does not fit " + entryList.filename().string() + ": " + e.what();
        return false;
    }
    return true;
}

bool ReadSkinFolder(const fs::path& folder, std::vector<uint8_t>& archive, std::string& error) {
    return ReadSkinFolder(folder, folder / kSkinEntryListName, archive, error);
}

// The kept original is used only if it unpacks with status Ok to exactly these bytes. A missing
// file, a failed unpack or any edited entry falls back to a fresh PackLzhStream.
std::vector<uint8_t> PackSkinFolderArchive(const fs::path& folder, std::span<const uint8_t> archive) {
    std::vector<uint8_t> original;
    if (ReadWholeFile(folder / kSkinOriginalBitsName, original)) {
        const LzhStreamResult back = UnpackLzhStream(original);
        if (back.status == LzhStreamStatus::Ok && std::equal(back.data.begin(), back.data.end(), archive.begin(),
                                                             archive.end())) {
            return original;
        }
    }
    return PackLzhStream(archive);
}

bool UnpackSkinToFolder(std::span<const uint8_t> packed, const fs::path& folder, size_t& entries,
                        std::string& error) {
    // The reader decides what is a skin; the archive is then parsed again
    // here for what the reader drops (name case, header words, tail).
    TSkinReader reader;
    if (!reader.LoadSkin(packed)) {
        error = "not a skin we read: " + reader.ErrorDetail();
        return false;
    }
    // LoadSkin has already accepted this stream, so unpacking and parsing it again gives the
    // archive the reader saw, now with the parts the reader drops.
    const LzhStreamResult unpacked = UnpackLzhStream(packed);
    SkinArchive parsed;
    ParseSkinArchive(unpacked.data, parsed);
    const SkinArchiveLayout layout = LayoutOf(unpacked.data, parsed);
    const std::vector<std::string> files = EntryFileNames(layout.nameTable);

    std::error_code ec;
    fs::create_directories(folder, ec);
    // The list starts with a comment line, which ParseEntryList skips when the folder is read
    // back.
    std::string list = "# Archive order (skinpack pack <folder> <out.skin>)\n";
    // Entries lie back to back from dataStart in table order. For example, sizes 10 and 4 with
    // dataStart 40 give the byte ranges 40–49 and 50–53.
    size_t offset = parsed.dataStart;
    for (size_t i = 0; i < files.size(); i++) {
        const std::span<const uint8_t> data(unpacked.data.data() + offset, parsed.sizes[i]);
        offset += parsed.sizes[i];
        if (!WriteWholeFile(folder / files[i], data)) {
            error = "cannot write " + (folder / files[i]).string();
            return false;
        }
        list += files[i] + "\n";
    }
    const auto writeText = [&](const char* name, const std::string& text) {
        if (WriteWholeFile(folder / name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
            return true;
        }
        error = "cannot write " + (folder / name).string();
        return false;
    };
    if (!writeText(kSkinEntryListName, list)) return false;
    // Only what a plain packing would not give back is kept; stale files of
    // an earlier unpack into the same folder would mislead the packer.
    fs::remove(folder / kSkinLayoutName, ec);
    fs::remove(folder / kSkinOriginalBitsName, ec);
    // The layout is compared against what the list just written would give back. So
    // archive-layout.txt is written only when the header, the skipped block, the name table or the
    // tail differ from the standard form.
    if (!(layout == StandardLayout(ParseEntryList(list))) && !writeText(kSkinLayoutName, LayoutText(layout))) {
        return false;
    }
    // original.lzh is kept only when our encoder does not reproduce the stored stream byte for
    // byte.
    const std::vector<uint8_t> repacked = PackLzhStream(unpacked.data);
    if (!std::equal(repacked.begin(), repacked.end(), packed.begin(), packed.end()) &&
        !WriteWholeFile(folder / kSkinOriginalBitsName, packed)) {
        error = "cannot write " + (folder / kSkinOriginalBitsName).string();
        return false;
    }
    entries = files.size();
    return true;
}

// Writes one sorted line per regular file: name, size and write time, separated by tabs.
// Subfolders are left out.
std::string SkinFolderSignature(const fs::path& folder) {
    std::error_code ec;
    std::vector<std::string> lines;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        const auto size = it->file_size(fileError);
        const auto time = it->last_write_time(fileError).time_since_epoch().count();
        lines.push_back(it->path().filename().string() + "\t" + std::to_string(size) + "\t" + std::to_string(time));
    }
    // A listing error gives the empty string rather than a partial signature.
    if (ec) return {};
    // Directory order is the file system's; the signature must not depend on it.
    std::sort(lines.begin(), lines.end());
    std::string signature;
    for (const std::string& line : lines) signature += line + "\n";
    return signature;
}

// A folder is rebuilt into an archive and loaded without the LZH step; any other path is read as a
// packed skin. Both routes end in the same reader, so names come out as the reader stores them.
bool ReadSkinEntries(const fs::path& path, std::vector<SkinEntryBytes>& entries, std::string& error) {
    TSkinReader reader;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        std::vector<uint8_t> archive;
        if (!ReadSkinFolder(path, archive, error)) return false;
        if (!reader.LoadArchive(archive)) {
            error = path.string() + " refused: " + reader.ErrorDetail();
            return false;
        }
    } else {
        std::vector<uint8_t> packed;
        if (!ReadWholeFile(path, packed)) {
            error = "cannot read " + path.string();
            return false;
        }
        if (!reader.LoadSkin(packed)) {
            error = path.string() + " refused: " + reader.ErrorDetail();
            return false;
        }
    }
    // `entries` is cleared only after a successful load, so a refusal leaves the caller's vector
    // as it was.
    entries.clear();
    for (const std::string& name : reader.Names()) {
        entries.emplace_back(name, std::vector<uint8_t>{});
        reader.ExtractEntry(name, entries.back().second);
    }
    return true;
}

} // namespace qm
