#pragma once
// Putting downloaded files in place so that a helper that dies at any moment
// leaves every replaced file either old or new, never missing or half
// written, and the backup of an executable in place before it is replaced.
#include <string>
#include <vector>

namespace qm {

// Moves source onto target in one step, replacing a file that is there. The
// rename is atomic on one volume; across volumes the file is first copied
// next to target and renamed from there. False when target is unchanged.
bool MoveReplacing(const std::string& source, const std::string& target);

// Installs source as target keeping the old target as backup:
//   1. the old target is copied beside the backup and renamed onto it (an
//      earlier backup of the same name is thus replaced, never half written);
//   2. the target's attributes are cleared (a read-only file could not be
//      replaced) and source is moved onto it with MoveReplacing.
// No backup, no replacement: when the copy fails the target is left alone.
// When target does not exist an older backup of its name is deleted. A
// source that already equals target is only deleted (a helper run again
// after dying midway keeps the backup it made).
bool ReplaceWithBackup(const std::string& source, const std::string& target, const std::string& backup);

} // namespace qm
