#pragma once
// The WinSock functions the program calls, bound on first use (late_bound_win.h).
// Include it before windows.h.
#include <winsock2.h>
#include <windows.h>

#include "base/late_bound_win.h"

namespace qm::late {

inline constexpr wchar_t kWinSock[] = L"ws2_32.dll";

QM_LATE_BOUND(kWinSock, WSAStartup)
QM_LATE_BOUND(kWinSock, WSACleanup)
QM_LATE_BOUND(kWinSock, gethostname)
QM_LATE_BOUND(kWinSock, gethostbyname)
QM_LATE_BOUND(kWinSock, inet_ntoa)

} // namespace qm::late
