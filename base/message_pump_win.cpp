#include "base/message_pump_win.h"

#include <atomic>

namespace qm {
namespace {

std::atomic<MessageFilter> g_filter{nullptr};

// Serves what is queued; false at a WM_QUIT, whose exit code goes to quitCode
// (the quit itself is taken off the queue).
bool ServeUntilQuit(int& quitCode) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quitCode = static_cast<int>(message.wParam);
            return false;
        }
        DispatchThreadMessage(message);
    }
    return true;
}

} // namespace

void SetMessageFilter(MessageFilter filter) { g_filter.store(filter); }

void DispatchThreadMessage(MSG& message) {
    const MessageFilter filter = g_filter.load();
    if (filter && filter(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool ServePendingMessages() {
    int quitCode = 0;
    if (ServeUntilQuit(quitCode)) return true;
    PostQuitMessage(quitCode);
    return false;
}

WaitResult WaitServingMessages(const HANDLE* handles, DWORD count, DWORD timeoutMs, QuitHandling quit,
                               const std::function<bool()>& stopWhen) {
    bool quitHeld = false;
    int quitCode = 0;
    WaitResult outcome = WaitResult::Failed;
    for (;;) {
        // MWMO_INPUTAVAILABLE: a message that arrived before the wait (seen
        // but left by someone's peek) must wake it, not wait for the next one.
        const DWORD result =
            MsgWaitForMultipleObjectsEx(count, handles, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (result < WAIT_OBJECT_0 + count || (result >= WAIT_ABANDONED_0 && result < WAIT_ABANDONED_0 + count)) {
            outcome = WaitResult::Signalled;
            break;
        }
        if (result == WAIT_TIMEOUT) {
            outcome = WaitResult::TimedOut;
            break;
        }
        if (result != WAIT_OBJECT_0 + count) break;
        if (!ServeUntilQuit(quitCode)) {
            // Queued again at once, the quit would wake every later wait: it
            // stays off the queue until the wait is over.
            quitHeld = true;
            if (quit == QuitHandling::EndWait) {
                outcome = WaitResult::Quit;
                break;
            }
        }
        if (stopWhen && stopWhen()) {
            outcome = WaitResult::Stopped;
            break;
        }
    }
    if (quitHeld) PostQuitMessage(quitCode);
    return outcome;
}

} // namespace qm
