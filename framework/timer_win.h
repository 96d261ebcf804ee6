#pragma once
// A non-visual timer that fires OnTimer on the window thread.
#include "base/handles_win.h"
#include "framework/component.h"

namespace qm {

class TTimer : public TComponent {
    QM_CLASS_INFO
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned v);

    TNotifyEvent OnTimer;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void UpdateTimer();

    bool enabled_ = true;
    unsigned interval_ = 1000;
    WindowHandle window_;  // a message-only window that receives WM_TIMER
    TimerOwner timer_;     // released before the window
};

} // namespace qm
