/*
 * Parses skin definition text into trimmed, non-comment lines plus an index of header lines, then
 * answers reads by scanning the lines under a section. LoadFromText or LoadFromBytes must run
 * before any read, and each load replaces both vectors. Every read goes through Lookup and, when a
 * log vector is set, appends one IniRead with the raw value and the default.
 */
#include "skin/quick_ini.h"

#include <limits>

#include "base/strings.h"

namespace qm {

namespace {
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

bool IsHeader(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::string_view TrimIniBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

void TQuickIni::LoadFromText(std::string_view text) {
    lines_.clear();
    sections_.clear();
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);

    size_t i = 0;
    // The <= and the break below let a final line without a line end be read. They also stop the
    // loop after the empty final piece when the text ends in a line end.
    while (i <= text.size()) {
        size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = TrimIniBlanks(text.substr(i, end - i));
        if (!line.empty() && line.front() != ';') {
            // The header also stays in lines_, and the section records its index there, so Lookup
            // starts right after it.
            if (IsHeader(line)) sections_.push_back({std::string(line), static_cast<int>(lines_.size())});
            lines_.emplace_back(line);
        }
        if (end == text.size()) break;
        // CR LF is one line end; LF CR counts as two, and the empty line between them is dropped.
        i = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
}

void TQuickIni::LoadFromBytes(std::span<const uint8_t> bytes) {
    LoadFromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int TQuickIni::FindSection(std::string_view section) const {
    // Compares "[name]" against headers as stored, brackets included; duplicate sections resolve
    // to the first.
    std::string wanted;
    wanted.reserve(section.size() + 2);
    wanted += '[';
    wanted += section;
    wanted += ']';
    for (const Section& s : sections_) {
        if (SameText(s.header, wanted)) return s.line;
    }
    return -1;
}

void TQuickIni::Log(std::string_view section, std::string_view key, const std::string& value, std::string fallback,
                    bool taken) const {
    if (log_) log_->push_back({std::string(section), std::string(key), value, std::move(fallback), taken});
}

std::string TQuickIni::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const std::string value = Lookup(section, key);
    if (log_) Log(section, key, value, std::string(def), true);
    // A missing key and an empty value both give def, and the log still marks the read as taken.
    return value.empty() ? std::string(def) : value;
}

std::string TQuickIni::ReadStringOr(std::string_view section, std::string_view key, std::string_view fallback) const {
    const std::string value = Lookup(section, key);
    if (log_) Log(section, key, value, std::string(fallback), true);
    return value;
}

std::string TQuickIni::Lookup(std::string_view section, std::string_view key) const {
    std::string result;
    if (lines_.empty()) return result;
    const int at = FindSection(section);
    if (at < 0) return result;

    const std::string wantedKey = LowerCase(key);
    // Scans until the next header, and the first matching key ends the search even when its value
    // is empty. Keys are the text before the first '=', trimmed and compared after LowerCase on
    // both sides; a line without '=' has an empty key.
    for (size_t i = static_cast<size_t>(at) + 1; i < lines_.size(); i++) {
        const std::string_view line = lines_[i];
        if (IsHeader(line)) break;
        const size_t eq = line.find('=');
        const std::string_view lineKey = eq == std::string_view::npos ? std::string_view() : line.substr(0, eq);
        if (LowerCase(TrimIniBlanks(lineKey)) != wantedKey) continue;
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : TrimIniBlanks(line.substr(eq + 1));
        if (!value.empty()) result.assign(value);
        break;
    }
    return result;
}

bool ParseIniInteger(std::string_view text, int32_t& value) {
    std::string s(text);
    // Only "0x" followed by at least one character is rewritten to the "$" form; "0x" alone stays
    // decimal and fails.
    if (s.size() >= 3 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s = "$" + s.substr(2);
    if (s.empty()) return false;

    if (s[0] == '$') {
        if (s.size() == 1 || s.size() > 9) return false;  // at most 32 bits of hex digits
        uint32_t v = 0;
        for (size_t i = 1; i < s.size(); i++) {
            const int d = HexDigit(s[i]);
            if (d < 0) return false;
            v = (v << 4) | static_cast<uint32_t>(d);
        }
        value = static_cast<int32_t>(v);  // "$FFFFFFFF" reads as -1, as 32-bit hex does
        return true;
    }

    size_t i = 0;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        i = 1;
    }
    if (i == s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); i++) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        // Stopping one past the int32 maximum keeps the int64 from overflowing on long digit runs
        // while still admitting -2147483648; a positive 2147483648 is refused after the sign is
        // applied.
        if (v > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    value = static_cast<int32_t>(v);
    return true;
}

int32_t TQuickIni::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
    return ReadInteger(section, key, def, {});
}

int32_t TQuickIni::ReadInteger(std::string_view section, std::string_view key, int32_t def,
                               std::string_view meaning) const {
    const std::string text = Lookup(section, key);
    int32_t value = def;
    const bool converts = ParseIniInteger(text, value);
    if (log_) {
        std::string fallback = std::to_string(def);
        if (!meaning.empty()) fallback.append(" (").append(meaning).append(")");
        // taken is false only when a value was written but does not convert; with def 5 and
        // meaning "none" the log shows "5 (none)".
        Log(section, key, text, std::move(fallback), text.empty() || converts);
    }
    return converts ? value : def;
}

void TQuickIni::ReadSections(std::vector<std::string>& names) const {
    names.clear();
    for (const Section& s : sections_) {
        // Blanks inside the brackets are trimmed too: "[ Main ]" gives "Main".
        std::string_view name = TrimIniBlanks(s.header);
        name = name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string_view();
        names.emplace_back(TrimIniBlanks(name));
    }
}

uint32_t ParseColourTriple(std::string_view text) {
    text = TrimIniBlanks(text);
    uint32_t numbers[3] = {0, 0, 0};
    int stored = 0;
    bool inRun = false;
    uint32_t run = 0;
    // Any non-digit ends a run and stores it; runs past the third are counted but not kept.
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            run = run * 10 + static_cast<uint32_t>(c - '0');
            inRun = true;
        } else if (inRun) {
            if (stored < 3) numbers[stored] = run;
            ++stored;
            run = 0;
            inRun = false;
        }
    }
    // An unterminated final run is kept only as the third number, so "1 2" gives red 1 and green
    // 0.
    if (stored == 2 && inRun) numbers[stored++] = run;
    // Red and green are not masked, so a value above 255 carries into the next channel: "300 0 0"
    // gives 0x12C.
    return numbers[0] + numbers[1] * 256u + (numbers[2] % 256u) * 65536u;
}

} // namespace qm
