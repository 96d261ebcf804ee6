#include "tests/e2e/driver/controls_win.h"

#include <commctrl.h>

#include "base/handles_win.h"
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

std::optional<LRESULT> Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR answer = 0;
    if (!SendBounded(window, message, wParam, lParam, &answer)) return std::nullopt;
    return static_cast<LRESULT>(answer);
}

std::optional<RECT> RectAnswer(HWND window, UINT message, WPARAM wParam) {
    DWORD processId = 0;
    if (!GetWindowThreadProcessId(window, &processId)) return std::nullopt;
    qm::ProcessHandle process(
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    if (!process.Get()) return std::nullopt;
    void* remote = VirtualAllocEx(process.Get(), nullptr, sizeof(RECT), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote) return std::nullopt;
    RECT r{};
    SIZE_T moved = 0;
    const bool asked = WriteProcessMemory(process.Get(), remote, &r, sizeof r, &moved) &&
                       SendBounded(window, message, wParam, reinterpret_cast<LPARAM>(remote), nullptr) &&
                       ReadProcessMemory(process.Get(), remote, &r, sizeof r, &moved) && moved == sizeof r;
    VirtualFreeEx(process.Get(), remote, 0, MEM_RELEASE);
    if (!asked) return std::nullopt;
    return r;
}

bool PostSystemCommand(HWND window, WPARAM command) {
    return IsWindow(window) && PostMessageW(window, WM_SYSCOMMAND, command, 0) != 0;
}

} // namespace e2e
