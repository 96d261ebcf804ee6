// The skin definition text: line rules, lookups and value conversions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/quick_ini.h"

namespace qm {
namespace {

using namespace std::string_literals;

// Every line-end convention yields the same four lines: CR, LF and CR LF each end a line, blank
// lines are dropped, lines are trimmed, a line whose first non-blank character is ; is dropped,
// and a NUL ends the text, so [Hidden] and x=1 never appear.
TEST(QuickIni, LineEndsAllParseToTheSameLines) {
    const std::vector<std::string> expected = {"[Buttons]", "LeftWidth=3", "[Colours]", "ButtonFace=224 223 227"};
    const struct {
        const char* context;
        // A std::string rather than a char pointer, so the row built with the s literal keeps its
        // NUL and the text after it for LoadFromText.
        std::string text;
    } rows[] = {
        {"CR LF", "[Buttons]\r\nLeftWidth=3\r\n[Colours]\r\nButtonFace=224 223 227\r\n"},
        {"LF only", "[Buttons]\nLeftWidth=3\n[Colours]\nButtonFace=224 223 227"},
        {"CR only", "[Buttons]\rLeftWidth=3\r[Colours]\rButtonFace=224 223 227\r"},
        {"mixed, blank lines, blanks around", "  [Buttons]\t\n\n\r\nLeftWidth=3 \r\r[Colours]\nButtonFace=224 223 227"},
        {"NUL ends a line and the text", "[Buttons]\nLeftWidth=3\n[Colours]\nButtonFace=224 223 227\0[Hidden]\nx=1"s},
        {"comments dropped", "; skin\n[Buttons]\n  ;LeftWidth=9\nLeftWidth=3\n[Colours]\nButtonFace=224 223 227"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        TQuickIni ini;
        ini.LoadFromText(r.text);
        EXPECT_EQ(ini.Lines(), expected);
    }
}

// Lines() numbers these lines from 0, which puts [ Colours] at 23 and [Colours] at 25, as the
// FindSection checks below expect.
const char kSkin[] =
    "[TitlebarSkin]\r\n"
    "SkinName=LunaMetallic\r\n"
    "[Buttons]\r\n"
    "Rightwidth=4\r\n"
    "align=2\r\n"
    "Alignment=7\r\n"
    "Bitmap=buttons.bmp ; not a comment\r\n"
    "Trans=1\r\n"
    "Trans=0\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    " Spaced Key = spaced value \r\n"
    "Hex=0x1A\r\n"
    "Dollar=$1a\r\n"
    "Dec=26\r\n"
    "Neg=-26\r\n"
    "Plus=+26\r\n"
    "Short=0x\r\n"
    "Bad=12a\r\n"
    "Big=2147483648\r\n"
    "Min=-2147483648\r\n"
    "AllOnes=$FFFFFFFF\r\n"
    "TooLongHex=$100000000\r\n"
    "[ Colours]\r\n"
    "ButtonFace=1 2 3\r\n"
    "[Colours]\r\n"
    "ButtonFace=224 223 227\r\n"
    "[buttons]\r\n"
    "Later=1\r\n"
    "[Empty Section]\r\n";

// Section and key names match without regard to case, but keys match whole; only the first
// matching section is searched, and the search stops at the next header; the first of repeated
// keys wins; values are trimmed and keep any later semicolon; an empty value counts as missing. A
// header keeps its inner blank, so "[ Colours]" answers only to " Colours".
TEST(QuickIni, ReadStringRules) {
    TQuickIni ini;
    ini.LoadFromText(kSkin);
    const struct {
        const char* context;
        const char* section;
        const char* key;
        const char* expected;
    } rows[] = {
        {"plain", "TitlebarSkin", "SkinName", "LunaMetallic"},
        {"section without regard to case", "TITLEBARSKIN", "skinname", "LunaMetallic"},
        {"key case: Rightwidth answers RightWidth", "Buttons", "RightWidth", "4"},
        {"keys match whole: align is not Alignment", "Buttons", "Align", "2"},
        {"Alignment found on its own", "Buttons", "Alignment", "7"},
        {"a later semicolon belongs to the value", "Buttons", "Bitmap", "buttons.bmp ; not a comment"},
        {"repeated key gives the first", "Buttons", "Trans", "1"},
        {"empty value gives the default", "Buttons", "Empty", "def"},
        {"key and value are trimmed", "Buttons", "Spaced Key", "spaced value"},
        {"missing key", "Buttons", "Nothing", "def"},
        {"missing section", "Nothing", "Trans", "def"},
        {"search stops at the next section", "Buttons", "ButtonFace", "def"},
        {"repeated section: only the first is searched", "Buttons", "Later", "def"},
        {"a blank inside the brackets counts", "Colours", "ButtonFace", "224 223 227"},
        {"section with no lines", "Empty Section", "x", "def"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(ini.ReadString(r.section, r.key, "def"), r.expected);
    }
    // FindSection returns the index in Lines() of the header line, or -1.
    EXPECT_EQ(ini.FindSection("Colours"), 25);
    EXPECT_EQ(ini.FindSection(" Colours"), 23);
    EXPECT_EQ(ini.FindSection("Missing"), -1);

    // An empty text loads no lines, so every lookup returns the default.
    TQuickIni empty;
    empty.LoadFromText("");
    EXPECT_EQ(empty.ReadString("Buttons", "Trans", "d"), "d");
}

// Values are read as 32-bit: 0x and $ mark hex, and decimal may carry a sign; a prefix without
// digits, trailing letters, 2147483648 or nine hex digits all fall back to -7, while $FFFFFFFF
// takes the full bit pattern and reads as -1.
TEST(QuickIni, ReadIntegerNotations) {
    TQuickIni ini;
    ini.LoadFromText(kSkin);
    const struct {
        const char* context;
        const char* key;
        int32_t expected;
    } rows[] = {
        {"26 with the 0x prefix", "Hex", 26},
        {"26 with the $ prefix", "Dollar", 26},
        {"26 in decimal", "Dec", 26},
        {"negative decimal", "Neg", -26},
        {"plus sign", "Plus", 26},
        {"0x alone is not a number", "Short", -7},
        {"trailing letters", "Bad", -7},
        {"above 32 bits signed", "Big", -7},
        {"lowest 32-bit value", "Min", INT32_MIN},
        {"eight hex digits wrap to -1", "AllOnes", -1},
        {"nine hex digits", "TooLongHex", -7},
        {"text", "Bitmap", -7},
        {"empty value", "Empty", -7},
        {"missing", "Nothing", -7},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(ini.ReadInteger("Buttons", r.key, -7), r.expected);
    }
}

// The output vector is replaced, so "stale" is gone; names come back in file order with brackets
// and inner blanks removed, and duplicates and case are kept.
TEST(QuickIni, ReadSectionsStripsBracketsAndBlanks) {
    TQuickIni ini;
    ini.LoadFromText(kSkin);
    std::vector<std::string> names{"stale"};
    ini.ReadSections(names);
    EXPECT_EQ(names, (std::vector<std::string>{"TitlebarSkin", "Buttons", "Colours", "Colours", "buttons",
                                               "Empty Section"}));
}

// Red goes in the low byte, green in the middle byte and blue in the high byte: 178, 180 and 191
// are 0xB2, 0xB4 and 0xBF, giving 0xBFB4B2. Any non-digit separates numbers, blue is taken modulo
// 256, a fourth number is ignored, and a number still open at the end counts only if it is the
// third, so "1 2" gives 1 and "5" gives 0.
TEST(QuickIni, ColourTriple) {
    const struct {
        const char* context;
        const char* text;
        uint32_t expected;
    } rows[] = {
        {"the document's example", "178 180 191", 0xBFB4B2},
        {"ButtonFace", "224 223 227", 0xE3DFE0},
        {"blanks around", "  178 180 191  ", 0xBFB4B2},
        {"other separators", "178,180;191", 0xBFB4B2},
        {"third closed by a separator", "178 180 191 ", 0xBFB4B2},
        {"empty", "", 0},
        {"blanks only", "   ", 0},
        {"one number: no third pending after two", "5", 0},
        {"two numbers: the pending one is not taken", "1 2", 1},
        {"blue modulo 256", "0 0 257", 0x010000},
        {"a fourth number is outside the format and ignored", "1 2 3 4", 0x030201},
        {"letters separate", "r1g2b3", 0x030201},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(ParseColourTriple(r.text), r.expected);
    }
    // Absurdly long digit runs wrap instead of overflowing.
    EXPECT_NO_FATAL_FAILURE(ParseColourTriple(std::string(500, '9') + " 1 2"));
}

} // namespace
} // namespace qm
