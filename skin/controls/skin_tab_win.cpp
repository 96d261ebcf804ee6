/*
 * Skins Win32 tab and page controls. Filter decides whether the skin paints: only with a Tabs
 * image or the button style. It also catches clicks on close boxes. Draw fills the control colour
 * with the up-down scroller clipped out, then draws the pane around the pages' display rect and
 * the tab strip. For left and right strips, the tabs are drawn into a lying picture, which is
 * turned through pixel copies. A close box is drawn on every tab of a closable page control;
 * CloseBoxClick asks the form first and deletes the page only when the form answers zero.
 */
#include "skin/controls/skin_tab_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include "framework/private_messages.h"
#include "framework/tab_controls_win.h"
#include "skin/controls/strip_rotation.h"
#include "skin/controls/tab_strip_turn.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// Captions are read into buffers of this many characters plus the terminator, so longer captions
// come back cut.
constexpr int kTabTextLimit = 80;

PixelImage ToPixels(const TBitmap& bitmap) {
    // Pending GDI drawing into the bitmap is flushed so the pixel reads see it.
    GdiFlush();
    PixelImage image(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.At(x, y) = bitmap.Pixel(x, y);
    return image;
}

TBitmap FromPixels(const PixelImage& image) {
    TBitmap bitmap(image.width, image.height, 24);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) bitmap.SetPixel(x, y, image.At(x, y));
    return bitmap;
}

RECT ToRect(const SliceRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// A negative skin colour means none is set.
COLORREF ColourOr(int colour, COLORREF fallback) {
    return colour >= 0 ? static_cast<COLORREF>(colour) : fallback;
}

} // namespace

bool TSkinTab::Filter(TMessage& m) {
    if (!TSkinControlBase::Filter(m)) return false;
    // Without the tab face the control keeps its own look.
    const auto* tabs = Skin().Tab();
    // Button-style tabs are always skinned, with the button face; other tabs need the Tabs image.
    if (!ButtonTabs() && (!tabs || tabs->Bitmap.Empty())) return true;
    if (!PaintAlone(m)) return false;
    switch (m.msg) {
    case WM_LBUTTONDOWN:
        // A hit on a close box ends the message here with result 0, so the tab control does not
        // also act on the click.
        if (Closable() && CloseBoxClick(GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam))) {
            m.result = 0;
            return false;
        }
        return true;
    default:
        return true;
    }
}

void TSkinTab::AfterMessage(TMessage& m) {
    TSkinControlBase::AfterMessage(m);
    // The pages' display rect moves with the control's size.
    if (m.msg == WM_SIZE) Repaint();
}

TabSide TSkinTab::Side() const {
    const LONG style = GetWindowLongW(Control(), GWL_STYLE);
    // TCS_BOTTOM is looked at only when TCS_VERTICAL is unset, and TCS_RIGHT only when it is set.
    if (style & TCS_VERTICAL) return (style & TCS_RIGHT) ? TabSide::Right : TabSide::Left;
    return (style & TCS_BOTTOM) ? TabSide::Bottom : TabSide::Top;
}

bool TSkinTab::ButtonTabs() const { return (GetWindowLongW(Control(), GWL_STYLE) & TCS_BUTTONS) != 0; }

bool TSkinTab::Closable() const {
    // Deleting pages needs a TPageControl, so the Tag alone is not enough.
    return ControlTag() == kClosableTabsTag && dynamic_cast<TPageControl*>(ControlObject()) != nullptr;
}

std::vector<SliceRect> TSkinTab::TabRects() const {
    std::vector<SliceRect> rects;
    // Rectangles are in client coordinates, one per item, in index order; CloseBoxClick and
    // DrawCloseBoxes depend on that order.
    const int count = static_cast<int>(SendMessageW(Control(), TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        RECT r{};
        SendMessageW(Control(), TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        rects.push_back(ToSliceRect(r));
    }
    return rects;
}

std::wstring TSkinTab::TabText(int index) const {
    if (Unicode()) {
        wchar_t buffer[kTabTextLimit + 1] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = kTabTextLimit + 1;
        SendMessageW(Control(), TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return item.pszText ? std::wstring(item.pszText) : std::wstring();
    }
    char buffer[kTabTextLimit + 1] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = kTabTextLimit + 1;
    SendMessageA(Control(), TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    if (!item.pszText) return {};
    wchar_t wide[kTabTextLimit + 1] = {};
    const int n = MultiByteToWideChar(CP_ACP, 0, item.pszText, -1, wide, kTabTextLimit + 1);
    // The count n includes the terminator, so n - 1 characters are kept; a failed conversion (0)
    // gives an empty string.
    return n > 0 ? std::wstring(wide, static_cast<size_t>(n - 1)) : std::wstring();
}

void TSkinTab::Draw(HDC dc, const RECT& rect) {
    RECT client{};
    GetClientRect(Control(), &client);
    // Saving the DC lets the clip exclusions made by KeepScrollerOut be undone at the end.
    const int outerSaved = SaveDC(dc);
    KeepScrollerOut(dc);
    FillControlColour(dc, rect);
    RECT display = client;
    // With FALSE, TCM_ADJUSTRECT shrinks the client rect to the area the pages occupy.
    SendMessageW(Control(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    const TabSide side = Side();
    const SliceRect strip = TabStripRect(client.right, client.bottom, ToSliceRect(display), side);
    if (!ButtonTabs()) {
        RECT pane = display;
        // The pane reaches 4 pixels past the display area and is cut to the client: display
        // {4,26,196,146} in a 200×150 client gives {0,22,200,150}.
        InflateRect(&pane, 4, 4);
        IntersectRect(&pane, &pane, &client);
        DrawPane(dc, pane);
    }
    if (!strip.IsEmpty()) DrawStrip(dc, strip, side);
    // Close boxes go on last, straight onto the DC in client coordinates, over the finished strip.
    if (Closable()) DrawCloseBoxes(dc);
    RestoreDC(dc, outerSaved);
}

void TSkinTab::DrawCloseBoxes(HDC dc) {
    const std::vector<SliceRect> tabs = TabRects();
    PenHandle pen(CreatePen(PS_SOLID, 1, Skin().Colour(ciButtonShadow)));
    const int saved = SaveDC(dc);
    SelectObject(dc, pen.Get());
    // The null brush leaves the box hollow; the two diagonals that follow form the cross.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (const SliceRect& tab : tabs) {
        const SliceRect box = TabCloseBox(tab);
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
        MoveToEx(dc, box.left + 1, box.top + 1, nullptr);
        LineTo(dc, box.right - 1, box.bottom - 1);
        MoveToEx(dc, box.right - 2, box.top + 1, nullptr);
        LineTo(dc, box.left, box.bottom - 1);
    }
    RestoreDC(dc, saved);
}

// The scroller a tab control shows when its tabs do not fit paints itself:
// the strip goes around it.
void TSkinTab::KeepScrollerOut(HDC dc) const {
    for (HWND child = GetWindow(Control(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        if (lstrcmpiW(name, UPDOWN_CLASSW) != 0 || !IsWindowVisible(child)) continue;
        RECT r{};
        GetWindowRect(child, &r);
        // The up-down's screen rectangle is mapped into the control's client coordinates, both
        // corners at once.
        MapWindowPoints(nullptr, Control(), reinterpret_cast<POINT*>(&r), 2);
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
}

void TSkinTab::DrawStrip(HDC dc, const SliceRect& strip, TabSide side) {
    const StripSize size = LyingStripSize(strip.Width(), strip.Height(), side);
    TBitmap picture(size.width, size.height, 24);
    {
        BitmapDC target(picture);
        if (!target.Valid()) return;
        FillControlColour(target, RECT{0, 0, size.width, size.height});
        SelectObject(target, TextFont());
        SetBkMode(target, TRANSPARENT);
        const std::vector<SliceRect> tabs = TabRects();
        // TCM_GETCURSEL and TCM_GETCURFOCUS give -1 when nothing is selected or focused, so then
        // no tab matches.
        const int selected = static_cast<int>(SendMessageW(Control(), TCM_GETCURSEL, 0, 0));
        const int focused = static_cast<int>(SendMessageW(Control(), TCM_GETCURFOCUS, 0, 0));
        for (size_t i = 0; i < tabs.size(); ++i) {
            // Tab rectangles are shifted to strip-relative coordinates before LyingTabRect places
            // them in the lying picture.
            const SliceRect tab{tabs[i].left - strip.left, tabs[i].top - strip.top, tabs[i].right - strip.left,
                                tabs[i].bottom - strip.top};
            const int index = static_cast<int>(i);
            DrawTab(target, LyingTabRect(tab, strip.Width(), strip.Height(), side), index, index == selected,
                    index == focused);
        }
    }
    // The turn happens after the drawing DC has gone, so the bitmap is free to be read and
    // replaced.
    if (side == TabSide::Left) picture = FromPixels(TurnCounterClockwise(ToPixels(picture)));
    if (side == TabSide::Right) picture = FromPixels(TurnClockwise(ToPixels(picture)));
    BitmapDC source(picture);
    if (source.Valid()) BitBlt(dc, strip.left, strip.top, strip.Width(), strip.Height(), source, 0, 0, SRCCOPY);
}

void TSkinTab::DrawTab(HDC dc, const SliceRect& tab, int index, bool selected, bool focused) {
    const RECT r = ToRect(tab);
    const TDataSkinObject* face = ButtonTabs() ? static_cast<const TDataSkinObject*>(Skin().Button.get())
                                               : static_cast<const TDataSkinObject*>(Skin().Tab());
    // Button-style tabs follow the button's frames: pressed for the selected one.
    const int frame = ButtonTabs() ? (selected ? 2 : 1) : (focused ? 2 : 1);
    if (face) DrawFaceByState(dc, r, *face, frame);
    const COLORREF text = face ? ColourOr(selected ? face->MouseOverColour : face->NormalColour, TextColour())
                               : TextColour();
    SetTextColor(dc, text);
    const std::wstring caption = TabText(index);
    RECT textRect = r;
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void TSkinTab::DrawPane(HDC dc, const RECT& pane) {
    const TDataSkinObject* object = Skin().TabPane();
    if (!object || object->Bitmap.Empty()) return;
    // The Tabs style, or 0 without a Tabs section, changes the margins the pane image is sliced
    // with.
    const int tabsStyle = Skin().Tab() ? Skin().Tab()->Style : 0;
    const StripFrame frame{&object->Bitmap, 1, 1, false};
    DrawSliced(dc, pane, frame, PieceStyle{TabPaneMargins(tabsStyle, MarginsOf(*object)), object->Tile == 1, false});
}

bool TSkinTab::CloseBoxClick(int x, int y) {
    // A click outside every close box returns false and goes on as a normal click.
    const int index = TabCloseBoxAt(TabRects(), x, y);
    if (index < 0) return false;
    HWND self = Control();
    const LRESULT answer =
        SendMessageW(Form().Window(), CM_SKINTABQUERY, reinterpret_cast<WPARAM>(self), static_cast<LPARAM>(index));
    // The form's handling may have taken the control (and this skin) away.
    if (answer != 0 || !IsWindow(self) || TControl::FromHandle(self) == nullptr) return true;
    auto* pages = dynamic_cast<TPageControl*>(ControlObject());
    // The page index is checked, because the form's handling may have changed the page count.
    if (!pages || index >= pages->PageCount()) return true;
    TTabSheet* page = pages->Pages(index);
    // The page is detached from its control before it is deleted.
    page->SetPageControl(nullptr);
    delete page;
    return true;
}

} // namespace qm
