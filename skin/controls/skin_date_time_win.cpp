/*
 * Puts a skinned arrow window over a date-time picker's drop-down button and frames the picker's
 * border in the skin's colours. TSkinDateTime creates the arrow when the skin is attached,
 * re-places it when the picker is resized or the skin paints, and destroys it when the skin goes.
 * The arrow paints one frame of the skin's combo-box arrow strip, plain or lit, and passes a press
 * to the picker as a posted button down and up at the same point. Once a live arrow window exists,
 * the TArrowButton object is found through its GWLP_USERDATA, which WindowProc fills from the
 * creation parameter.
 */
#include "skin/controls/skin_date_time_win.h"

#include <commctrl.h>

#include "framework/window_class_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

constexpr wchar_t kArrowClass[] = L"QmSkinArrowButton";
// Strip frame of the lit arrow; a strip with fewer than four frames always shows frame 1.
constexpr int kHotFrame = 4;

} // namespace

// --- The arrow -----------------------------------------------------------------------

TArrowButton::TArrowButton(TSkinDateTime& owner) : owner_(owner) {
    // When the class cannot be registered no window is made, window_ stays empty, and Attached
    // then drops the arrow.
    if (!RegisterOwnWindowClass(kArrowClass, &TArrowButton::WindowProc)) return;
    // The object goes in as the creation parameter so WindowProc can store it at WM_NCCREATE; the
    // size is zero until Place.
    window_ = WindowHandle(CreateWindowExW(0, kArrowClass, L"", WS_CHILD, 0, 0, 0, 0, owner.Picker(), nullptr,
                                           GetModuleHandleW(nullptr), this));
    Place();
    // SW_SHOWNA shows the arrow without activating it, so the focus stays where it was.
    ShowWindow(window_.Get(), SW_SHOWNA);
}

// Clearing GWLP_USERDATA makes WindowProc hand any later message to DefWindowProcW instead of this
// object.
TArrowButton::~TArrowButton() {
    // The picker may already have taken its child with it.
    if (window_ && IsWindow(window_.Get())) SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
    else window_.Release();
}

void TArrowButton::Place() {
    HWND picker = owner_.Picker();
    RECT r{};
    GetWindowRect(picker, &r);
    const int width = GetSystemMetrics(SM_CXHSCROLL);
    // Two pixels off the top and the bottom: a picker 23 pixels high gives an arrow 19 high; the
    // width is the system's scroll-arrow width.
    const int height = (r.bottom - r.top) - 4;
    const bool left = (GetWindowLongW(picker, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
    // With WS_EX_LEFTSCROLLBAR the arrow sits 2 pixels from the left edge; otherwise a 120-wide
    // picker with a 17-wide arrow gives x = 120 - 4 - 17 = 99.
    const int x = left ? 2 : (r.right - r.left) - 4 - width;
    // Client coordinates of the picker: the frame's width off.
    POINT origin{r.left, r.top};
    ScreenToClient(picker, &origin);
    // A picker under 4 pixels high gives a zero height rather than a negative one.
    SetWindowPos(window_.Get(), HWND_TOP, origin.x + x, origin.y + 2, width, height > 0 ? height : 0,
                 SWP_NOACTIVATE);
}

LRESULT CALLBACK TArrowButton::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE is where the creation parameter arrives; messages before it find no object and
    // go to DefWindowProcW.
    if (msg == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TArrowButton*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // WM_NCCREATE itself also goes to DefWindowProcW, which lets the creation go on.
    if (!self || msg == WM_NCCREATE) return DefWindowProcW(hwnd, msg, wParam, lParam);
    return self->Message(msg, wParam, lParam);
}

LRESULT TArrowButton::Message(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = window_.Get();
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE: {
        // Asked again on every move: a single request can be lost, and the
        // arrow would stay lit after the mouse left.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
        // Only the change from outside to inside repaints, not every move.
        if (!mouseOver_) {
            mouseOver_ = true;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        mouseOver_ = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        PassPress(lParam);
        return 0;
    case WM_LBUTTONUP:
        // The picker already got its release from PassPress; this release only hands it the focus.
        SetFocus(owner_.Picker());
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

void TArrowButton::PassPress(LPARAM lParam) {
    // Coordinates go through short so negative values keep their sign.
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    MapWindowPoints(window_.Get(), owner_.Picker(), &at, 1);
    const LPARAM there = MAKELPARAM(at.x, at.y);
    // A press at (5, 8) in an arrow placed at (99, 2) of the picker reaches the picker at (104,
    // 10), on its own button; being posted, both run after this handler returns.
    PostMessageW(owner_.Picker(), WM_LBUTTONDOWN, MK_LBUTTON, there);
    PostMessageW(owner_.Picker(), WM_LBUTTONUP, 0, there);
}

void TArrowButton::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_.Get(), &ps);
    RECT r{};
    GetClientRect(window_.Get(), &r);
    try {
        owner_.FillFace(dc, r);
        const TDataSkinObject* arrow = owner_.Skin().ComboxArrow();
        if (arrow && !arrow->Bitmap.Empty()) {
            const int frames = FramesOf(*arrow);
            // A disabled picker never shows the lit arrow.
            const bool hot = mouseOver_ && IsWindowEnabled(owner_.Picker());
            const int frame = hot && frames >= kHotFrame ? kHotFrame : 1;
            DrawStripFrame(dc, r, StripFrame{&arrow->Bitmap, frames, frame, false},
                           PieceStyle{{}, false, arrow->Trans == 1});
        }
    } catch (...) {
        // A paint fault leaves what was drawn.
    }
    EndPaint(window_.Get(), &ps);
}

// --- The picker ------------------------------------------------------------------------

TSkinDateTime::~TSkinDateTime() { DropArrow(); }

void TSkinDateTime::Attached() {
    // Up-down pickers have no drop-down button to cover.
    if (arrow_ || (GetWindowLongW(Picker(), GWL_STYLE) & DTS_UPDOWN)) return;
    const LONG style = GetWindowLongW(Picker(), GWL_STYLE);
    // WS_CLIPCHILDREN keeps the picker's own painting off the arrow; addedClipChildren_ records
    // that the skin set it, so DropArrow removes only what it added.
    if (!(style & WS_CLIPCHILDREN)) {
        SetWindowLongW(Picker(), GWL_STYLE, style | WS_CLIPCHILDREN);
        addedClipChildren_ = true;
    }
    arrow_ = std::make_unique<TArrowButton>(*this);
    // Creation failed: no arrow is kept and the picker keeps its own button.
    if (!arrow_->Window()) arrow_.reset();
}

void TSkinDateTime::DropArrow() {
    if (!arrow_) return;
    arrow_.reset();
    // The picker may already be destroyed when the skin is.
    if (addedClipChildren_ && IsWindow(Picker()))
        SetWindowLongW(Picker(), GWL_STYLE, GetWindowLongW(Picker(), GWL_STYLE) & ~WS_CLIPCHILDREN);
    addedClipChildren_ = false;
}

void TSkinDateTime::Unskin() {
    // The arrow goes first, so the picker's own button shows again once the skin is removed.
    DropArrow();
    TSkinControlBase::Unskin();
}

void TSkinDateTime::AfterMessage(TMessage& m) {
    TSkinControlBase::AfterMessage(m);
    // The picker's own frame paint covers the skin's frame, so it is drawn again after it.
    if (m.msg == WM_NCPAINT) Paint(nullptr);
    if (m.msg == WM_SIZE && arrow_) {
        arrow_->Place();
        InvalidateRect(arrow_->Window(), nullptr, FALSE);
    }
}

void TSkinDateTime::Draw(HDC dc, const RECT& rect) {
    if (arrow_) arrow_->Place();
    // A borderless picker gets no frame; a bordered one gets the shadow line with one white ring
    // inside.
    if (HasBorder(Picker())) FrameSunken(dc, rect, 1);
}

} // namespace qm
