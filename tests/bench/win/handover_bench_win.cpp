// The cost of handing one call from a worker thread to the window thread and
// waiting until it has run, by each way the platform offers, and by the HTTP
// engine's own Synchronize. Prints microseconds per hand-over (median of the
// runs) and each way's ratio to a sent message; it reports, it never judges.
//
//   handover_bench.exe [--calls N] [--runs N] [--gap US]
//
// --gap makes the worker busy for that many microseconds between calls, as
// reading a block would; the figures then include the gap.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/bench/win/bench_support_win.h"
#include "upgrader/http/custom_thread_win.h"

namespace {

constexpr UINT kCall = WM_APP + 1;
constexpr UINT kQuit = WM_APP + 2;

struct Options {
    int calls = 5000;
    int runs = 5;
    int gapUs = 0;
};

// The worker's stand-in for reading a block.
void BusyFor(int microseconds) {
    if (microseconds <= 0) return;
    const double until = bench::NowMs() + microseconds / 1000.0;
    while (bench::NowMs() < until) {
    }
}

std::atomic<long> g_served{0};

// What every handler does: count, so nothing is optimised away.
void Handler() { g_served.fetch_add(1, std::memory_order_relaxed); }

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kCall) {
        Handler();
        if (lParam) SetEvent(reinterpret_cast<HANDLE>(lParam));
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND MakeWindow() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSW c{};
        c.lpfnWndProc = WindowProc;
        c.hInstance = GetModuleHandleW(nullptr);
        c.lpszClassName = L"HandoverBench";
        RegisterClassW(&c);
        registered = true;
    }
    return CreateWindowExW(0, L"HandoverBench", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

struct WorkerContext {
    const std::function<void()>* work;
    HWND window;
};

DWORD WINAPI WorkerProc(void* p) {
    auto* c = static_cast<WorkerContext*>(p);
    (*c->work)();
    PostMessageW(c->window, kQuit, 0, 0);
    return 0;
}

// Runs `worker` on a thread while this (window) thread runs its message loop
// until the worker posts kQuit; returns microseconds per call.
double Measure(const Options& o, HWND window, const std::function<void()>& worker,
               const std::function<void()>& windowLoop = {}) {
    WorkerContext context{&worker, window};
    const double start = bench::NowMs();
    HANDLE thread = CreateThread(nullptr, 0, WorkerProc, &context, 0, nullptr);
    if (windowLoop) {
        windowLoop();
    } else {
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (msg.message == kQuit) break;
            DispatchMessageW(&msg);
        }
    }
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return (bench::NowMs() - start) * 1000.0 / o.calls;
}

double SentMessage(const Options& o, HWND window) {
    return Measure(o, window, [&] {
        for (int i = 0; i < o.calls; ++i) {
            BusyFor(o.gapUs);
            SendMessageW(window, kCall, 0, 0);
        }
    });
}

double PostedMessageAndEvent(const Options& o, HWND window) {
    HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const double us = Measure(o, window, [&] {
        for (int i = 0; i < o.calls; ++i) {
            BusyFor(o.gapUs);
            PostMessageW(window, kCall, 0, reinterpret_cast<LPARAM>(done));
            WaitForSingleObject(done, INFINITE);
        }
    });
    CloseHandle(done);
    return us;
}

// The window thread waits for messages and for a request event together.
double EventPair(const Options& o, HWND window) {
    HANDLE request = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const double us = Measure(
        o, window,
        [&] {
            for (int i = 0; i < o.calls; ++i) {
                BusyFor(o.gapUs);
                SignalObjectAndWait(request, done, INFINITE, FALSE);
            }
        },
        [&] {
            for (;;) {
                const DWORD r = MsgWaitForMultipleObjects(1, &request, FALSE, INFINITE, QS_ALLINPUT);
                if (r == WAIT_OBJECT_0) {
                    Handler();
                    SetEvent(done);
                    continue;
                }
                MSG msg;
                bool quit = false;
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    if (msg.message == kQuit) quit = true;
                    else DispatchMessageW(&msg);
                }
                if (quit) break;
            }
        });
    CloseHandle(request);
    CloseHandle(done);
    return us;
}

// A condition variable alone: the window thread waits on it and nothing
// else (what a window thread that keeps listening after a call costs).
double ConditionVariable(const Options& o, HWND window) {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
    int state = 0;  // 0 idle, 1 request, 2 finished
    return Measure(
        o, window,
        [&] {
            for (int i = 0; i < o.calls; ++i) {
                BusyFor(o.gapUs);
                AcquireSRWLockExclusive(&lock);
                state = 1;
                WakeAllConditionVariable(&changed);
                while (state == 1) SleepConditionVariableSRW(&changed, &lock, INFINITE, 0);
                ReleaseSRWLockExclusive(&lock);
            }
            AcquireSRWLockExclusive(&lock);
            state = 2;
            WakeAllConditionVariable(&changed);
            ReleaseSRWLockExclusive(&lock);
        },
        [&] {
            AcquireSRWLockExclusive(&lock);
            for (;;) {
                while (state == 0) SleepConditionVariableSRW(&changed, &lock, INFINITE, 0);
                if (state == 2) break;
                Handler();
                state = 0;
                WakeAllConditionVariable(&changed);
            }
            ReleaseSRWLockExclusive(&lock);
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0 && msg.message != kQuit) DispatchMessageW(&msg);
        });
}

// The engine's own hand-over: TauCustomThread's Synchronize from its worker,
// the caller waiting with messages served.
double EngineSynchronize(const Options& o, HWND) {
    qm::TauCustomThread thread(nullptr);
    thread.SetOnExecute([&](qm::TObject*) {
        for (int i = 0; i < o.calls; ++i) {
            BusyFor(o.gapUs);
            thread.Synchronize(Handler);
        }
    });
    thread.SetWaitThread(true);
    const double start = bench::NowMs();
    thread.Execute();
    return (bench::NowMs() - start) * 1000.0 / o.calls;
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--calls" && hasValue) o.calls = std::max(1, std::atoi(argv[++i]));
        else if (a == "--runs" && hasValue) o.runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--gap" && hasValue) o.gapUs = std::max(0, std::atoi(argv[++i]));
        else return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: handover_bench [--calls N] [--runs N] [--gap US]\n");
        return 2;
    }
    HWND window = MakeWindow();
    struct Method {
        const char* name;
        double (*run)(const Options&, HWND);
    };
    const Method methods[] = {
        {"sent message", SentMessage},
        {"posted message + event", PostedMessageAndEvent},
        {"event pair, MsgWait loop", EventPair},
        {"condition variable only", ConditionVariable},
        {"engine Synchronize", EngineSynchronize},
    };
    std::printf("Hand-over to the window thread and back: %d calls, %d runs, worker gap %d us\n", o.calls, o.runs,
                o.gapUs);
    std::printf("%-28s %10s %10s %10s %7s\n", "method", "median us", "min us", "max us", "ratio");
    double reference = 0;
    for (const Method& m : methods) {
        std::vector<double> us;
        for (int run = 0; run < o.runs; ++run) us.push_back(m.run(o, window));
        const double median = bench::Median(us);
        if (reference == 0) reference = median;
        std::printf("%-28s %10.1f %10.1f %10.1f %7.2f\n", m.name, median, *std::min_element(us.begin(), us.end()),
                    *std::max_element(us.begin(), us.end()), median / reference);
        std::fflush(stdout);
    }
    DestroyWindow(window);
    return g_served.load() > 0 ? 0 : 1;
}
