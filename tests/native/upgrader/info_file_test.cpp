/*
 * Tests the reading of release information text: looking up "#key=value" entries, building the
 * numbered download list and reading the upgrade method. It also tests deciding whether the
 * offered release is newer, either by version number or by month/day/year date. Dates are
 * TDateTime values built with TryEncodeDate. Each date test passes a fixed "today", which is used
 * wherever a date is missing or malformed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "upgrader/info_file.h"

namespace qm {
namespace {

// The key is found anywhere in the text, ignoring case, but must be followed directly by '=', so
// "#version =" and "#url2=" do not match "#version" and "#url". The value runs to the first CR, LF
// or TAB and keeps its blanks and case, and the first match wins. In brace form the value lies
// between '{' and the next '}', across lines. With no closing '}' it runs to the end, and it is
// empty when no '{' follows '='. An empty or missing value gives the fallback.
TEST(InfoFile, GetInfoValue) {
    struct Row {
        const char* context;
        std::string text, key;
        bool braces;
        std::string fallback, expected;
    };
    const Row rows[] = {
        {"plain key", "#version=1.1\r\n", "#version", false, "", "1.1"},
        {"key in capitals, value keeps its case", "#VERSION=Beta2\r\n", "#version", false, "", "Beta2"},
        {"key asked in capitals", "#version=2\r\n", "#VERSION", false, "", "2"},
        {"blank before =", "#version = 1.1\r\n", "#version", false, "", ""},
        {"blank after = is part of the value", "#version= 1.1\r\n", "#version", false, "", " 1.1"},
        {"last line without line break", "note\r\n#url=http://h/a.exe", "#url", false, "", "http://h/a.exe"},
        {"LF ends the value", "#date=06/01/2022\nrest", "#date", false, "", "06/01/2022"},
        {"TAB ends the value", "#method=1\tcomment", "#method", false, "", "1"},
        {"key inside a line", "see #version=3.0 here\r\n", "#version", false, "", "3.0 here"},
        {"first occurrence wins", "#version=1\r\n#version=2\r\n", "#version", false, "", "1"},
        {"prefix key is another key", "#url2=b\r\n#url=a\r\n", "#url", false, "", "a"},
        {"missing key", "#version=1\r\n", "#date", false, "", ""},
        {"empty value", "#version=\r\n", "#version", false, "", ""},
        {"fallback for empty value", "#version=\r\n", "#version", false, "0.0", "0.0"},
        {"fallback for missing key", "", "#version", false, "x", "x"},
        {"message over lines", "#message={This release fixes\r\nseveral problems.}\r\n#url=a", "#message", true, "",
         "This release fixes\r\nseveral problems."},
        {"message without closing brace takes the rest", "#message={Open\r\nend", "#message", true, "",
         "Open\r\nend"},
        {"brace form needs the brace", "#message=text\r\n", "#message", true, "", ""},
        {"empty braces", "#message={}", "#message", true, "", ""},
        {"non-ASCII value kept", "#message={Größe \xe2\x82\xac}", "#message", true, "", "Größe \xe2\x82\xac"},
        {"empty text", "", "#url", false, "", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(GetInfoValue(r.text, r.key, r.braces, r.fallback), r.expected) << r.context;
}

// The unnumbered keys come first, #url and then #url0. Numbering starts at 1 when neither is
// present, at 2 when one is, and at 3 when both are, so #url followed by #url1 and #url2 yields
// "u" and "two". Counting stops at the first missing or empty numbered key, while an empty #url is
// only skipped. The list is cleared before filling, which the "left-over" entry checks.
TEST(InfoFile, CollectDownloadListNumbering) {
    struct Row {
        const char* context;
        std::string text;
        std::vector<std::string> files;
    };
    const Row rows[] = {
        {"neither #url nor #url0: numbering starts at 1", "#url1=a\r\n#url2=b\r\n", {"a", "b"}},
        {"#url present: key 1 is never read", "#url=u\r\n#url1=one\r\n#url2=two\r\n", {"u", "two"}},
        {"#url and #url0: numbering starts at 3", "#url=u\r\n#url0=z\r\n#url2=two\r\n#url3=three\r\n",
         {"u", "z", "three"}},
        {"#url0 alone counts like #url", "#url0=z\r\n#url2=two\r\n", {"z", "two"}},
        {"a gap ends the list", "#url=u\r\n#url2=b\r\n#url4=d\r\n", {"u", "b"}},
        {"an empty numbered key ends the list", "#url=u\r\n#url2=\r\n#url3=c\r\n", {"u"}},
        {"empty #url is skipped", "#url=\r\n#url1=a\r\n", {"a"}},
        {"destinations stay in the entry", "#url=h/p.exe\r\n#url2=h/help.chm=%current%help.chm\r\n",
         {"h/p.exe", "h/help.chm=%current%help.chm"}},
        {"duplicates kept, order of keys", "#url1=x\r\n#url2=x\r\n", {"x", "x"}},
        {"keys in capitals", "#URL=a\r\n#Url2=b", {"a", "b"}},
        {"first of twice-given number", "#url1=a\r\n#url1=b\r\n#url2=c", {"a", "c"}},
        {"leading zeros are another key", "#url01=a\r\n#url1=b", {"b"}},
        {"no files", "#version=1\r\n", {}},
    };
    for (const Row& r : rows) {
        TauStringList list;
        list.Add("left-over");
        CollectDownloadList(r.text, list);
        EXPECT_EQ(list.Lines(), r.files) << r.context;
    }
}

// Each text holds #url plus #url2 to #urlN, N files in all. One file over kMaxReleaseFiles makes
// the whole call fail and leaves the list empty rather than keeping the first files. A run of
// 20000 keys is refused the same way.
TEST(InfoFile, ReleaseFilesAreCapped) {
    struct Row {
        const char* context;
        int files;
        bool accepted;
    };
    const Row rows[] = {
        {"exactly the most files a release may have", kMaxReleaseFiles, true},
        {"one more is refused whole, never cut", kMaxReleaseFiles + 1, false},
        {"a long run of numbered keys stays bounded", 20000, false},
    };
    for (const Row& r : rows) {
        std::string text = "#url=u\r\n";
        for (int n = 2; n <= r.files; ++n) text += "#url" + std::to_string(n) + "=f" + std::to_string(n) + "\r\n";
        TauStringList list;
        EXPECT_EQ(CollectDownloadList(text, list), r.accepted) << r.context;
        EXPECT_EQ(list.Count(), r.accepted ? r.files : 0) << r.context;
        if (r.accepted) EXPECT_EQ(list[r.files - 1], "f" + std::to_string(r.files)) << r.context;
    }
}

// Only the first character of the #method value counts. '1' and '2' give their own codes, and
// anything else, including a leading blank or a missing key, gives 0.
TEST(InfoFile, UpgradeMethodCode) {
    struct Row { const char* context; std::string text; int code; };
    const Row rows[] = {
        {"missing", "#version=1", 0},      {"external setup", "#method=1", 1},
        {"redirect", "#method=2\r\n", 2},  {"first character decides", "#method=21", 2},
        {"anything else", "#method=3", 0}, {"blank first", "#method= 1", 0},
    };
    for (const Row& r : rows) EXPECT_EQ(UpgradeMethodCode(r.text), r.code) << r.context;
}

// EXPECT_TRUE inside the helper reports a date that TryEncodeDate rejects as a failure. The helper
// still returns 0, so the calling row keeps running.
TDateTime Date(int y, int m, int d) {
    TDateTime value = 0;
    EXPECT_TRUE(TryEncodeDate(y, m, d, value));
    return value;
}

TEST(InfoFile, IsNewerVersionByNumber) {
    const TDateTime today = Date(2024, 3, 15);
    struct Row { const char* context; std::string info, own; bool newer; };
    const Row rows[] = {
        {"1.10 is newer than 1.9", "#version=1.10", "1.9", true},
        {"1.9 is not newer than 1.10", "#version=1.9", "1.10", false},
        {"\"1.0\" is not newer than 1.0.0", "#version=1.0", "1.0.0", false},
        {"same version", "#version=2.1.0.3", "2.1.0.3", false},
        {"fourth part decides", "#version=2.1.0.4", "2.1.0.3", true},
        {"fifth part ignored", "#version=1.0.0.0.9", "1.0.0.0", false},
        {"missing #version never newer", "#date=01/01/2099", "1.0", false},
        {"empty own version", "#version=0.1", "", true},
        {"letter: character comparison", "#version=1.0a", "1.0", true},
        {"letter: character comparison against bigger", "#version=0a", "1.0", false},
    };
    for (const Row& r : rows) EXPECT_EQ(IsNewerVersion(r.info, byNumber, r.own, "", today), r.newer) << r.context;
}

// Dates are month first and must be strictly later. A missing or malformed date on either side
// takes the today argument, so a missing offered date beats an own date in the past but not one in
// the future, and two malformed dates tie.
TEST(InfoFile, IsNewerVersionByDate) {
    const TDateTime today = Date(2024, 3, 15);
    struct Row { const char* context; std::string info, own; bool newer; };
    const Row rows[] = {
        {"later date", "#date=06/02/2022", "06/01/2022", true},
        {"same day is not newer", "#date=06/01/2022", "06/01/2022", false},
        {"earlier date", "#date=05/31/2022", "06/01/2022", false},
        {"month before day", "#date=02/01/2022", "01/31/2022", true},
        {"missing date counts as today: past own date is older", "#version=1", "06/01/2022", true},
        {"malformed date counts as today", "#date=2022-06-01", "06/01/2022", true},
        {"missing date against future own date", "", "01/01/2030", false},
        {"impossible own date counts as today", "#date=03/16/2024", "02/30/2022", true},
        {"both malformed: today against today", "#date=x", "y", false},
    };
    for (const Row& r : rows) EXPECT_EQ(IsNewerVersion(r.info, byDate, "", r.own, today), r.newer) << r.context;
}

// Parsing accepts exactly three slash-separated numbers, month first, with or without leading
// zeros, and keeps the year as written, so 22 means year 22. It returns the fallback for anything
// else: a day the calendar lacks (such as the 29th of February outside a leap year), month 13, day
// or year 0, a trailing blank, an extra slash or an oversized year.
TEST(InfoFile, ParseVersionDate) {
    const TDateTime today = Date(2024, 3, 15);
    struct Row { const char* context; std::string text; TDateTime expected; };
    const Row rows[] = {
        {"month/day/year", "06/01/2022", Date(2022, 6, 1)},
        {"single digits", "6/1/2022", Date(2022, 6, 1)},
        {"year as written", "06/01/22", Date(22, 6, 1)},
        {"leap day", "02/29/2024", Date(2024, 2, 29)},
        {"no leap day", "02/29/2023", today},
        {"month 13", "13/01/2022", today},
        {"day 0", "06/00/2022", today},
        {"year 0", "06/01/0", today},
        {"one slash", "06/2022", today},
        {"no slash", "06012022", today},
        {"letters", "Jun/01/2022", today},
        {"trailing blank", "06/01/2022 ", today},
        {"extra slash in year", "06/01/20/22", today},
        {"empty", "", today},
        {"huge year", "06/01/99999999999", today},
    };
    for (const Row& r : rows) EXPECT_EQ(ParseVersionDate(r.text, today), r.expected) << r.context;
}

// Formatting pads month and day to two digits and the year to four, and drops the time of day.
// Parsing the text back therefore gives the whole-day value, which is why the round trip compares
// against std::trunc.
TEST(InfoFile, FormatVersionDate) {
    struct Row { const char* context; TDateTime date; std::string text; };
    const Row rows[] = {
        {"two digits each", Date(2022, 6, 1), "06/01/2022"},
        {"December", Date(1999, 12, 31), "12/31/1999"},
        {"four-digit year", Date(22, 6, 1), "06/01/0022"},
        {"time of day dropped", Date(2022, 6, 1) + 0.75, "06/01/2022"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FormatVersionDate(r.date), r.text) << r.context;
        EXPECT_EQ(ParseVersionDate(FormatVersionDate(r.date), 0), std::trunc(r.date)) << r.context;
    }
}

} // namespace
} // namespace qm
