// skinpack: builds a stored skin (format 40000 archive, LZH-packed) from a
// folder and an entry list, and unpacks or lists a stored skin.
//
//   skinpack pack <folder> [<entry-list>] <out.skin>
//   skinpack unpack <in.skin> <out-folder>
//   skinpack list <in.skin>
//   skinpack check <in.skin or folder>
//
// The entry list (by default the folder's entries.txt) names one file of the
// folder per line, in archive order; blank lines and lines starting with '#'
// are skipped. `check` prints one line per finding of skin/skin_check.h and
// fails on errors. `unpack` writes that list, and whatever else packing needs to
// give back the same bytes (skin/skin_folder.h).
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "skin/lzh.h"
#include "skin/skin_check.h"
#include "skin/skin_folder.h"
#include "skin/skin_folder_files.h"
#include "skin/skin_reader.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

int Pack(const fs::path& folder, const fs::path& list, const fs::path& outPath) {
    Bytes archive;
    std::string error;
    if (!qm::ReadSkinFolder(folder, list, archive, error)) {
        std::cerr << "skinpack: " << error << "\n";
        return 1;
    }
    const Bytes packed = qm::PackSkinFolderArchive(folder, archive);

    // Never write a skin that the program's own reader would refuse, nor
    // one that unpacks to anything but the folder's archive.
    qm::TSkinReader check;
    if (!check.LoadSkin(packed)) {
        std::cerr << "skinpack: packed skin does not read back: " << check.ErrorDetail() << "\n";
        return 1;
    }
    if (qm::UnpackLzhStream(packed).data != archive) {
        std::cerr << "skinpack: packed skin unpacks to other bytes than the folder's\n";
        return 1;
    }
    if (!qm::WriteWholeFile(outPath, packed)) {
        std::cerr << "skinpack: cannot write " << outPath << "\n";
        return 1;
    }
    std::cout << outPath.filename().string() << ": " << check.Count() << " entries, unpacked " << archive.size()
              << " bytes, packed " << packed.size() << " bytes\n";
    return 0;
}

bool Load(const fs::path& path, qm::TSkinReader& reader) {
    Bytes packed;
    if (!qm::ReadWholeFile(path, packed)) {
        std::cerr << "skinpack: cannot read " << path << "\n";
        return false;
    }
    if (!reader.LoadSkin(packed)) {
        std::cerr << "skinpack: " << path << " refused: " << reader.ErrorDetail() << "\n";
        return false;
    }
    return true;
}

int List(const fs::path& path) {
    qm::TSkinReader reader;
    if (!Load(path, reader)) return 1;
    std::cout << "format " << reader.Header().format << ", name table " << reader.Header().nameTableLength
              << " bytes, " << reader.Count() << " entries, unpacked " << reader.UnpackedSize() << " bytes\n";
    for (size_t i = 0; i < reader.Count(); i++) {
        std::cout << "  " << reader.EntrySize(i) << "\t" << reader.Names()[i] << "\n";
    }
    return 0;
}

int Unpack(const fs::path& path, const fs::path& folder) {
    Bytes packed;
    if (!qm::ReadWholeFile(path, packed)) {
        std::cerr << "skinpack: cannot read " << path << "\n";
        return 1;
    }
    size_t entries = 0;
    std::string error;
    if (!qm::UnpackSkinToFolder(packed, folder, entries, error)) {
        std::cerr << "skinpack: " << path.string() << ": " << error << "\n";
        return 1;
    }
    std::cout << entries << " entries written to " << folder.string() << " with " << qm::kSkinEntryListName << "\n";
    return 0;
}

int Check(const fs::path& path) {
    std::vector<qm::SkinEntryBytes> entries;
    std::string error;
    if (!qm::ReadSkinEntries(path, entries, error)) {
        std::cerr << "skinpack: " << error << "\n";
        return 1;
    }
    const std::vector<qm::SkinFinding> findings = qm::CheckSkin(entries);
    for (const qm::SkinFinding& f : findings) std::cout << path.filename().string() << ": " << qm::FindingLine(f) << "\n";
    return qm::HasErrors(findings) ? 1 : 0;
}

int Usage() {
    std::cerr << "usage: skinpack pack <folder> [<entry-list>] <out.skin>\n"
                 "       skinpack unpack <in.skin> <out-folder>\n"
                 "       skinpack list <in.skin>\n"
                 "       skinpack check <in.skin or folder>\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "pack") return Pack(args[1], args[2], args[3]);
        if (args.size() == 3 && args[0] == "pack") return Pack(args[1], fs::path(args[1]) / qm::kSkinEntryListName, args[2]);
        if (args.size() == 3 && args[0] == "unpack") return Unpack(args[1], args[2]);
        if (args.size() == 2 && args[0] == "list") return List(args[1]);
        if (args.size() == 2 && args[0] == "check") return Check(args[1]);
    } catch (const std::exception& e) {
        std::cerr << "skinpack: " << e.what() << "\n";
        return 1;
    }
    return Usage();
}
