/*
 * Checks that the Windows build takes its local time bias from GetTimeZoneInformation as a
 * fraction of a day (minutes divided by 1440). It also checks that the one-argument parse and
 * UTCToLocal both use that bias.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "upgrader/util/http_date.h"

namespace qm {
namespace {

TEST(HttpDateWin, UsesThePlatformTimeZone) {
    TIME_ZONE_INFORMATION zone{};
    const DWORD mode = GetTimeZoneInformation(&zone);
    // Only one of the two extra biases is added, chosen by the mode; with TIME_ZONE_ID_UNKNOWN the
    // plain Bias is used.
    LONG bias = zone.Bias + (mode == TIME_ZONE_ID_DAYLIGHT ? zone.DaylightBias : 0) +
                (mode == TIME_ZONE_ID_STANDARD ? zone.StandardBias : 0);
    EXPECT_DOUBLE_EQ(LocalTimeBias(), bias / 1440.0);
    const std::string text = "Sun, 06 Nov 1994 08:49:37 GMT";
    EXPECT_DOUBLE_EQ(ParseHTTPDate(text), ParseHTTPDate(text, LocalTimeBias()));
    EXPECT_DOUBLE_EQ(UTCToLocal(100.0), 100.0 - LocalTimeBias());
}

} // namespace
} // namespace qm
