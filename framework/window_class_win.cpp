/*
 * Registers a window class under the given name for the running module, returning true at once
 * when the module already has it, so repeated calls such as one per TTimer do not fail.
 */
#include "framework/window_class_win.h"

namespace qm {

bool RegisterOwnWindowClass(const wchar_t* name, WNDPROC proc, UINT style, HICON icon, HICON smallIcon) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(instance, name, &wc)) return true;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = icon;
    wc.hIconSm = smallIcon;
    wc.lpszClassName = name;
    return RegisterClassExW(&wc) != 0;
}

} // namespace qm
