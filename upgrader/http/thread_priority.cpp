/*
 * Maps the seven priority settings to platform values by indexing one table, and maps them back by
 * searching it.
 */
#include "upgrader/http/thread_priority.h"

namespace qm {
namespace {
constexpr int kPlatform[] = {-15, -2, -1, 0, 1, 2, 15};
constexpr int kCount = static_cast<int>(sizeof(kPlatform) / sizeof(kPlatform[0]));
} // namespace

const StringVector& ThreadPriorityNames() {
    static const StringVector names{"tpIdle", "tpLowest", "tpLower", "tpNormal",
                                    "tpHigher", "tpHighest", "tpTimeCritical"};
    return names;
}

int PlatformThreadPriority(TThreadPriority priority) {
    const int i = static_cast<int>(priority);
    // An index outside the table maps to 0, the normal value; for example, tpHigher (index 4)
    // gives 1.
    return i >= 0 && i < kCount ? kPlatform[i] : 0;
}

TThreadPriority ThreadPriorityFromPlatform(int value) {
    for (int i = 0; i < kCount; ++i)
        if (kPlatform[i] == value) return static_cast<TThreadPriority>(i);
    return tpNormal;
}

} // namespace qm
