#pragma once
// Waiting for a program to end by watching its executable.
#include <string>

namespace qm {

// Returns once the file can be opened for writing, which a running
// program's executable cannot. There is no time limit: the program closes
// itself right after starting the helper, and the user may take as long as
// they like to answer its last questions. The wait runs at the lowest thread
// priority, handles window messages and sleeps 1 ms between attempts.
// It also ends when the failure is not one of sharing (the file is
// read-only, access is denied, the file is gone): waiting would not change
// those, and the steps after it fail safely on a file still in use.
void WaitUntilWritable(const std::string& fileName);

} // namespace qm
