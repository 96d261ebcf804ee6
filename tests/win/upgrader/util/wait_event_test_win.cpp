/*
 * Tests WaitEvent, which blocks on an event handle while still dispatching window messages, and
 * SignalEvent, which ends that wait. The first test hands over the global g_event so that the
 * timer callback can signal it. The first two tests check that the handle variable reads
 * INVALID_HANDLE_VALUE once the wait is over.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "upgrader/util/wait_event_win.h"

namespace qm {
namespace {

HANDLE g_event = INVALID_HANDLE_VALUE;
int g_ticks = 0;

// Called through WM_TIMER dispatch inside WaitEvent on this thread; the third tick ends the wait.
void CALLBACK SignalAfterTicks(HWND, UINT, UINT_PTR, DWORD) {
    if (++g_ticks == 3) SignalEvent(g_event);
}

TEST(WaitEventWin, EndsWhenSignalledWhileMessagesFlow) {
    g_ticks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, SignalAfterTicks);
    ASSERT_NE(timer, 0u);
    // A timeout of 0 makes this wait rely on the signal alone.
    WaitEvent(g_event, 0, false);
    KillTimer(nullptr, timer);
    EXPECT_GE(g_ticks, 3) << "the timer messages were handled during the wait";
    EXPECT_EQ(g_event, INVALID_HANDLE_VALUE);
}

TEST(WaitEventWin, TimesOut) {
    HANDLE event = nullptr;
    const DWORD start = GetTickCount();
    WaitEvent(event, 100, false);
    const DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 90u);
    EXPECT_LT(elapsed, 5000u);
    EXPECT_EQ(event, INVALID_HANDLE_VALUE);
}

TEST(WaitEventWin, StopsWhenTheApplicationEnds) {
    HANDLE event = nullptr;
    PostQuitMessage(7);
    // The final true lets a pending WM_QUIT end the wait.
    WaitEvent(event, 0, true);
    // The quit message is left for the loop that owns it.
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST(WaitEventWin, SignalWithoutAWaitDoesNothing) {
    SignalEvent(nullptr);
    SignalEvent(INVALID_HANDLE_VALUE);
}

} // namespace
} // namespace qm
