#include "skin/controls/tab_strip_turn.h"

namespace qm {

namespace {
bool Sideways(TabSide side) { return side == TabSide::Left || side == TabSide::Right; }
} // namespace

StripSize LyingStripSize(int width, int height, TabSide side) {
    return Sideways(side) ? StripSize{height, width} : StripSize{width, height};
}

SliceRect LyingTabRect(const SliceRect& r, int width, int height, TabSide side) {
    switch (side) {
    case TabSide::Left:
        // Against the clock the lying picture's left edge becomes the bottom.
        return {height - r.bottom, r.left, height - r.top, r.right};
    case TabSide::Right:
        // With the clock its left edge becomes the top.
        return {r.top, width - r.right, r.bottom, width - r.left};
    default:
        return r;
    }
}

} // namespace qm
