#pragma once
// The helper program's work, in order: wait for the program to end, put the
// downloaded files in place, install fonts, start the program (or the
// release's setup) again.
#include <string>
#include <vector>

namespace qm {

// arguments: the command-line arguments after the helper's own path.
// tempFolder: where the program left the queue file, the downloaded files
// and the font folder. That is the folder the helper itself was written to,
// which stays right even when the elevation prompt was answered with another
// account (whose temporary folder would be a different one).
// Returns the process exit code: 0, or 1 when the arguments were unusable.
int RunHelper(const std::vector<std::string>& arguments, const std::string& tempFolder);

} // namespace qm
