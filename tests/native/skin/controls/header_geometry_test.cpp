// The hot item of a skinned header control.
#include <gtest/gtest.h>

#include "skin/controls/header_geometry.h"

namespace qm {
namespace {

// HeaderHotItem returns the item under the point, or -1, ignoring a 3-pixel room at each edge of
// every item. So x 2 and 78 miss the first item (0..80) while 3 and 76 hit it, and x 82 is still
// in the second item's left room. y 20 is below the items because bottoms are exclusive, and a
// 5-wide item is all room.
TEST(HeaderGeometry, HotItem) {
    const std::vector<SliceRect> items = {{0, 0, 80, 20}, {80, 0, 200, 20}};
    struct Row {
        const char* context;
        int x, y;
        int hot;
    } const rows[] = {
        {"inside the first item", 40, 10, 0},
        {"inside the second item", 100, 10, 1},
        {"first item's left edge room", 2, 10, -1},
        {"first pixel past the room", 3, 10, 0},
        {"last pixel before the divider room", 76, 10, 0},
        {"the divider between the items", 78, 10, -1},
        {"the divider on the second item's side", 82, 10, -1},
        {"right of the last item", 250, 10, -1},
        {"below the items", 40, 20, -1},
    };
    for (const Row& r : rows) EXPECT_EQ(HeaderHotItem(items, r.x, r.y), r.hot) << r.context;
    EXPECT_EQ(HeaderHotItem({}, 5, 5), -1) << "no items";
    EXPECT_EQ(HeaderHotItem({{0, 0, 5, 20}}, 2, 5), -1) << "an item narrower than its rooms";
}

} // namespace
} // namespace qm
