/*
 * Lays a skin-painted child window over one native scroll bar and passes the mouse on to that bar.
 * Place reads the bar's screen rectangle through ReadBar and moves the cover onto it. ReadBar asks
 * the system for a window's own bar, or works the thumb out from a scroll-bar control's scroll
 * info. A press is resent to the target as a press on its native bar, so the system's scroll loop
 * runs inside ButtonDown while the cover keeps zone_ and pressed_ for painting. Paint reads the
 * bar again each time and hands a ScrollBarPicture to PaintSkinScrollBar.
 */
#include "skin/controls/scroll_cover_win.h"

#include <commctrl.h>

#include "framework/window_class_win.h"
#include "skin/image_utils_win.h"
#include "skin/controls/scroll_bar_painter_win.h"

namespace qm {

namespace {

constexpr wchar_t kCoverClass[] = L"TWScrollbar";

} // namespace

TWScrollbar::TWScrollbar(TSkinData& data, HWND target, Kind kind)
    : data_(data), target_(target), kind_(kind), arrow_(GetSystemMetrics(SM_CXHSCROLL)) {
    HWND parent = GetParent(target);
    // Without a parent or a registered class no window is made, so Window() stays null and Place,
    // Hide, Enable and Invalidate do nothing.
    if (!parent || !RegisterOwnWindowClass(kCoverClass, Proc)) return;
    // this goes in as the create parameter, which Proc stores at WM_NCCREATE; without WS_VISIBLE
    // and with zero size the cover stays unseen until Place.
    window_.Reset(CreateWindowExW(WS_EX_TOOLWINDOW, kCoverClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                  parent, nullptr, GetModuleHandleW(nullptr), this));
}

TWScrollbar::~TWScrollbar() {
    // The parent may have taken the cover with it already.
    if (window_.Get() && !IsWindow(window_.Get())) window_.Release();
}

LRESULT CALLBACK TWScrollbar::Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The object pointer arrives only with WM_NCCREATE and is kept in GWLP_USERDATA for every
    // later message.
    if (msg == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TWScrollbar*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // At WM_NCDESTROY the pointer is cleared and the object drops its handle, so later calls see
    // Window() as null; the handle comparison leaves window_ alone if it holds some other window.
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (self && self->window_.Get() == window) self->window_.Release();
        return DefWindowProcW(window, msg, wParam, lParam);
    }
    // Messages sent while CreateWindowExW is still running come before window_ is set, so they go
    // to the default procedure.
    if (!self || !self->window_.Get()) return DefWindowProcW(window, msg, wParam, lParam);
    return self->Message(msg, wParam, lParam);
}

LRESULT TWScrollbar::Message(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_MOUSEMOVE: MouseMove(lParam); return 0;
    case WM_MOUSELEAVE: MouseLeave(); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: ButtonDown(lParam); return 0;
    case WM_LBUTTONUP: ButtonUp(lParam); return 0;
    // Returning 1 skips erasing; Paint covers the cover with one copy from an off-screen picture.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Window(), &ps);
        Paint(dc);
        EndPaint(Window(), &ps);
        return 0;
    }
    default: return DefWindowProcW(Window(), msg, wParam, lParam);
    }
}

bool TWScrollbar::Vertical() const {
    // A scroll-bar control's axis comes from its SBS_VERT style; a window's bar takes the axis
    // from the kind it was given.
    if (kind_ == kControlBar) return (GetWindowLongW(target_, GWL_STYLE) & SBS_VERT) != 0;
    return kind_ == kVerticalBar;
}

bool TWScrollbar::ReadBar(SCROLLBARINFO& info) const {
    // info is zeroed first so rgstate starts with no flags; ReadControlBar only adds
    // STATE_SYSTEM_UNAVAILABLE.
    info = SCROLLBARINFO{};
    info.cbSize = sizeof info;
    if (kind_ == kControlBar) return ReadControlBar(info);
    return QueryScrollBarInfo(target_, Vertical() ? OBJID_VSCROLL : OBJID_HSCROLL, info);
}

bool TWScrollbar::ReadControlBar(SCROLLBARINFO& info) const {
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
    // rcScrollBar is the whole control's window rectangle in screen coordinates; a failed read of
    // either the rectangle or the scroll info fails the call.
    if (!GetWindowRect(target_, &info.rcScrollBar) || !GetScrollInfo(target_, SB_CTL, &scroll)) return false;
    const RECT& r = info.rcScrollBar;
    const int length = Vertical() ? r.bottom - r.top : r.right - r.left;
    // The thumb span along the axis comes from ScrollBarThumb, given the bar length, the arrow
    // size and the scroll range, page and position.
    const AxisSpan thumb =
        ScrollBarThumb(length, arrow_, {scroll.nMin, scroll.nMax, static_cast<int>(scroll.nPage), scroll.nPos});
    info.xyThumbTop = thumb.start;
    info.xyThumbBottom = thumb.end;
    info.dxyLineButton = arrow_;
    if (!IsWindowEnabled(target_)) info.rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
    return true;
}

// --- Placement -------------------------------------------------------------------------

void TWScrollbar::Place() {
    if (!Window()) return;
    SCROLLBARINFO info;
    // The cover hides when the bar cannot be read, the target lacks WS_VISIBLE, the bar reports
    // itself invisible or its rectangle is empty.
    if (!ReadBar(info) || !(GetWindowLongW(target_, GWL_STYLE) & WS_VISIBLE) ||
        (info.rgstate[0] & STATE_SYSTEM_INVISIBLE) || IsRectEmpty(&info.rcScrollBar)) {
        Hide();
        return;
    }
    // barScreen_ and barOrigin_ are in screen coordinates; ToScreen adds barOrigin_ to the cover's
    // client points.
    barScreen_ = info.rcScrollBar;
    barOrigin_ = {barScreen_.left, barScreen_.top};
    const int width = barScreen_.right - barScreen_.left;
    const int height = barScreen_.bottom - barScreen_.top;
    length_ = Vertical() ? height : width;
    POINT topLeft = barOrigin_;
    // The cover is a child of the target's parent, so its position is the bar's top-left mapped
    // into that parent's client area.
    MapWindowPoints(HWND_DESKTOP, GetParent(Window()), &topLeft, 1);
    // Placing again where the cover already lies would repaint the target's
    // frame, which places the covers again: only a change moves it.
    RECT now;
    GetWindowRect(Window(), &now);
    if (showing_ && IsWindowVisible(Window()) && EqualRect(&now, &barScreen_)) return;
    showing_ = true;
    // Just above the target, so that the target's siblings keep their order.
    HWND before = GetWindow(target_, GW_HWNDPREV);
    // If the cover already sits just above the target, the window above it is used, since the
    // cover cannot be placed after itself.
    if (before == Window()) before = GetWindow(before, GW_HWNDPREV);
    // With no earlier sibling the cover goes to the top; SWP_SHOWWINDOW shows it as it is ordered,
    // and MoveWindow then sets position and size.
    SetWindowPos(Window(), before ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    MoveWindow(Window(), topLeft.x, topLeft.y, width, height, TRUE);
}

void TWScrollbar::Hide() {
    showing_ = false;
    if (Window()) ShowWindow(Window(), SW_HIDE);
}

void TWScrollbar::Enable(bool enabled) {
    if (Window()) EnableWindow(Window(), enabled);
}

void TWScrollbar::SetZone(int zone) {
    // The zone is stored as given and painted as a ScrollZone; unlike MouseMove, this repaints
    // even when the zone did not change.
    zone_ = zone;
    Invalidate();
}

void TWScrollbar::Invalidate() {
    // Only a shown cover repaints; FALSE leaves the background unerased, matching WM_ERASEBKGND.
    if (Window() && showing_) InvalidateRect(Window(), nullptr, FALSE);
}

// --- The mouse ------------------------------------------------------------------------------

POINT TWScrollbar::ToScreen(LPARAM lParam) const {
    // Client coordinates are signed 16-bit values; the short casts keep points left of or above
    // the cover negative. Example: barOrigin_ (100, 200) and client point (5, 12) give screen
    // (105, 212).
    return {barOrigin_.x + static_cast<short>(LOWORD(lParam)), barOrigin_.y + static_cast<short>(HIWORD(lParam))};
}

void TWScrollbar::MouseMove(LPARAM lParam) {
    SCROLLBARINFO info;
    if (!ReadBar(info)) return;
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // HitZone sorts the position along the axis against the arrows and the native thumb span; a
    // repaint follows only when the zone changes.
    const int zone = HitZone(Along(p), length_, arrow_, {info.xyThumbTop, info.xyThumbBottom});
    if (zone != zone_) {
        zone_ = zone;
        Invalidate();
    }
    // Leave tracking is requested again on each move so WM_MOUSELEAVE can clear the zone.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Window(), 0};
    TrackMouseEvent(&track);
}

void TWScrollbar::MouseLeave() {
    // During a press the zone is kept so the pressed part keeps its look.
    if (pressed_) return;
    zone_ = kZoneNone;
    Invalidate();
}

void TWScrollbar::ButtonDown(LPARAM lParam) {
    SCROLLBARINFO info;
    if (!ReadBar(info)) return;
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // A window around the target may have moved since the cover was placed,
    // taking the bar and the cover with it: the press goes where the bar is now.
    barOrigin_ = {info.rcScrollBar.left, info.rcScrollBar.top};
    // pressCursor_ and pressThumbStart_ anchor a drag: Thumb moves the drawn thumb by how far the
    // cursor has travelled since this press.
    pressCursor_ = Along(p);
    pressThumbStart_ = info.xyThumbTop;
    zone_ = HitZone(pressCursor_, length_, arrow_, {info.xyThumbTop, info.xyThumbBottom});
    pressed_ = true;
    Invalidate();
    ReleaseCapture();
    // The handle is kept in a local so it can be checked after the send, when this object may be
    // gone.
    HWND self = Window();
    const POINT screen = ToScreen(lParam);
    // The native scroll loop runs inside this call, until the button is released.
    // A control bar lies under the cover point for point.
    if (kind_ == kControlBar)
        SendMessageW(target_, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    else
        SendMessageW(target_, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HitTestCode()), MAKELPARAM(screen.x, screen.y));
    // The control (and this cover with it) may be gone by now.
    if (!IsWindow(self) || reinterpret_cast<TWScrollbar*>(GetWindowLongPtrW(self, GWLP_USERDATA)) != this) return;
    // Once the native loop returns, the press is over: pressed_ clears and the thumb is drawn from
    // the native bar again.
    pressed_ = false;
    ReleaseCapture();
    Invalidate();
}

void TWScrollbar::ButtonUp(LPARAM lParam) {
    // A release that reaches the cover itself is posted, not sent, to the target in the same form
    // as the press.
    pressed_ = false;
    ReleaseCapture();
    const POINT screen = ToScreen(lParam);
    if (kind_ == kControlBar)
        PostMessageW(target_, WM_LBUTTONUP, MK_LBUTTON, lParam);
    else
        PostMessageW(target_, WM_NCLBUTTONUP, static_cast<WPARAM>(HitTestCode()), MAKELPARAM(screen.x, screen.y));
    Invalidate();
}

// --- Painting -------------------------------------------------------------------------------

AxisSpan TWScrollbar::Thumb(const SCROLLBARINFO& info, int length) const {
    const AxisSpan native{info.xyThumbTop, info.xyThumbBottom};
    // A control bar moves its own thumb as it tracks.
    if (!pressed_ || zone_ != kZoneThumb || kind_ == kControlBar) return native;
    POINT cursor;
    GetCursorPos(&cursor);
    // The cursor is measured from the bar's current top-left, so a bar that moved since the press
    // still lines up.
    const int along = Along(cursor) - Along(POINT{info.rcScrollBar.left, info.rcScrollBar.top});
    // DraggedThumbStart shifts pressThumbStart_ by the cursor's travel from pressCursor_, given
    // bar length, arrows and thumb length. Example: pressed at 40 with the thumb at 30 and the
    // cursor now at 55, the travel is 15; the thumb keeps its native length.
    const int start = DraggedThumbStart(pressThumbStart_, pressCursor_, along, length, arrow_, native.Length());
    return {start, start + native.Length()};
}

void TWScrollbar::Paint(HDC dc) {
    SCROLLBARINFO info;
    // A bar that cannot be read or is invisible paints nothing.
    if (!ReadBar(info) || (info.rgstate[0] & STATE_SYSTEM_INVISIBLE)) return;
    ScrollBarPicture bar;
    bar.width = info.rcScrollBar.right - info.rcScrollBar.left;
    bar.height = info.rcScrollBar.bottom - info.rcScrollBar.top;
    bar.arrow = arrow_;
    // The disabled look comes from the bar's unavailable state; the zone and press give the hot or
    // pressed part.
    bar.look = {Vertical(), (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0, static_cast<ScrollZone>(zone_), pressed_};
    bar.thumb = Thumb(info, Vertical() ? bar.height : bar.width);
    // Drawn at the client origin, since the cover has the bar's own size.
    PaintSkinScrollBar(dc, {0, 0}, data_, bar);
}

} // namespace qm
