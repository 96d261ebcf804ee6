#pragma once
// The CNG functions the program calls, bound on first use (late_bound_win.h).
#include <windows.h>
#include <bcrypt.h>

#include "base/late_bound_win.h"

namespace qm::late {

inline constexpr wchar_t kCng[] = L"bcrypt.dll";

QM_LATE_BOUND(kCng, BCryptCloseAlgorithmProvider)
QM_LATE_BOUND(kCng, BCryptCreateHash)
QM_LATE_BOUND(kCng, BCryptDestroyHash)
QM_LATE_BOUND(kCng, BCryptDestroyKey)
QM_LATE_BOUND(kCng, BCryptFinishHash)
QM_LATE_BOUND(kCng, BCryptHashData)
QM_LATE_BOUND(kCng, BCryptImportKeyPair)
QM_LATE_BOUND(kCng, BCryptOpenAlgorithmProvider)
QM_LATE_BOUND(kCng, BCryptVerifySignature)

} // namespace qm::late
