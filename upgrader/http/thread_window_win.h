#pragma once
// The hidden, process-wide window "TauThreadWindow" through which worker
// threads hand calls to the window thread. It lives while at least one
// TauEventThread exists; a critical section guards its reference count,
// creation and destruction.
#include <windows.h>

#include "framework/private_messages.h"

namespace qm {

// The private message CM_AUTHREADSYNC: wParam 0, lParam the TauEventThread
// whose stored method is to run.

namespace thread_window {

// Takes a reference, creating the window on the first one. Call it on the
// window thread: the window belongs to the thread that creates it.
void Acquire();
// Drops a reference; the last one destroys the window and unregisters the
// class. From another thread the destruction is handed to the window's own
// thread, which is the only one allowed to destroy it.
void Release();

HWND Handle();
// The thread that created the window, and so runs every synchronized call.
DWORD WindowThreadId();
int ReferenceCount();

} // namespace thread_window
} // namespace qm
