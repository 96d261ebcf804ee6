// The skinned menu bar's layout and the items the mouse and the arrow keys
// reach.
#include <gtest/gtest.h>

#include <vector>

#include "skin/menu/menu_bar_layout.h"

namespace qm {
namespace {

// Entry helpers: E is a visible entry with caption width w, Empty is a visible entry whose caption
// is empty, and Hidden is an entry that is not visible.
MenuBarEntry E(int w) { return {w, true, false}; }
MenuBarEntry Empty() { return {0, true, true}; }
MenuBarEntry Hidden(int w) { return {w, false, false}; }

// The offset is 6 without a MenuBar image, LeftWidth + 4 from left to right (7 + 4 = 11), and
// RightWidth + 8 from right to left (9 + 8 = 17); it becomes 12 whenever it would exceed the bar's
// width, as with 17 on a bar 10 wide or 6 on a bar 3 wide, while 11 on a bar exactly 11 wide
// stands.
TEST(MenuBarLayout, StartOffset) {
    const struct {
        const char* context;
        MenuBarFrame frame;
        int expected;
    } rows[] = {
        {"no MenuBar image", {{4, 30, 400, 49}, false, 7, 9, false}, 6},
        {"image, left to right: LeftWidth + 4", {{4, 30, 400, 49}, true, 7, 9, false}, 11},
        {"image, right to left: RightWidth + 8", {{4, 30, 400, 49}, true, 7, 9, true}, 17},
        {"bar narrower than the offset", {{4, 30, 14, 49}, true, 7, 9, true}, 12},
        {"bar exactly as wide as the offset", {{4, 30, 15, 49}, true, 7, 9, false}, 11},
        {"no image, bar of width 3", {{4, 30, 7, 49}, false, 0, 0, false}, 12},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(MenuBarStartOffset(r.frame), r.expected);
    }
}

TEST(MenuBarLayout, ItemsLeftToRight) {
    // Items start at left + s = 9 and each takes its caption width plus 10: 20 spans 9..39, 31
    // spans 39..80 and 8 spans 80..98; a hidden item gets an empty rect at the bar's top-left and
    // does not move the next item.
    const MenuBarFrame frame{{4, 30, 400, 49}, true, 1, 1, false};  // s = 5
    const std::vector<SliceRect> rects = LayoutMenuBar(frame, {E(20), Empty(), E(31), Hidden(40), E(8)});
    const std::vector<SliceRect> expected = {
        {9, 30, 39, 48},   // caption 20 + 10, the bar's height less one row
        {39, 30, 39, 48},  // an empty caption takes no width
        {39, 30, 80, 48},
        {4, 30, 4, 30},    // invisible: empty
        {80, 30, 98, 48},
    };
    EXPECT_EQ(rects, expected);
}

TEST(MenuBarLayout, ItemsRightToLeft) {
    // From right to left the items run leftward from right - s = 389: 389 - 30 = 359, then the
    // empty caption at 359, then 359 - 41 = 318.
    const MenuBarFrame frame{{4, 30, 400, 49}, true, 1, 3, true};  // s = 11
    const std::vector<SliceRect> rects = LayoutMenuBar(frame, {E(20), Empty(), E(31)});
    const std::vector<SliceRect> expected = {
        {359, 30, 389, 48},
        {359, 30, 359, 48},
        {318, 30, 359, 48},
    };
    EXPECT_EQ(rects, expected);
}

// With s = 6 the first item spans 6..36 and the third 36..77, on rows 20..39; right and bottom
// edges are exclusive, so x 36 belongs to the third item and y 39 to none.
TEST(MenuBarLayout, ItemAt) {
    const std::vector<MenuBarEntry> entries = {E(20), Empty(), E(31), Hidden(40)};
    const MenuBarFrame frame{{0, 20, 300, 40}, false, 0, 0, false};  // s = 6
    const std::vector<SliceRect> rects = LayoutMenuBar(frame, entries);
    const struct {
        const char* context;
        int x, y, expected;
    } rows[] = {
        {"inside the first", 6, 20, 0},
        {"last column of the first", 35, 38, 0},
        {"the first's right edge belongs to the next", 36, 25, 2},
        {"bottom row of the bar is no item's", 20, 39, -1},
        {"before the first item", 5, 25, -1},
        {"after the last", 200, 25, -1},
        {"above the bar", 10, 19, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(MenuBarItemAt(rects, entries, r.x, r.y), r.expected);
    }
}

TEST(MenuBarLayout, EmptyCaptionNeverHit) {
    // An empty caption's rect is empty, but even a rect given by hand is not hit.
    const std::vector<MenuBarEntry> entries = {Empty(), E(10)};
    const std::vector<SliceRect> rects = {{0, 0, 50, 20}, {0, 0, 50, 20}};
    // The empty entry at index 0 is passed over even though its rect holds the point, so the
    // overlapping rect of index 1 answers.
    EXPECT_EQ(MenuBarItemAt(rects, entries, 10, 10), 1);
}

// Stepping skips empty and hidden entries and wraps in both directions; an open index of -1 or one
// past the end starts from outside the list, so next gives the first showable item and previous
// the last.
TEST(MenuBarLayout, NextAndPreviousWrap) {
    const std::vector<MenuBarEntry> entries = {E(10), E(10), Empty(), Hidden(10), E(10)};
    const struct {
        const char* context;
        int open, next, previous;
    } rows[] = {
        {"first", 0, 1, 4},
        {"second skips the empty and the hidden", 1, 4, 0},
        {"last wraps to the first", 4, 0, 1},
        {"none open", -1, 0, 4},
        {"index past the end counts as none", 9, 0, 4},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(NextMenuBarItem(entries, r.open), r.next);
        EXPECT_EQ(PreviousMenuBarItem(entries, r.open), r.previous);
    }
}

// With no showable entry both directions return -1, and a single showable entry answers with
// itself.
TEST(MenuBarLayout, NextWithNothingShowable) {
    EXPECT_EQ(NextMenuBarItem({}, -1), -1);
    EXPECT_EQ(NextMenuBarItem({Empty(), Hidden(3)}, 0), -1);
    EXPECT_EQ(PreviousMenuBarItem({Empty(), Hidden(3)}, 1), -1);
    EXPECT_EQ(NextMenuBarItem({E(3)}, 0), 0) << "a lone item is its own neighbour";
}

} // namespace
} // namespace qm
