#pragma once
// Waiting for a program to end by watching its executable.
#include <cstdint>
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

// Returns once the process has ended, handling window messages meanwhile;
// at once when it cannot be opened (it has ended already, or the id is not
// one this account may watch, in which case the file test above is what is
// left). A failure to open the file says nothing about the program: access
// denied is no proof that it has ended, its process is.
void WaitForProcess(uint32_t processId);

} // namespace qm
