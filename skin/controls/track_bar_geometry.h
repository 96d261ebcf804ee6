#pragma once
// Where a skinned track bar's channel image goes inside the channel rect the
// control reports (TBM_GETCHANNELRECT), and which thumb frame it shows. The
// tics stay the control's own.
#include <vector>

#include "skin/paint/slice_geometry.h"

namespace qm {

// The thumb strips have five frames; the skin shows the second.
constexpr int kTrackThumbFrames = 5;
constexpr int kTrackThumbFrame = 2;

// The rect the channel image fills: the channel itself, or, when the image
// is thinner than the channel across the axis, the image's thickness centred
// in it (horizontal channels move down, vertical ones right).
SliceRect TrackChannelTarget(const SliceRect& channel, int imageThickness, bool vertical);

// The three pieces of the channel image in that rect: for a horizontal
// channel a left cap of `startCap` pixels, the stretched middle and a right
// cap of `endCap`; for a vertical one the same from top to bottom. Caps that
// do not both fit are dropped, so the whole image stretches.
std::vector<SliceCopy> PlanTrackChannel(const SliceRect& target, int imageWidth, int imageHeight, int startCap,
                                        int endCap, bool vertical);

} // namespace qm
