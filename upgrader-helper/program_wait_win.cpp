#include "upgrader-helper/program_wait_win.h"

#include <windows.h>

#include "base/handles_win.h"
#include "base/message_pump_win.h"
#include "base/text_win.h"

namespace qm {
namespace {

class ScopedThreadPriority {
public:
    explicit ScopedThreadPriority(int priority)
        : thread_(GetCurrentThread()), previous_(GetThreadPriority(thread_)) {
        SetThreadPriority(thread_, priority);
    }
    ~ScopedThreadPriority() {
        if (previous_ != THREAD_PRIORITY_ERROR_RETURN) SetThreadPriority(thread_, previous_);
    }
    ScopedThreadPriority(const ScopedThreadPriority&) = delete;
    ScopedThreadPriority& operator=(const ScopedThreadPriority&) = delete;

private:
    HANDLE thread_;
    int previous_;
};

bool StillInUse(const std::wstring& path) {
    // Every sharing mode is offered: only the lock of a running image (or
    // of a writer) is what this waits for, not a reader such as a scanner.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return false;
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

} // namespace

void WaitForProcess(uint32_t processId) {
    if (processId == 0) return;
    ProcessHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
    if (!process) return;
    const HANDLE handles[1] = {process.Get()};
    // Returns once the process has ended, or the wait itself failed.
    WaitServingMessages(handles, 1, INFINITE, QuitHandling::KeepTillDone);
}

void WaitUntilWritable(const std::string& fileName) {
    const std::wstring path = Widen(fileName);
    ScopedThreadPriority lowest(THREAD_PRIORITY_LOWEST);
    while (StillInUse(path)) {
        // Even without a window of its own the helper gets messages
        // (broadcasts, the shell's start-up feedback); leaving them
        // unanswered would mark it as hanging.
        ServePendingMessages();
        Sleep(1);
    }
}

} // namespace qm
