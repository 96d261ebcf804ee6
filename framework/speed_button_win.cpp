/*
 * Implements a self-painted button window driven by two mouse flags and a lasting state. hot_
 * means the pointer is over the button, pressed_ means the left button is held with capture, and
 * down_ is the lasting state. Mouse messages update the flags and invalidate; WmPaint derives the
 * edge, the content offset and the glyph state from them. Releasing over the button calls Click.
 * For grouped buttons, Click changes Down through SetDown, which puts up the other speed buttons
 * of the same parent and group.
 */
#include "framework/speed_button_win.h"

#include <algorithm>

#include "base/text_win.h"
#include "framework/window_class_win.h"

namespace qm {

namespace {
const wchar_t kSpeedButtonClass[] = L"QmSpeedButton";
}

const ClassInfo& TSpeedButton::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TSpeedButton", &TWinControl::StaticClassInfo(), [](TComponent* o) { return new TSpeedButton(o); });
        using P = Published<TSpeedButton>;
        c.Add(P::Boolean("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp, false));
        c.Add(P::Boolean("Down", &TSpeedButton::Down, &TSpeedButton::SetDown, false));
        c.Add(P::Boolean("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat, false));
        c.Add(P::Object("Glyph", [](TSpeedButton& b) { return &b.glyph_; }));
        c.Add(P::Integer("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex, 0));
        c.Add(P::Enum("Layout", kButtonLayoutNames, &TSpeedButton::Layout, &TSpeedButton::SetLayout, blGlyphLeft));
        c.Add(P::Integer("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin, -1));
        c.Add(P::Integer("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs, 1));
        c.Add(P::Integer("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing, 4));
        c.Add(P::Boolean("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent, true));
        return c;
    }();
    return info;
}

TSpeedButton::TSpeedButton(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 23, 22); }

void TSpeedButton::SetNumGlyphs(int v) {
    // Clamped to 1..4: 0 becomes 1 and 7 becomes 4.
    numGlyphs_ = std::clamp(v, 1, 4);
    Invalidate();
}

void TSpeedButton::SetDown(bool v) {
    // This early return also ends the recursion below: a sibling that is already up returns here,
    // and one being put up stops at the !v check.
    if (v == down_) return;
    // Putting a button up is still allowed when it has no group.
    if (groupIndex_ == 0 && v) return;  // only grouped buttons stay down
    down_ = v;
    Invalidate();
    if (!v || !Parent()) return;
    // Only siblings that are speed buttons with the same group index are put up; this button is
    // skipped.
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
            other && other != this && other->groupIndex_ == groupIndex_)
            other->SetDown(false);
}

void TSpeedButton::Click() {
    // A down grouped button goes up only when AllowAllUp is set; otherwise it is put down, which
    // does nothing if it already is. Ungrouped buttons never change Down here.
    if (groupIndex_ > 0) SetDown(down_ && allowAllUp_ ? false : true);
    TWinControl::Click();
}

void TSpeedButton::CreateParamsFor(CreateParams& p) {
    RegisterOwnWindowClass(kSpeedButtonClass, ControlWindowProc, CS_HREDRAW | CS_VREDRAW);
    p.className = kSpeedButtonClass;
    p.ownClass = true;
}

bool TSpeedButton::Dispatch(TMessage& m) {
    static const MessageEntry<TSpeedButton> table[] = {
        {WM_PAINT, &TSpeedButton::WmPaint},
        {WM_MOUSEMOVE, &TSpeedButton::WmMouseMove},
        {WM_MOUSELEAVE, &TSpeedButton::WmMouseLeave},
        {WM_LBUTTONDOWN, &TSpeedButton::WmLButtonDown},
        {WM_LBUTTONDBLCLK, &TSpeedButton::WmLButtonDown},
        {WM_LBUTTONUP, &TSpeedButton::WmLButtonUp},
    };
    return DispatchIn(this, table, m) || TWinControl::Dispatch(m);
}

void TSpeedButton::WmPaint(TMessage& m) {
    PaintDC dc(m.hwnd);
    RECT r;
    GetClientRect(m.hwnd, &r);
    FillRect(dc, &r, BackgroundBrush());
    // Held with the pointer still over the button, so it is drawn pushed.
    const bool in = pressed_ && hot_;
    const bool enabled = IsWindowEnabled(m.hwnd);
    // The flat style shows a raised edge only while hot and enabled; the normal style always has
    // one.
    if (down_ || in) DrawEdge(dc, &r, flat_ ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
    else if (!flat_ || (hot_ && enabled)) DrawEdge(dc, &r, flat_ ? BDR_RAISEDINNER : EDGE_RAISED, BF_RECT);
    RECT content = r;
    InflateRect(&content, -2, -2);
    // Sunken content shifts one pixel right and down.
    if (down_ || in) OffsetRect(&content, 1, 1);
    ScopedSelectObject font(dc, FontHandle());
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const GlyphSettings s{strip_.For(glyph_, numGlyphs_), layout_, margin_, spacing_};
    // Priority order: disabled, then down, then pressed, then up.
    const GlyphState state = !enabled ? gsDisabled : down_ ? gsDown : in ? gsPressed : gsUp;
    DrawGlyphAndCaption(dc, content, s, Widen(Caption()), state);
    m.result = 0;
}

void TSpeedButton::WmMouseMove(TMessage& m) {
    RECT r;
    GetClientRect(m.hwnd, &r);
    // Coordinates are signed because, while captured, the pointer can be left of or above the
    // window.
    const POINT pt{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
    const bool over = PtInRect(&r, pt);
    if (over != hot_) {
        hot_ = over;
        Invalidate();
    }
    // Leave tracking ends after each notification, so it is requested again on every move.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m.hwnd, 0};
    TrackMouseEvent(&track);
    m.result = 0;
}

void TSpeedButton::WmMouseLeave(TMessage& m) {
    if (hot_) {
        hot_ = false;
        Invalidate();
    }
    m.result = 0;
}

void TSpeedButton::WmLButtonDown(TMessage& m) {
    pressed_ = true;
    hot_ = true;
    // Capture makes later moves and the release reach this window even when the pointer is outside
    // it.
    SetCapture(m.hwnd);
    Invalidate();
    m.result = 0;
}

void TSpeedButton::WmLButtonUp(TMessage& m) {
    if (!pressed_) return;
    pressed_ = false;
    ReleaseCapture();
    Invalidate();
    // Dragging off before releasing clears hot_, which cancels the click.
    if (hot_) Click();
    m.result = 0;
}

} // namespace qm
