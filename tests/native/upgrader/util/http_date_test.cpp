/*
 * Tests ParseHTTPDate on the three HTTP date layouts and on looser variants of them, on the inputs
 * that must give 0.0, and on the shift to local time set by its second argument. Results are
 * TDateTime values, days with the time of day as a fraction, compared within a tenth of a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "upgrader/util/http_date.h"

namespace qm {
namespace {

// The expected moment is date plus time, because TDateTime counts days and holds the time of day
// as a fraction of one. A date or time that fails to encode is recorded and adds 0.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    TDateTime date = 0, time = 0;
    EXPECT_TRUE(TryEncodeDate(y, mo, d, date));
    EXPECT_TRUE(TryEncodeTime(h, mi, s, 0, time));
    return date + time;
}

// One second expressed as a fraction of a day; the checks allow a tenth of this.
constexpr double kSecond = 1.0 / 86400.0;

TEST(HttpDate, ThreeFormsGiveTheSameMoment) {
    // A second argument of 0 keeps the result in UTC. A "+0200" zone is subtracted, giving
    // 06:49:37 UTC, and "-0130" adds 1.5 hours. Zones that do not read as a signed number are
    // ignored. Two-digit years below 80 go to 20xx ("15" gives 2015), while "94" gives 1994. A
    // missing time means midnight, time fields that are not numbers count as 0, and an unknown day
    // word counts as day 1.
    const TDateTime utc = At(1994, 11, 6, 8, 49, 37);
    struct Row { const char* context; std::string text; TDateTime expected; };
    const Row rows[] = {
        {"RFC 1123", "Sun, 06 Nov 1994 08:49:37 GMT", utc},
        {"RFC 850", "Sunday, 06-Nov-94 08:49:37 GMT", utc},
        {"asctime", "Sun Nov  6 08:49:37 1994", utc},
        {"zone +0200 is two hours earlier", "Sun, 06 Nov 1994 08:49:37 +0200", utc - 2.0 / 24},
        {"zone -0130", "Sun, 06 Nov 1994 08:49:37 -0130", utc + 1.5 / 24},
        {"zone UTC", "Sun, 06 Nov 1994 08:49:37 UTC", utc},
        {"zone with bad digits", "Sun, 06 Nov 1994 08:49:37 +02x0", utc},
        {"zone without sign", "Sun, 06 Nov 1994 08:49:37 02000", utc},
        {"no weekday", "06 Nov 1994 08:49:37 GMT", utc},
        {"lower-case names", "sun, 06 nov 1994 08:49:37 gmt", utc},
        {"surrounding blanks", "  Sun, 06 Nov 1994 08:49:37 GMT \r\n", utc},
        {"no time", "Sun, 06 Nov 1994", At(1994, 11, 6)},
        {"hours and minutes only", "Sun, 06 Nov 1994 08:49 GMT", At(1994, 11, 6, 8, 49)},
        {"two-digit year below 80 is 20xx", "Thu, 01-Jan-15 00:00:00 GMT", At(2015, 1, 1)},
        {"RFC 850 without time", "Sunday, 06-Nov-94", At(1994, 11, 6)},
        {"year 2000 in asctime", "Sat Jan  1 12:00:00 2000", At(2000, 1, 1, 12)},
        {"unknown day word counts as day 1", "Foo, Nov 1994", At(1994, 11, 1)},
        {"time that is not a number counts as 0", "Sun, 06 Nov 1994 aa:bb:cc", At(1994, 11, 6)},
    };
    for (const Row& r : rows) EXPECT_NEAR(ParseHTTPDate(r.text, 0), r.expected, kSecond / 10) << r.context;
}

TEST(HttpDate, ImpossibleDatesGiveZero) {
    // 0.0 is the failure result: empty or blank text, an unknown month, a day, hour or minute out
    // of range (31 November, hour 24, minute 60), a year of five digits, or no date at all.
    struct Row { const char* context; std::string text; };
    const Row rows[] = {
        {"day 32", "Foo, 32 Nov 1994"},
        {"empty", ""},
        {"blanks", "   "},
        {"unknown month", "Sun, 06 Nob 1994 08:49:37 GMT"},
        {"day 31 of November", "Thu, 31 Nov 1994 00:00:00 GMT"},
        {"hour 24", "Sun, 06 Nov 1994 24:00:00 GMT"},
        {"minute 60", "Sun, 06 Nov 1994 08:60:00 GMT"},
        {"negative hour", "Sun, 06 Nov 1994 -1:00:00 GMT"},
        {"weekday only", "Sun"},
        {"year 10000", "Sun, 06 Nov 10000"},
        {"garbage", "\x01\xff-\x80 :"},
        {"dash first", "-06-Nov-1994"},
    };
    for (const Row& r : rows) EXPECT_EQ(ParseHTTPDate(r.text, 0), 0.0) << r.context;
}

TEST(HttpDate, ConvertsToLocalTime) {
    // The local time is UTC minus the bias: a bias of -60 minutes adds 1/24 of a day, and a bias
    // of 300 minutes takes off 5/24.
    const TDateTime utc = At(1994, 11, 6, 8, 49, 37);
    // Central Europe in winter: bias -60 minutes, local time one hour later.
    EXPECT_NEAR(ParseHTTPDate("Sun, 06 Nov 1994 08:49:37 GMT", BiasToDays(-60)), utc + 1.0 / 24, kSecond / 10);
    // US Eastern: bias 300 minutes, local time five hours earlier.
    EXPECT_NEAR(ParseHTTPDate("Sun, 06 Nov 1994 08:49:37 GMT", BiasToDays(300)), utc - 5.0 / 24, kSecond / 10);
}

} // namespace
} // namespace qm
