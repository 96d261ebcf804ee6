// Text conversion and small path helpers shared by the driver and the tests.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace e2e {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view text);

// Folder of the running executable, with a trailing backslash.
std::wstring ExeFolder();

// The value of an environment variable, or empty when it is not set.
std::wstring EnvironmentValue(const wchar_t* name);

bool FileExists(const std::wstring& path);

// Looks for `relative` in `start` and up to `levels` parent folders of it;
// empty when none has it. `start` ends in a backslash.
std::wstring FindUpwards(const std::wstring& start, const std::wstring& relative, int levels);

// Splits text at CR LF, LF or CR into lines; a line break at the very end
// ends the last line rather than starting an empty one.
std::vector<std::wstring> SplitLines(std::wstring_view text);

} // namespace e2e
