/*
 * Pure geometry for a track bar's channel image: where it goes across the channel, and the cap,
 * middle and cap copies along it that the painter executes.
 */
#include "skin/controls/track_bar_geometry.h"

#include "skin/controls/control_scale.h"

namespace qm {

SliceRect TrackChannelTarget(const SliceRect& channel, int imageThickness, bool vertical) {
    SliceRect r = channel;
    if (vertical) {
        // No centring when the image thickness is zero or at least the channel's.
        if (imageThickness > 0 && imageThickness < channel.Width()) {
            r.left = channel.left + CentreOffset(channel.Width(), imageThickness);
            r.right = r.left + imageThickness;
        }
    } else if (imageThickness > 0 && imageThickness < channel.Height()) {
        r.top = channel.top + CentreOffset(channel.Height(), imageThickness);
        r.bottom = r.top + imageThickness;
    }
    return r;
}

std::vector<SliceCopy> PlanTrackChannel(const SliceRect& target, int imageWidth, int imageHeight, int startCap,
                                        int endCap, bool vertical) {
    std::vector<SliceCopy> plan;
    // An empty target or image gives an empty plan, so nothing is drawn.
    if (target.IsEmpty() || imageWidth <= 0 || imageHeight <= 0) return plan;
    const int imageLength = vertical ? imageHeight : imageWidth;
    const int targetLength = vertical ? target.Height() : target.Width();
    // Caps are dropped when either is negative, when together they leave no middle of the image,
    // or when they exceed the target.
    if (startCap < 0 || endCap < 0 || startCap + endCap >= imageLength || startCap + endCap > targetLength)
        startCap = endCap = 0;
    // Pieces along the axis: [from, to) of the image onto [from, to) of the target.
    struct Piece {
        int srcFrom, srcTo, dstFrom, dstTo;
    };
    // E.g. a 30-wide image with caps 10 and 10 on a 120-wide target: [0,10) to [0,10), [10,20)
    // stretched to [10,110), and [20,30) to [110,120).
    const Piece pieces[] = {
        {0, startCap, 0, startCap},
        {startCap, imageLength - endCap, startCap, targetLength - endCap},
        {imageLength - endCap, imageLength, targetLength - endCap, targetLength},
    };
    for (const Piece& p : pieces) {
        if (p.srcTo <= p.srcFrom || p.dstTo <= p.dstFrom) continue;
        if (vertical)
            plan.push_back({{0, p.srcFrom, imageWidth, p.srcTo},
                            {target.left, target.top + p.dstFrom, target.right, target.top + p.dstTo}});
        else
            plan.push_back({{p.srcFrom, 0, p.srcTo, imageHeight},
                            {target.left + p.dstFrom, target.top, target.left + p.dstTo, target.bottom}});
    }
    return plan;
}

} // namespace qm
