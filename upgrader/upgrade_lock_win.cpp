/*
 * Guards one upgrade at a time with a named mutex whose name is built from the temporary folder
 * and the program file name. TryTake polls the mutex, Take waits for it while serving window
 * messages, and held_ records ownership so that Release and the destructor give it back once.
 */
#include "upgrader/upgrade_lock_win.h"

#include <windows.h>

#include "base/message_pump_win.h"
#include "base/text_win.h"
#include "upgrader/helper_protocol.h"

namespace qm {

bool UpgradeLock::Open(const std::string& tempFolder, const std::string& programFileName) {
    // Once made, the mutex stays for the object's life, so later calls with other arguments reuse
    // the first name.
    if (!mutex_)
        mutex_.Reset(CreateMutexW(nullptr, FALSE, Widen(UpgradeLockName(tempFolder, programFileName)).c_str()));
    return static_cast<bool>(mutex_);
}

bool UpgradeLock::TryTake(const std::string& tempFolder, const std::string& programFileName) {
    if (held_) return true;
    if (!Open(tempFolder, programFileName)) return false;
    const DWORD result = WaitForSingleObject(mutex_.Get(), 0);
    // WAIT_ABANDONED still hands ownership to this thread, so a holder that ended without
    // releasing does not block the next run.
    held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    return held_;
}

bool UpgradeLock::Take(const std::string& tempFolder, const std::string& programFileName) {
    if (held_) return true;
    if (!Open(tempFolder, programFileName)) return false;
    const HANDLE handles[1] = {mutex_.Get()};
    // An abandoned lock counts as signalled: its holder ended without giving
    // it back. A quit meanwhile is kept for the caller's loop.
    if (WaitServingMessages(handles, 1, INFINITE, QuitHandling::KeepTillDone) != WaitResult::Signalled) return false;
    held_ = true;
    return true;
}

void UpgradeLock::Release() {
    if (held_) ReleaseMutex(mutex_.Get());
    held_ = false;
}

} // namespace qm
