#pragma once
// Which header item the mouse makes hot: the item whose rect, less 3 pixels
// at each side, holds the point, so the dividers between items (where the
// control offers resizing) light none.
#include <vector>

#include "skin/paint/slice_geometry.h"

namespace qm {

int HeaderHotItem(const std::vector<SliceRect>& items, int x, int y);

} // namespace qm
