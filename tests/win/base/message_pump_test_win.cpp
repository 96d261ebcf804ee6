/*
 * Checks WaitServingMessages and ServePendingMessages, which wait on handles while dispatching the
 * thread's messages. Thread timers with callback procedures drive each wait: a callback counts
 * ticks in the shared globals and, at set ticks, posts a quit or signals an event, so the order of
 * events inside the wait is fixed. Every test drains the queue first, then checks the WaitResult
 * and whether the WM_QUIT, with its exit code, is still queued for the caller's own loop. Further
 * tests cover a stop condition, a message sent from another thread, a timeout and a message
 * filter.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "base/handles_win.h"
#include "base/message_pump_win.h"
#include "framework/window_class_win.h"

namespace qm {
namespace {

// A safety limit only: every wait below ends long before it.
constexpr DWORD kLongWait = 10000;

// Whatever a failed test left queued must not reach the next one.
void DrainQueue() {
    MSG message;
    // Messages are removed without being dispatched, so a stale quit or timer tick cannot run
    // here.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// A thread timer with no window that calls proc every period milliseconds. The destructor kills
// it, so no tick arrives after the test's block. Copying is deleted so only one object kills a
// given id, and id is 0 if SetTimer failed.
struct TimerScope {
    explicit TimerScope(TIMERPROC proc, UINT period = 20) : id(SetTimer(nullptr, 0, period, proc)) {}
    ~TimerScope() { KillTimer(nullptr, id); }
    TimerScope(const TimerScope&) = delete;
    TimerScope& operator=(const TimerScope&) = delete;
    UINT_PTR id;
};

// Globals, because a TIMERPROC gets no user data; each test resets g_ticks before its timer
// starts.
HANDLE g_event = nullptr;
int g_ticks = 0;

void CALLBACK QuitOnFirstTick(HWND, UINT, UINT_PTR, DWORD) {
    // Only the first tick posts the quit, with exit code 7; later ticks just count.
    if (++g_ticks == 1) PostQuitMessage(7);
}

// Tick 1 posts quit 9 and tick 4 sets the event. The event is set only if timer messages go on
// being served after the quit.
void CALLBACK QuitThenSignal(HWND, UINT, UINT_PTR, DWORD) {
    ++g_ticks;
    if (g_ticks == 1) PostQuitMessage(9);
    if (g_ticks == 4) SetEvent(g_event);
}

// The caller's loop: the quit and its exit code, or -1 when none is queued.
int QuitReachingTheCaller() {
    MSG message;
    // The filter range holds WM_QUIT alone, and its wParam is the code given to PostQuitMessage.
    if (!PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return -1;
    return static_cast<int>(message.wParam);
}

TEST(MessagePumpWin, QuitPostedWhileWaitingEndsTheWaitAndReachesTheCaller) {
    DrainQueue();
    // A manual-reset event that is never set, so only the quit can end the wait before kLongWait.
    EventHandle never(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE handles[] = {never.Get()};
    g_ticks = 0;
    WaitResult result;
    {
        TimerScope timer(QuitOnFirstTick);
        ASSERT_NE(timer.id, 0u);
        // The block ends the timer before the results are checked.
        result = WaitServingMessages(handles, 1, kLongWait);
    }
    EXPECT_EQ(result, WaitResult::Quit);
    EXPECT_EQ(QuitReachingTheCaller(), 7);
}

TEST(MessagePumpWin, QuitKeptTillTheWaitEndsStillReachesTheCaller) {
    DrainQueue();
    EventHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    g_event = event.Get();
    const HANDLE handles[] = {event.Get()};
    g_ticks = 0;
    WaitResult result;
    {
        TimerScope timer(QuitThenSignal);
        ASSERT_NE(timer.id, 0u);
        result = WaitServingMessages(handles, 1, kLongWait, QuitHandling::KeepTillDone);
    }
    EXPECT_EQ(result, WaitResult::Signalled);
    EXPECT_GE(g_ticks, 4) << "messages went on being served after the quit";
    EXPECT_EQ(QuitReachingTheCaller(), 9);
}

TEST(MessagePumpWin, ServingPendingMessagesLeavesTheQuitQueued) {
    DrainQueue();
    PostQuitMessage(3);
    // False means a quit was met; it stays queued for the caller, and the next call, with nothing
    // queued, returns true.
    EXPECT_FALSE(ServePendingMessages());
    EXPECT_EQ(QuitReachingTheCaller(), 3);
    EXPECT_TRUE(ServePendingMessages()) << "nothing queued";
}

TEST(MessagePumpWin, QuitQueuedBeforeTheWaitEndsItAtOnce) {
    DrainQueue();
    PostQuitMessage(5);
    // With no handles the wait is on messages alone, and a quit already queued ends it before any
    // waiting.
    EXPECT_EQ(WaitServingMessages(nullptr, 0, kLongWait), WaitResult::Quit);
    EXPECT_EQ(QuitReachingTheCaller(), 5);
}

void CALLBACK CountTicks(HWND, UINT, UINT_PTR, DWORD) { ++g_ticks; }

TEST(MessagePumpWin, StopConditionIsAskedAfterMessagesAreServed) {
    DrainQueue();
    g_ticks = 0;
    WaitResult result;
    {
        TimerScope timer(CountTicks);
        ASSERT_NE(timer.id, 0u);
        // The stop condition is asked after each round of served messages, so the wait ends at
        // exactly two ticks, not later.
        result = WaitServingMessages(nullptr, 0, kLongWait, QuitHandling::EndWait, [] { return g_ticks >= 2; });
    }
    EXPECT_EQ(result, WaitResult::Stopped);
    EXPECT_EQ(g_ticks, 2);
}

// A message sent from another thread is served only while the receiving
// thread pumps; the sender waits until then.
constexpr UINT kAsk = WM_APP + 17;
int g_asked = 0;

LRESULT CALLBACK AskedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kAsk) {
        ++g_asked;
        // SendMessageTimeoutW hands this value back to the sending thread.
        return 42;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(MessagePumpWin, SentMessagesAreServedWhileWaiting) {
    DrainQueue();
    ASSERT_TRUE(RegisterOwnWindowClass(L"QuillmarkPumpTestWindow", AskedWindowProc));
    // HWND_MESSAGE makes a message-only window, which can receive sent messages but is never
    // shown.
    WindowHandle window(CreateWindowExW(0, L"QuillmarkPumpTestWindow", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        GetModuleHandleW(nullptr), nullptr));
    ASSERT_TRUE(window);
    EventHandle answered(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    g_asked = 0;
    LRESULT answer = 0;
    const HWND target = window.Get();
    const HANDLE done = answered.Get();
    // The sender blocks until this thread pumps. It sets the event whether or not the send
    // succeeded, so the wait also ends on a failed send, and answer is read only after join.
    std::thread sender([&answer, target, done] {
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(target, kAsk, 0, 0, SMTO_NORMAL, kLongWait, &result)) answer = static_cast<LRESULT>(result);
        SetEvent(done);
    });
    const HANDLE handles[] = {done};
    const WaitResult result = WaitServingMessages(handles, 1, kLongWait);
    sender.join();
    EXPECT_EQ(result, WaitResult::Signalled);
    EXPECT_EQ(g_asked, 1);
    EXPECT_EQ(answer, 42) << "the sender got the window's answer";
}

TEST(MessagePumpWin, QuietWaitTimesOut) {
    DrainQueue();
    EventHandle never(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE handles[] = {never.Get()};
    // Nothing is posted and the event is never set, so the 50 ms limit ends the wait.
    EXPECT_EQ(WaitServingMessages(handles, 1, 50), WaitResult::TimedOut);
}

TEST(MessagePumpWin, FilterSeesMessagesFirst) {
    DrainQueue();
    // A static, so the lambda can reach it without a capture.
    static int filtered = 0;
    filtered = 0;
    SetMessageFilter([](MSG& message) {
        // Returning true tells the pump the filter took the message; any other message goes on as
        // usual.
        if (message.message != kAsk) return false;
        ++filtered;
        return true;
    });
    PostThreadMessageW(GetCurrentThreadId(), kAsk, 0, 0);
    EXPECT_TRUE(ServePendingMessages());
    // Cleared before the checks so the filter does not outlive this test.
    SetMessageFilter(nullptr);
    EXPECT_EQ(filtered, 1);
}

} // namespace
} // namespace qm
