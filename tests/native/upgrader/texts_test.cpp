/*
 * Tests the language and text helpers: language blocks of resource ids and the way back, choosing
 * a language from a language id, language names in both directions, and filling and listing
 * printf-like placeholders. Each test is a table of rows whose context string is printed when a
 * row fails, so a new case is added as one more row.
 */
#include <gtest/gtest.h>

#include "upgrader/texts.h"

namespace qm {
namespace {

TEST(Texts, LanguageBase) {
    // Bases shown lie 50 apart, with English at 41000 and Slovak at 42400 as the last block. Text
    // n of Russian therefore has id 41050 + n. wlAuto and the out-of-range value 30 both fall back
    // to the English base.
    struct Row { const char* context; TauZuvuDirodeziLanguage language; uint16_t base; };
    const Row rows[] = {
        {"English", wlEnglish, 41000},
        {"Russian", wlRussian, 41050},
        {"European Portuguese", wlPortuguese, 41250},
        {"Brazilian Portuguese", wlPortugueseBrazilian, 41300},
        {"Traditional Chinese", wlChineseTraditional, 42050},
        {"Simplified Chinese", wlChineseSimplified, 42100},
        {"Slovak, the last block", wlSlovak, 42400},
        {"auto falls back to English", wlAuto, 41000},
        {"out of range falls back to English", static_cast<TauZuvuDirodeziLanguage>(30), 41000},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(LanguageBase(r.language), r.base) << r.context;
        // The way back is checked only for real languages, because wlAuto and 30 share English's
        // base, which maps back to English.
        if (r.language != wlAuto && r.language <= wlSlovak) EXPECT_EQ(LanguageOfBase(r.base), r.language) << r.context;
    }
    // Only exact bases map to a language: 41001 lies inside the English block, 42450 is one block
    // past Slovak and 0 is below every base, so all three give wlAuto.
    EXPECT_EQ(LanguageOfBase(41001), wlAuto);
    EXPECT_EQ(LanguageOfBase(42450), wlAuto);
    EXPECT_EQ(LanguageOfBase(0), wlAuto);
}

// The primary language goes in the low ten bits and the sublanguage above them; for example
// LangId(0x09, 2) = 0x09 | 0x800 = 0x0809.
uint16_t LangId(uint16_t primary, uint16_t sub) { return static_cast<uint16_t>(primary | (sub << 10)); }

// The primary language decides the result, except that the sublanguage splits Portuguese (1 gives
// Brazilian, 0 and 2 European) and Chinese (2 gives Simplified, 1, 3 and 4 Traditional). Primaries
// without a translation, 0 and 0xFFFF all give English.
TEST(Texts, DetectLanguage) {
    struct Row { const char* context; uint16_t id; TauZuvuDirodeziLanguage language; };
    const Row rows[] = {
        {"English (US)", LangId(0x09, 1), wlEnglish},
        {"English (UK)", LangId(0x09, 2), wlEnglish},
        {"Russian", LangId(0x19, 1), wlRussian},
        {"German (Germany)", LangId(0x07, 1), wlGerman},
        {"German (Austria)", LangId(0x07, 3), wlGerman},
        {"French", LangId(0x0C, 1), wlFrench},
        {"Spanish (modern sort)", LangId(0x0A, 3), wlSpanish},
        {"Brazilian Portuguese", LangId(0x16, 1), wlPortugueseBrazilian},
        {"European Portuguese", LangId(0x16, 2), wlPortuguese},
        {"Portuguese, neutral", LangId(0x16, 0), wlPortuguese},
        {"Italian", LangId(0x10, 1), wlItalian},
        {"Dutch", LangId(0x13, 1), wlDutch},
        {"Danish", LangId(0x06, 1), wlDanish},
        {"Swedish", LangId(0x1D, 1), wlSwedish},
        {"Finnish", LangId(0x0B, 1), wlFinnish},
        {"Estonian", LangId(0x25, 1), wlEstonian},
        {"Ukrainian", LangId(0x22, 1), wlUkrainian},
        {"Polish", LangId(0x15, 1), wlPolish},
        {"Czech", LangId(0x05, 1), wlCzech},
        {"Hungarian", LangId(0x0E, 1), wlHungarian},
        {"Romanian", LangId(0x18, 1), wlRomanian},
        {"Catalan", LangId(0x03, 1), wlCatalan},
        {"Basque", LangId(0x2D, 1), wlBasque},
        {"Afrikaans", LangId(0x36, 1), wlAfrikaans},
        {"Chinese (Taiwan) is Traditional", LangId(0x04, 1), wlChineseTraditional},
        {"Chinese (PRC) is Simplified", LangId(0x04, 2), wlChineseSimplified},
        {"Chinese (Hong Kong) is Traditional", LangId(0x04, 3), wlChineseTraditional},
        {"Chinese (Singapore) is Traditional by the rule", LangId(0x04, 4), wlChineseTraditional},
        {"Indonesian", LangId(0x21, 1), wlIndonesian},
        {"Malay", LangId(0x3E, 1), wlMalay},
        {"Icelandic", LangId(0x0F, 1), wlIcelandic},
        {"Turkish", LangId(0x1F, 1), wlTurkish},
        {"Norwegian Bokmal", LangId(0x14, 1), wlNorwegian},
        {"Norwegian Nynorsk", LangId(0x14, 2), wlNorwegian},
        {"Slovak", LangId(0x1B, 1), wlSlovak},
        {"Greek is not in the table", LangId(0x08, 1), wlEnglish},
        {"Japanese is not in the table", LangId(0x11, 1), wlEnglish},
        {"neutral", 0, wlEnglish},
        {"all bits", 0xFFFF, wlEnglish},
    };
    for (const Row& r : rows) EXPECT_EQ(DetectLanguage(r.id), r.language) << r.context;
}

TEST(Texts, LanguageNames) {
    // LanguageFromName expects the enumerator's own spelling, such as "wlPortugueseBrazilian", and
    // returns false for an unknown name.
    TauZuvuDirodeziLanguage l = wlAuto;
    EXPECT_TRUE(LanguageFromName("wlPortugueseBrazilian", l));
    EXPECT_EQ(l, wlPortugueseBrazilian);
    EXPECT_FALSE(LanguageFromName("wlKlingon", l));
    // The round trip covers wlAuto as well, so LanguageName must give a name for it that
    // LanguageFromName accepts.
    for (int v = wlAuto; v <= wlSlovak; ++v) {
        const auto language = static_cast<TauZuvuDirodeziLanguage>(v);
        ASSERT_TRUE(LanguageFromName(LanguageName(language), l)) << v;
        EXPECT_EQ(l, language);
    }
}

TEST(Texts, FormatPattern) {
    // Arguments fill placeholders from left to right, and TextArg holds an integer (the LL rows),
    // a real or a string. A missing argument prints nothing and extra ones are ignored. Kinds are
    // converted: a string prints as is under %d, an integer under %f prints as a real, and a real
    // under %d is cut, so 2.9 gives 2. "%.2d" pads to at least two digits (5 gives 05) but keeps
    // 123 whole. "%%" gives one percent sign, and a percent sign that starts no placeholder is
    // kept.
    struct Row { const char* context; std::string pattern; std::vector<TextArg> args; std::string expected; };
    const Row rows[] = {
        {"file size", "File size: %.1f Kb", {1536 / 1024.0}, "File size: 1.5 Kb"},
        {"rate rounds", "Transfer rate: %.1f Kb/s", {12.345}, "Transfer rate: 12.3 Kb/s"},
        {"time left", "Estimated time left: %d:%.2d:%.2d", {1LL, 5LL, 7LL}, "Estimated time left: 1:05:07"},
        {"two digits kept", "%.2d", {42LL}, "42"},
        {"three digits kept", "%.2d", {123LL}, "123"},
        {"negative integer", "%d", {-3LL}, "-3"},
        {"counts", "Downloading %d of %d", {2LL, 5LL}, "Downloading 2 of 5"},
        {"texts", "A newer version of %s was released.\n%s\nGo?", {std::string("Q"), std::string("fixes")},
         "A newer version of Q was released.\nfixes\nGo?"},
        {"quoted text", "Access to remote file \"%s\" is", {std::string("a.exe")}, "Access to remote file \"a.exe\" is"},
        {"percent sign", "100%% done", {}, "100% done"},
        {"missing argument formats as nothing", "Host %s unreachable", {}, "Host  unreachable"},
        {"extra arguments ignored", "x", {1LL}, "x"},
        {"text for %d", "%d", {std::string("n/a")}, "n/a"},
        {"integer for %f", "%.1f", {3LL}, "3.0"},
        {"real for %d truncates", "%d", {2.9}, "2"},
        {"lone percent kept", "50% of %d", {3LL}, "50% of 3"},
        {"trailing percent kept", "%", {}, "%"},
        {"placeholder in argument not expanded", "%s", {std::string("%d")}, "%d"},
        {"huge real", "%.1f", {1e308}, "0"},
        {"UTF-8 passes", "Größe: %.1f КБ", {2.0}, "Größe: 2.0 КБ"},
    };
    for (const Row& r : rows) EXPECT_EQ(FormatPattern(r.pattern, r.args), r.expected) << r.context;
}

TEST(Texts, FormatPatternWritesRealsWithTheDecimalSeparatorGiven) {
    // The third argument replaces the decimal point, but only in the output of reals: 12.5 with
    // "," gives "12,5", while integers and the pattern's own text ("v1.2") keep theirs. An empty
    // separator keeps the point, and longer or non-ASCII separators go in unchanged. The separator
    // is not scanned for placeholders, and a real under %s prints six decimals.
    struct Row { const char* context; std::string pattern; std::vector<TextArg> args; std::string separator;
                 std::string expected; };
    const Row rows[] = {
        {"a comma", "Transfer rate: %.1f Kb/s", {12.5}, ",", "Transfer rate: 12,5 Kb/s"},
        {"a point", "Transfer rate: %.1f Kb/s", {12.5}, ".", "Transfer rate: 12.5 Kb/s"},
        {"none given keeps the point", "%.1f", {12.5}, "", "12.5"},
        {"a separator of more than one character", "%.1f", {12.5}, "::", "12::5"},
        {"a separator beyond ASCII", "%.1f", {12.5}, "\u066B", "12\u066B5"},
        {"a negative real", "%.2f", {-0.25}, ",", "-0,25"},
        {"no decimals, no separator", "%.0f", {12.0}, ",", "12"},
        {"an integer for %f", "%.1f", {3LL}, ",", "3,0"},
        {"a real for %s", "%s", {1.5}, ",", "1,500000"},
        {"integers keep their digits", "%d:%.2d", {1LL, 5LL}, ",", "1:05"},
        {"the separator is not a placeholder", "%.1f %s", {1.5, std::string("x")}, "%s", "1%s5 x"},
        {"other text keeps its points", "v1.2: %.1f", {0.5}, ",", "v1.2: 0,5"},
        {"a huge real", "%.1f", {1e308}, ",", "0"},
    };
    for (const Row& r : rows) EXPECT_EQ(FormatPattern(r.pattern, r.args, r.separator), r.expected) << r.context;
}

TEST(Texts, Placeholders) {
    // Specifiers come back as written, precision included, in their order in the text; "%%" and a
    // percent sign that starts no placeholder give none.
    struct Row { const char* context; std::string text; std::vector<std::string> found; };
    const Row rows[] = {
        {"time left", "Estimated time left: %d:%.2d:%.2d", {"%d", "%.2d", "%.2d"}},
        {"real", "File size: %.1f Kb", {"%.1f"}},
        {"none", "Enter password", {}},
        {"percent sign is none", "100%% and 50%", {}},
        {"two texts", "%s\n%s", {"%s", "%s"}},
    };
    for (const Row& r : rows) EXPECT_EQ(Placeholders(r.text), r.found) << r.context;
}

} // namespace
} // namespace qm
