#include "upgrader/util/wait_event_win.h"

#include "base/handles_win.h"
#include "framework/application_win.h"
#include "framework/form_win.h"

namespace qm {
namespace {

// Without an application object (tests, the helper) the thread's own queue
// is served; a quit message is put back for the loop that owns it and ends
// the wait like a terminating application.
bool HandleWaitingMessages() {
    if (ApplicationExists()) {
        Application().ProcessMessages();
        return Application().Terminated();
    }
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return true;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return false;
}

} // namespace

void WaitEvent(HANDLE& event, DWORD timeoutMs, bool stopOnTerminate) {
    EventHandle owner(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!owner) {
        event = INVALID_HANDLE_VALUE;
        return;
    }
    event = owner.Get();
    const HANDLE handles[1] = {owner.Get()};
    for (;;) {
        const DWORD result = MsgWaitForMultipleObjectsEx(1, handles, timeoutMs == 0 ? INFINITE : timeoutMs,
                                                         QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (result != WAIT_OBJECT_0 + 1) break;  // signalled, timed out or failed
        const bool terminating = HandleWaitingMessages();
        if (stopOnTerminate && terminating) break;
    }
    // Nobody may signal the handle once it is closed.
    event = INVALID_HANDLE_VALUE;
}

void SignalEvent(HANDLE event) {
    if (event != nullptr && event != INVALID_HANDLE_VALUE) SetEvent(event);
}

void CloseApplication() {
    if (!ApplicationExists()) {
        PostQuitMessage(0);
        return;
    }
    if (TForm* main = Application().MainForm()) main->Close();
    Application().Terminate();
}

} // namespace qm
