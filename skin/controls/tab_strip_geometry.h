#pragma once
// The parts of a skinned tab control outside the tabs themselves: the strip
// the tabs lie in, the pane under the pages, the close box of closable tabs,
// and the layout of a tab set's tabs along its bottom edge.
#include <vector>

#include "skin/controls/control_scale.h"
#include "skin/paint/slice_geometry.h"

namespace qm {

enum class TabSide { Top, Bottom, Left, Right };

// The strip: the client area outside the display rect (TCM_ADJUSTRECT)
// inflated by 4, on the tabs' side.
SliceRect TabStripRect(int width, int height, const SliceRect& display, TabSide side);

// The pane image's margins: the object's own, or 4, 5, 4, 4 when the Tabs
// object's Style is 0.
SliceMargins TabPaneMargins(int tabsStyle, const SliceMargins& own);

// The 6 by 6 close box at a closable tab's top right.
SliceRect TabCloseBox(const SliceRect& tab);
// The tab whose close box holds the point, or -1.
int TabCloseBoxAt(const std::vector<SliceRect>& tabs, int x, int y);

// A tab set's tabs from the first visible one: each its text width + 9 wide,
// laid from the start margin while they end before the end margin (21 more
// pixels stay free while the scroller shows). Gives the horizontal extent of
// each tab that fits, in order from firstVisible.
struct TabSetMetrics {
    int width = 0;
    int startMargin = 0;
    int endMargin = 0;
    bool scrollerShown = false;
};
std::vector<AxisSpan> TabSetLayout(const std::vector<int>& textWidths, int firstVisible,
                                       const TabSetMetrics& m);

} // namespace qm
