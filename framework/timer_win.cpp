/*
 * Wraps a system timer in a component. The constructor makes a hidden message-only window of a
 * private class and stores the object's pointer in its user data. The system posts WM_TIMER to
 * that window, and WindowProc reads the pointer back and raises OnTimer. Each change to Enabled or
 * Interval goes through UpdateTimer, which kills the timer and sets it again, so a new interval
 * restarts the count.
 */
#include "framework/timer_win.h"

#include "framework/application_win.h"
#include "framework/window_class_win.h"

namespace qm {

namespace {
const wchar_t kTimerClass[] = L"QmTimerWindow";
}

const ClassInfo& TTimer::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TTimer", &TComponent::StaticClassInfo(), [](TComponent* o) { return new TTimer(o); });
        using P = Published<TTimer>;
        c.Add(P::Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true));
        c.Add(P::Integer("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000));
        c.Add(P::Event("OnTimer", &TTimer::OnTimer));
        return c;
    }();
    return info;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    RegisterOwnWindowClass(kTimerClass, WindowProc);
    window_.Reset(CreateWindowExW(0, kTimerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr));
    // WindowProc reads this pointer back on every message; until it is stored, WM_TIMER falls to
    // the default procedure.
    SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TTimer::~TTimer() {
    BeginDestroy();
    timer_.Kill();
    // With the pointer cleared, a WM_TIMER still queued for the window reaches DefWindowProcW
    // instead of the object being destroyed.
    SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
}

LRESULT CALLBACK TTimer::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // GWLP_USERDATA of a window of our own private class: no foreign code uses it.
    auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_TIMER && timer) {
        try {
            timer->OnTimer(timer);
        } catch (const std::exception& e) {
            HandleWindowException(&e);
        } catch (...) {
            HandleWindowException(nullptr);
        }
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void TTimer::SetEnabled(bool v) {
    enabled_ = v;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned v) {
    interval_ = v;
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    timer_.Kill();
    // The timer runs only with a handler, outside loading and with a nonzero interval; Interval 0,
    // for example, leaves it killed.
    if (enabled_ && interval_ > 0 && OnTimer && !IsLoading()) {
        if (!timer_.Set(window_.Get(), 1, interval_)) throw EOutOfResources("Not enough timers available");
    }
}

} // namespace qm
