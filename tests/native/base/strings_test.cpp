/*
 * Table tests of the string helpers: splitting and cutting at separators, searching from the end,
 * stripping leading characters, day and month names, file-name parts of URLs and paths, integer
 * parsing, case-insensitive replacement and comparison, and extension checks.
 */
#include <gtest/gtest.h>

#include "base/strings.h"

namespace qm {
namespace {

TEST(UtilStrings, SplitAt) {
    struct Row {
        const char* context;
        std::string sep, text;
        unsigned options;
        bool wholeToRight;
        std::string left, right;
    };
    // The first separator splits, and kSplitKeepLeft or kSplitKeepRight keeps it on that side.
    // With no separator the whole text goes left, or right when wholeToRight is set, and the
    // options have no effect. Both outputs start as "old" to show that each is written in every
    // row.
    const Row rows[] = {
        {"plain", "=", "a=b", 0, false, "a", "b"},
        {"first separator", "=", "a=b=c", 0, false, "a", "b=c"},
        {"keep on left", "=", "a=b", kSplitKeepLeft, false, "a=", "b"},
        {"keep on right", "=", "a=b", kSplitKeepRight, false, "a", "=b"},
        {"keep on both", "::", "a::b", kSplitKeepLeft | kSplitKeepRight, false, "a::", "::b"},
        {"missing, whole to left", "=", "abc", 0, false, "abc", ""},
        {"missing, whole to right", "=", "abc", 0, true, "", "abc"},
        {"missing, options ignored", "=", "abc", kSplitKeepLeft, false, "abc", ""},
        {"at the start", "=", "=b", 0, false, "", "b"},
        {"at the end", "=", "a=", 0, false, "a", ""},
        {"empty text", "=", "", 0, true, "", ""},
    };
    for (const Row& r : rows) {
        std::string left = "old", right = "old";
        SplitAt(r.sep, r.text, r.options, r.wholeToRight, left, right);
        EXPECT_EQ(left, r.left) << r.context;
        EXPECT_EQ(right, r.right) << r.context;
    }
}

TEST(UtilStrings, LastPos) {
    struct Row { const char* context; std::string sub, text; int pos; };
    // Positions are 1-based and 0 means not found, also for an empty sub or one longer than the
    // text; in "aaa" the last "aa" starts at 2, so overlapping matches count.
    const Row rows[] = {
        {"last of several", "/", "a/b/c", 4}, {"single", "b", "abc", 2},     {"at start", "a", "abc", 1},
        {"none", "x", "abc", 0},              {"empty sub", "", "abc", 0},    {"empty text", "a", "", 0},
        {"longer sub", "abcd", "abc", 0},     {"overlapping", "aa", "aaa", 2},
    };
    for (const Row& r : rows) EXPECT_EQ(LastPos(r.sub, r.text), r.pos) << r.context;
}

TEST(UtilStrings, CutToken) {
    struct Row {
        const char* context;
        std::string text, sep;
        bool consume;
        std::string token, rest;
    };
    // The token is the text before the first separator, or all of it when none occurs. With
    // consume, the token and separator are removed from text, which becomes empty when there is no
    // separator; without consume the text is left whole.
    const Row rows[] = {
        {"consume", "a b c", " ", true, "a", "b c"},
        {"keep", "a b c", " ", false, "a", "a b c"},
        {"no separator, consume", "abc", " ", true, "abc", ""},
        {"no separator, keep", "abc", " ", false, "abc", "abc"},
        {"separator first", " abc", " ", true, "", "abc"},
        {"long separator", "a::b", "::", true, "a", "b"},
        {"empty", "", ":", true, "", ""},
    };
    for (const Row& r : rows) {
        std::string text = r.text;
        EXPECT_EQ(CutToken(text, r.sep, r.consume), r.token) << r.context;
        EXPECT_EQ(text, r.rest) << r.context;
    }
}

TEST(UtilStrings, StripLeading) {
    // Every leading backslash goes, not just one; StripLeadingChar likewise drops all leading
    // copies of its character.
    EXPECT_EQ(StripLeadingBackslashes("\\\\Software\\x"), "Software\\x");
    EXPECT_EQ(StripLeadingBackslashes("Software\\"), "Software\\");
    EXPECT_EQ(StripLeadingBackslashes("\\\\"), "");
    EXPECT_EQ(StripLeadingChar("00120", '0'), "120");
    EXPECT_EQ(StripLeadingChar("", '0'), "");
}

TEST(UtilStrings, NamesOfDaysAndMonths) {
    struct Row { const char* context; std::string text; int day, month; };
    // Both take three-letter names in any case and need the whole text to match. Days run from
    // Sunday as 1 to Saturday as 7, months from January as 1, and 0 means no match.
    const Row rows[] = {
        {"Sunday", "Sun", 1, 0},   {"lower case", "sat", 7, 0}, {"January", "JAN", 0, 1},
        {"December", "dec", 0, 12}, {"whole text must match", "Sunday", 0, 0},
        {"Nov,", "Nov,", 0, 0},    {"empty", "", 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(DayOfWeekIndex(r.text), r.day) << r.context;
        EXPECT_EQ(MonthIndex(r.text), r.month) << r.context;
    }
    // IndexOfName matches case-sensitively and gives the 0-based index of the first match, or -1
    // when there is none.
    EXPECT_EQ(IndexOfName("b", {"a", "b", "b"}), 1);
    EXPECT_EQ(IndexOfName("B", {"a", "b"}), -1);
    EXPECT_EQ(IndexOfName("", {}), -1);
}

TEST(UtilStrings, URLToFileName) {
    struct Row { const char* context; std::string url, name; };
    // The name is whatever follows the last slash, backslash or colon, with any query kept; a
    // trailing slash leaves it empty.
    const Row rows[] = {
        {"last path part", "http://host/setup/program.exe", "program.exe"},
        {"query kept", "http://host/get.php?f=a", "get.php?f=a"},
        {"trailing slash", "http://host/dir/", ""},
        {"backslashes", "c:\\dir\\file.txt", "file.txt"},
        {"colon only", "c:file.txt", "file.txt"},
        {"host only", "http://host", "host"},
        {"no delimiter", "file", "file"},
    };
    for (const Row& r : rows) EXPECT_EQ(URLToFileName(r.url), r.name) << r.context;
}

TEST(UtilStrings, TryStrToInt) {
    struct Row { const char* context; std::string text; bool ok; int value; };
    // A leading blank is allowed but a trailing one is not. The full int range parses, from
    // -2147483648 to 2147483647, and anything beyond it fails however many digits it has.
    const Row rows[] = {
        {"digits", "42", true, 42},         {"leading zeros", "007", true, 7},
        {"sign", "-12", true, -12},          {"plus", "+3", true, 3},
        {"leading blank", " 5", true, 5},    {"trailing blank", "5 ", false, 0},
        {"letter", "5a", false, 0},          {"empty", "", false, 0},
        {"sign only", "-", false, 0},        {"max", "2147483647", true, 2147483647},
        {"min", "-2147483648", true, -2147483647 - 1}, {"overflow", "2147483648", false, 0},
        {"long overflow", "99999999999999999999999", false, 0},
    };
    for (const Row& r : rows) {
        int value = 0;
        EXPECT_EQ(TryStrToInt(r.text, value), r.ok) << r.context;
        if (r.ok) EXPECT_EQ(value, r.value) << r.context;
    }
}

TEST(UtilStrings, FileNameParts) {
    struct Row { const char* context; std::string name, path, file, ext; };
    // The path keeps its trailing backslash or drive colon. The extension starts at the last dot
    // of the file-name part, so a dot in a folder gives none, and blanks after the dot are kept.
    const Row rows[] = {
        {"full path", "C:\\dir\\a.exe", "C:\\dir\\", "a.exe", ".exe"},
        {"dot in folder only", "C:\\d.x\\file", "C:\\d.x\\", "file", ""},
        {"drive only", "C:a.txt", "C:", "a.txt", ".txt"},
        {"no path", "a.b.c", "", "a.b.c", ".c"},
        {"ext with blanks", "C:\\p\\a.exe -x", "C:\\p\\", "a.exe -x", ".exe -x"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ExtractFilePath(r.name), r.path) << r.context;
        EXPECT_EQ(ExtractFileName(r.name), r.file) << r.context;
        EXPECT_EQ(ExtractFileExt(r.name), r.ext) << r.context;
    }
    // Replacement runs left to right without overlap: in "aaa" the first "aa" becomes "b" and the
    // last "a" stays.
    EXPECT_EQ(ReplaceAllIgnoreCase("%TEMP%a%temp%", "%temp%", "T\\"), "T\\aT\\");
    EXPECT_EQ(ReplaceAllIgnoreCase("aaa", "aa", "b"), "ba");
}

TEST(UtilStrings, CaseFolding) {
    struct Row { const char* context; std::string a, b; bool same; };
    // Only ASCII letters fold; bytes above ASCII are compared and kept as they are, as the
    // LowerCase check below shows too.
    const Row rows[] = {
        {"equal", "Skin.ini", "Skin.ini", true},
        {"ASCII case only", "SKIN.INI", "skin.ini", true},
        {"letters beyond ASCII are compared as bytes", "\xC3\x84", "\xC3\xA4", false},
        {"lengths differ", "abc", "ab", false},
        {"both empty", "", "", true},
    };
    for (const Row& r : rows) EXPECT_EQ(SameText(r.a, r.b), r.same) << r.context;
    EXPECT_EQ(LowerCase("MiXeD-1\xC3\x84"), "mixed-1\xC3\x84");
    EXPECT_EQ(UpperCase("MiXeD-1"), "MIXED-1");
}

TEST(UtilStrings, HasExtensionIgnoreCase) {
    struct Row { const char* context; std::string name, extension; bool has; };
    // The name must end with the whole extension, in any case. ".ueTMP" and ".uTMP" are distinct,
    // and an extension followed by more text does not count.
    const Row rows[] = {
        {"other case", "a.exe.UETMP", ".ueTMP", true},
        {"lower case", "a.utmp", ".uTMP", true},
        {"the executable kind is not the other", "a.ueTMP", ".uTMP", false},
        {"extension followed by more", "a.uTMP.bak", ".uTMP", false},
        {"empty name", "", ".uTMP", false},
    };
    for (const Row& r : rows) EXPECT_EQ(HasExtensionIgnoreCase(r.name, r.extension), r.has) << r.context;
}

} // namespace
} // namespace qm
