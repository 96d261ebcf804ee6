#pragma once
// Side tab strips are drawn lying down, as if the tabs were on top, and
// turned upright afterwards (strip_rotation.h): tabs on the left are turned
// against the clock, tabs on the right with it. These give where a tab of the
// upright strip lies in the picture before the turn.
#include "skin/controls/tab_strip_geometry.h"

namespace qm {

// The size of the lying picture for an upright strip of width x height:
// the sides swap for side tabs.
struct StripSize {
    int width = 0;
    int height = 0;
    bool operator==(const StripSize&) const = default;
};
StripSize LyingStripSize(int width, int height, TabSide side);

// A rect of the upright strip (width x height) in the lying picture.
SliceRect LyingTabRect(const SliceRect& upright, int width, int height, TabSide side);

} // namespace qm
