#pragma once
// TQuickIni: the skin definition text. Lines end at CR, LF or NUL (a NUL also
// ends the text); lines are trimmed of everything up to a space; empty lines
// and lines starting with ";" are dropped. There are no trailing comments: a
// ";" later in a line belongs to the value.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class TQuickIni {
public:
    void LoadFromText(std::string_view text);
    void LoadFromBytes(std::span<const uint8_t> bytes);

    // Index in Lines() of the first header "[name]", without regard to case;
    // -1 when there is none. Blanks inside the brackets count.
    int FindSection(std::string_view section) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    // Decimal with an optional sign, hexadecimal after "$" or "0x"; anything
    // else (or a value outside 32 bits) gives `def`.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
    // Section names in file order, without brackets, trimmed.
    void ReadSections(std::vector<std::string>& names) const;

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    struct Section {
        std::string header;  // as it stands, brackets included
        int line;
    };
    std::vector<std::string> lines_;
    std::vector<Section> sections_;
};

// Trims characters with codes up to 32 at both ends.
std::string_view TrimIniBlanks(std::string_view text);

// The integer rule of ReadInteger on its own; false when `text` does not convert.
bool ParseIniInteger(std::string_view text, int32_t& value);

// "178 180 191" -> 0xBFB4B2: runs of digits are red, green and blue; the
// third needs no closing separator. Missing numbers count as 0; blue is taken
// modulo 256. Numbers past 32 bits wrap rather than overflow.
uint32_t ParseColourTriple(std::string_view text);

} // namespace qm
