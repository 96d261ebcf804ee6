#pragma once
// Version numbers of up to four dot-separated parts ("1.2.0.7").
#include <array>
#include <cstdint>
#include <string>

namespace qm {

// Exactly four parts; missing ones read "0", parts beyond the fourth are dropped.
std::array<std::string, 4> SplitVersion(const std::string& version);

// Greater than 0 when a is newer than b, 0 when equal, less than 0 when older.
// Parts compare as numbers; when any part compared is not a number the two
// whole strings compare character by character.
int8_t CompareVersions(const std::string& a, const std::string& b);

} // namespace qm
