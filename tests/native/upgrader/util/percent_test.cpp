/*
 * Tests PercentOf: done / total * 100 is rounded half to even and only its low 8 bits are kept,
 * while a total of 0 and quotients that are infinite or not a number give 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "upgrader/util/percent.h"

namespace qm {
namespace {

TEST(Percent, PercentOf) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    struct Row { const char* context; long double done, total; int percent; };
    // Worked cases: 1/8 gives 12.5, which goes to the even 12, and 3/8 gives 37.5, which goes to
    // 38. 1001/8000 is 12.5125, so it rounds up to 13. 3/1 is 300, and 300 & 0xFF = 44. -1/100 is
    // -1, whose low 8 bits are 255. Dividing by denorm_min overflows to infinity and gives 0.
    const Row rows[] = {
        {"total 0", 50, 0, 0},
        {"one third", 1, 3, 33},
        {"two thirds rounds up", 2, 3, 67},
        {"12.5 goes to even 12", 1, 8, 12},
        {"37.5 goes to even 38", 3, 8, 38},
        {"0.5 goes to even 0", 1, 200, 0},
        {"1.5 goes to even 2", 3, 200, 2},
        {"just over a half rounds up", 1001, 8000, 13},
        {"done", 8000, 8000, 100},
        {"nothing yet", 0, 1000, 0},
        {"large byte counts", 3000000000.0L, 6000000000.0L, 50},
        {"over 100 keeps the low 8 bits", 3, 1, 300 & 0xFF},
        {"256 percent wraps to 0", 256, 100, 0},
        {"negative keeps the low 8 bits", -1, 100, 255},
        {"infinite quotient", 1, std::numeric_limits<long double>::denorm_min(), 0},
        {"infinite done", inf, 1, 0},
        {"not a number", nan, 1, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(PercentOf(r.done, r.total), r.percent) << r.context;
}

} // namespace
} // namespace qm
