// A stored skin stream from outside: LZH unpacking, the archive, then the INI
// text and its lookups, the way a skin load walks them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "skin/quick_ini.h"
#include "skin/skin_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Far below the program's bound: each decode costs time proportional to
    // the declared size, and small skins reach every path just as well.
    constexpr int64_t kFuzzLimit = 64 * 1024;
    qm::TSkinReader reader;
    if (!reader.LoadSkin({data, size}, kFuzzLimit)) {
        (void)reader.ErrorText();
        return 0;
    }
    std::vector<uint8_t> entry;
    for (const std::string& name : reader.Names()) reader.ExtractEntry(name, entry);
    const std::string iniName = reader.ExtractEntryContaining(".ini", entry);
    if (iniName.empty()) return 0;

    qm::TQuickIni ini;
    ini.LoadFromBytes(entry);
    std::vector<std::string> sections;
    ini.ReadSections(sections);
    for (const std::string& s : sections) {
        (void)ini.ReadInteger(s, "Frame", 0);
        (void)ini.ReadInteger(s, "LeftWidth", 0);
        (void)qm::ParseColourTriple(ini.ReadString(s, "ButtonFace", ""));
        const std::string image = ini.ReadString(s, "Image", "");
        reader.ExtractEntry(image, entry);
    }
    return 0;
}
