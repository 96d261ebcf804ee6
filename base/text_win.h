#pragma once
// The program keeps text as UTF-8 and speaks UTF-16 to the platform.
#include <string>

struct HWND__; // HWND, without the platform header

namespace qm {
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);
std::string Narrow(const wchar_t* utf16, int length);
// A window's text, read through the wide call whatever the window's kind.
std::wstring WindowTextWide(HWND__* window);
} // namespace qm
