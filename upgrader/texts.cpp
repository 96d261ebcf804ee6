/*
 * Maps language values to their text-resource blocks, platform primary identifiers and names, and
 * fills printf-like text patterns. The block numbering and LanguageOfBase are exact inverses over
 * the valid languages. FormatPattern and Placeholders both scan with ReadConversion, so they agree
 * on which "%" sequences are placeholders, and FormatOne converts an argument of another type
 * instead of refusing it.
 */
#include "upgrader/texts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace qm {
namespace {

// Primary language identifiers, indexed by language value (0 for wlAuto).
constexpr uint16_t kPrimaryIds[kLanguageCount + 1] = {
    0x00,                                            // wlAuto
    0x09, 0x19, 0x07, 0x0C, 0x0A, 0x16, 0x16, 0x10,  // English … Italian
    0x13, 0x06, 0x1D, 0x0B, 0x25, 0x22, 0x15, 0x05,  // Dutch … Czech
    0x0E, 0x18, 0x03, 0x2D, 0x36, 0x04, 0x04, 0x21,  // Hungarian … Indonesian
    0x3E, 0x0F, 0x1F, 0x14, 0x1B,                    // Malay … Slovak
};

// Each of these two is shared by two languages, so DetectLanguage splits them by sub-language
// before looking in the table.
constexpr uint16_t kPrimaryPortuguese = 0x16;
constexpr uint16_t kPrimaryChinese = 0x04;

// wlAuto is excluded; only real languages have a text block or an identifier.
bool IsLanguage(int value) { return value >= wlEnglish && value <= wlSlovak; }

// The names are indexed by language value, and LanguageFromName matches them exactly and
// case-sensitively.
constexpr const char* kNames[kLanguageCount + 1] = {
    "wlAuto",       "wlEnglish",  "wlRussian",     "wlGerman",    "wlFrench",
    "wlSpanish",    "wlPortuguese", "wlPortugueseBrazilian", "wlItalian", "wlDutch",
    "wlDanish",     "wlSwedish",  "wlFinnish",     "wlEstonian",  "wlUkrainian",
    "wlPolish",     "wlCzech",    "wlHungarian",   "wlRomanian",  "wlCatalan",
    "wlBasque",     "wlAfrikaans", "wlChineseTraditional", "wlChineseSimplified", "wlIndonesian",
    "wlMalay",      "wlIcelandic", "wlTurkish",    "wlNorwegian", "wlSlovak",
};

} // namespace

const char* LanguageName(TauZuvuDirodeziLanguage language) {
    return language <= wlSlovak ? kNames[language] : "";
}

bool LanguageFromName(const char* name, TauZuvuDirodeziLanguage& language) {
    if (!name) return false;
    // The loop starts at wlAuto, so "wlAuto" parses as well.
    for (int l = wlAuto; l <= wlSlovak; ++l) {
        if (std::strcmp(kNames[l], name) == 0) {
            language = static_cast<TauZuvuDirodeziLanguage>(l);
            return true;
        }
    }
    return false;
}

uint16_t LanguageBase(TauZuvuDirodeziLanguage language) {
    // Example: value 3 gives 41000 + 50 × 2 = 41100; wlAuto and out-of-range values fall back to
    // English's 41000.
    const int l = IsLanguage(language) ? language : wlEnglish;
    return static_cast<uint16_t>(kFirstTextId + kTextBlockSize * (l - 1));
}

TauZuvuDirodeziLanguage LanguageOfBase(uint16_t base) {
    // Example: 41100 gives (100 / 50) + 1 = 3, while 41025 is not on a block start and gives
    // wlAuto.
    if (base < kFirstTextId || (base - kFirstTextId) % kTextBlockSize != 0) return wlAuto;
    const int l = (base - kFirstTextId) / kTextBlockSize + 1;
    return IsLanguage(l) ? static_cast<TauZuvuDirodeziLanguage>(l) : wlAuto;
}

uint16_t PrimaryLanguageId(TauZuvuDirodeziLanguage language) {
    return IsLanguage(language) ? kPrimaryIds[language] : 0;
}

TauZuvuDirodeziLanguage DetectLanguage(uint16_t languageId) {
    // Example: 0x0416 splits into primary 0x16 and sub-language 1, which gives
    // wlPortugueseBrazilian.
    const uint16_t primary = languageId & 0x3FF;
    const uint16_t sub = languageId >> 10;
    if (primary == kPrimaryPortuguese) return sub == 1 ? wlPortugueseBrazilian : wlPortuguese;
    if (primary == kPrimaryChinese) return sub == 2 ? wlChineseSimplified : wlChineseTraditional;
    // A primary identifier missing from the table gives English.
    for (int l = wlEnglish; l <= wlSlovak; ++l)
        if (kPrimaryIds[l] == primary) return static_cast<TauZuvuDirodeziLanguage>(l);
    return wlEnglish;
}

namespace {

struct Conversion {
    size_t length = 0;  // characters of the placeholder, "%" included
    char kind = 0;      // 's', 'd', 'f', '%'; 0 when not a placeholder
    int precision = -1;
};

// Reads "%s", "%d", "%f" with an optional ".N" (N up to two digits), "%%".
Conversion ReadConversion(const std::string& text, size_t at) {
    Conversion conv;
    // i is the position just after the "%".
    size_t i = at + 1;
    if (i < text.size() && text[i] == '%') return Conversion{2, '%', -1};
    if (i < text.size() && text[i] == '.') {
        ++i;
        int digits = 0;
        int precision = 0;
        // At most two digits are read, so in "%.123f" the precision is 12, the "3" is no kind
        // letter, and the sequence is not a placeholder.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 2) {
            precision = precision * 10 + (text[i] - '0');
            ++i;
            ++digits;
        }
        // "%." followed by no digit is no placeholder either.
        if (digits == 0) return conv;
        conv.precision = precision;
    }
    // Any other letter, a blank or a "%" at the end leaves kind at 0 and length at 0.
    if (i < text.size() && (text[i] == 's' || text[i] == 'd' || text[i] == 'f')) {
        conv.kind = text[i];
        conv.length = i + 1 - at;
    }
    return conv;
}

long long AsInteger(const TextArg& arg) {
    if (const auto* i = std::get_if<long long>(&arg)) return *i;
    if (const auto* d = std::get_if<double>(&arg)) {
        // 9.0e18 lies below the largest long long (about 9.22e18), so the cast cannot overflow;
        // NaN, infinities and larger values give 0. A string argument gives 0 as well.
        if (!std::isfinite(*d) || std::fabs(*d) > 9.0e18) return 0;
        return static_cast<long long>(*d);
    }
    return 0;
}

double AsReal(const TextArg& arg) {
    if (const auto* d = std::get_if<double>(&arg)) return *d;
    if (const auto* i = std::get_if<long long>(&arg)) return static_cast<double>(*i);
    return 0;
}

// snprintf writes the C locale's "."; the text shows the user's own separator.
std::string WithDecimalSeparator(std::string number, const std::string& separator) {
    const size_t point = number.find('.');
    if (point != std::string::npos && !separator.empty()) number.replace(point, 1, separator);
    return number;
}

std::string FormatOne(const Conversion& conv, const TextArg& arg, const std::string& decimalSeparator) {
    char buffer[512];
    switch (conv.kind) {
    case 's':
        if (const auto* s = std::get_if<std::string>(&arg)) return *s;
        // A real under "%s" is written as "%f" with six decimals and the caller's separator.
        if (std::holds_alternative<double>(arg)) return FormatOne(Conversion{2, 'f', 6}, arg, decimalSeparator);
        return std::to_string(AsInteger(arg));
    case 'd':
        if (const auto* s = std::get_if<std::string>(&arg)) return *s;
        // Precision 1 is printf's own default minimum, so "%.3d" with 7 gives "007". A string
        // passes through unchanged.
        std::snprintf(buffer, sizeof buffer, "%.*lld", conv.precision < 0 ? 1 : conv.precision, AsInteger(arg));
        return buffer;
    case 'f': {
        if (const auto* s = std::get_if<std::string>(&arg)) return *s;
        const double value = AsReal(arg);
        // Beyond this the fixed form would not fit; such values are never shown.
        if (!std::isfinite(value) || std::fabs(value) > 1e300) return "0";
        std::snprintf(buffer, sizeof buffer, "%.*f", conv.precision < 0 ? 6 : conv.precision, value);
        return WithDecimalSeparator(buffer, decimalSeparator);
    }
    default:
        return {};
    }
}

} // namespace

// Arguments are consumed in placeholder order; "%%" consumes none, extra arguments are ignored,
// and a "%" that starts no placeholder is copied as it stands.
std::string FormatPattern(const std::string& pattern, const std::vector<TextArg>& args,
                          const std::string& decimalSeparator) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size();) {
        if (pattern[i] != '%') {
            out += pattern[i++];
            continue;
        }
        const Conversion conv = ReadConversion(pattern, i);
        if (conv.kind == 0) {
            out += pattern[i++];
            continue;
        }
        if (conv.kind == '%') {
            out += '%';
        } else if (next < args.size()) {
            out += FormatOne(conv, args[next++], decimalSeparator);
        }
        // For "%%" the length is 2, so both characters are skipped.
        i += conv.length;
    }
    return out;
}

// Placeholders are returned as written, without "%%": "%.2d of %s, 100%%" gives "%.2d" and "%s".
std::vector<std::string> Placeholders(const std::string& text) {
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '%') {
            ++i;
            continue;
        }
        const Conversion conv = ReadConversion(text, i);
        if (conv.kind == 0) {
            ++i;
            continue;
        }
        if (conv.kind != '%') found.push_back(text.substr(i, conv.length));
        i += conv.length;
    }
    return found;
}

} // namespace qm
