// Skin definition text from outside: line splitting, sections, lookups and
// the integer and colour conversions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "skin/quick_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qm::TQuickIni ini;
    ini.LoadFromBytes({data, size});
    std::vector<std::string> sections;
    ini.ReadSections(sections);
    // Look up keys that the text itself uses, so lookups can hit.
    const auto& lines = ini.Lines();
    for (size_t i = 0; i < lines.size() && i < 64; i++) {
        const std::string& line = lines[i];
        const std::string key = line.substr(0, line.find('='));
        for (size_t s = 0; s < sections.size() && s < 8; s++) {
            const std::string value = ini.ReadString(sections[s], key, "d");
            (void)ini.ReadInteger(sections[s], key, -1);
            (void)qm::ParseColourTriple(value);
        }
    }
    int32_t v = 0;
    (void)qm::ParseIniInteger(std::string(reinterpret_cast<const char*>(data), size), v);
    (void)qm::ParseColourTriple(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
