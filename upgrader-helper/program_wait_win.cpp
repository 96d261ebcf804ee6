#include "upgrader-helper/program_wait_win.h"

#include <windows.h>

#include "framework/handles_win.h"
#include "framework/text_win.h"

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

// Even without a window of its own the helper gets messages (broadcasts,
// the shell's start-up feedback); leaving them unanswered would mark it as
// hanging.
void HandleWaitingMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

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
    for (;;) {
        const DWORD result = MsgWaitForMultipleObjects(1, handles, FALSE, INFINITE, QS_ALLINPUT);
        if (result != WAIT_OBJECT_0 + 1) return;  // ended, or the wait itself failed
        HandleWaitingMessages();
    }
}

void WaitUntilWritable(const std::string& fileName) {
    const std::wstring path = Widen(fileName);
    ScopedThreadPriority lowest(THREAD_PRIORITY_LOWEST);
    while (StillInUse(path)) {
        HandleWaitingMessages();
        Sleep(1);
    }
}

} // namespace qm
