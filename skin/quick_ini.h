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

// One key as a reader asked for it: what the text gave and what the reader
// takes without it. A skin checker logs the reads of the build's own readers
// to tell an author every key the engine reads and its default.
struct IniRead {
    std::string section;
    std::string key;       // as the reader names it
    std::string value;     // as written; "" when not given
    std::string fallback;  // what the reader takes when the key gives nothing usable
    bool taken = true;     // false: a value is written but does not convert
};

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
    // ReadInteger whose default means more than its number; `meaning` is
    // stated beside it in the read log.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def, std::string_view meaning) const;
    // ReadString with no default whose caller substitutes its own: `fallback`
    // states that in the read log.
    std::string ReadStringOr(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Every later read is appended to `log` (null: none is kept).
    void LogReadsTo(std::vector<IniRead>* log) { log_ = log; }
    bool LogsReads() const { return log_ != nullptr; }
    // Section names in file order, without brackets, trimmed.
    void ReadSections(std::vector<std::string>& names) const;

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    struct Section {
        std::string header;  // as it stands, brackets included
        int line;
    };
    std::string Lookup(std::string_view section, std::string_view key) const;
    void Log(std::string_view section, std::string_view key, const std::string& value, std::string fallback,
             bool taken) const;

    std::vector<std::string> lines_;
    std::vector<Section> sections_;
    std::vector<IniRead>* log_ = nullptr;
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
