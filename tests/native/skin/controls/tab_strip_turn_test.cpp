// Side tab strips drawn lying down: a tab painted where LyingTabRect puts it
// lands on its upright rect once the picture is turned.
#include <gtest/gtest.h>

#include "skin/controls/strip_rotation.h"
#include "skin/controls/tab_strip_turn.h"

namespace qm {
namespace {

// Turns a lying picture upright for its side: counter-clockwise for left strips, clockwise for
// right ones, and unchanged for top and bottom.
PixelImage Turned(const PixelImage& lying, TabSide side) {
    if (side == TabSide::Left) return TurnCounterClockwise(lying);
    if (side == TabSide::Right) return TurnClockwise(lying);
    return lying;
}

// Side strips are 24 wide and 100 high, so they are drawn lying in a 100 × 24 picture. On the left
// the rows fit lying x = 100 − tab bottom .. 100 − tab top and lying y = tab left .. tab right, so
// {2, 2, 22, 40} lies at {60, 2, 98, 22}. On the right lying x follows tab top .. bottom and lying
// y = 24 − tab right .. 24 − tab left, so {0, 2, 20, 40} lies at {2, 4, 40, 24}.
TEST(TabStripTurn, APaintedTabLandsOnItsUprightRect) {
    struct Row {
        const char* context;
        int width, height;
        TabSide side;
        SliceRect tab;
        StripSize lyingSize;
        SliceRect lying;
    };
    const Row rows[] = {
        {"top tabs are drawn as they stand", 120, 22, TabSide::Top, {2, 2, 50, 20}, {120, 22}, {2, 2, 50, 20}},
        {"bottom tabs too", 120, 22, TabSide::Bottom, {2, 0, 50, 18}, {120, 22}, {2, 0, 50, 18}},
        {"left tabs, first tab at the top", 24, 100, TabSide::Left, {2, 2, 22, 40}, {100, 24}, {60, 2, 98, 22}},
        {"left tabs, second tab", 24, 100, TabSide::Left, {2, 40, 22, 80}, {100, 24}, {20, 2, 60, 22}},
        {"right tabs, first tab at the top", 24, 100, TabSide::Right, {0, 2, 20, 40}, {100, 24}, {2, 4, 40, 24}},
        {"right tabs, a tab not touching the edge", 24, 100, TabSide::Right, {3, 50, 21, 70}, {100, 24},
         {50, 3, 70, 21}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(LyingStripSize(r.width, r.height, r.side), r.lyingSize) << r.context;
        const SliceRect lying = LyingTabRect(r.tab, r.width, r.height, r.side);
        EXPECT_EQ(lying, r.lying) << r.context;
        // The lying picture is all 0 except the painted tab, which is 1.
        PixelImage picture(r.lyingSize.width, r.lyingSize.height, 0);
        for (int y = lying.top; y < lying.bottom; ++y)
            for (int x = lying.left; x < lying.right; ++x) picture.At(x, y) = 1;
        const PixelImage upright = Turned(picture, r.side);
        ASSERT_EQ(upright.width, r.width) << r.context;
        ASSERT_EQ(upright.height, r.height) << r.context;
        // Every upright pixel is checked, so the turn must put the 1s exactly on the tab and
        // nowhere else; ASSERT stops the row at the first stray pixel.
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                const bool inside = x >= r.tab.left && x < r.tab.right && y >= r.tab.top && y < r.tab.bottom;
                ASSERT_EQ(upright.At(x, y), inside ? 1u : 0u) << r.context << " at " << x << "," << y;
            }
    }
}

} // namespace
} // namespace qm
