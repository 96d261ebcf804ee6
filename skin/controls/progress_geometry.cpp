/*
 * Computes a progress bar's filled width from its style and values, and the rectangles where its
 * chunk image is tiled or stretched.
 */
#include "skin/controls/progress_geometry.h"

#include <algorithm>

#include "skin/controls/control_scale.h"

namespace qm {

int ProgressFillWidth(int style, int width, const ProgressValues& v) {
    int fill = 0;
    if (style == 1) {
        if (v.high > 0) fill = ScaleRounded(width, v.pos, v.high);
    } else if (v.high > 0 && v.pos > 0 && v.high != v.low) {
        fill = ScaleRounded(width, v.pos - v.low, v.high - v.low);
    }
    // The clamp keeps the fill between 0 and the width; a negative width gives 0.
    return std::clamp(fill, 0, std::max(width, 0));
}

std::vector<SliceRect> ProgressChunkTiles(int fillWidth, int barHeight, int chunkWidth, int chunkHeight,
                                          int chunkLeftWidth) {
    std::vector<SliceRect> tiles;
    if (fillWidth <= 0 || chunkWidth <= 0 || chunkHeight <= 0) return tiles;
    // This is one more tile than fit whole: a fill of 25 with chunks 10 wide gives 3 tiles, and
    // the last one runs past the fill.
    const int count = fillWidth / chunkWidth + 1;
    const int x0 = chunkLeftWidth + 2;
    const int y = CentreOffset(barHeight, chunkHeight);
    tiles.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        tiles.push_back({x0 + i * chunkWidth, y, x0 + (i + 1) * chunkWidth, y + chunkHeight});
    return tiles;
}

SliceRect ProgressChunkStretched(int fillWidth, int barHeight) {
    if (fillWidth <= 0) return {};
    return {2, 2, 2 + fillWidth, barHeight - 2};
}

} // namespace qm
