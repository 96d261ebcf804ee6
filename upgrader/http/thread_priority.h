#pragma once
// The worker thread's priority as a setting, and its platform values.
#include <cstdint>

#include "framework/property.h"

namespace qm {

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

const StringVector& ThreadPriorityNames();

// -15, -2, -1, 0, 1, 2, 15 for tpIdle to tpTimeCritical.
int PlatformThreadPriority(TThreadPriority priority);
// The setting whose platform value is value; tpNormal when none matches
// (an out-of-range setting also maps to the platform's normal priority).
TThreadPriority ThreadPriorityFromPlatform(int value);

} // namespace qm
