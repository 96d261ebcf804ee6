/*
 * Draws its own row of tabs: TabRects lays out the tab texts from FirstIndex using the control's
 * font, WmPaint paints those rectangles and TabAt hit-tests them, so both work from the same
 * layout. A left click on another tab changes TabIndex and fires OnChange; setting TabIndex or any
 * other property only repaints.
 */
#include "framework/tab_set_win.h"

#include <algorithm>

#include "base/text_win.h"
#include "framework/window_class_win.h"

namespace qm {

namespace {
const wchar_t kTabSetClass[] = L"QmTabSet";
constexpr int kTabTextPadding = 12;
} // namespace

const ClassInfo& TTabSet::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TTabSet", &TWinControl::StaticClassInfo(), [](TComponent* o) { return new TTabSet(o); });
        using P = Published<TTabSet>;
        c.Add(P::Integer("EndMargin", &TTabSet::EndMargin, &TTabSet::SetEndMargin, 5));
        c.Add(P::Color("SelectedColor", &TTabSet::SelectedColor, &TTabSet::SetSelectedColor, clBtnFace));
        c.Add(P::Integer("StartMargin", &TTabSet::StartMargin, &TTabSet::SetStartMargin, 5));
        c.Add(P::Integer("TabIndex", &TTabSet::TabIndex, &TTabSet::SetTabIndex, -1));
        c.Add(P::Strings(
            "Tabs", [](const TTabSet& t) { return t.tabs_.Lines(); },
            [](TTabSet& t, const StringVector& v) { t.tabs_.SetLines(v); }));
        c.Add(P::Color("UnselectedColor", &TTabSet::UnselectedColor, &TTabSet::SetUnselectedColor, clWindow));
        c.Add(P::Event("OnChange", &TTabSet::OnChange));
        return c;
    }();
    return info;
}

TTabSet::TTabSet(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 21);
    // Any edit to the tab texts just repaints, since the layout is computed again on each paint.
    tabs_.OnChange = [this](TObject*) { Invalidate(); };
}

void TTabSet::SetTabIndex(int v) {
    if (v == tabIndex_) return;
    tabIndex_ = v;
    Invalidate();
}

void TTabSet::CreateParamsFor(CreateParams& p) {
    RegisterOwnWindowClass(kTabSetClass, ControlWindowProc, CS_HREDRAW | CS_VREDRAW);
    p.className = kTabSetClass;
    p.ownClass = true;
}

std::vector<RECT> TTabSet::TabRects(HDC dc) {
    std::vector<RECT> rects;
    RECT client;
    GetClientRect(Handle(), &client);
    int x = startMargin_;
    // A negative FirstIndex counts as 0; tabs before it are not laid out.
    for (int i = std::max(firstIndex_, 0); i < tabs_.Count(); ++i) {
        const std::wstring text = Widen(tabs_[i]);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        // Example: client 185 wide, margins 5, every text 40 wide: tabs are 52 wide at x 5, 57 and
        // 109, and a fourth would end at 213, past 180, so layout stops.
        const int w = size.cx + kTabTextPadding;
        // Layout stops at the first tab that does not fit, even if a later, shorter one would fit.
        if (x + w > client.right - endMargin_) break;
        // The bottom two pixels of the client area stay outside every tab.
        rects.push_back(RECT{x, client.top, x + w, client.bottom - 2});
        x += w;
    }
    return rects;
}

int TTabSet::TabAt(int x, int y) {
    if (!HandleAllocated()) return -1;
    ScopedGetDC dc(Handle());
    // The control's font is selected so the measured widths match those WmPaint lays out.
    ScopedSelectObject font(dc, FontHandle());
    const std::vector<RECT> rects = TabRects(dc);
    const POINT pt{x, y};
    for (size_t i = 0; i < rects.size(); ++i)
        if (PtInRect(&rects[i], pt)) return std::max(firstIndex_, 0) + static_cast<int>(i);
    return -1;
}

bool TTabSet::Dispatch(TMessage& m) {
    static const MessageEntry<TTabSet> table[] = {
        {WM_PAINT, &TTabSet::WmPaint},
        {WM_LBUTTONDOWN, &TTabSet::WmLButtonDown},
    };
    return DispatchIn(this, table, m) || TWinControl::Dispatch(m);
}

void TTabSet::WmPaint(TMessage& m) {
    PaintDC dc(m.hwnd);
    RECT client;
    GetClientRect(m.hwnd, &client);
    FillRect(dc, &client, BackgroundBrush());
    // The line the tabs hang from.
    RECT line{client.left, client.top, client.right, client.top + 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_3DDKSHADOW));
    ScopedSelectObject font(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Font().Color()));
    const std::vector<RECT> rects = TabRects(dc);
    for (size_t i = 0; i < rects.size(); ++i) {
        const int index = std::max(firstIndex_, 0) + static_cast<int>(i);
        RECT r = rects[i];
        const bool selected = index == tabIndex_;
        BrushHandle fill(CreateSolidBrush(ColorToRGB(selected ? selectedColor_ : unselectedColor_)));
        FillRect(dc, &r, fill.Get());
        // The selected tab gets a full raised edge, the others only the outer one; no top edge is
        // drawn, leaving the tabs joined to the line above.
        DrawEdge(dc, &r, selected ? EDGE_RAISED : BDR_RAISEDOUTER, BF_LEFT | BF_RIGHT | BF_BOTTOM);
        const std::wstring text = Widen(tabs_[index]);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    m.result = 0;
}

void TTabSet::WmLButtonDown(TMessage& m) {
    // The coordinates go through short so points left of or above the client area stay negative.
    const int hit = TabAt(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    // Clicking the selected tab or empty space changes nothing and fires no event.
    if (hit >= 0 && hit != tabIndex_) {
        SetTabIndex(hit);
        OnChange(this);
    }
    m.result = 0;
}

} // namespace qm
