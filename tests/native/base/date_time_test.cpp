/*
 * Tests of the TDateTime helpers, a day count with 30 December 1899 as day 0 and the time of day
 * added on top. They check known day numbers and the valid years 1 to 9999 with leap-year rules.
 * They also check round trips through DecodeDate, the packed DOS date and time form with its 1980
 * to 2107 range, and that Today carries no time part.
 */
#include <gtest/gtest.h>

#include "base/date_time.h"

namespace qm {
namespace {

TEST(DateTime, EncodeDateKnownValues) {
    struct Row { const char* context; int y, m, d; bool ok; double value; };
    // For example, 1 January 1900 is 2, because 30 December 1899 is 0 and 31 December is 1; 1900
    // is not a leap year, so its 29 February fails.
    const Row rows[] = {
        {"origin", 1899, 12, 30, true, 0},
        {"first of 1900", 1900, 1, 1, true, 2},
        {"2000 is a leap year", 2000, 2, 29, true, 36585},
        {"1900 is not", 1900, 2, 29, false, 0},
        {"before the origin", 1899, 12, 29, true, -1},
        {"year 1", 1, 1, 1, true, -693593},
        {"year 0", 0, 1, 1, false, 0},
        {"year 10000", 10000, 1, 1, false, 0},
        {"month 0", 2022, 0, 1, false, 0},
        {"day 31 of April", 2022, 4, 31, false, 0},
    };
    for (const Row& r : rows) {
        // 12345 is a marker: a failed encode must leave the output untouched, and a successful one
        // must overwrite it.
        TDateTime value = 12345;
        EXPECT_EQ(TryEncodeDate(r.y, r.m, r.d, value), r.ok) << r.context;
        if (r.ok) EXPECT_EQ(value, r.value) << r.context;
        if (!r.ok) EXPECT_EQ(value, 12345) << r.context;
    }
}

TEST(DateTime, DecodeRoundTrip) {
    // Day 28 exists in every month, so every pair encodes; the years take in the ends of the
    // encodable and DOS ranges.
    for (int y : {1, 22, 1600, 1899, 1900, 1980, 2024, 2107, 9999}) {
        for (int m : {1, 2, 12}) {
            TDateTime value = 0;
            ASSERT_TRUE(TryEncodeDate(y, m, 28, value));
            const CivilDate d = DecodeDate(value);
            EXPECT_EQ(d.year, y);
            EXPECT_EQ(d.month, m);
            EXPECT_EQ(d.day, 28);
        }
    }
}

TEST(DateTime, DosDateTime) {
    struct Row { const char* context; int y, mo, d, h, mi, s; bool ok; int readSecond; };
    // Seconds survive only in two-second steps, so odd seconds read back one lower: 31 becomes 30
    // and 59 becomes 58.
    const Row rows[] = {
        {"even seconds kept", 2022, 6, 1, 13, 45, 30, true, 30},
        {"odd seconds go down to even", 2022, 6, 1, 13, 45, 31, true, 30},
        {"first DOS day", 1980, 1, 1, 0, 0, 0, true, 0},
        {"last DOS year", 2107, 12, 31, 23, 59, 59, true, 58},
        {"before 1980", 1979, 12, 31, 23, 59, 59, false, 0},
        {"after 2107", 2108, 1, 1, 0, 0, 0, false, 0},
    };
    for (const Row& r : rows) {
        TDateTime date = 0, time = 0;
        ASSERT_TRUE(TryEncodeDate(r.y, r.mo, r.d, date));
        ASSERT_TRUE(TryEncodeTime(r.h, r.mi, r.s, 0, time));
        uint16_t dosDate = 0, dosTime = 0;
        EXPECT_EQ(DateTimeToDosDateTime(date + time, dosDate, dosTime), r.ok) << r.context;
        if (!r.ok) continue;
        const TDateTime back = DosDateTimeToDateTime(dosDate, dosTime);
        const CivilDate d = DecodeDate(back);
        const CivilTime t = DecodeTime(back);
        EXPECT_EQ(d.year, r.y) << r.context;
        EXPECT_EQ(d.month, r.mo) << r.context;
        EXPECT_EQ(d.day, r.d) << r.context;
        EXPECT_EQ(t.hour, r.h) << r.context;
        EXPECT_EQ(t.minute, r.mi) << r.context;
        EXPECT_EQ(t.second, r.readSecond) << r.context;
    }
}

TEST(DateTime, TodayIsAPlausibleDate) {
    const CivilDate d = DecodeDate(Today());
    EXPECT_GE(d.year, 2020);
    // Casting to long long drops any fraction, so equality means Today is a whole day number.
    EXPECT_EQ(Today(), static_cast<double>(static_cast<long long>(Today())));
}

} // namespace
} // namespace qm
