/*
 * Declares, in qm::late, wrappers for the program's WinInet calls. Each one resolves its function
 * from wininet.dll in the system folder on first call, and throws std::runtime_error if the
 * library or function is missing.
 */
#pragma once
// The WinInet functions the program calls, bound on first use (late_bound_win.h).
#include <windows.h>
#include <wininet.h>

#include "base/late_bound_win.h"

namespace qm::late {

inline constexpr wchar_t kWinInet[] = L"wininet.dll";

// Each name is turned into a string for the lookup, so it must be the exported name exactly, W
// suffix included.
QM_LATE_BOUND(kWinInet, HttpAddRequestHeadersW)
QM_LATE_BOUND(kWinInet, HttpEndRequestW)
QM_LATE_BOUND(kWinInet, HttpOpenRequestW)
QM_LATE_BOUND(kWinInet, HttpQueryInfoW)
QM_LATE_BOUND(kWinInet, HttpSendRequestExW)
QM_LATE_BOUND(kWinInet, HttpSendRequestW)
QM_LATE_BOUND(kWinInet, InternetCloseHandle)
QM_LATE_BOUND(kWinInet, InternetCombineUrlW)
QM_LATE_BOUND(kWinInet, InternetConnectW)
QM_LATE_BOUND(kWinInet, InternetCrackUrlW)
QM_LATE_BOUND(kWinInet, InternetGoOnlineW)
QM_LATE_BOUND(kWinInet, InternetOpenW)
QM_LATE_BOUND(kWinInet, InternetQueryOptionW)
QM_LATE_BOUND(kWinInet, InternetReadFile)
QM_LATE_BOUND(kWinInet, InternetSetOptionW)
QM_LATE_BOUND(kWinInet, InternetSetStatusCallbackW)
QM_LATE_BOUND(kWinInet, InternetWriteFile)

} // namespace qm::late
