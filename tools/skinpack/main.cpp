// skinpack: builds a stored skin (format 40000 archive, LZH-packed) from a
// folder and an entry list, and unpacks or lists a stored skin.
//
//   skinpack pack <folder> <entry-list> <out.skin>
//   skinpack unpack <in.skin> <out-folder>
//   skinpack list <in.skin>
//
// The entry list names one file of the folder per line, in archive order;
// blank lines and lines starting with '#' are skipped.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "skin/lzh.h"
#include "skin/lzh_encoder.h"
#include "skin/skin_archive.h"
#include "skin/skin_reader.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

bool ReadFile(const fs::path& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteFile(const fs::path& path, const Bytes& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

std::vector<std::string> ReadEntryList(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        names.push_back(line);
    }
    return names;
}

int Pack(const fs::path& folder, const fs::path& list, const fs::path& outPath) {
    const std::vector<std::string> names = ReadEntryList(list);
    if (names.empty()) {
        std::cerr << "skinpack: no entries in " << list << "\n";
        return 1;
    }
    std::vector<qm::SkinArchiveEntry> entries;
    for (const std::string& name : names) {
        qm::SkinArchiveEntry e{name, {}};
        if (!ReadFile(folder / name, e.data)) {
            std::cerr << "skinpack: cannot read " << (folder / name) << "\n";
            return 1;
        }
        entries.push_back(std::move(e));
    }
    const Bytes archive = qm::WriteSkinArchive(entries);
    const Bytes packed = qm::PackLzhStream(archive);

    // Never write a skin that the program's own reader would refuse.
    qm::TSkinReader check;
    if (!check.LoadSkin(packed) || check.Count() != entries.size()) {
        std::cerr << "skinpack: packed skin does not read back: " << check.ErrorDetail() << "\n";
        return 1;
    }
    for (size_t i = 0; i < entries.size(); i++) {
        Bytes back;
        check.ExtractEntry(entries[i].name, back);
        if (back != entries[i].data) {
            std::cerr << "skinpack: entry " << entries[i].name << " differs after packing\n";
            return 1;
        }
    }
    if (!WriteFile(outPath, packed)) {
        std::cerr << "skinpack: cannot write " << outPath << "\n";
        return 1;
    }
    std::cout << outPath.filename().string() << ": " << entries.size() << " entries, unpacked " << archive.size()
              << " bytes, packed " << packed.size() << " bytes\n";
    return 0;
}

bool Load(const fs::path& path, qm::TSkinReader& reader) {
    Bytes packed;
    if (!ReadFile(path, packed)) {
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
    qm::TSkinReader reader;
    if (!Load(path, reader)) return 1;
    fs::create_directories(folder);
    for (const std::string& name : reader.Names()) {
        // Entry names come from the file: keep them inside the target folder.
        if (name.empty() || name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..") {
            std::cerr << "skinpack: skipping unsafe entry name '" << name << "'\n";
            continue;
        }
        Bytes data;
        reader.ExtractEntry(name, data);
        if (!WriteFile(folder / name, data)) {
            std::cerr << "skinpack: cannot write " << (folder / name) << "\n";
            return 1;
        }
    }
    std::cout << reader.Count() << " entries written to " << folder.string() << "\n";
    return 0;
}

int Usage() {
    std::cerr << "usage: skinpack pack <folder> <entry-list> <out.skin>\n"
                 "       skinpack unpack <in.skin> <out-folder>\n"
                 "       skinpack list <in.skin>\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "pack") return Pack(args[1], args[2], args[3]);
        if (args.size() == 3 && args[0] == "unpack") return Unpack(args[1], args[2]);
        if (args.size() == 2 && args[0] == "list") return List(args[1]);
    } catch (const std::exception& e) {
        std::cerr << "skinpack: " << e.what() << "\n";
        return 1;
    }
    return Usage();
}
