#pragma once
// Message pumping with a time limit for the Windows-side tests, and the
// check that no terminated application object is left to end every wait.
#include <windows.h>

#include <functional>

#include "framework/application_win.h"

namespace qm::test {

// Handles window messages until done() is true or ms have passed; returns done().
inline bool PumpUntil(const std::function<bool()>& done, DWORD ms = 10000) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done()) return true;
        if (GetTickCount() - start >= ms) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// Handles messages for ms milliseconds.
inline void PumpFor(DWORD ms) {
    PumpUntil([] { return false; }, ms);
}

// True when waits can work: a terminated application object ends every wait
// loop at once (as it must), so a test that waits needs none left behind.
inline bool ApplicationAlive() { return !(ApplicationExists() && Application().Terminated()); }
#define QM_REQUIRE_LIVE_APPLICATION()                                                         \
    ASSERT_TRUE(::qm::test::ApplicationAlive())                                               \
        << "an earlier test left the application object terminated: every wait loop ends " \
           "at once then, as it must"

} // namespace qm::test
