#include "upgrader/http/thread_window_win.h"

#include "base/handles_win.h"
#include "framework/window_class_win.h"
#include "upgrader/http/event_thread_win.h"

namespace qm {
namespace {

constexpr wchar_t kClassName[] = L"TauThreadWindow";

struct WindowState {
    int count = 0;
    HWND window = nullptr;
    DWORD windowThread = 0;
    bool registered = false;
};

WindowState g_state;

// Never deleted: a detached worker may still be ending (and take the lock)
// while the program's static objects go away.
CriticalSection& WindowLock() {
    static CriticalSection* const lock = new CriticalSection;
    return *lock;
}

class Locked {
public:
    Locked() : lock_(WindowLock()) {}

private:
    ScopedLock lock_;
};

HINSTANCE ModuleInstance() { return GetModuleHandleW(nullptr); }

// Runs with the lock held and on the window's thread.
void DestroyLocked() {
    if (g_state.window) DestroyWindow(g_state.window);
    g_state.window = nullptr;
    g_state.windowThread = 0;
    if (g_state.registered) UnregisterClassW(kClassName, ModuleInstance());
    g_state.registered = false;
}

LRESULT OnDestroyRequest() {
    Locked lock;
    if (g_state.count == 0 && g_state.windowThread == GetCurrentThreadId()) DestroyLocked();
    return 0;
}

LRESULT CALLBACK ThreadWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case CM_AUTHREADSYNC:
        return TauEventThread::HandleSyncMessage(reinterpret_cast<TauEventThread*>(lParam));
    case CM_DESTROYTHREADWINDOW:
        return OnDestroyRequest();
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

namespace thread_window {

void Acquire() {
    Locked lock;
    if (g_state.count == 0 && !g_state.window) {
        g_state.registered = RegisterOwnWindowClass(kClassName, ThreadWindowProc);
        // Message-only: it only carries the workers' messages. It is made with
        // the first worker that runs, so the program's start does not pay for it.
        g_state.window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        ModuleInstance(), nullptr);
        g_state.windowThread = g_state.window ? GetCurrentThreadId() : 0;
    }
    ++g_state.count;
}

void Release() {
    Locked lock;
    if (g_state.count <= 0) return;
    if (--g_state.count > 0) return;
    if (g_state.windowThread == GetCurrentThreadId())
        DestroyLocked();
    else if (g_state.window)
        PostMessageW(g_state.window, CM_DESTROYTHREADWINDOW, 0, 0);
}

HWND Handle() {
    Locked lock;
    return g_state.window;
}

DWORD WindowThreadId() {
    Locked lock;
    return g_state.windowThread;
}

int ReferenceCount() {
    Locked lock;
    return g_state.count;
}

} // namespace thread_window
} // namespace qm
