#include "upgrader/util/wait_event_win.h"

#include "base/handles_win.h"
#include "base/message_pump_win.h"
#include "framework/application_win.h"
#include "framework/form_win.h"

namespace qm {

void WaitEvent(HANDLE& event, DWORD timeoutMs, bool stopOnTerminate) {
    EventHandle owner(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!owner) {
        event = INVALID_HANDLE_VALUE;
        return;
    }
    event = owner.Get();
    const HANDLE handles[1] = {owner.Get()};
    const DWORD limit = timeoutMs == 0 ? INFINITE : timeoutMs;
    // A quit ends the wait like a terminating application; a wait that is
    // not to stop then hands the quit on when it ends.
    if (stopOnTerminate)
        WaitServingMessages(handles, 1, limit, QuitHandling::EndWait,
                            [] { return ApplicationExists() && Application().Terminated(); });
    else
        WaitServingMessages(handles, 1, limit, QuitHandling::KeepTillDone);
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
