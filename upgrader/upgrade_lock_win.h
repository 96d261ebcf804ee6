#pragma once
// One release download or installation at a time among the programs that
// share a temporary folder: they share the helper's file, the queue file and
// the temporary names, and a second run would clear or install the first
// one's files. The program holds the lock from the start of a download until
// the upgrade ends (until it exits, after a hand-over); its helper takes it
// before it reads the queue.
#include <string>

#include "base/handles_win.h"

namespace qm {

class UpgradeLock {
public:
    UpgradeLock() = default;
    ~UpgradeLock() { Release(); }
    UpgradeLock(const UpgradeLock&) = delete;
    UpgradeLock& operator=(const UpgradeLock&) = delete;

    // Takes the lock of tempFolder without waiting; false when another
    // holds it. True at once when this one holds it already.
    bool TryTake(const std::string& tempFolder);
    // Waits for the lock, handling window messages; a holder that ended
    // without giving it back leaves it free. False only when the lock cannot
    // be made at all.
    bool Take(const std::string& tempFolder);
    void Release();
    bool Held() const { return held_; }

private:
    bool Open(const std::string& tempFolder);

    ProcessHandle mutex_;  // a kernel handle like a process's
    bool held_ = false;
};

} // namespace qm
