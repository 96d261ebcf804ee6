#pragma once
// Owner-drawn menu items in the skin's look: the item's background from the
// skin's MenuItem strip over the popup's own picture, and on top of it the
// glyph box, check mark, caption, shortcut and separator line. Without a
// MenuItem object the standard item look is drawn instead. The places of the
// parts are worked out in menu_item_layout.h.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/bitmap_win.h"
#include "skin/menu/menu_item_layout.h"

namespace qm {

class TSkinObjects;

// One item as the painters see it, whether it comes from a framework menu or
// from a native menu.
struct MenuItemView {
    std::wstring caption;  // "-" is a separator
    bool enabled = true;
    bool checked = false;
    bool isDefault = false;
    int imageIndex = -1;
    std::wstring shortcut;  // "Alt+F4"; empty for none
    HIMAGELIST images = nullptr;
    bool rightToLeft = false;
};

// The item of a native menu at `item` (a command, or a position when
// `byPosition`): text of at most 80 characters ("-" when empty), enabled
// unless grayed or disabled, checked.
MenuItemView NativeMenuItemView(HMENU menu, UINT item, bool byPosition);

// The caption measured as the item draws it (menu font in the DC; bold for
// the default item), by the measuring rule of MenuTextForMeasure.
TextSize MeasureMenuText(HDC dc, const std::wstring& text, bool bold);

// An item's own size when nothing else measures it (StandardMenuItemSize).
TextSize MeasureMenuItem(HDC dc, const MenuItemView& item);

// What lies on top of the background. The DC holds the menu font.
void DrawMenuItemContent(HDC dc, const MenuItemView& item, bool selected, const RECT& rect,
                         const TSkinObjects& skin);

// The standard look: Hilight or Menu behind the content, composed off-screen.
void DrawStandardMenuItem(HDC dc, const MenuItemView& item, bool selected, const RECT& rect,
                          const TSkinObjects& skin);

// The skin's look: the popup's picture (taken at the item's rect moved by the
// popup's 3-pixel frame) or a Menu-coloured fill, the MenuItem frame (1, or 4
// when selected; frame 2 for a separator), then the content. `popupPicture`
// may be null or empty.
void DrawSkinnedMenuItem(HDC dc, const MenuItemView& item, bool selected, const RECT& rect,
                         const TBitmap* popupPicture, const TSkinObjects& skin);

// The skin's look when it has a MenuItem object, else the standard look.
void DrawMenuItem(HDC dc, const MenuItemView& item, bool selected, const RECT& rect, const TBitmap* popupPicture,
                  const TSkinObjects& skin);

} // namespace qm
