#include "skin/controls/scroll_cover_win.h"

#include <commctrl.h>

#include "framework/window_class_win.h"
#include "skin/image_utils_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

constexpr wchar_t kCoverClass[] = L"TWScrollbar";
constexpr int kArrowFrames = 4 * 5 + 3;  // the 23 frames of the arrow strip
constexpr int kTrackFrames = 4;

RECT AxisRect(const AxisSpan& span, int cross, bool vertical) {
    return vertical ? RECT{0, span.start, cross, span.end} : RECT{span.start, 0, span.end, cross};
}

PieceStyle StyleOf(const TDataSkinObject& o) { return {MarginsOf(o), o.Tile == 1, o.Trans == 1}; }

} // namespace

TWScrollbar::TWScrollbar(TSkinData& data, HWND target, Kind kind)
    : data_(data), target_(target), kind_(kind), arrow_(GetSystemMetrics(SM_CXHSCROLL)) {
    HWND parent = GetParent(target);
    if (!parent || !RegisterOwnWindowClass(kCoverClass, Proc)) return;
    window_.Reset(CreateWindowExW(WS_EX_TOOLWINDOW, kCoverClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                  parent, nullptr, GetModuleHandleW(nullptr), this));
}

TWScrollbar::~TWScrollbar() {
    // The parent may have taken the cover with it already.
    if (window_.Get() && !IsWindow(window_.Get())) window_.Release();
}

LRESULT CALLBACK TWScrollbar::Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TWScrollbar*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (self && self->window_.Get() == window) self->window_.Release();
        return DefWindowProcW(window, msg, wParam, lParam);
    }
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

bool TWScrollbar::ReadBar(SCROLLBARINFO& info) const {
    info = SCROLLBARINFO{};
    info.cbSize = sizeof info;
    return QueryScrollBarInfo(target_, Vertical() ? OBJID_VSCROLL : OBJID_HSCROLL, info);
}

// --- Placement -------------------------------------------------------------------------

void TWScrollbar::Place() {
    if (!Window()) return;
    SCROLLBARINFO info;
    if (!ReadBar(info) || !(GetWindowLongW(target_, GWL_STYLE) & WS_VISIBLE) ||
        (info.rgstate[0] & STATE_SYSTEM_INVISIBLE) || IsRectEmpty(&info.rcScrollBar)) {
        Hide();
        return;
    }
    barScreen_ = info.rcScrollBar;
    barOrigin_ = {barScreen_.left, barScreen_.top};
    const int width = barScreen_.right - barScreen_.left;
    const int height = barScreen_.bottom - barScreen_.top;
    length_ = Vertical() ? height : width;
    POINT topLeft = barOrigin_;
    MapWindowPoints(HWND_DESKTOP, GetParent(Window()), &topLeft, 1);
    showing_ = true;
    // Just above the target, so that the target's siblings keep their order.
    HWND before = GetWindow(target_, GW_HWNDPREV);
    if (before == Window()) before = GetWindow(before, GW_HWNDPREV);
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
    zone_ = zone;
    Invalidate();
}

void TWScrollbar::Invalidate() {
    if (Window() && showing_) InvalidateRect(Window(), nullptr, FALSE);
}

// --- The mouse ------------------------------------------------------------------------------

POINT TWScrollbar::ToScreen(LPARAM lParam) const {
    return {barOrigin_.x + static_cast<short>(LOWORD(lParam)), barOrigin_.y + static_cast<short>(HIWORD(lParam))};
}

void TWScrollbar::MouseMove(LPARAM lParam) {
    SCROLLBARINFO info;
    if (!ReadBar(info)) return;
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const int zone = HitZone(Along(p), length_, arrow_, {info.xyThumbTop, info.xyThumbBottom});
    if (zone != zone_) {
        zone_ = zone;
        Invalidate();
    }
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Window(), 0};
    _TrackMouseEvent(&track);
}

void TWScrollbar::MouseLeave() {
    if (pressed_) return;
    zone_ = kZoneNone;
    Invalidate();
}

void TWScrollbar::ButtonDown(LPARAM lParam) {
    SCROLLBARINFO info;
    if (!ReadBar(info)) return;
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    pressCursor_ = Along(p);
    pressThumbStart_ = info.xyThumbTop;
    zone_ = HitZone(pressCursor_, length_, arrow_, {info.xyThumbTop, info.xyThumbBottom});
    pressed_ = true;
    Invalidate();
    ReleaseCapture();
    HWND self = Window();
    const POINT screen = ToScreen(lParam);
    // The native scroll loop runs inside this call, until the button is released.
    SendMessageW(target_, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HitTestCode()), MAKELPARAM(screen.x, screen.y));
    // The control (and this cover with it) may be gone by now.
    if (!IsWindow(self) || reinterpret_cast<TWScrollbar*>(GetWindowLongPtrW(self, GWLP_USERDATA)) != this) return;
    pressed_ = false;
    ReleaseCapture();
    Invalidate();
}

void TWScrollbar::ButtonUp(LPARAM lParam) {
    pressed_ = false;
    ReleaseCapture();
    const POINT screen = ToScreen(lParam);
    PostMessageW(target_, WM_NCLBUTTONUP, static_cast<WPARAM>(HitTestCode()), MAKELPARAM(screen.x, screen.y));
    Invalidate();
}

// --- Painting -------------------------------------------------------------------------------

AxisSpan TWScrollbar::Thumb(const SCROLLBARINFO& info, int length) const {
    const AxisSpan native{info.xyThumbTop, info.xyThumbBottom};
    if (!pressed_ || zone_ != kZoneThumb) return native;
    POINT cursor;
    GetCursorPos(&cursor);
    const int along = Along(cursor) - Along(barOrigin_);
    const int start = DraggedThumbStart(pressThumbStart_, pressCursor_, along, length, arrow_, native.Length());
    return {start, start + native.Length()};
}

void TWScrollbar::Paint(HDC dc) {
    TSkinObjects& skin = SkinObjects(data_);
    if (!skin.ScrollbarArrow || skin.ScrollbarArrow->Bitmap.Empty()) return;
    SCROLLBARINFO info;
    if (!ReadBar(info) || (info.rgstate[0] & STATE_SYSTEM_INVISIBLE)) return;
    const int width = info.rcScrollBar.right - info.rcScrollBar.left;
    const int height = info.rcScrollBar.bottom - info.rcScrollBar.top;
    if (width <= 0 || height <= 0) return;
    const bool vertical = Vertical();
    const int length = vertical ? height : width;
    const TBitmap& arrows = skin.ScrollbarArrow->Bitmap;
    const int cross = std::min(CrossThickness(arrows.Height(), arrow_), vertical ? width : height);
    const ScrollBarLook look{vertical, (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0, static_cast<ScrollZone>(zone_),
                             pressed_};

    TBitmap picture;
    if (!picture.Create(width, height)) return;
    MemoryDC mem(CreateCompatibleDC(dc));
    if (!mem.Get()) return;
    const HGDIOBJ old = SelectObject(mem.Get(), picture.Handle());
    SetStretchBltMode(mem.Get(), COLORONCOLOR);
    {
        BrushHandle face(CreateSolidBrush(skin.Colour(ciButtonFace)));
        const RECT all{0, 0, width, height};
        FillRect(mem.Get(), &all, face.Get());
    }
    const auto& track = vertical ? skin.VertScroll : skin.HorzScroll;
    const AxisSpan trackSpan = ScrollTrack(length, arrow_);
    if (track && !track->Bitmap.Empty() && trackSpan.Length() > 0) {
        PieceStyle style = StyleOf(*track);
        style.trans = true;
        DrawSliced(mem.Get(), AxisRect(trackSpan, cross, vertical), {&track->Bitmap, kTrackFrames, TrackFrame(look)},
                   style);
    }
    const PieceStyle keyed{{}, false, true};
    DrawStripFrame(mem.Get(), AxisRect(FirstArrow(length, arrow_), cross, vertical),
                   {&arrows, kArrowFrames, ArrowFrame(look, false)}, keyed);
    DrawStripFrame(mem.Get(), AxisRect(SecondArrow(length, arrow_), cross, vertical),
                   {&arrows, kArrowFrames, ArrowFrame(look, true)}, keyed);
    const AxisSpan thumb = Thumb(info, length);
    const auto& thumbObject = vertical ? skin.VertScrollThumb : skin.HorzScrollThumb;
    if (thumb.Length() > 0 && thumb.start >= 0 && thumb.end <= length) {
        if (thumbObject && !thumbObject->Bitmap.Empty())
            DrawSliced(mem.Get(), AxisRect(thumb, cross, vertical),
                       {&thumbObject->Bitmap, thumbObject->Frame > 0 ? thumbObject->Frame : 1, ThumbFrame(look)},
                       StyleOf(*thumbObject));
        const int gripLength = vertical ? arrows.Height() : arrows.Width() / kArrowFrames;
        const AxisSpan grip = GripSpan(thumb, gripLength, length);
        if (grip.Length() > 0)
            DrawStripFrame(mem.Get(), AxisRect(grip, cross, vertical), {&arrows, kArrowFrames, GripFrame(look)}, keyed);
    }
    BitBlt(dc, 0, 0, width, height, mem.Get(), 0, 0, SRCCOPY);
    SelectObject(mem.Get(), old);
}

} // namespace qm
