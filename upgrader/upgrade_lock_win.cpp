#include "upgrader/upgrade_lock_win.h"

#include <windows.h>

#include "framework/text_win.h"
#include "upgrader/helper_protocol.h"

namespace qm {

bool UpgradeLock::Open(const std::string& tempFolder) {
    if (!mutex_) mutex_.Reset(CreateMutexW(nullptr, FALSE, Widen(UpgradeLockName(tempFolder)).c_str()));
    return static_cast<bool>(mutex_);
}

bool UpgradeLock::TryTake(const std::string& tempFolder) {
    if (held_) return true;
    if (!Open(tempFolder)) return false;
    const DWORD result = WaitForSingleObject(mutex_.Get(), 0);
    held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    return held_;
}

bool UpgradeLock::Take(const std::string& tempFolder) {
    if (held_) return true;
    if (!Open(tempFolder)) return false;
    const HANDLE handles[1] = {mutex_.Get()};
    for (;;) {
        const DWORD result = MsgWaitForMultipleObjects(1, handles, FALSE, INFINITE, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) break;
        if (result != WAIT_OBJECT_0 + 1) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    held_ = true;
    return true;
}

void UpgradeLock::Release() {
    if (held_) ReleaseMutex(mutex_.Get());
    held_ = false;
}

} // namespace qm
