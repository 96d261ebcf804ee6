/*
 * Tests the worker-thread component. Execute starts a worker that runs the OnExecute handler off
 * the calling thread, while Synchronize bodies, OnFinish and OnException run on the hidden
 * window's thread, which is the test thread itself. The tests therefore pump messages with
 * PumpUntil and PumpFor while waiting for those handlers. The cases cover replacing a running
 * worker, waiting with a timeout, exceptions in each kind of handler, freeing the owner mid-run,
 * stopping, priority, suspension and the hidden window's lifetime. Every test ends with the
 * fixture checking that the live worker count returns to zero.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/win/support/message_loop_win.h"
#include "upgrader/http/custom_thread_win.h"
#include "upgrader/http/thread_window_win.h"

namespace qm {
namespace {

using test::PumpFor;
using test::PumpUntil;

// Pumps rather than sleeps, so completions sent to this thread are still served while waiting;
// false if workers remain after ms, 10 s by default.
bool NoWorkersLeft(DWORD ms = 10000) {
    return PumpUntil([] { return TauEventThread::LiveThreads() == 0; }, ms);
}

// Sleeps on the worker outside its gate, so that Kill can take over at once.
void WorkerSleep(TauCustomThread& t, DWORD ms) {
    t.Blocking([ms] { Sleep(ms); });
}

// Records what happened, in order, with the thread each thing ran on.
struct Trace {
    std::vector<std::string> events;
    // Thread ids recorded by the handlers; 0 means the handler never ran.
    DWORD executeThread = 0;
    DWORD finishThread = 0;
    void Add(const std::string& e) { events.push_back(e); }
};

class ThreadTest : public ::testing::Test {
protected:
    // Runs after each test, so a worker left alive fails the test that made it instead of leaking
    // into the next; HiddenWindowLivesWhileWorkersExist relies on this when it asserts a reference
    // count of zero.
    void TearDown() override { EXPECT_TRUE(NoWorkersLeft()) << "a worker thread did not end"; }
};

TEST_F(ThreadTest, RunExecutesOnTheWorkerAndCompletesOnTheWindowThread) {
    TauCustomThread t(nullptr);
    Trace trace;
    DWORD syncThread = 0;
    t.SetOnExecute([&](TObject* sender) {
        trace.executeThread = GetCurrentThreadId();
        EXPECT_EQ(sender, &t);
        // Called from the worker, but the body runs on the window thread, so syncThread should end
        // up equal to the test thread's id.
        t.Synchronize([&] { syncThread = GetCurrentThreadId(); });
    });
    t.SetOnFinish([&](TObject*) {
        trace.finishThread = GetCurrentThreadId();
        trace.Add("finish");
    });
    EXPECT_FALSE(t.Running());
    ASSERT_TRUE(t.Execute());
    // The thread ids are written by the handlers, so they are checked only after the finish event
    // has been seen and the component reports it is no longer running.
    ASSERT_TRUE(PumpUntil([&] { return !trace.events.empty(); }));
    ASSERT_TRUE(PumpUntil([&] { return !t.Running(); }));
    EXPECT_NE(trace.executeThread, GetCurrentThreadId());
    EXPECT_EQ(trace.finishThread, GetCurrentThreadId());
    EXPECT_EQ(syncThread, GetCurrentThreadId());
    // The hidden window belongs to this thread, which is why pumping here is what delivers the
    // completions.
    EXPECT_EQ(thread_window::WindowThreadId(), GetCurrentThreadId());
}

TEST_F(ThreadTest, ExecuteWhileRunningReplacesTheWorker) {
    TauCustomThread t(nullptr);
    std::atomic<int> runs{0};
    int finishes = 0;
    t.SetOnExecute([&](TObject*) {
        const int run = ++runs;
        // The first run would take 30 s; the second ends at once.
        if (run == 1)
            for (int i = 0; i < 300 && !t.Terminated(); ++i) WorkerSleep(t, 100);
    });
    t.SetOnFinish([&](TObject*) { ++finishes; });
    ASSERT_TRUE(t.Execute());
    // Waits until the first run has really started, so the second Execute meets a running worker.
    ASSERT_TRUE(PumpUntil([&] { return runs == 1 && t.Running(); }));
    // Kept only for comparison with the replacement worker.
    TauEventThread* first = t.Worker();
    const DWORD before = GetTickCount();
    ASSERT_TRUE(t.Execute());
    // Under 1 s against a 30 s run shows Execute ends the old worker instead of waiting for it.
    EXPECT_LT(GetTickCount() - before, 1000u) << "the running worker was not ended at once";
    EXPECT_NE(t.Worker(), first);
    ASSERT_TRUE(PumpUntil([&] { return finishes == 1 && !t.Running(); }));
    // Gives a late completion from the replaced worker time to arrive before the counts are
    // checked.
    PumpFor(300);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(finishes, 1) << "the ended worker must fire no completion";
}

TEST_F(ThreadTest, WaitTimeoutFiresAndBothAnswersBehave) {
    struct Row {
        const char* context;
        bool terminate;     // the handler's answer
        bool result;        // Execute's result
        bool finishLater;   // the worker goes on and completes
    };
    const Row rows[] = {
        {"Terminate left True stops the worker", true, false, false},
        {"Terminate cleared lets the worker go on", false, true, true},
    };
    QM_REQUIRE_LIVE_APPLICATION();
    for (const Row& r : rows) {
        TauCustomThread t(nullptr);
        int timeouts = 0, finishes = 0;
        t.SetWaitThread(true);
        // The worker sleeps 2500 ms against a 1000 ms timeout, so the handler fires once while
        // Execute is still blocked. A wait of 900 to 2000 ms then shows Execute returned at the
        // timeout and not after the sleep.
        t.SetWaitTimeout(1000);
        t.SetOnExecute([&](TObject*) { WorkerSleep(t, 2500); });
        t.SetOnFinish([&](TObject*) { ++finishes; });
        t.OnWaitTimeout = [&](TObject* sender, bool& terminate) {
            EXPECT_EQ(sender, &t) << r.context;
            EXPECT_TRUE(terminate) << r.context << ": Terminate arrives True";
            ++timeouts;
            terminate = r.terminate;
        };
        const DWORD start = GetTickCount();
        EXPECT_EQ(t.Execute(), r.result) << r.context;
        const DWORD waited = GetTickCount() - start;
        EXPECT_GE(waited, 900u) << r.context;
        EXPECT_LT(waited, 2000u) << r.context;
        EXPECT_EQ(timeouts, 1) << r.context;
        if (r.finishLater) {
            EXPECT_TRUE(t.Running()) << r.context;
            EXPECT_TRUE(PumpUntil([&] { return finishes == 1; })) << r.context;
        } else {
            EXPECT_FALSE(t.Running()) << r.context;
            // 2 s is longer than the 1.5 s left of the sleep, so a completion from the stopped
            // worker would have shown up by now.
            PumpFor(2000);
            EXPECT_EQ(finishes, 0) << r.context;
        }
        EXPECT_TRUE(NoWorkersLeft()) << r.context;
    }
}

TEST_F(ThreadTest, WaitThreadReturnsTrueWhenTheRunEnds) {
    QM_REQUIRE_LIVE_APPLICATION();
    TauCustomThread t(nullptr);
    int finishes = 0;
    t.SetWaitThread(true);
    t.SetOnExecute([&](TObject*) { WorkerSleep(t, 200); });
    t.SetOnFinish([&](TObject*) { ++finishes; });
    // With no timeout set, Execute returns only once the 200 ms run is over, and the finish
    // handler has already been counted.
    EXPECT_TRUE(t.Execute());
    EXPECT_EQ(finishes, 1) << "the completion is served while the caller waits";
}

TEST_F(ThreadTest, ExceptionInOnExecute) {
    struct Row {
        const char* context;
        bool handleExceptions;
        std::vector<std::string> events;
    };
    const Row rows[] = {
        {"handled: OnException before the completion", true, {"exception", "finish"}},
        {"not handled: the completion still runs", false, {"finish"}},
    };
    for (const Row& r : rows) {
        TauCustomThread t(nullptr);
        Trace trace;
        t.SetHandleExceptions(r.handleExceptions);
        // With handling on, OnException runs on the window thread before the completion; with it
        // off, only the completion is seen.
        t.SetOnExecute([&](TObject*) { throw std::runtime_error("boom"); });
        t.SetOnException([&](TObject*) {
            EXPECT_EQ(GetCurrentThreadId(), thread_window::WindowThreadId()) << r.context;
            try {
                // ExecuteError holds the caught exception; rethrowing it checks that it is the
                // same "boom".
                std::rethrow_exception(t.Worker()->ExecuteError());
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "boom") << r.context;
            }
            trace.Add("exception");
        });
        t.SetOnFinish([&](TObject*) { trace.Add("finish"); });
        ASSERT_TRUE(t.Execute()) << r.context;
        ASSERT_TRUE(PumpUntil([&] { return !trace.events.empty() && trace.events.back() == "finish"; }))
            << r.context;
        EXPECT_EQ(trace.events, r.events) << r.context;
    }
}

TEST_F(ThreadTest, ExceptionInOnFinishReachesOnException) {
    TauCustomThread t(nullptr);
    Trace trace;
    t.SetOnExecute([](TObject*) {});
    t.SetOnFinish([&](TObject*) {
        trace.Add("finish");
        // HandleExceptions is left at its default here, and the exception from the completion
        // handler still reaches OnException afterwards.
        throw std::runtime_error("late");
    });
    t.SetOnException([&](TObject*) { trace.Add("exception"); });
    ASSERT_TRUE(t.Execute());
    ASSERT_TRUE(PumpUntil([&] { return trace.events.size() == 2; }));
    EXPECT_EQ(trace.events, (std::vector<std::string>{"finish", "exception"}));
}

TEST_F(ThreadTest, ExceptionInASynchronizedMethod) {
    struct Row { const char* context; bool handleExceptions; bool raisedOnWorker; };
    const Row rows[] = {
        {"handled: dropped", true, false},
        {"not handled: raised again on the worker", false, true},
    };
    for (const Row& r : rows) {
        TauCustomThread t(nullptr);
        // Starts at -1, so a value of 0 or 1 proves OnExecute reached one of the two branches.
        std::atomic<int> raised{-1};
        bool finished = false;
        t.SetHandleExceptions(r.handleExceptions);
        t.SetOnExecute([&](TObject*) {
            try {
                // Handled, the exception is dropped and Synchronize returns normally (raised 0);
                // not handled, it is thrown again on the worker (raised 1).
                t.Synchronize([] { throw std::runtime_error("in handler"); });
                raised = 0;
            } catch (const std::runtime_error&) {
                raised = 1;
            }
        });
        t.SetOnFinish([&](TObject*) { finished = true; });
        ASSERT_TRUE(t.Execute());
        ASSERT_TRUE(PumpUntil([&] { return finished; })) << r.context;
        EXPECT_EQ(raised, r.raisedOnWorker ? 1 : 0) << r.context;
    }
}

TEST_F(ThreadTest, FreeingTheComponentWhileItsWorkerWaitsInSynchronize) {
    auto* owner = new TComponent(nullptr);
    auto* t = new TauCustomThread(owner);
    std::atomic<bool> sending{false};
    bool methodRan = false, finished = false;
    t->SetOnExecute([&, t](TObject*) {
        sending = true;
        t->Synchronize([&] { methodRan = true; });
    });
    t->SetOnFinish([&](TObject*) { finished = true; });
    ASSERT_TRUE(t->Execute());
    // Not pumping: the worker stays blocked in its sent message.
    for (int i = 0; i < 200 && !sending; ++i) Sleep(5);
    Sleep(100);
    const DWORD start = GetTickCount();
    // Deleting the owner also frees t; this must return within 2 s even though the worker is
    // blocked. Pumping afterwards shows that neither the pending method nor the completion runs.
    delete owner;
    EXPECT_LT(GetTickCount() - start, 2000u);
    PumpFor(300);
    EXPECT_FALSE(methodRan) << "a dying component's handler ran";
    EXPECT_FALSE(finished);
}

TEST_F(ThreadTest, FreeingTheComponentFromItsOwnSynchronizedHandler) {
    auto* owner = new TComponent(nullptr);
    auto* t = new TauCustomThread(owner);
    bool deleted = false, finished = false;
    std::atomic<bool> afterSync{false};
    t->SetOnExecute([&, t](TObject*) {
        t->Synchronize([&] {
            // Deleting the owner frees the component whose worker is waiting on this very call.
            // The worker then unwinds, so no code after Synchronize runs and no completion fires.
            delete owner;
            deleted = true;
        });
        afterSync = true;  // never reached: the worker unwinds
    });
    t->SetOnFinish([&](TObject*) { finished = true; });
    ASSERT_TRUE(t->Execute());
    ASSERT_TRUE(PumpUntil([&] { return deleted; }));
    EXPECT_TRUE(NoWorkersLeft());
    EXPECT_FALSE(afterSync);
    EXPECT_FALSE(finished);
}

TEST_F(ThreadTest, WorkerEndingItself) {
    TauCustomThread t(nullptr);
    bool finished = false;
    std::atomic<bool> after{false};
    t.SetOnExecute([&](TObject*) {
        // Stop(true) from the worker ends it on the spot. The component gets a fresh, suspended
        // worker, which is what the pump waits for, and no completion fires.
        t.Stop(true);
        after = true;
    });
    t.SetOnFinish([&](TObject*) { finished = true; });
    TauEventThread* before = nullptr;
    ASSERT_TRUE(t.Execute());
    before = t.Worker();
    ASSERT_TRUE(PumpUntil([&] { return t.Worker() != before; }));
    EXPECT_FALSE(t.Running());
    EXPECT_TRUE(t.Worker()->Suspended());
    EXPECT_TRUE(NoWorkersLeft());
    PumpFor(200);
    EXPECT_FALSE(after);
    EXPECT_FALSE(finished);
}

TEST_F(ThreadTest, StopRequestIsPolled) {
    TauCustomThread t(nullptr);
    bool finished = false;
    std::atomic<bool> sawStop{false};
    t.SetOnExecute([&](TObject*) {
        while (!t.Terminated()) WorkerSleep(t, 10);
        sawStop = true;
    });
    t.SetOnFinish([&](TObject*) { finished = true; });
    ASSERT_TRUE(t.Execute());
    PumpFor(100);
    // Stop(false) only raises Terminated; the loop notices it within about 10 ms, and the run then
    // ends normally with its completion.
    t.Stop(false);
    ASSERT_TRUE(PumpUntil([&] { return finished; }));
    EXPECT_TRUE(sawStop);
}

TEST_F(ThreadTest, FreeOwnerOnTerminate) {
    struct Owner : TComponent {
        bool* gone;
        explicit Owner(bool* g) : TComponent(nullptr), gone(g) {}
        // The owner records its own destruction through a pointer because t and its handlers are
        // freed together with it.
        ~Owner() override { *gone = true; }
    };
    bool gone = false, finished = false;
    auto* owner = new Owner(&gone);
    auto* t = new TauCustomThread(owner);
    t->SetFreeOwnerOnTerminate(true);
    t->SetOnExecute([](TObject*) {});
    t->SetOnFinish([&](TObject*) { finished = true; });
    ASSERT_TRUE(t->Execute());
    ASSERT_TRUE(PumpUntil([&] { return gone; }));
    // The owner is freed only after the run, and the completion has already run by the time it
    // goes.
    EXPECT_TRUE(finished);
}

TEST_F(ThreadTest, PriorityIsCarriedToTheNextWorker) {
    TauCustomThread t(nullptr);
    const TThreadPriority all[] = {tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical};
    for (TThreadPriority p : all) {
        // Each priority set on an idle component reads back unchanged.
        t.SetPriority(p);
        EXPECT_EQ(t.Priority(), p) << ThreadPriorityNames()[p];
    }
    t.SetPriority(tpLower);
    t.SetOnExecute([](TObject*) {});
    ASSERT_TRUE(t.Execute());
    // The priority set before Execute is kept for the worker that Execute starts.
    EXPECT_EQ(t.Priority(), tpLower);
    ASSERT_TRUE(PumpUntil([&] { return !t.Running(); }));
}

TEST_F(ThreadTest, SuspendedFollowsTheWorker) {
    TauCustomThread t(nullptr);
    // Before any run the component reports itself suspended; after Execute it reports the new
    // worker's state.
    EXPECT_TRUE(t.Suspended());
    std::atomic<int> ran{0};
    t.SetOnExecute([&](TObject*) { ++ran; });
    ASSERT_TRUE(t.Execute());
    EXPECT_FALSE(t.Suspended());
    ASSERT_TRUE(PumpUntil([&] { return ran == 1 && !t.Running(); }));
}

TEST_F(ThreadTest, HiddenWindowLivesWhileWorkersExist) {
    // Other tests' detached workers are gone (fixture), so no reference is left.
    ASSERT_EQ(thread_window::ReferenceCount(), 0);
    // Lets any pending window destruction finish before checking that no such window exists.
    PumpFor(50);
    EXPECT_EQ(FindWindowW(L"TauThreadWindow", nullptr), nullptr);
    {
        TauCustomThread a(nullptr), b(nullptr);
        // A worker makes its thread and takes its reference when it first runs.
        EXPECT_EQ(thread_window::ReferenceCount(), 0);
        EXPECT_EQ(FindWindowW(L"TauThreadWindow", nullptr), nullptr);
        EXPECT_EQ(a.Worker()->ThreadId(), 0u) << "no thread before the first run";
        a.SetOnExecute([](TObject*) {});
        b.SetOnExecute([](TObject*) {});
        ASSERT_TRUE(a.Execute());
        ASSERT_TRUE(b.Execute());
        ASSERT_TRUE(PumpUntil([&] { return !a.Running() && !b.Running(); }));
        // Both runs are over, yet both references remain: a worker keeps its reference after its
        // run and gives it up only when it is freed.
        EXPECT_EQ(thread_window::ReferenceCount(), 2);
        HWND w = FindWindowW(L"TauThreadWindow", nullptr);
        EXPECT_NE(w, nullptr);
        EXPECT_EQ(w, thread_window::Handle());
        EXPECT_FALSE(IsWindowVisible(w));
        // Style 0; the system adds caption and clipping to every top-level window.
        EXPECT_EQ(GetWindowLongW(w, GWL_STYLE) & ~(WS_CAPTION | WS_CLIPSIBLINGS), 0);
    }
    // A worker given up as its thread ends frees itself, on that thread.
    EXPECT_TRUE(PumpUntil([] { return thread_window::ReferenceCount() == 0; }));
    EXPECT_TRUE(PumpUntil([] { return FindWindowW(L"TauThreadWindow", nullptr) == nullptr; }));
    WNDCLASSW wc;
    // With the last reference gone, the window class is unregistered as well, so the lookup fails.
    EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), L"TauThreadWindow", &wc));
}

} // namespace
} // namespace qm
