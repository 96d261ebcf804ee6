/*
 * Implements three range controls over system windows: a scroll bar, a track bar and an up-down.
 * TRangeControl keeps Min, Max and Position in fields and leaves the window calls to ApplyRange,
 * ApplyPosition and WindowPosition, which each subclass fills in. While a window exists, Position
 * is read back from it. Setters that change the range or recreate the window first copy that live
 * position into position_, so the later ApplyRange or HandleCreated restores it. Reflected scroll
 * notifications end in PositionChangedByWindow, which fires OnChange only when the window's
 * position has moved.
 */
#include "framework/range_controls_win.h"

#include <algorithm>

#include <commctrl.h>

namespace qm {

namespace {
const StringVector kScrollBarKindNames = {"sbHorizontal", "sbVertical"};
const StringVector kTrackOrientationNames = {"trHorizontal", "trVertical"};
const StringVector kTickStyleNames = {"tsNone", "tsAuto", "tsManual"};
const StringVector kUpDownOrientationNames = {"udHorizontal", "udVertical"};
} // namespace

// TRangeControl

const ClassInfo& TRangeControl::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TRangeControl", &TWinControl::StaticClassInfo());
        using P = Published<TRangeControl>;
        c.Add(P::Integer("Max", &TRangeControl::Max, &TRangeControl::SetMax, 100));
        c.Add(P::Integer("Min", &TRangeControl::Min, &TRangeControl::SetMin, 0));
        c.Add(P::Integer("Position", &TRangeControl::Position, &TRangeControl::SetPosition, 0));
        c.Add(P::Event("OnChange", &TRangeControl::OnChange));
        return c;
    }();
    return info;
}

TRangeControl::TRangeControl(TComponent* owner) : TWinControl(owner) {}

void TRangeControl::SetMin(int v) {
    // The user may have moved the window's position, so it is kept before the range changes. The
    // scroll bar's ApplyRange sends position_ together with the range.
    position_ = Position();
    min_ = v;
    if (HandleAllocated()) ApplyRange();
}

void TRangeControl::SetMax(int v) {
    position_ = Position();
    max_ = v;
    if (HandleAllocated()) ApplyRange();
}

// Without a handle, the last stored or captured value answers.
int TRangeControl::Position() const { return HandleAllocated() ? WindowPosition() : position_; }

void TRangeControl::SetPosition(int v) {
    position_ = v;
    if (HandleAllocated()) ApplyPosition();
}

void TRangeControl::HandleCreated() {
    TWinControl::HandleCreated();
    ApplyRange();
    ApplyPosition();
}

bool TRangeControl::Dispatch(TMessage& m) {
    static const MessageEntry<TRangeControl> table[] = {
        {CN_HSCROLL, &TRangeControl::CnScroll},
        {CN_VSCROLL, &TRangeControl::CnScroll},
    };
    return DispatchIn(this, table, m) || TWinControl::Dispatch(m);
}

// The track bar and up-down use this handler. It only reads the window's position back.
void TRangeControl::CnScroll(TMessage& m) {
    PositionChangedByWindow();
    m.result = 0;
}

void TRangeControl::PositionChangedByWindow() {
    const int now = WindowPosition();
    // An unchanged position sends no OnChange, so repeated notifications for one move fire it
    // once.
    if (now == position_) return;
    position_ = now;
    OnChange(this);
}

// TScrollBar

const ClassInfo& TScrollBar::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TScrollBar", &TRangeControl::StaticClassInfo(), [](TComponent* o) { return new TScrollBar(o); });
        using P = Published<TScrollBar>;
        c.Add(P::Enum("Kind", kScrollBarKindNames, &TScrollBar::Kind, &TScrollBar::SetKind, sbHorizontal));
        c.Add(P::Integer("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange, 1));
        c.Add(P::Integer("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize, 0));
        c.Add(P::Integer("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange, 1));
        c.Add(P::Boolean("TabStop", &TScrollBar::TabStop, &TScrollBar::SetTabStop, true));
        return c;
    }();
    return info;
}

TScrollBar::TScrollBar(TComponent* owner) : TRangeControl(owner) {
    // The height is the system's horizontal scroll bar height, matching the default horizontal
    // kind.
    SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
    SetTabStop(true);
}

void TScrollBar::SetKind(TScrollBarKind v) {
    if (v == kind_) return;
    position_ = Position();
    kind_ = v;
    // A new kind turns the bar: width and height swap.
    if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
    // SBS_VERT or SBS_HORZ is applied only at creation.
    RecreateWnd();
}

void TScrollBar::SetPageSize(int v) {
    position_ = Position();
    // Negative values become 0 because nPage is unsigned.
    pageSize_ = std::max(v, 0);
    if (HandleAllocated()) ApplyRange();
}

void TScrollBar::CreateParamsFor(CreateParams& p) {
    p.className = L"SCROLLBAR";
    p.style |= kind_ == sbVertical ? SBS_VERT : SBS_HORZ;
    if (TabStop()) p.style |= WS_TABSTOP;
}

void TScrollBar::ApplyRange() {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    // SIF_DISABLENOSCROLL keeps the bar visible but disabled when there is nothing to scroll.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = min_;
    si.nMax = max_;
    si.nPage = static_cast<UINT>(pageSize_);
    si.nPos = position_;
    SetScrollInfo(Handle(), SB_CTL, &si, TRUE);
}

void TScrollBar::ApplyPosition() { SetScrollPos(Handle(), SB_CTL, position_, TRUE); }

int TScrollBar::WindowPosition() const { return GetScrollPos(Handle(), SB_CTL); }

void TScrollBar::CnScroll(TMessage& m) {
    // The system's scroll bar moves nothing by itself: the owner places the thumb.
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(m.hwnd, SB_CTL, &si);
    // last is the highest reachable thumb position. Min 0, Max 100, page 10 gives 100 − 9 = 91.
    // With page 0 or 1 it is Max, and it is never below Min.
    const int last = std::max(si.nMin, si.nMax - std::max(static_cast<int>(si.nPage) - 1, 0));
    int pos = si.nPos;
    switch (LOWORD(m.wParam)) {
    case SB_LINEUP: pos -= smallChange_; break;
    case SB_LINEDOWN: pos += smallChange_; break;
    // A page move is at least one page: LargeChange 1 with page 10 moves 10.
    case SB_PAGEUP: pos -= std::max(largeChange_, static_cast<int>(si.nPage)); break;
    case SB_PAGEDOWN: pos += std::max(largeChange_, static_cast<int>(si.nPage)); break;
    case SB_THUMBTRACK:
    // nTrackPos is the drag position; SIF_ALL includes SIF_TRACKPOS.
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = last; break;
    // Other codes, such as SB_ENDSCROLL, leave the position unchanged.
    default: break;
    }
    // After clamping into [nMin, last], the position is read back and compared with position_.
    SetScrollPos(m.hwnd, SB_CTL, std::clamp(pos, si.nMin, last), TRUE);
    PositionChangedByWindow();
    m.result = 0;
}

// TTrackBar

const ClassInfo& TTrackBar::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TTrackBar", &TRangeControl::StaticClassInfo(), [](TComponent* o) { return new TTrackBar(o); });
        using P = Published<TTrackBar>;
        c.Add(P::Integer("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency, 1));
        c.Add(P::Integer("Max", &TTrackBar::Max, &TTrackBar::SetMax, 10));
        c.Add(P::Enum("Orientation", kTrackOrientationNames, &TTrackBar::Orientation, &TTrackBar::SetOrientation,
                      trHorizontal));
        c.Add(P::Boolean("TabStop", &TTrackBar::TabStop, &TTrackBar::SetTabStop, true));
        c.Add(P::Enum("TickStyle", kTickStyleNames, &TTrackBar::TickStyle, &TTrackBar::SetTickStyle, tsAuto));
        c.Add(P::Boolean("Transparent", &TTrackBar::Transparent, &TTrackBar::SetTransparent, false));
        return c;
    }();
    return info;
}

TTrackBar::TTrackBar(TComponent* owner) : TRangeControl(owner) {
    // The track bar starts at Max 10, its published default, instead of the base's 100.
    max_ = 10;
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
}

void TTrackBar::SetOrientation(TTrackBarOrientation v) {
    if (v == orientation_) return;
    position_ = Position();
    orientation_ = v;
    if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
    RecreateWnd();
}

void TTrackBar::SetFrequency(int v) {
    frequency_ = v;
    if (HandleAllocated()) SendMessageW(Handle(), TBM_SETTICFREQ, static_cast<WPARAM>(v), 0);
}

void TTrackBar::SetTickStyle(TTickStyle v) {
    position_ = Position();
    tickStyle_ = v;
    RecreateWnd();
}

void TTrackBar::CreateParamsFor(CreateParams& p) {
    p.className = TRACKBAR_CLASSW;
    p.style |= orientation_ == trVertical ? TBS_VERT : TBS_HORZ;
    // tsManual adds no tick flag.
    p.style |= tickStyle_ == tsNone ? TBS_NOTICKS : tickStyle_ == tsAuto ? TBS_AUTOTICKS : 0;
    if (TabStop()) p.style |= WS_TABSTOP;
}

void TTrackBar::HandleCreated() {
    TRangeControl::HandleCreated();
    // The tick frequency is sent after the base has applied the range and position.
    SendMessageW(Handle(), TBM_SETTICFREQ, static_cast<WPARAM>(frequency_), 0);
}

void TTrackBar::ApplyRange() {
    // The minimum is set without a redraw, and the maximum message redraws once with both ends
    // set.
    SendMessageW(Handle(), TBM_SETRANGEMIN, FALSE, min_);
    SendMessageW(Handle(), TBM_SETRANGEMAX, TRUE, max_);
}

void TTrackBar::ApplyPosition() { SendMessageW(Handle(), TBM_SETPOS, TRUE, position_); }

int TTrackBar::WindowPosition() const { return static_cast<int>(SendMessageW(Handle(), TBM_GETPOS, 0, 0)); }

// TUpDown

const ClassInfo& TUpDown::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TUpDown", &TRangeControl::StaticClassInfo(), [](TComponent* o) { return new TUpDown(o); });
        using P = Published<TUpDown>;
        c.Add(P::Enum("Orientation", kUpDownOrientationNames, &TUpDown::Orientation, &TUpDown::SetOrientation,
                      udVertical));
        c.Add(P::Boolean("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap, false));
        return c;
    }();
    return info;
}

TUpDown::TUpDown(TComponent* owner) : TRangeControl(owner) { SetBounds(0, 0, 17, 25); }

// UDS_HORZ is a creation style, so the window is recreated.
void TUpDown::SetOrientation(TUDOrientation v) {
    position_ = Position();
    orientation_ = v;
    RecreateWnd();
}

void TUpDown::SetWrap(bool v) {
    position_ = Position();
    wrap_ = v;
    RecreateWnd();
}

void TUpDown::CreateParamsFor(CreateParams& p) {
    p.className = UPDOWN_CLASSW;
    p.style |= UDS_ARROWKEYS;
    if (orientation_ == udHorizontal) p.style |= UDS_HORZ;
    if (wrap_) p.style |= UDS_WRAP;
}

// UDM_SETRANGE32 takes the low end in wParam and the high end in lParam.
void TUpDown::ApplyRange() { SendMessageW(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(min_), max_); }

void TUpDown::ApplyPosition() { SendMessageW(Handle(), UDM_SETPOS32, 0, position_); }

int TUpDown::WindowPosition() const { return static_cast<int>(SendMessageW(Handle(), UDM_GETPOS32, 0, 0)); }

} // namespace qm
