#pragma once
// Waiting on the window thread without freezing the windows: the wait goes on
// handling messages until the awaited event is signalled.
#include <windows.h>

namespace qm {

// Creates a manual-reset event in event and waits for it while handling the
// application's messages; ends when the event is set, when one wait of
// timeoutMs (0: no limit) passes without a message, or, with
// stopOnTerminate, when the application is terminating. The event is then
// closed and event set to INVALID_HANDLE_VALUE.
void WaitEvent(HANDLE& event, DWORD timeoutMs, bool stopOnTerminate);

// Sets the event of a running WaitEvent; nothing when event is 0 or
// INVALID_HANDLE_VALUE (no wait runs).
void SignalEvent(HANDLE event);

// Closes the application's main form, when there is one, and asks the
// application to end.
void CloseApplication();

} // namespace qm
