/*
 * Checks SplitVersion and CompareVersions. SplitVersion yields four dot-separated parts, padding
 * missing ones with "0" and dropping anything past the fourth. CompareVersions compares those
 * parts in order: numerically when both parts read as numbers, otherwise by characters. Callers
 * use only the sign of its result.
 */
#include <gtest/gtest.h>

#include "upgrader/util/versions.h"

namespace qm {
namespace {

// Empty parts stay empty rather than becoming "0": "1..2" keeps a blank second part, and "" gives
// a blank first part. Only parts that are not there at all are padded.
TEST(Versions, SplitVersionGivesFourParts) {
    struct Row { const char* context; std::string version; std::array<std::string, 4> parts; };
    const Row rows[] = {
        {"four parts", "1.2.3.4", {"1", "2", "3", "4"}},
        {"two parts padded", "1.0", {"1", "0", "0", "0"}},
        {"one part", "7", {"7", "0", "0", "0"}},
        {"fifth part dropped", "1.2.3.4.5", {"1", "2", "3", "4"}},
        {"empty", "", {"", "0", "0", "0"}},
        {"empty middle part", "1..2", {"1", "", "2", "0"}},
        {"trailing dot", "1.", {"1", "", "0", "0"}},
        {"letters kept", "1.0a", {"1", "0a", "0", "0"}},
    };
    for (const Row& r : rows) EXPECT_EQ(SplitVersion(r.version), r.parts) << r.context;
}

// Parts that read fully as integers compare as numbers, so "1.10" is above "1.9" and "01" equals
// "1". Other parts compare by characters, so "10a" is below "9" because '1' < '9'. Per the rows,
// "-2" reads as a number, while "-1", a trailing blank and a value too large for an int fall back
// to characters.
TEST(Versions, CompareVersions) {
    struct Row { const char* context; std::string a, b; int sign; };
    const Row rows[] = {
        {"1.10 newer than 1.9", "1.10", "1.9", 1},
        {"1.9 older than 1.10", "1.9", "1.10", -1},
        {"1.0 equals 1.0.0", "1.0", "1.0.0", 0},
        {"1.0 equals 1.0.0.0", "1.0", "1.0.0.0", 0},
        {"parts beyond the fourth ignored", "1.0.0.0.1", "1.0.0.0", 0},
        {"first part decides", "2.0", "1.99.99.99", 1},
        {"leading zeros are numbers", "01.002", "1.2", 0},
        {"empty is older", "", "1.0", -1},
        {"empty against 0", "0", "", 1},
        {"both empty", "", "", 0},
        {"0a: character comparison", "0a", "1.0", -1},
        {"0a: character comparison the other way", "1.0", "0a", 1},
        {"letter in last part: prefix is older", "1.0", "1.0a", -1},
        {"letter: same text", "1.0a", "1.0a", 0},
        {"letter: characters decide over numbers", "10a", "9", -1},
        {"negative part reads as a number", "-2", "1", -1},
        {"-1 part falls back to characters", "-1", "0", -1},
        {"overflowing part is not a number", "99999999999", "2", 1},
        {"blank after number is not a number", "1.0 ", "1.0", 1},
    };
    for (const Row& r : rows) {
        // Only the sign is checked, since a character comparison returns a difference rather than
        // a fixed magnitude.
        const int result = CompareVersions(r.a, r.b);
        if (r.sign > 0) {
            EXPECT_GT(result, 0) << r.context;
        } else if (r.sign < 0) {
            EXPECT_LT(result, 0) << r.context;
        } else {
            EXPECT_EQ(result, 0) << r.context;
        }
    }
}

TEST(Versions, CharacterDifferenceKeepsItsSign) {
    // Differences beyond the byte range must not wrap to the other sign.
    EXPECT_GT(CompareVersions("\xff" "a", "0a"), 0);
    EXPECT_LT(CompareVersions("0a", "\xff" "a"), 0);
    // A part 299 characters longer than the other must still come out greater, not wrapped to a
    // negative value.
    EXPECT_GT(CompareVersions(std::string(300, 'x') + "a", "x"), 0);
    EXPECT_LT(CompareVersions("x", std::string(300, 'x') + "a"), 0);
    // The exact result here is the character difference: 'a' minus 'b' is -1, and 'b' minus 'a' is
    // 1.
    EXPECT_EQ(CompareVersions("a", "b"), -1);
    EXPECT_EQ(CompareVersions("1.0b", "1.0a"), 1);
}

} // namespace
} // namespace qm
