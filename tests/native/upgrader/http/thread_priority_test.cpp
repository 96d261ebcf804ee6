/*
 * Checks the mapping between TThreadPriority values and platform priority numbers in both
 * directions, and the fallbacks for values outside the table.
 */
#include <gtest/gtest.h>

#include "upgrader/http/thread_priority.h"

namespace qm {
namespace {

TEST(ThreadPriority, TableBothWays) {
    struct Row { const char* context; TThreadPriority priority; int platform; };
    const Row rows[] = {
        {"idle", tpIdle, -15},         {"lowest", tpLowest, -2},   {"lower", tpLower, -1},
        {"normal", tpNormal, 0},       {"higher", tpHigher, 1},    {"highest", tpHighest, 2},
        {"time critical", tpTimeCritical, 15},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(PlatformThreadPriority(r.priority), r.platform) << r.context;
        EXPECT_EQ(ThreadPriorityFromPlatform(r.platform), r.priority) << r.context;
        // ThreadPriorityNames is indexed by the enum value, and each entry begins with "tp".
        EXPECT_EQ(ThreadPriorityNames().at(r.priority).substr(0, 2), "tp") << r.context;
    }
}

TEST(ThreadPriority, ValuesOutsideTheTable) {
    struct Row { const char* context; int platform; };
    const Row rows[] = {{"realtime class value", 31}, {"between", 3}, {"below idle", -16}, {"error value", 0x7FFFFFFF}};
    // Platform values that are not in the table, whether between entries, beyond either end or an
    // error value, all come back as tpNormal.
    for (const Row& r : rows) EXPECT_EQ(ThreadPriorityFromPlatform(r.platform), tpNormal) << r.context;
    // An enum value outside the table maps to 0, the platform value of tpNormal.
    EXPECT_EQ(PlatformThreadPriority(static_cast<TThreadPriority>(42)), 0);
}

} // namespace
} // namespace qm
