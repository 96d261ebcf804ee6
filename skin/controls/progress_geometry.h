#pragma once
// How much of a skinned progress bar is filled and where the chunk image
// goes. Vertical bars are laid out as horizontal ones of the swapped size and
// turned afterwards (strip_rotation.h), so everything here is horizontal.
#include <vector>

#include "skin/paint/slice_geometry.h"

namespace qm {

// The bar's values: PBM_GETPOS and PBM_GETRANGE.
struct ProgressValues {
    int low = 0;
    int high = 100;
    int pos = 0;
};

// The filled width, kept within the bar.
//  Style 1: the position over the high limit (a range of 50 to 150 at 100
//  fills two thirds).
//  Other styles: the position's share of the range (the same bar fills half);
//  nothing when the high limit or the position is 0 or below.
int ProgressFillWidth(int style, int width, const ProgressValues& v);

// Style 1 with a tiled chunk: copies of the chunk side by side from
// x = chunk LeftWidth + 2, vertically centred, enough to cover the fill (one
// more than fit whole). The painter clips them to the filled part.
std::vector<SliceRect> ProgressChunkTiles(int fillWidth, int barHeight, int chunkWidth, int chunkHeight,
                                          int chunkLeftWidth);
// Style 1 with a stretched chunk: the fill less 2 pixels at each edge.
SliceRect ProgressChunkStretched(int fillWidth, int barHeight);

} // namespace qm
