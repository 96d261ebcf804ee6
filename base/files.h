#pragma once
// File times and sizes, and the files of a folder (files_win.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace qm {

// Value of a time argument that leaves that time as it is.
constexpr TDateTime kKeepFileTime = -1;

// Sets the times of an existing file. Each value is stored as written, by way
// of the DOS date and time (two-second steps, 1980 to 2107): no conversion
// from local time to UTC is made, and a value outside that range leaves its
// time as it was. False when the file cannot be opened or the times written.
bool SetFileTimes(const std::string& fileName, TDateTime creation, TDateTime lastWrite, TDateTime lastAccess);

// The size of a file, opened for attribute access only; -1 when it cannot be
// opened.
int64_t GetFileSize64(const std::string& fileName);

// Whether a file (not a folder) of that name exists.
bool FileExists(const std::string& fileName);

// Deletes a file also when it is read-only or hidden (as unfinished
// downloads and left-overs may be). False when it is not deleted, the last
// error telling why (ERROR_FILE_NOT_FOUND for a file that was not there).
bool ForceDeleteFile(const std::string& fileName);

// The names of the files (not folders) directly in folder (given with its
// trailing backslash) whose long names end in extension, ignoring ASCII
// case; every file's for an empty extension. The platform's own pattern
// matching also looks at short 8.3 names, so the long names are checked here.
std::vector<std::string> FileNamesIn(const std::string& folder, const std::string& extension = std::string());

// Deletes folder with everything in it, read-only and hidden files too;
// links inside are removed, not followed.
void DeleteFolderTree(const std::string& folder);

// The whole content of a small file; empty when it is missing, cannot be
// read or holds more than maxBytes (a file of that size is not what the
// reader expects, and it is not read into memory).
std::string ReadSmallFile(const std::string& fileName, int64_t maxBytes);

} // namespace qm
