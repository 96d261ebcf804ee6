// Helpers of the end-to-end tests: where pictures go and where programs are.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// Folder for pictures and other output: QM_E2E_OUT when set, else the folder
// of the test executable. Ends in a backslash.
std::wstring OutputFolder();

// Saves a picture of `window` as it shows on the screen into the output
// folder under `name` (a .bmp file name). Returns the path, or an empty
// string with `error` set.
std::wstring SaveWindowPicture(HWND window, const std::wstring& name, std::wstring* error);

// Program files built next to the test executable.
std::wstring BesideTests(const std::wstring& fileName);

} // namespace e2e
