/*
 * Skins the vertical scroll bar in the non-client area of a combo box's drop-down list. Filter
 * lets the list do its own non-client painting and then paints over it, swallows non-client hover
 * moves on the bars, and takes over presses on the thumb. Between StartTracking and StopTracking
 * the list window holds the mouse capture. Each move turns the cursor into a scroll position and
 * sends WM_VSCROLL. AfterMessage repaints the bar after every message that scrolls or presses it.
 */
#include "skin/controls/combo_list_scrollbar_win.h"

#include <memory>

#include "skin/controls/scroll_bar_painter_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/image_utils_win.h"

namespace qm {

namespace {
// Sent by a combo box to its list when the drop-down opens (the list starts tracking).
constexpr UINT kComboListStartTrack = 0x1AE;
} // namespace

bool TComboxScrollBar::ReadBar(SCROLLBARINFO& info) const {
    info = SCROLLBARINFO{};
    info.cbSize = sizeof info;
    // The bar counts only when the query succeeds, the bar is not flagged invisible and its rect
    // is not empty; painting and starting a drag both stop when this is false.
    return QueryScrollBarInfo(Control(), OBJID_VSCROLL, info) && !(info.rgstate[0] & STATE_SYSTEM_INVISIBLE) &&
           !IsRectEmpty(&info.rcScrollBar);
}

int TComboxScrollBar::CursorAlong() const {
    SCROLLBARINFO info;
    POINT cursor;
    GetCursorPos(&cursor);
    // rcScrollBar is in screen coordinates, like GetCursorPos, so the difference is the cursor's
    // distance along the bar; it is 0 when the bar cannot be read.
    return ReadBar(info) ? cursor.y - info.rcScrollBar.top : 0;
}

// --- Messages ---------------------------------------------------------------------------------

bool TComboxScrollBar::Filter(TMessage& m) {
    // The base filter may consume the message outright; only what it lets through is handled here.
    if (!TSkinControlBase::Filter(m)) return false;
    switch (m.msg) {
    case WM_NCPAINT:
        // The list paints its own non-client area first and the skin's bar is drawn over it; when
        // PassOn returns false, handling stops there.
        if (!PassOn(m)) return false;
        PaintBar();
        return false;
    case WM_NCMOUSEMOVE:
        // Hover moves over either bar get result 0 and never reach the list.
        if (m.wParam == HTVSCROLL || m.wParam == HTHSCROLL) {
            m.result = 0;
            return false;
        }
        return true;
    case WM_NCLBUTTONDOWN:
        // Only a press on the thumb is kept; presses on the arrows and the track go on to the
        // list, and AfterMessage repaints after them.
        if (m.wParam == HTVSCROLL && StartTracking(m)) {
            m.result = 0;
            return false;
        }
        return true;
    case WM_MOUSEMOVE:
        // Outside a drag, client-area moves belong to the list.
        if (!tracking_) return true;
        Track();
        m.result = 0;
        return false;
    case WM_CAPTURECHANGED:
        // Taking the mouse for the thumb tells the list it changed hands, to itself.
        if (!tracking_ || reinterpret_cast<HWND>(m.lParam) == Control()) return true;
        StopTracking();
        return true;
    case WM_LBUTTONUP:
        if (!tracking_) return true;
        StopTracking();
        m.result = 0;
        return false;
    default: return true;
    }
}

void TComboxScrollBar::AfterMessage(TMessage& m) {
    TSkinControlBase::AfterMessage(m);
    switch (m.msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_NCLBUTTONDOWN:
    case kComboListStartTrack: PaintBar(); break;
    default: break;
    }
}

void TComboxScrollBar::Draw(HDC dc, const RECT&) { PaintBar(dc); }

// --- The thumb ----------------------------------------------------------------------------------

bool TComboxScrollBar::StartTracking(const TMessage& m) {
    SCROLLBARINFO info;
    if (!ReadBar(info)) return false;
    // The lParam of WM_NCLBUTTONDOWN holds screen coordinates; the short cast keeps a negative y
    // negative before the bar's top is subtracted.
    const int along = static_cast<short>(HIWORD(m.lParam)) - info.rcScrollBar.top;
    length_ = info.rcScrollBar.bottom - info.rcScrollBar.top;
    const AxisSpan thumb{info.xyThumbTop, info.xyThumbBottom};
    // SM_CXHSCROLL serves as the arrow length; a hit in any zone but the thumb leaves the press to
    // the list.
    if (HitZone(along, length_, GetSystemMetrics(SM_CXHSCROLL), thumb) != kZoneThumb) return false;
    tracking_ = true;
    pressCursor_ = along;
    pressThumbStart_ = thumb.start;
    thumbLength_ = thumb.Length();
    // The window that held the capture before the drag is kept so that StopTracking can hand the
    // mouse back to it.
    capturedBefore_ = GetCapture();
    SetCapture(Control());
    PaintBar();
    return true;
}

void TComboxScrollBar::Track() {
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    // The thumb start moves by the distance the cursor has moved since the press; ThumbPosition
    // then maps that start onto the list's range and page.
    const int start = DraggedThumbStart(pressThumbStart_, pressCursor_, CursorAlong(), length_, arrow, thumbLength_);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS};
    if (!GetScrollInfo(Control(), SB_VERT, &si)) return;
    const ScrollValues values{si.nMin, si.nMax, static_cast<int>(si.nPage), si.nPos};
    const int position = ThumbPosition(start, length_, arrow, thumbLength_, values);
    // WM_VSCROLL is sent only when the position changes, so a cursor held still scrolls nothing.
    if (position != si.nPos)
        SendMessageW(Control(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
    PaintBar();
}

void TComboxScrollBar::StopTracking() {
    tracking_ = false;
    // The list of an open drop-down holds the mouse itself; it keeps it.
    if (capturedBefore_ != Control() && GetCapture() == Control()) ReleaseCapture();
    // The earlier capture holder gets the mouse back only if it is another window that still
    // exists.
    if (capturedBefore_ && capturedBefore_ != Control() && IsWindow(capturedBefore_)) SetCapture(capturedBefore_);
    capturedBefore_ = nullptr;
    PaintBar();
}

// --- Painting ---------------------------------------------------------------------------------

void TComboxScrollBar::PaintBar() {
    ScopedWindowDC dc(Control());
    // Nothing is painted when no DC is obtained.
    if (dc) PaintBar(dc);
}

void TComboxScrollBar::PaintBar(HDC windowDC) {
    SCROLLBARINFO info;
    if (!ReadBar(info)) return;
    RECT window;
    GetWindowRect(Control(), &window);
    ScrollBarPicture bar;
    bar.width = info.rcScrollBar.right - info.rcScrollBar.left;
    bar.height = info.rcScrollBar.bottom - info.rcScrollBar.top;
    bar.arrow = GetSystemMetrics(SM_CXHSCROLL);
    // The second field follows STATE_SYSTEM_UNAVAILABLE, and the thumb zone is marked only while a
    // drag is in progress.
    bar.look = {true, (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0, tracking_ ? kZoneThumb : kZoneNone, tracking_};
    bar.thumb = {info.xyThumbTop, info.xyThumbBottom};
    try {
        // The origin is the bar's offset from the window's top-left corner, the origin of a window
        // DC.
        PaintSkinScrollBar(windowDC, {info.rcScrollBar.left - window.left, info.rcScrollBar.top - window.top}, Data(),
                           bar);
    } catch (...) {
        // The native bar stays where the skin's could not be drawn.
    }
}

TComboxScrollBar* AttachComboListScrollBar(TWinSkinForm& form, TSkinData& data, HWND combo) {
    COMBOBOXINFO info;
    if (!QueryComboBoxInfo(combo, info) || !info.hwndList) return nullptr;
    // The low two style bits are the combo type; a CBS_SIMPLE combo gets no skinned list bar.
    if ((GetWindowLongW(combo, GWL_STYLE) & 3) == CBS_SIMPLE) return nullptr;
    // AttachControlSkin takes ownership of the new skin into the form's list; the pointer it
    // returns is cast back to the type made here.
    return static_cast<TComboxScrollBar*>(
        AttachControlSkin(form, data, std::make_unique<TComboxScrollBar>(info.hwndList)));
}

} // namespace qm
