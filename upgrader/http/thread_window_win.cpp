#include "upgrader/http/thread_window_win.h"

#include "upgrader/http/event_thread_win.h"

namespace qm {
namespace {

constexpr wchar_t kClassName[] = L"TauThreadWindow";

// Created when the module starts. At the end it is deleted only when no
// reference is left: a detached worker may still be ending while the
// program's static objects go away.
class WindowLock {
public:
    WindowLock() { InitializeCriticalSection(&cs_); }
    ~WindowLock() {
        if (count == 0) DeleteCriticalSection(&cs_);
    }
    void Enter() { EnterCriticalSection(&cs_); }
    void Leave() { LeaveCriticalSection(&cs_); }

    int count = 0;
    HWND window = nullptr;
    DWORD windowThread = 0;
    bool registered = false;

private:
    CRITICAL_SECTION cs_;
};

WindowLock g_lock;

class Locked {
public:
    Locked() { g_lock.Enter(); }
    ~Locked() { g_lock.Leave(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

HINSTANCE ModuleInstance() { return GetModuleHandleW(nullptr); }

// Runs with the lock held and on the window's thread.
void DestroyLocked() {
    if (g_lock.window) DestroyWindow(g_lock.window);
    g_lock.window = nullptr;
    g_lock.windowThread = 0;
    if (g_lock.registered) UnregisterClassW(kClassName, ModuleInstance());
    g_lock.registered = false;
}

LRESULT OnDestroyRequest() {
    Locked lock;
    if (g_lock.count == 0 && g_lock.windowThread == GetCurrentThreadId()) DestroyLocked();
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
    if (g_lock.count == 0 && !g_lock.window) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ThreadWindowProc;
        wc.hInstance = ModuleInstance();
        wc.lpszClassName = kClassName;
        g_lock.registered = RegisterClassW(&wc) != 0;
        g_lock.window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                        ModuleInstance(), nullptr);
        g_lock.windowThread = g_lock.window ? GetCurrentThreadId() : 0;
    }
    ++g_lock.count;
}

void Release() {
    Locked lock;
    if (g_lock.count <= 0) return;
    if (--g_lock.count > 0) return;
    if (g_lock.windowThread == GetCurrentThreadId())
        DestroyLocked();
    else if (g_lock.window)
        PostMessageW(g_lock.window, CM_DESTROYTHREADWINDOW, 0, 0);
}

HWND Handle() {
    Locked lock;
    return g_lock.window;
}

DWORD WindowThreadId() {
    Locked lock;
    return g_lock.windowThread;
}

int ReferenceCount() {
    Locked lock;
    return g_lock.count;
}

} // namespace thread_window
} // namespace qm
