/*
 * Implements the media button bar: its published button sets, its layout, its painting and its
 * mouse handling. ButtonRect turns the shared MediaButtonSpanOf rule into a full-height client
 * rect. ButtonAt and WmPaint both walk the buttons in enum order through ButtonRect, so
 * hit-testing and painting always agree. A left press on an enabled button records pressed_ and
 * captures the mouse. The release clears pressed_ and fires OnButtonClick only when the pointer is
 * still over the same button.
 */
#include "framework/media_player_win.h"

#include <vector>

#include "framework/media_player_layout.h"
#include "framework/window_class_win.h"

namespace qm {

namespace {
const wchar_t kMediaPlayerClass[] = L"QmMediaPlayer";
// Bit n of each published set is named by entry n, so this order must follow TMPBtnType.
const StringVector kButtonNames = {"btPlay", "btPause", "btStop", "btNext", "btPrev",
                                   "btStep", "btBack",  "btRecord", "btEject"};
// The colours of coloured buttons' symbols; others are drawn in the text colour.
const COLORREF kSymbolColours[] = {RGB(0, 128, 0),   RGB(128, 128, 0), RGB(0, 0, 0),
                                   RGB(0, 0, 128),   RGB(0, 0, 128),   RGB(0, 0, 128),
                                   RGB(0, 0, 128),   RGB(192, 0, 0),   RGB(0, 0, 0)};
} // namespace

const ClassInfo& TMediaPlayer::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TMediaPlayer", &TWinControl::StaticClassInfo(), [](TComponent* o) { return new TMediaPlayer(o); });
        using P = Published<TMediaPlayer>;
        // Each of the three sets is published with all nine buttons as its default.
        c.Add(P::Set("ColoredButtons", kButtonNames, &TMediaPlayer::ColoredButtons, &TMediaPlayer::SetColoredButtons,
                     kAllMediaButtons));
        c.Add(P::Set("EnabledButtons", kButtonNames, &TMediaPlayer::EnabledButtons, &TMediaPlayer::SetEnabledButtons,
                     kAllMediaButtons));
        c.Add(P::Set("VisibleButtons", kButtonNames, &TMediaPlayer::VisibleButtons, &TMediaPlayer::SetVisibleButtons,
                     kAllMediaButtons));
        return c;
    }();
    return info;
}

// At 253 pixels with all nine buttons shown, each button gets 253 / 9 = 28 pixels, and the last
// one spans 224 to 253.
TMediaPlayer::TMediaPlayer(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 253, 30); }

RECT TMediaPlayer::ButtonRect(TMPBtnType button) const {
    const MediaButtonSpan span = MediaButtonSpanOf(visible_, button, Width());
    // The span is empty for a hidden or out-of-range button. It is also empty for every button but
    // the last when the width is smaller than the count of shown buttons, because the shared width
    // then divides to 0. An all-zero RECT is empty for both IsRectEmpty and PtInRect.
    if (span.right <= span.left) return RECT{};
    return RECT{span.left, 0, span.right, Height()};
}

int TMediaPlayer::ButtonAt(int x, int y) const {
    const POINT pt{x, y};
    // Spans never overlap, so at most one button can match.
    for (int b = btPlay; b <= btEject; ++b) {
        const RECT r = ButtonRect(static_cast<TMPBtnType>(b));
        if (PtInRect(&r, pt)) return b;
    }
    return -1;
}

void TMediaPlayer::CreateParamsFor(CreateParams& p) {
    // CS_HREDRAW and CS_VREDRAW repaint the whole control on resize, which is needed because every
    // button's span depends on the width.
    RegisterOwnWindowClass(kMediaPlayerClass, ControlWindowProc, CS_HREDRAW | CS_VREDRAW);
    p.className = kMediaPlayerClass;
    p.ownClass = true;
}

bool TMediaPlayer::Dispatch(TMessage& m) {
    static const MessageEntry<TMediaPlayer> table[] = {
        {WM_PAINT, &TMediaPlayer::WmPaint},
        {WM_LBUTTONDOWN, &TMediaPlayer::WmLButtonDown},
        {WM_LBUTTONUP, &TMediaPlayer::WmLButtonUp},
    };
    // The three mouse and paint messages are handled here. Any other message, or one the table
    // does not list, goes to TWinControl.
    return DispatchIn(this, table, m) || TWinControl::Dispatch(m);
}

void TMediaPlayer::WmPaint(TMessage& m) {
    PaintDC dc(m.hwnd);
    RECT client;
    GetClientRect(m.hwnd, &client);
    FillRect(dc, &client, BackgroundBrush());
    // A disabled window greys every symbol, whatever enabled_ holds.
    const bool windowEnabled = IsWindowEnabled(m.hwnd);
    for (int b = btPlay; b <= btEject; ++b) {
        RECT r = ButtonRect(static_cast<TMPBtnType>(b));
        if (IsRectEmpty(&r)) continue;
        // The pressed look stays on pressed_ until the button is released, even while the pointer
        // is elsewhere.
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (b == pressed_ ? DFCS_PUSHED : 0));
        const auto button = static_cast<TMPBtnType>(b);
        DrawMediaSymbol(dc, r, button, MediaSymbolColour(button, windowEnabled && (enabled_ & (1u << b)), colored_ & (1u << b)));
    }
    m.result = 0;
}

COLORREF MediaSymbolColour(TMPBtnType button, bool enabled, bool colored) {
    if (!enabled) return GetSysColor(COLOR_GRAYTEXT);
    // kSymbolColours is indexed by the button value, so its order follows TMPBtnType.
    return colored ? kSymbolColours[button] : GetSysColor(COLOR_BTNTEXT);
}

void DrawMediaSymbol(HDC dc, const RECT& r, TMPBtnType button, COLORREF colour) {
    // s is the half-size of each symbol. For a rect 28 wide and 30 high, the centre is cx 14, cy
    // 15 and the symbol spans 8 pixels.
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, s = 4;
    BrushHandle brush(CreateSolidBrush(colour));
    PenHandle pen(CreatePen(PS_SOLID, 1, colour));
    ScopedSelectObject selectBrush(dc, brush.Get());
    ScopedSelectObject selectPen(dc, pen.Get());
    // The base is a vertical edge at x, 2s high, and the tip is s pixels away in the direction
    // dir.
    auto triangle = [&](int x, int dir) {  // dir 1 points right, -1 left
        const POINT p[] = {{x, cy - s}, {x, cy + s}, {x + dir * s, cy}};
        Polygon(dc, p, 3);
    };
    // A bar 2 pixels wide and 2s+1 high whose left edge is at x.
    auto bar = [&](int x) { Rectangle(dc, x, cy - s, x + 2, cy + s + 1); };
    switch (button) {
    case btPlay: triangle(cx - 2, 1); break;
    case btPause: bar(cx - 3); bar(cx + 1); break;
    case btStop: Rectangle(dc, cx - s, cy - s, cx + s, cy + s); break;
    case btNext: triangle(cx - 3, 1); bar(cx + 2); break;
    case btPrev: bar(cx - 4); triangle(cx + 3, -1); break;
    case btStep: triangle(cx - 4, 1); triangle(cx, 1); break;
    case btBack: triangle(cx + 4, -1); triangle(cx, -1); break;
    case btRecord: Ellipse(dc, cx - s, cy - s, cx + s, cy + s); break;
    case btEject: {
        const POINT p[] = {{cx - s, cy}, {cx + s, cy}, {cx, cy - s}};
        Polygon(dc, p, 3);
        Rectangle(dc, cx - s, cy + 2, cx + s + 1, cy + 4);
        break;
    }
    }
}

void TMediaPlayer::WmLButtonDown(TMessage& m) {
    // Casting through short sign-extends the coordinates. Points left of or above the client area
    // therefore become negative and hit no button.
    const int hit = ButtonAt(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    // A press on a hidden or disabled button, or outside any button, does nothing and takes no
    // capture.
    if (hit >= 0 && (enabled_ & (1u << hit))) {
        pressed_ = hit;
        SetCapture(m.hwnd);
        Invalidate();
    }
    m.result = 0;
}

void TMediaPlayer::WmLButtonUp(TMessage& m) {
    if (pressed_ < 0) return;
    const int was = pressed_;
    pressed_ = -1;
    // The capture is released and the button repainted before OnButtonClick runs.
    ReleaseCapture();
    Invalidate();
    // Dragging off the button before releasing cancels the click.
    if (ButtonAt(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))) == was)
        OnButtonClick(this, static_cast<TMPBtnType>(was));
    m.result = 0;
}

} // namespace qm
