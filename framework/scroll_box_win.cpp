/*
 * Implements a container window whose child windows are shifted by a scroll offset, while the
 * child objects keep their unscrolled bounds. UpdateScrollRanges measures the visible children
 * against the client area and sets both bar ranges. Scroll messages and the wheel feed ScrollBy,
 * which clamps a new position, stores it in offset_, and moves every child window through
 * PlaceChildren. offset_ must agree with the bar positions, so it is reset when a window is
 * created and re-read after each range change. A resize recomputes the ranges.
 */
#include "framework/scroll_box_win.h"

#include <algorithm>

#include "framework/window_class_win.h"

namespace qm {

namespace {
const wchar_t kScrollBoxClass[] = L"QmScrollBox";
const StringVector kBorderStyleNames = {"bsNone", "bsSingle"};
// Pixels moved per line step. The wheel moves three lines per notch, so 24 pixels.
constexpr int kLine = 8;
} // namespace

const ClassInfo& TScrollBox::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TScrollBox", &TWinControl::StaticClassInfo(), [](TComponent* o) { return new TScrollBox(o); });
        using P = Published<TScrollBox>;
        c.Add(P::Enum("BorderStyle", kBorderStyleNames, &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle,
                      sbbsSingle));
        return c;
    }();
    return info;
}

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 41); }

void TScrollBox::SetBorderStyle(TScrollBoxBorderStyle v) {
    borderStyle_ = v;
    // The border is an extended style set only in CreateParamsFor, so the window is rebuilt for a
    // change to show.
    RecreateWnd();
}

void TScrollBox::CreateParamsFor(CreateParams& p) {
    RegisterOwnWindowClass(kScrollBoxClass, ControlWindowProc, CS_HREDRAW | CS_VREDRAW);
    p.className = kScrollBoxClass;
    p.ownClass = true;
    p.style |= WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL;
    p.exStyle |= WS_EX_CONTROLPARENT;
    if (borderStyle_ == sbbsSingle) p.exStyle |= WS_EX_CLIENTEDGE;
}

void TScrollBox::HandleCreated() {
    // A new window's bars start at position 0, so the offset is reset to agree with them before
    // the base class and the range update run.
    offset_ = POINT{0, 0};
    TWinControl::HandleCreated();
    UpdateScrollRanges();
}

void TScrollBox::UpdateScrollRanges() {
    if (!HandleAllocated()) return;
    // Children's bounds are kept unscrolled: the extent does not move with the view.
    int right = 0, bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        if (!c->Visible()) continue;
        right = std::max(right, c->Left() + c->Width());
        bottom = std::max(bottom, c->Top() + c->Height());
    }
    for (int pass = 0; pass < 2; ++pass) {  // a bar that appears narrows the other side
        RECT client;
        GetClientRect(Handle(), &client);
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE;
        // When the children reach past the client edge, the range is 0..extent-1 with a page of
        // the client size. For example, children ending at 300 in a 200-wide client give nMax 299
        // and page 200. Otherwise the range is 0..0 with no page, which hides the bar.
        si.nMax = right > client.right ? right - 1 : 0;
        si.nPage = right > client.right ? static_cast<UINT>(client.right) : 0;
        SetScrollInfo(Handle(), SB_HORZ, &si, TRUE);
        si.nMax = bottom > client.bottom ? bottom - 1 : 0;
        si.nPage = bottom > client.bottom ? static_cast<UINT>(client.bottom) : 0;
        SetScrollInfo(Handle(), SB_VERT, &si, TRUE);
    }
    // A shrunk range may leave the view past the end: take the positions the
    // bars settled on.
    ScrollBy(SB_HORZ, -1, 0);
    ScrollBy(SB_VERT, -1, 0);
}

bool TScrollBox::Dispatch(TMessage& m) {
    static const MessageEntry<TScrollBox> table[] = {
        {WM_HSCROLL, &TScrollBox::WmHScroll},
        {WM_VSCROLL, &TScrollBox::WmVScroll},
        {WM_MOUSEWHEEL, &TScrollBox::WmMouseWheel},
        {WM_SIZE, &TScrollBox::WmSize},
    };
    // Messages in the table are handled here; every other message goes to TWinControl.
    return DispatchIn(this, table, m) || TWinControl::Dispatch(m);
}

void TScrollBox::ScrollBy(int bar, int code, int trackPos) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(Handle(), bar, &si);
    // The highest position that still fills a page. With nMax 299 and page 200 it is 100; with no
    // page it is nMax. It is never below nMin.
    const int last = std::max(si.nMin, si.nMax - std::max(static_cast<int>(si.nPage) - 1, 0));
    int pos = si.nPos;
    switch (code) {
    case SB_LINEUP: pos -= kLine; break;
    case SB_LINEDOWN: pos += kLine; break;
    case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = trackPos; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = last; break;
    // Other codes, such as the -1 passed by UpdateScrollRanges, keep the current position and only
    // re-clamp it.
    default: break;
    }
    pos = std::clamp(pos, si.nMin, last);
    SetScrollPos(Handle(), bar, pos, TRUE);
    LONG& current = bar == SB_HORZ ? offset_.x : offset_.y;
    const int delta = current - pos;
    // Nothing moved, for example SB_ENDSCROLL after a drag, so the children and the painting are
    // left alone.
    if (delta == 0) return;
    current = pos;
    PlaceChildren();
    // The whole client area is repainted with its background, because every child shifted.
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TScrollBox::PlaceChildren() {
    // The windows move; the objects keep their unscrolled bounds, which are
    // what is stored and what the scroll range is measured from.
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        if (c->HandleAllocated())
            SetWindowPos(c->Handle(), nullptr, c->Left() - offset_.x, c->Top() - offset_.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TScrollBox::WmHScroll(TMessage& m) { ScrollFromMessage(m, SB_HORZ); }

void TScrollBox::WmVScroll(TMessage& m) { ScrollFromMessage(m, SB_VERT); }

// The track position is read from the bar itself: the message carries only
// 16 bits of it.
void TScrollBox::ScrollFromMessage(TMessage& m, int bar) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_TRACKPOS;
    GetScrollInfo(m.hwnd, bar, &si);
    // LOWORD is the request code; codes other than the thumb ones ignore the track position.
    ScrollBy(bar, LOWORD(m.wParam), si.nTrackPos);
    m.result = 0;
}

void TScrollBox::WmMouseWheel(TMessage& m) {
    // A positive delta (wheel turned away from the user) scrolls up. Integer division truncates,
    // so a delta below one WHEEL_DELTA scrolls nothing, while 240 gives 2 notches: six line steps,
    // 48 pixels.
    const int notches = static_cast<short>(HIWORD(m.wParam)) / WHEEL_DELTA;
    for (int i = 0; i < std::abs(notches) * 3; ++i) ScrollBy(SB_VERT, notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    m.result = 0;
}

void TScrollBox::WmSize(TMessage& m) {
    // The base handles the resize first, so that GetClientRect in UpdateScrollRanges sees the new
    // size.
    TWinControl::WmSize(m);
    UpdateScrollRanges();
}

} // namespace qm
