#include "tests/e2e/driver/controls_win.h"

#include <commctrl.h>

#include "tests/e2e/driver/window_win.h"

namespace e2e {
namespace {

bool SendBounded(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) {
    DWORD_PTR answer = 0;
    LRESULT ok = SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                     static_cast<UINT>(kMessageTimeout.count()), &answer);
    if (result) *result = answer;
    return ok != 0;
}

} // namespace

bool SetText(HWND window, const std::wstring& text) {
    DWORD_PTR done = 0;
    return SendBounded(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), &done) && done != 0;
}

std::optional<int> ProgressPosition(HWND progressBar) {
    DWORD_PTR position = 0;
    if (!SendBounded(progressBar, PBM_GETPOS, 0, 0, &position)) return std::nullopt;
    return static_cast<int>(position);
}

bool PostSystemCommand(HWND window, WPARAM command) {
    return IsWindow(window) && PostMessageW(window, WM_SYSCOMMAND, command, 0) != 0;
}

} // namespace e2e
