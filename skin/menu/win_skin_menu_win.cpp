/*
 * Draws a window's menu bar itself. BuildItems reads the native menu's top-level items into
 * TMenuBtn entries, letting the application's main menu override caption, state and submenu, and
 * takes the native menu off the window; RestoreNativeMenu puts it back. Paint lays the items out
 * again only when the bar rect changed or the items were reread, draws the skin's MenuBar picture
 * into background_, composes captions and strip buttons on canvas_ and copies the result in one
 * blit. A single button repaints itself from background_ when its state changes, and the remaining
 * methods hit-test, step and find access keys over the laid-out items.
 */
#include "skin/menu/win_skin_menu_win.h"

#include <exception>

#include "base/handles_win.h"
#include "base/text_win.h"
#include "framework/menus_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/menu/menu_item_paint_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

constexpr int kTextLimit = 80;
constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

RECT ToRect(const SliceRect& r) { return {r.left, r.top, r.right, r.bottom}; }
RECT Offset(RECT r, int dx, int dy) {
    OffsetRect(&r, dx, dy);
    return r;
}

bool HasImage(const TDataSkinObject* object) { return object && !object->Bitmap.Empty(); }

int MeasureCaption(HDC dc, const std::wstring& caption) {
    // An empty caption measures 0 without calling DrawTextW.
    if (caption.empty()) return 0;
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left;
}

// "&&" is a literal ampersand and is skipped, and a trailing "&" has no key: "Save && &Quit" gives
// 'Q', "A&&B" gives 0.
wchar_t AccessKeyOf(const std::wstring& caption) {
    for (size_t i = 0; i + 1 < caption.size(); i++) {
        if (caption[i] != L'&') continue;
        if (caption[i + 1] == L'&') {
            i++;
            continue;
        }
        return caption[i + 1];
    }
    return 0;
}

// CharUpperW converts a single character passed in the pointer's low word.
wchar_t Upper(wchar_t c) {
    const auto single = reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(c));
    return static_cast<wchar_t>(reinterpret_cast<uintptr_t>(CharUpperW(single)));
}

} // namespace

// --- TMenuBtn ----------------------------------------------------------------

void TMenuBtn::Paint() {
    const TSkinObjects* skin = bar_.Skin();
    const HWND window = bar_.owner_.MenuWindow();
    if (!skin || !window) return;
    // Without a background picture the whole bar is painted, which also creates the picture.
    if (bar_.background_.Empty()) return bar_.Repaint();
    try {
        ScopedWindowDC dc(window);
        const RECT& bar = bar_.barRect_;
        const int w = Rect.right - Rect.left, h = Rect.bottom - Rect.top;
        if (w <= 0 || h <= 0) return;
        {
            BitmapDC source(bar_.background_);
            // background_ starts at the bar's origin, so the button's part is its Rect minus that
            // origin: a bar at (4, 30) and a Rect at (50, 30) read from (46, 0).
            BitBlt(dc, Rect.left, Rect.top, w, h, source, Rect.left - bar.left, Rect.top - bar.top, SRCCOPY);
        }
        // Hot and pressed buttons get a one-pixel frame in ButtonHilight over the copied
        // background.
        if (StateValue == stHot || StateValue == stPressed) {
            BrushHandle brush(CreateSolidBrush(skin->Colour(ciButtonHilight)));
            FrameRect(dc, &Rect, brush.Get());
        }
        ScopedSelectObject font(dc, MenuFont());
        bar_.DrawCaption(dc, *this, Rect);
    } catch (const std::exception&) {
        // A painting fault leaves the item as it was.
    }
}

// --- TWinSkinMenu ---------------------------------------------------------------

TWinSkinMenu::TWinSkinMenu(TMenuBarOwner& owner) : owner_(owner) {}

TWinSkinMenu::~TWinSkinMenu() {
    *alive_ = false;
    StopTracking();
}

const TSkinObjects* TWinSkinMenu::Skin() const { return FindSkinObjects(owner_.MenuSkinData()); }

bool TWinSkinMenu::BuildItems() {
    const HWND window = owner_.MenuWindow();
    // After the first build the window has no menu (see below), so later builds keep the stored
    // native_.
    if (HMENU current = GetMenu(window)) native_ = current;
    if (!native_) return false;
    // An application form without a main menu gets no skinned bar.
    if (owner_.HasApplicationForm() && !owner_.ApplicationMainMenu()) return false;
    items_.clear();
    ReadNativeItems(false);
    // The native bar is taken off so that only the skinned bar is shown; RestoreNativeMenu puts it
    // back.
    SetMenu(window, nullptr);
    return true;
}

void TWinSkinMenu::RebuildItems(HMENU menu) {
    // A null menu rereads the stored native menu.
    if (menu) native_ = menu;
    if (!native_) return;
    ReadNativeItems(true);
    Layout();
}

void TWinSkinMenu::RestoreNativeMenu() {
    const HWND window = owner_.MenuWindow();
    // The menu is set back only when the window still exists and does not already hold it.
    if (native_ && IsWindow(window) && GetMenu(window) != native_) SetMenu(window, native_);
}

void TWinSkinMenu::ReadNativeItems(bool rebuild) {
    std::vector<std::unique_ptr<TMenuBtn>> fresh;
    TMainMenu* application = owner_.ApplicationMainMenu();
    const int count = GetMenuItemCount(native_);
    for (int i = 0; i < count; i++) {
        wchar_t text[kTextLimit + 1] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = kTextLimit;
        // An item whose info cannot be read is skipped; the index given below is fresh.size(), so
        // indices stay contiguous.
        if (!GetMenuItemInfoW(native_, static_cast<UINT>(i), TRUE, &info)) continue;
        auto item = std::make_unique<TMenuBtn>(*this, static_cast<int>(fresh.size()));
        item->Enabled = (info.fState & (MFS_GRAYED | MFS_DISABLED)) == 0;
        item->Visible = true;
        item->Command = info.wID;
        item->SubMenu = info.hSubMenu;
        item->Caption = text;
        // The application's entry for the command has the last word.
        if (TMenuItem* entry = application ? application->FindItem(info.wID) : nullptr) {
            const std::wstring caption = Widen(entry->Caption());
            // A rebuild while the entries' texts are still being filled in
            // keeps what the native menu gives.
            if (!(rebuild && caption.empty())) item->Caption = caption;
            item->Enabled = entry->Enabled();
            item->Item = entry;
            // The entry's submenu handle is used only when it has children; otherwise the button
            // opens nothing, whatever the native item had.
            item->SubMenu = entry->Count() > 0 ? entry->Handle() : nullptr;
        }
        fresh.push_back(std::move(item));
    }
    items_ = std::move(fresh);
    // Forces Layout on the next Paint.
    layoutValid_ = false;
}

std::vector<MenuBarEntry> TWinSkinMenu::Entries() const {
    std::vector<MenuBarEntry> entries;
    entries.reserve(items_.size());
    // Widths are measured on the screen DC with the menu font, the font the captions are drawn in.
    ScopedGetDC screen(nullptr);
    ScopedSelectObject font(screen, MenuFont());
    for (const auto& item : items_)
        entries.push_back({MeasureCaption(screen, item->Caption), item->Visible, item->Caption.empty()});
    return entries;
}

void TWinSkinMenu::Layout() {
    // Set first, so a Layout called from RebuildItems also counts for the next Paint.
    layoutValid_ = true;
    const TSkinObjects* skin = Skin();
    MenuBarFrame frame;
    frame.bar = ToSliceRect(barRect_);
    frame.rightToLeft = owner_.MenuRightToLeft();
    if (skin && HasImage(skin->MenuBar())) {
        frame.hasMenuBarImage = true;
        frame.menuBarLeftWidth = skin->MenuBar()->LeftWidth;
        frame.menuBarRightWidth = skin->MenuBar()->RightWidth;
    }
    const std::vector<SliceRect> rects = LayoutMenuBar(frame, Entries());
    // Buttons beyond the number of returned rects keep their old Rect.
    for (size_t i = 0; i < items_.size() && i < rects.size(); i++) items_[i]->Rect = ToRect(rects[i]);
}

void TWinSkinMenu::DrawCaption(HDC dc, const TMenuBtn& item, const RECT& rect) const {
    const TSkinObjects* skin = Skin();
    if (!skin || item.Caption.empty()) return;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // Disabled captions are drawn in the skin's ButtonShadow colour.
    const COLORREF oldColour = SetTextColor(dc, skin->Colour(item.Enabled ? ciMenuBarText : ciButtonShadow));
    RECT r = rect;
    UINT format = kCaptionFormat;
    if (owner_.MenuRightToLeft()) format |= DT_RTLREADING;
    DrawTextW(dc, item.Caption.c_str(), static_cast<int>(item.Caption.size()), &r, format);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void TWinSkinMenu::DrawStripButtons(HDC dc) {
    for (const MenuStripButton& b : owner_.MenuStripButtons()) {
        // Strip buttons without data or bitmap are skipped.
        if (!b.data || b.data->Bitmap.Empty()) continue;
        // The button rects are in the bar's coordinates and are moved to the canvas's origin;
        // frame 1 is drawn transparently.
        DrawCenteredGlyph(dc, Offset(b.rect, -barRect_.left, -barRect_.top), {&b.data->Bitmap, b.data->Frame, 1, false},
                          PieceStyle{{}, false, true});
    }
}

bool TWinSkinMenu::FitPictures(int width, int height) {
    // Both pictures are recreated when the size differs or they are empty; a failed Create aborts
    // the paint.
    for (TBitmap* picture : {&background_, &canvas_})
        if (picture->Width() != width || picture->Height() != height || picture->Empty())
            if (!picture->Create(width, height)) return false;
    return true;
}

void TWinSkinMenu::DrawBackground(const TSkinObjects& skin, HDC dc, const RECT& local) const {
    if (!HasImage(skin.MenuBar())) {
        BrushHandle brush(CreateSolidBrush(skin.Colour(ciMenubar)));
        FillRect(dc, &local, brush.Get());
        return;
    }
    const TDataSkinObject& bar = *skin.MenuBar();
    // The two frames lie one above the other: active, then inactive.
    const int frame = owner_.MenuWindowActive() ? 1 : 2;
    const StripFrame strip{&bar.Bitmap, 2, frame, true};
    // Only left and right margins are kept; the height is stretched as a whole.
    const PieceStyle style{{bar.LeftWidth, 0, bar.RightWidth, 0}, false, false};
    // Tile equal to 1 selects DrawSliced, any other value the horizontal-only slicing.
    if (bar.Tile == 1)
        DrawSliced(dc, local, strip, style);
    else
        DrawHorzSliced(dc, local, strip, style);
}

void TWinSkinMenu::Paint(HDC dc, const RECT& barRect) {
    const TSkinObjects* skin = Skin();
    const int w = barRect.right - barRect.left, h = barRect.bottom - barRect.top;
    if (!skin || w <= 0 || h <= 0) return;
    try {
        // The pictures are made again only when the bar's size changes, and
        // the items laid out again only when the bar moved or they changed.
        if (!FitPictures(w, h)) return;
        // The rect is stored before Layout, which reads barRect_.
        if (!layoutValid_ || !EqualRect(&barRect, &barRect_)) {
            barRect_ = barRect;
            Layout();
        }
        const RECT local{0, 0, w, h};
        {
            BitmapDC background(background_);
            // The background is redrawn on every paint and kept, so a single TMenuBtn can repair
            // its part from it.
            DrawBackground(*skin, background, local);
        }
        BitmapDC canvas(canvas_);
        {
            BitmapDC background(background_);
            BitBlt(canvas, 0, 0, w, h, background, 0, 0, SRCCOPY);
        }
        {
            ScopedSelectObject font(canvas, MenuFont());
            for (const auto& item : items_)
                if (item->Visible) DrawCaption(canvas, *item, Offset(item->Rect, -barRect.left, -barRect.top));
        }
        DrawStripButtons(canvas);
        BitBlt(dc, barRect.left, barRect.top, w, h, canvas, 0, 0, SRCCOPY);
    } catch (const std::exception&) {
        // Painting faults are swallowed: the strip keeps what it showed.
    }
}

void TWinSkinMenu::Repaint() {
    const HWND window = owner_.MenuWindow();
    // A destroyed window is not painted.
    if (!IsWindow(window)) return;
    ScopedWindowDC dc(window);
    Paint(dc, owner_.MenuBarRect());
}

std::vector<MenuBarEntry> TWinSkinMenu::Shapes() const {
    std::vector<MenuBarEntry> entries;
    entries.reserve(items_.size());
    // Hit-testing and stepping need only visibility and emptiness, so the width is 0.
    for (const auto& item : items_) entries.push_back({0, item->Visible, item->Caption.empty()});
    return entries;
}

int TWinSkinMenu::ItemAt(POINT p) const {
    std::vector<SliceRect> rects;
    // The rects are the items' current layout, in the bar's coordinates.
    for (const auto& item : items_) rects.push_back(ToSliceRect(item->Rect));
    return MenuBarItemAt(rects, Shapes(), p.x, p.y);
}

int TWinSkinMenu::NextItem() const { return NextMenuBarItem(Shapes(), openIndex_); }

int TWinSkinMenu::PreviousItem() const { return PreviousMenuBarItem(Shapes(), openIndex_); }

int TWinSkinMenu::OpenIndex() const { return openIndex_; }

void TWinSkinMenu::SetItemState(int index, int state) {
    // Out-of-range indices are ignored, and an unchanged state does not repaint.
    if (index < 0 || index >= Count()) return;
    TMenuBtn& item = *items_[index];
    if (item.StateValue == state) return;
    item.StateValue = state;
    item.Paint();
}

int TWinSkinMenu::ItemWithAccessKey(wchar_t key) const {
    // A zero key matches nothing; otherwise the first item whose access key matches regardless of
    // case wins.
    if (!key) return -1;
    for (int i = 0; i < Count(); i++) {
        const wchar_t k = AccessKeyOf(items_[i]->Caption);
        if (k && Upper(k) == Upper(key)) return i;
    }
    return -1;
}

} // namespace qm
