/*
 * Returns the first header item whose rect, narrowed by 3 pixels on its left and right, holds the
 * point, or -1 when none does.
 */
#include "skin/controls/header_geometry.h"

#include <cstddef>

namespace qm {

namespace {
constexpr int kDividerRoom = 3;
} // namespace

int HeaderHotItem(const std::vector<SliceRect>& items, int x, int y) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const SliceRect& r = items[i];
        if (x >= r.left + kDividerRoom && x < r.right - kDividerRoom && y >= r.top && y < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace qm
