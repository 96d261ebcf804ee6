/*
 * Measures and draws owner-drawn menu items on Windows, feeding the rules of menu_item_layout.h
 * with what only the platform knows. FrameOf and MeasureMenuText turn an item view, its rect and
 * the DC's font into layout inputs; LayoutMenuItem places the parts; DrawMenuItemContent paints
 * the glyph box, check mark, caption and shortcut over whatever background is already there.
 * DrawMenuItem picks the skinned background (popup picture plus the MenuItem strip) or the
 * standard one composed off-screen. NativeMenuItemView builds the same view from a native menu.
 * OEMRESOURCE must be defined before the Windows headers so that OBM_CHECK is declared.
 */
#define OEMRESOURCE  // OBM_CHECK
#include "skin/menu/menu_item_paint_win.h"

#include "base/handles_win.h"
#include "base/late_comctl_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

constexpr int kNativeTextLimit = 80;
// PSDPxax: the pattern where the source is black, the destination elsewhere;
// draws a monochrome mark in the selected brush's colour.
constexpr DWORD kRopMarkInBrush = 0x00B8074A;

RECT ToRect(const SliceRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// A bold copy of the DC's font for the default item; empty when not bold.
FontHandle BoldFontOf(HDC dc, bool bold) {
    // Returns an empty handle when the item is not bold or when the DC's current font cannot be
    // read; otherwise the copy differs from the current font only in weight.
    if (!bold) return FontHandle();
    LOGFONTW lf{};
    if (!GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof lf, &lf)) return FontHandle();
    lf.lfWeight = FW_BOLD;
    return FontHandle(CreateFontIndirectW(&lf));
}

// No image list counts as zero images, so HasValidImage fails for any index.
int ImageCount(HIMAGELIST images) { return images ? late::ImageList_GetImageCount(images) : 0; }

bool HasValidImage(const MenuItemView& item) {
    // The index must lie in [0, count): index 3 in a list of 3 images is rejected, and a checked
    // item then gets the check mark instead of an image.
    return item.images && item.imageIndex >= 0 && item.imageIndex < ImageCount(item.images);
}

int ImageListWidth(HIMAGELIST images) {
    int cx = 0, cy = 0;
    // Without an image list the width stays 0; MenuGlyphSize is then told there is no list and
    // uses 16.
    if (images) late::ImageList_GetIconSize(images, &cx, &cy);
    return cx;
}

MenuItemFrame FrameOf(const MenuItemView& item, const RECT& rect, const TSkinObjects& skin) {
    MenuItemFrame f;
    f.item = ToSliceRect(rect);
    f.glyphSize = MenuGlyphSize(ImageListWidth(item.images), item.images != nullptr, item.checked);
    f.skinLeftWidth = skin.MenuItem() ? skin.MenuItem()->LeftWidth : 0;
    f.separator = IsMenuSeparator(item.caption);
    f.rightToLeft = item.rightToLeft;
    return f;
}

COLORREF TextColourOf(const TSkinObjects& skin, bool enabled, bool selected) {
    MenuTextColours c;
    c.menuText = skin.Colour(ciMenuText);
    c.hilightText = skin.Colour(ciHilightText);
    c.buttonShadow = skin.Colour(ciButtonShadow);
    // The only colour taken from the system instead of the skin.
    c.systemButtonShadow = GetSysColor(COLOR_BTNSHADOW);
    return MenuItemTextColour(c, enabled, selected);
}

// The sunken, dotted box behind the image of a checked item.
void DrawCheckedImageBox(HDC dc, const RECT& box) {
    // An 8x8 checkerboard of button face and highlight pixels, used as a pattern brush for the
    // fill, with a sunken edge drawn around the box afterwards.
    TBitmap pattern(8, 8);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) pattern.SetPixel(x, y, ((x + y) & 1) ? light : face);
    BrushHandle brush(CreatePatternBrush(pattern.Handle()));
    RECT r = box;
    FillRect(dc, &r, brush.Get());
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
}

void DrawCheckMark(HDC dc, const MenuItemFrame& frame, const SliceRect& box) {
    BitmapHandle check(LoadBitmapW(nullptr, MAKEINTRESOURCEW(OBM_CHECK)));
    BITMAP bm{};
    // A bitmap that cannot be loaded or read draws no mark at all.
    if (!check || !GetObjectW(check.Get(), sizeof bm, &bm)) return;
    const MenuPoint at = CheckMarkOrigin(frame, box, {bm.bmWidth, bm.bmHeight});
    MemoryDC source(CreateCompatibleDC(dc));
    ScopedSelectObject selectCheck(source.Get(), check.Get());
    BrushHandle ink(CreateSolidBrush(GetSysColor(COLOR_BTNTEXT)));
    // The selectors are declared after the handles they select, so they are destroyed first and
    // the brush and bitmap leave the DCs before they are freed.
    ScopedSelectObject selectInk(dc, ink.Get());
    // The mark is monochrome, so black text and white background colours fix how its pixels take
    // part in the raster operation; the DC's own colours are put back afterwards.
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, at.x, at.y, bm.bmWidth, bm.bmHeight, source.Get(), 0, 0, kRopMarkInBrush);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}

void DrawMenuText(HDC dc, const std::wstring& text, RECT rect, UINT format, COLORREF colour) {
    // Transparent mode lets the background already painted (fill, popup picture or skin strip)
    // show between the letters.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, colour);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void FillWith(HDC dc, const RECT& rect, COLORREF colour) {
    BrushHandle brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.Get());
}

// The skin's separator picture over the item, magenta keyed out.
void DrawSkinSeparator(HDC dc, const RECT& rect, const TDataSkinObject& menuItem) {
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // An empty or inverted rect draws nothing and creates no bitmap.
    if (w <= 0 || h <= 0) return;
    // Frame 2 of the MenuItem strip holds the separator picture; LeftWidth and RightWidth are the
    // caps kept at their own width.
    const auto plan = PlanMenuSeparator(w, h, StripOf(menuItem.Bitmap, menuItem.Frame, false), 2,
                                        menuItem.LeftWidth, menuItem.RightWidth);
    TBitmap picture(w, h);
    if (picture.Empty()) return;
    // Pixels the plan does not cover stay magenta and are keyed out by TransparentBlit, so the
    // item's background shows there.
    picture.Fill(kSkinMagenta);
    {
        // The inner scope ends both DCs before TransparentBlit reads the picture.
        BitmapDC target(picture);
        BitmapDC source(menuItem.Bitmap);
        ExecutePlan(target, source, plan);
    }
    TransparentBlit(dc, rect, picture, kSkinMagenta);
}

} // namespace

MenuItemView NativeMenuItemView(HMENU menu, UINT item, bool byPosition) {
    MenuItemView view;
    // The buffer is zero-filled and one longer than the limit, so the text is terminated even when
    // the call fails, and a failed call leaves it empty.
    wchar_t text[kNativeTextLimit + 1] = {};
    const UINT flag = byPosition ? MF_BYPOSITION : MF_BYCOMMAND;
    GetMenuStringW(menu, item, text, kNativeTextLimit, flag);
    // An empty text becomes "-" and is then handled as a separator everywhere.
    view.caption = text[0] ? std::wstring(text) : std::wstring(L"-");
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    // When the state cannot be read the view keeps its defaults: enabled, unchecked, not default.
    if (GetMenuItemInfoW(menu, item, byPosition, &info)) {
        view.enabled = (info.fState & (MFS_GRAYED | MFS_DISABLED)) == 0;
        view.checked = (info.fState & MFS_CHECKED) != 0;
        view.isDefault = (info.fState & MFS_DEFAULT) != 0;
    }
    // A tab in the text separates the shortcut, as the system draws it.
    const size_t tab = view.caption.find(L'\t');
    // For example "Open\tCtrl+O" gives caption "Open" and shortcut "Ctrl+O"; text after the first
    // tab, further tabs included, goes to the shortcut.
    if (tab != std::wstring::npos) {
        view.shortcut = view.caption.substr(tab + 1);
        view.caption.resize(tab);
    }
    return view;
}

TextSize MeasureMenuText(HDC dc, const std::wstring& text, bool bold) {
    FontHandle boldFont = BoldFontOf(dc, bold);
    ScopedSelectObject selectBold(dc, boldFont.Get());
    const std::wstring measured = MenuTextForMeasure(text);
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT only grows the zero rect to the text's extent; with DT_SINGLELINE the height is
    // one line.
    DrawTextW(dc, measured.c_str(), static_cast<int>(measured.size()), &r,
              DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE | DT_EXPANDTABS);
    return {r.right - r.left, r.bottom - r.top};
}

TextSize MeasureMenuItem(HDC dc, const MenuItemView& item) {
    const bool separator = IsMenuSeparator(item.caption);
    const TextSize caption = MeasureMenuText(dc, item.caption, item.isDefault);
    // The shortcut is measured in the same weight as the caption; only its width is needed.
    const int shortcut = item.shortcut.empty() ? 0 : MeasureMenuText(dc, item.shortcut, item.isDefault).width;
    const int glyph = MenuGlyphSize(ImageListWidth(item.images), item.images != nullptr, item.checked);
    return StandardMenuItemSize(caption, shortcut, glyph, separator);
}

void DrawMenuItemContent(HDC dc, const MenuItemView& item, bool selected, const RECT& rect,
                         const TSkinObjects& skin) {
    const MenuItemFrame frame = FrameOf(item, rect, skin);
    // The bold font is selected before measuring, so the measure below uses bold=false to avoid
    // bolding twice and still matches the drawn caption.
    FontHandle boldFont = BoldFontOf(dc, item.isDefault);
    ScopedSelectObject selectBold(dc, boldFont.Get());
    const TextSize caption = MeasureMenuText(dc, item.caption, false);
    const MenuItemParts parts = LayoutMenuItem(frame, caption, !item.shortcut.empty());

    if (frame.separator) {
        // The separator is an etched top edge 4 pixels below the item's top, spanning the
        // caption's horizontal extent.
        RECT line{parts.caption.left, rect.top + 4, parts.caption.right, rect.bottom};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    const RECT box = ToRect(parts.glyphBox);
    if (HasValidImage(item)) {
        if (item.checked) DrawCheckedImageBox(dc, box);
        // A disabled image is blended at 50% with the button face colour.
        const UINT style = item.enabled ? ILD_TRANSPARENT : (ILD_TRANSPARENT | ILD_BLEND50);
        // Width and height of 0 draw the image at its own size from the glyph box's top-left.
        late::ImageList_DrawEx(item.images, item.imageIndex, dc, box.left, box.top, 0, 0, CLR_NONE,
                               item.enabled ? CLR_DEFAULT : GetSysColor(COLOR_BTNFACE), style);
    } else if (item.checked) {
        DrawCheckMark(dc, frame, parts.glyphBox);
    }

    const COLORREF colour = TextColourOf(skin, item.enabled, selected);
    UINT format = DT_SINGLELINE | DT_EXPANDTABS;
    // Right-to-left items right-align the caption and put the shortcut on the left.
    if (item.rightToLeft) format |= DT_RIGHT | DT_RTLREADING;
    DrawMenuText(dc, item.caption, ToRect(parts.caption), format, colour);
    if (!item.shortcut.empty()) {
        const UINT keyFormat = DT_SINGLELINE | (item.rightToLeft ? (DT_LEFT | DT_RTLREADING) : DT_RIGHT);
        DrawMenuText(dc, item.shortcut, ToRect(parts.shortcut), keyFormat, colour);
    }
}

void DrawStandardMenuItem(HDC dc, const MenuItemView& item, bool selected, const RECT& rect,
                          const TSkinObjects& skin) {
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0) return;
    // The item is composed in a bitmap of its own size and copied in one blit, so the fill and the
    // content never appear separately on screen.
    TBitmap picture(w, h);
    if (picture.Empty()) return;
    {
        BitmapDC canvas(picture);
        // The canvas gets the target DC's font, so measures and text match what the menu font
        // gives on the real DC.
        ScopedSelectObject font(canvas, GetCurrentObject(dc, OBJ_FONT));
        const RECT local{0, 0, w, h};
        FillWith(canvas, local, skin.Colour(selected ? ciHilight : ciMenu));
        DrawMenuItemContent(canvas, item, selected, local, skin);
    }
    BitmapDC source(picture);
    BitBlt(dc, rect.left, rect.top, w, h, source, 0, 0, SRCCOPY);
}

void DrawSkinnedMenuItem(HDC dc, const MenuItemView& item, bool selected, const RECT& rect,
                         const TBitmap* popupPicture, const TSkinObjects& skin) {
    // Without a MenuItem object the skinned path falls back to the standard look.
    if (!skin.MenuItem()) return DrawStandardMenuItem(dc, item, selected, rect, skin);
    const TDataSkinObject& menuItem = *skin.MenuItem();
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0) return;
    // The popup's picture has its 3-pixel frame around the items.
    if (popupPicture && !popupPicture->Empty()) {
        BitmapDC source(*popupPicture);
        // The item rect is in the popup's client coordinates, and the picture includes the popup's
        // 3-pixel frame: an item at (0, 20) reads the picture from (3, 23).
        BitBlt(dc, rect.left, rect.top, w, h, source, rect.left + 3, rect.top + 3, SRCCOPY);
    } else {
        // Without a usable popup picture the item's background is the skin's Menu colour.
        FillWith(dc, rect, skin.Colour(ciMenu));
    }
    // An empty strip bitmap leaves just the popup picture or fill under the content.
    if (!menuItem.Bitmap.Empty()) {
        if (IsMenuSeparator(item.caption)) {
            DrawSkinSeparator(dc, rect, menuItem);
        } else {
            const PieceStyle style{MarginsOf(menuItem), menuItem.Tile == 1, menuItem.Trans == 1};
            // Frame 1 is the normal item and frame 4 the selected one; Tile and Trans count as set
            // only when they equal 1.
            DrawSliced(dc, rect, {&menuItem.Bitmap, menuItem.Frame, selected ? 4 : 1, false}, style);
        }
    }
    DrawMenuItemContent(dc, item, selected, rect, skin);
}

void DrawMenuItem(HDC dc, const MenuItemView& item, bool selected, const RECT& rect, const TBitmap* popupPicture,
                  const TSkinObjects& skin) {
    // The same choice DrawSkinnedMenuItem makes, taken here before any popup picture is read.
    if (skin.MenuItem())
        DrawSkinnedMenuItem(dc, item, selected, rect, popupPicture, skin);
    else
        DrawStandardMenuItem(dc, item, selected, rect, skin);
}

} // namespace qm
