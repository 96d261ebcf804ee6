#pragma once
// The shell functions the program calls, bound on first use (late_bound_win.h).
#include <windows.h>
#include <shellapi.h>

#include "base/late_bound_win.h"

namespace qm::late {

inline constexpr wchar_t kShell[] = L"shell32.dll";

QM_LATE_BOUND(kShell, CommandLineToArgvW)
QM_LATE_BOUND(kShell, ShellExecuteExW)
QM_LATE_BOUND(kShell, ShellExecuteW)

} // namespace qm::late
