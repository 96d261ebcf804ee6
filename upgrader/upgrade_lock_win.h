#pragma once
// One release download or installation at a time per program (by its file
// name) and temporary folder: copies of a program share the helper's file and
// their run folders' parent, and a second run would clear the first one's
// run or start a helper over the first one's. The program holds the lock from
// the start of a download until the upgrade ends (until it exits, after a
// hand-over); its helper takes it before it reads the queue.
#include <string>

#include "base/handles_win.h"

namespace qm {

class UpgradeLock {
public:
    UpgradeLock() = default;
    ~UpgradeLock() { Release(); }
    UpgradeLock(const UpgradeLock&) = delete;
    UpgradeLock& operator=(const UpgradeLock&) = delete;

    // Takes the lock of the program in tempFolder without waiting; false
    // when another holds it. True at once when this one holds it already.
    bool TryTake(const std::string& tempFolder, const std::string& programFileName);
    // Waits for the lock, handling window messages; a holder that ended
    // without giving it back leaves it free. False only when the lock cannot
    // be made at all.
    bool Take(const std::string& tempFolder, const std::string& programFileName);
    void Release();
    bool Held() const { return held_; }

private:
    bool Open(const std::string& tempFolder, const std::string& programFileName);

    ProcessHandle mutex_;  // a kernel handle like a process's
    bool held_ = false;
};

} // namespace qm
