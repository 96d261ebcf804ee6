#pragma once
// Where the items of a skinned menu bar go, and which item the mouse or the
// arrow keys reach. The Windows side measures the captions and paints; the
// arithmetic lives here so that it is tested without a window.
#include <vector>

#include "skin/paint/slice_geometry.h"

namespace qm {

// What the layout needs to know of the bar.
struct MenuBarFrame {
    SliceRect bar;              // in window coordinates
    bool hasMenuBarImage = false;
    int menuBarLeftWidth = 0;   // the MenuBar object's caps (TileLeftMenu, TileRightMenu)
    int menuBarRightWidth = 0;
    bool rightToLeft = false;
};

// One bar item as the layout sees it: its caption measured in the menu font.
struct MenuBarEntry {
    int textWidth = 0;
    bool visible = true;
    bool emptyCaption = false;
};

// The distance of the first item from the bar's leading edge.
int MenuBarStartOffset(const MenuBarFrame& frame);

// Every item's rect in window coordinates: caption width + 10 wide (an empty
// caption takes no width), the bar's height less one row, placed from the
// start offset onwards (rightwards, or leftwards from the far end for a
// right-to-left bar). An invisible item gets an empty rect at the bar's origin.
std::vector<SliceRect> LayoutMenuBar(const MenuBarFrame& frame, const std::vector<MenuBarEntry>& entries);

// The first item whose rect holds the point and whose caption is not empty;
// -1 for none.
int MenuBarItemAt(const std::vector<SliceRect>& rects, const std::vector<MenuBarEntry>& entries, int x, int y);

// The item after (or before) `open`, wrapping round at both ends. Items that
// can never be shown (invisible, or with an empty caption) are passed over;
// -1 when no item can be shown. With no item open, the first (or last)
// showable item.
int NextMenuBarItem(const std::vector<MenuBarEntry>& entries, int open);
int PreviousMenuBarItem(const std::vector<MenuBarEntry>& entries, int open);

} // namespace qm
