#pragma once
// Window classes of the program's own (forms, panels, hidden helper windows).
#include <windows.h>

namespace qm {

// Registers the class once per process; later calls find it registered.
// False when the platform refuses it.
bool RegisterOwnWindowClass(const wchar_t* name, WNDPROC proc, UINT style = 0, HICON icon = nullptr,
                            HICON smallIcon = nullptr);

} // namespace qm
