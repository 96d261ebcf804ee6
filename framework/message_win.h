#pragma once
// One window message as the framework's handlers see it: decoded once, the
// answer written into result.
#include <windows.h>

namespace qm {

struct TMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};

} // namespace qm
