#pragma once
// The one way a thread serves its windows while it waits: for handles, for a
// time, or only for what is queued now. A WM_QUIT is never swallowed here: it
// ends the serving and is posted again, so that the loop that owns it (the
// application's, or the caller's own) still sees it.
#include <windows.h>

#include <functional>

namespace qm {

// The program's loop may want the first look at a message (the dialog keys of
// its active window); true when the filter handled it. Without a filter every
// message is translated and dispatched.
using MessageFilter = bool (*)(MSG& message);
// Installs filter for every thread (nullptr: none). The application installs
// its own for its lifetime.
void SetMessageFilter(MessageFilter filter);

// Hands one message to the filter, or translates and dispatches it.
void DispatchThreadMessage(MSG& message);

// Serves every message now queued, sent ones included. False when a WM_QUIT
// was met: it is posted again and the messages after it stay queued.
bool ServePendingMessages();

enum class WaitResult {
    Signalled,  // one of the handles (the first, when several are)
    TimedOut,   // the time passed without a message or a signal
    Quit,       // a WM_QUIT arrived; it is queued again for the caller's loop
    Stopped,    // the caller's stop condition held after messages were served
    Failed,     // the platform refused the wait (a closed handle, say)
};

// What the wait does with a WM_QUIT that arrives.
enum class QuitHandling {
    EndWait,       // the wait ends with Quit
    KeepTillDone,  // the wait goes on; the quit is queued again when it ends
};

// Waits for any of handles (count may be 0) while serving messages, sent
// ones included. Every message served starts the time again: timeoutMs
// (INFINITE: no limit) is the longest quiet wait, not the whole. stopWhen,
// when given, is asked after each round of messages served (a handler may
// have ended what the caller waits for, or the caller itself).
WaitResult WaitServingMessages(const HANDLE* handles, DWORD count, DWORD timeoutMs,
                               QuitHandling quit = QuitHandling::EndWait,
                               const std::function<bool()>& stopWhen = nullptr);

} // namespace qm
