#pragma once
// File times and sizes (files_win.cpp).
#include <cstdint>
#include <string>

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

} // namespace qm
