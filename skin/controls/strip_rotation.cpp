/*
 * Each turn builds a new image with width and height swapped and moves every source pixel to its
 * turned place.
 */
#include "skin/controls/strip_rotation.h"

namespace qm {

PixelImage TurnCounterClockwise(const PixelImage& src) {
    // With a 4-wide source, column 0 lands on row 3, the bottom.
    PixelImage dst(src.height, src.width);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) dst.At(y, src.width - 1 - x) = src.At(x, y);
    return dst;
}

PixelImage TurnClockwise(const PixelImage& src) {
    PixelImage dst(src.height, src.width);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) dst.At(src.height - 1 - y, x) = src.At(x, y);
    return dst;
}

} // namespace qm
