/*
 * Wraps the system progress bar. Min, Max, Position and Smooth are kept in fields, published for
 * streaming, and sent to the window only while a handle exists. HandleCreated replays the stored
 * range and then the position, so values set before the window exists still take effect.
 */
#include "framework/progress_bar_win.h"

#include <windows.h>
#include <commctrl.h>

namespace qm {

const ClassInfo& TProgressBar::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TProgressBar", &TWinControl::StaticClassInfo(), [](TComponent* o) { return new TProgressBar(o); });
        using P = Published<TProgressBar>;
        c.Add(P::Integer("Max", &TProgressBar::Max, &TProgressBar::SetMax, 100));
        c.Add(P::Integer("Min", &TProgressBar::Min, &TProgressBar::SetMin, 0));
        c.Add(P::Integer("Position", &TProgressBar::Position, &TProgressBar::SetPosition, 0));
        c.Add(P::Boolean("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth, false));
        return c;
    }();
    return info;
}

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 150, 16); }

void TProgressBar::SetPosition(int v) {
    position_ = v;
    if (HandleAllocated()) SendMessageW(Handle(), PBM_SETPOS, v, 0);
}

void TProgressBar::SetSmooth(bool v) {
    smooth_ = v;
    // PBS_SMOOTH is read only in CreateParamsFor, so the window must be rebuilt for the change to
    // show.
    RecreateWnd();
}

void TProgressBar::ApplyRange() {
    if (HandleAllocated()) SendMessageW(Handle(), PBM_SETRANGE32, min_, max_);
}

void TProgressBar::CreateParamsFor(CreateParams& p) {
    p.className = PROGRESS_CLASSW;
    if (smooth_) p.style |= PBS_SMOOTH;
}

void TProgressBar::HandleCreated() {
    TWinControl::HandleCreated();
    // The range goes first because the control clamps PBM_SETPOS to its current range. Position
    // 150 sent against the default 0–100 would stick at 100.
    ApplyRange();
    SendMessageW(Handle(), PBM_SETPOS, position_, 0);
}

} // namespace qm
