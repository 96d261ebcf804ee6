/*
 * Covers the text helpers of the upgrader's window: choosing a message box title, framing a text
 * with line feeds, splitting a seconds estimate into hours, minutes and seconds, converting bytes
 * to kilobytes, and clamping a percentage. Each is a pure function checked against a table of
 * inputs.
 */
#include <gtest/gtest.h>

#include "upgrader/window_texts.h"

namespace qm {
namespace {

// MessageTitleFor keeps the application's title unless it is empty or equals frameworkDefault
// exactly; case matters, so "project1" is kept. Otherwise it returns standIn, or "<AppTitle>" when
// standIn is empty as well. Blanks around a title are kept.
TEST(WindowTexts, MessageTitleFor) {
    struct Row {
        const char* context;
        std::string appTitle, frameworkDefault, standIn, expected;
    };
    const Row rows[] = {
        {"own title", "Quillmark", "", "<AppTitle>", "Quillmark"},
        {"no title set: the stand-in", "", "", "<AppTitle>", "<AppTitle>"},
        {"framework's default title: the stand-in", "Project1", "Project1", "<AppTitle>", "<AppTitle>"},
        {"title differing only in case is the application's", "project1", "Project1", "<AppTitle>", "project1"},
        {"stand-in string missing: its English value", "", "", "", "<AppTitle>"},
        {"title with blanks", " Quillmark ", "", "<AppTitle>", " Quillmark "},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MessageTitleFor(r.appTitle, r.frameworkDefault, r.standIn), r.expected) << r.context;
}

// FramedText adds one line feed before and one after any non-empty text and leaves inner breaks,
// CR LF included, untouched. Empty text stays empty, so no blank lines appear.
TEST(WindowTexts, FramedText) {
    struct Row {
        const char* context;
        std::string text, expected;
    };
    const Row rows[] = {
        {"empty stays empty", "", ""},
        {"one line", "Fixes", "\nFixes\n"},
        {"lines of the info file keep their breaks", "a\r\nb", "\na\r\nb\n"},
        {"a lone line feed is framed too", "\n", "\n\n\n"},
    };
    for (const Row& r : rows) EXPECT_EQ(FramedText(r.text), r.expected) << r.context;
}

// Hours are not capped at a day: 90061 s gives 25 h 1 min 1 s. A negative estimate gives all
// zeros. Hours are 64-bit: 2147483647 s is 596523 h (2147482800 s) plus 847 s, which is 14 min 7
// s.
TEST(WindowTexts, SplitTimeLeft) {
    struct Row {
        const char* context;
        long long seconds;
        long long hours;
        int minutes, seconds_;
    };
    const Row rows[] = {
        {"nothing left", 0, 0, 0, 0},
        {"seconds only", 59, 0, 0, 59},
        {"a minute", 60, 0, 1, 0},
        {"an hour less a second", 3599, 0, 59, 59},
        {"an hour, a minute and a second", 3661, 1, 1, 1},
        {"more than a day stays in hours", 90061, 25, 1, 1},
        {"no estimate yet", -1, 0, 0, 0},
        {"largest 32-bit estimate", 2147483647LL, 596523, 14, 7},
    };
    for (const Row& r : rows) {
        const TimeLeft t = SplitTimeLeft(r.seconds);
        EXPECT_EQ(t.hours, r.hours) << r.context;
        EXPECT_EQ(t.minutes, r.minutes) << r.context;
        EXPECT_EQ(t.seconds, r.seconds_) << r.context;
    }
}

// Kilobytes divides by 1024 in floating point, so 1536 bytes give 1.5 and 5368709120 bytes give
// exactly 5242880; a negative length gives 0. ClampPercent limits its input to 0..100.
TEST(WindowTexts, KilobytesAndPercent) {
    struct SizeRow {
        const char* context;
        int64_t bytes;
        double kb;
    };
    const SizeRow sizes[] = {
        {"empty file", 0, 0.0},
        {"one kilobyte", 1024, 1.0},
        {"a part of a kilobyte", 1536, 1.5},
        {"unknown length", -1, 0.0},
        {"beyond 2 GB", 5368709120LL, 5242880.0},
    };
    for (const SizeRow& r : sizes) EXPECT_DOUBLE_EQ(Kilobytes(r.bytes), r.kb) << r.context;

    struct PercentRow {
        const char* context;
        int in, out;
    };
    const PercentRow percents[] = {
        {"start", 0, 0}, {"half", 50, 50}, {"done", 100, 100}, {"over", 101, 100}, {"below", -5, 0},
    };
    for (const PercentRow& r : percents) EXPECT_EQ(ClampPercent(r.in), r.out) << r.context;
}

} // namespace
} // namespace qm
