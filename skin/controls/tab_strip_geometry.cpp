/*
 * Pure rect and span arithmetic for a skinned tab control's strip, pane margins, close boxes and
 * tab-set layout; nothing here touches a window.
 */
#include "skin/controls/tab_strip_geometry.h"

#include <algorithm>

namespace qm {

namespace {
constexpr int kStripInflate = 4;
constexpr int kTabSetTextPadding = 9;
constexpr int kTabSetScrollerRoom = 21;
} // namespace

SliceRect TabStripRect(int width, int height, const SliceRect& display, TabSide side) {
    // E.g. a display rect {10, 30, 190, 150} grows to {6, 26, 194, 154}, so tabs on top get the
    // strip {0, 0, width, 26}.
    const SliceRect d{display.left - kStripInflate, display.top - kStripInflate, display.right + kStripInflate,
                      display.bottom + kStripInflate};
    SliceRect r;
    switch (side) {
    case TabSide::Top: r = {0, 0, width, d.top}; break;
    case TabSide::Bottom: r = {0, d.bottom, width, height}; break;
    case TabSide::Left: r = {0, 0, d.left, height}; break;
    case TabSide::Right: r = {d.right, 0, width, height}; break;
    }
    // A display rect reaching past the client area leaves no strip.
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, width);
    r.bottom = std::min(r.bottom, height);
    // An empty result is always the zero rect.
    return r.IsEmpty() ? SliceRect{} : r;
}

SliceMargins TabPaneMargins(int tabsStyle, const SliceMargins& own) {
    return tabsStyle == 0 ? SliceMargins{4, 5, 4, 4} : own;
}

SliceRect TabCloseBox(const SliceRect& tab) { return {tab.right - 8, tab.top + 2, tab.right - 2, tab.top + 8}; }

int TabCloseBoxAt(const std::vector<SliceRect>& tabs, int x, int y) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        const SliceRect box = TabCloseBox(tabs[i]);
        // Right and bottom edges are outside the box; the first tab in order whose box holds the
        // point wins.
        if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) return static_cast<int>(i);
    }
    return -1;
}

std::vector<AxisSpan> TabSetLayout(const std::vector<int>& textWidths, int firstVisible, const TabSetMetrics& m) {
    std::vector<AxisSpan> tabs;
    // E.g. width 200, end margin 5 and the scroller shown leave a limit of 174.
    const int limit = m.width - m.endMargin - (m.scrollerShown ? kTabSetScrollerRoom : 0);
    int x = m.startMargin;
    for (size_t i = static_cast<size_t>(std::max(firstVisible, 0)); i < textWidths.size(); ++i) {
        const int w = std::max(textWidths[i], 0) + kTabSetTextPadding;
        // Stops at the first tab that overflows, even if a narrower later one would fit.
        if (x + w > limit) break;
        tabs.push_back({x, x + w});
        x += w;
    }
    return tabs;
}

} // namespace qm
