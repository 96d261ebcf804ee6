/*
 * Skins the scroll-bar children of an embedded scroller. Attached records whether the window's
 * class is "scrollbar"; the skin acts only then, and only when the skin has a ScrollbarArrow
 * image. ZoneAt finds the part under a point from the scroll info, the client length and the
 * system arrow size. zone_ and pressed_ feed Draw, which hands the bar's picture to
 * PaintSkinScrollBar. Left-button presses go to the control from inside the filter, so the pressed
 * look is painted before the control's own scroll loop and cleared after it.
 */
#include "skin/controls/skin_sc_control_win.h"

#include "base/strings.h"
#include "framework/private_messages.h"
#include "skin/controls/scroll_bar_geometry.h"
#include "skin/controls/scroll_bar_painter_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

ScrollValues ValuesOf(HWND bar) {
    SCROLLINFO info{sizeof info, SIF_ALL};
    // If the scroll info cannot be read, all values are zero.
    if (!GetScrollInfo(bar, SB_CTL, &info)) return {};
    return {info.nMin, info.nMax, static_cast<int>(info.nPage), info.nPos};
}

} // namespace

bool TSkinScControl::Vertical() const { return (GetWindowLongW(Control(), GWL_STYLE) & SBS_VERT) != 0; }

void TSkinScControl::Attached() { scrollBar_ = LowerCase(WindowClassName(Control())) == "scrollbar"; }

bool TSkinScControl::HasArrows() const {
    if (!scrollBar_) return false;
    const TDataSkinObject* arrows = Skin().ScrollbarArrow();
    return arrows && !arrows->Bitmap.Empty();
}

// The arrow length comes from system metrics: the arrow height for vertical bars and the arrow
// width for horizontal ones.
int TSkinScControl::Arrow() const { return GetSystemMetrics(Vertical() ? SM_CYVSCROLL : SM_CXHSCROLL); }

int TSkinScControl::ZoneAt(LPARAM point) const {
    RECT client;
    GetClientRect(Control(), &client);
    const bool vertical = Vertical();
    const int length = vertical ? client.bottom : client.right;
    // The casts to short keep positions before the bar's start negative.
    const int along = vertical ? static_cast<short>(HIWORD(point)) : static_cast<short>(LOWORD(point));
    return HitZone(along, length, Arrow(), ScrollBarThumb(length, Arrow(), ValuesOf(Control())));
}

bool TSkinScControl::Filter(TMessage& m) {
    if (!TSkinControlBase::Filter(m)) return false;
    if (!HasArrows()) return true;
    if (m.msg == WM_LBUTTONDOWN || m.msg == WM_LBUTTONDBLCLK) {
        PressAndScroll(m);
        // The press has already gone to the control through PassOn, so the filter stops any
        // further dispatch.
        return false;
    }
    return PaintAlone(m);
}

void TSkinScControl::PressAndScroll(TMessage& m) {
    zone_ = ZoneAt(m.lParam);
    pressed_ = true;
    Paint(nullptr);
    // The control's scroll loop runs inside, until the button is released;
    // the control (or this skin) may be gone by then.
    if (!PassOn(m) || !IsWindow(Control())) return;
    pressed_ = false;
    Paint(nullptr);
}

void TSkinScControl::AfterMessage(TMessage& m) {
    TSkinControlBase::AfterMessage(m);
    if (!HasArrows()) return;
    switch (m.msg) {
    case WM_NCPAINT:
    case WM_WINDOWPOSCHANGED:
    case SBM_SETSCROLLINFO:
    case SBM_SETPOS:
    case SBM_SETRANGE:
    case CN_VSCROLL:
    case CN_HSCROLL:
        Paint(nullptr);
        break;
    case CM_VISIBLECHANGED:
        // wParam is non-zero when the bar becomes visible.
        if (m.wParam) Paint(nullptr);
        break;
    case WM_MOUSEMOVE:
        // While a part is pressed, the zone stays on that part even if the mouse moves off it.
        if (!pressed_) SetZone(ZoneAt(m.lParam));
        TrackMouseLeave();
        break;
    case WM_MOUSELEAVE:
        if (!pressed_) SetZone(-1);
        break;
    default: break;
    }
}

void TSkinScControl::SetZone(int zone) {
    if (zone == zone_) return;
    zone_ = zone;
    Paint(nullptr);
}

void TSkinScControl::Draw(HDC dc, const RECT& rect) {
    // A hidden bar is not drawn, even when asked.
    if (!HasArrows() || !IsWindowVisible(Control())) return;
    ScrollBarPicture bar;
    bar.width = rect.right - rect.left;
    bar.height = rect.bottom - rect.top;
    bar.arrow = Arrow();
    const bool vertical = Vertical();
    bar.look = {vertical, !EnabledLook(), static_cast<ScrollZone>(zone_), pressed_};
    bar.thumb = ScrollBarThumb(vertical ? bar.height : bar.width, bar.arrow, ValuesOf(Control()));
    PaintSkinScrollBar(dc, {rect.left, rect.top}, Data(), bar);
}

} // namespace qm
