#pragma once
// Owner-drawn menu items: how big an item is and where its parts go (glyph
// box, check mark, caption, shortcut). The Windows side measures texts in the
// menu font and draws; the rules are here so that they are tested natively.
#include <cstdint>
#include <string>
#include <vector>

#include "skin/paint/slice_geometry.h"

namespace qm {

struct TextSize {
    int width = 0;
    int height = 0;
};

// A caption as it is measured: an empty text or a lone "&" is measured as if
// a space followed it, so that it still has a line's height.
std::wstring MenuTextForMeasure(const std::wstring& text);

bool IsMenuSeparator(const std::wstring& caption);

// The glyph's side: the image list's width, or 16 without one; a checked
// item needs room for the check mark.
int MenuGlyphSize(int imageListWidth, bool hasImageList, bool checked);

// What decides the item's picture apart from its texts.
struct MenuItemFrame {
    SliceRect item;
    int glyphSize = 16;
    int skinLeftWidth = 0;  // the MenuItem object's LeftWidth; 0 without one
    bool separator = false;
    bool rightToLeft = false;
};

struct MenuItemParts {
    SliceRect glyphBox;  // empty for a separator
    SliceRect caption;   // where the caption is drawn (single line)
    SliceRect shortcut;  // empty without a shortcut
    int textLeftEnd = 0;  // where the measured caption ends (right-to-left: starts)
};

// Places the parts. `captionSize` is the caption measured with DT_CALCRECT;
// `hasShortcut` tells whether a shortcut text is drawn.
MenuItemParts LayoutMenuItem(const MenuItemFrame& frame, TextSize captionSize, bool hasShortcut);

// The top-left of the check mark bitmap: centred in the glyph box (+1) and in
// the item's height (+1).
struct MenuPoint {
    int x = 0;
    int y = 0;
};
MenuPoint CheckMarkOrigin(const MenuItemFrame& frame, const SliceRect& glyphBox, TextSize checkMark);

// The width an item of the application's menus gets when the skin has a
// MenuItem object: its standard width, plus the skin's left margin and room
// for the glyph column. `secondRule` is the rule of the skinned system menu and
// of items that have no measure event of their own.
int SkinnedMenuItemWidth(int standardWidth, int skinLeftWidth, bool hasImageList, bool secondRule);

// An item's own size when nothing else measures it: glyph column, caption,
// a gap and the shortcut, the 11 pixels kept free at the end; one text line
// plus 4 high, a separator 8.
TextSize StandardMenuItemSize(TextSize caption, int shortcutWidth, int glyphSize, bool separator);

// A native menu's item (WM_MEASUREITEM of the form skin): text width + 26,
// plus the skin's left margin; the height the system gives grows by 4 for a
// text, or becomes 8 for a separator; the oldest platform family adds 4 more.
TextSize NativeMenuItemSize(int textWidth, int systemHeight, bool emptyText, int skinLeftWidth,
                            bool windows95Family);

// Whether WM_MEASUREITEM/WM_DRAWITEM of a native menu's item is left to the
// default: command ids from 1 to 4095 belong to the window's own drawing.
bool NativeMenuItemGoesToDefault(unsigned id);

// The separator picture of the skin's MenuItem strip (one frame), into a
// target of width x height from (0, 0): the left and right caps at their own
// width, the middle stretched between them. A frame taller than the target
// gives its bottom rows (the line sits at the bottom of the picture); a
// shorter one is stretched to the height. Caps that do not fit are dropped.
std::vector<SliceCopy> PlanMenuSeparator(int width, int height, const SkinStrip& strip, int frame, int leftCap,
                                         int rightCap);

// Text colours, RGB; the caller resolves the skin's colours first.
struct MenuTextColours {
    uint32_t menuText = 0;
    uint32_t hilightText = 0;
    uint32_t buttonShadow = 0;        // the skin's ButtonShadow
    uint32_t systemButtonShadow = 0;  // COLOR_BTNSHADOW
};
uint32_t MenuItemTextColour(const MenuTextColours& colours, bool enabled, bool selected);

} // namespace qm
