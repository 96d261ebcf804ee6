#pragma once
// The region of a skinned frame of the given size; the whole window rect when
// the skin's side and top pieces are opaque or the window has no caption.
#include <windows.h>

#include "base/handles_win.h"
#include "skin/frame/frame_geometry.h"
#include "skin/paint/bitmap_primitives_win.h"

namespace qm {

class TDataSkinObject;
class TSkinObjects;

// How a frame piece is cut: top and bottom pieces (stacked frames) keep their
// left and right margins, the side pieces their top and bottom margins. The
// piece's Tile field holds the skin's Stretch key: the middle is tiled unless
// it is 1.
PieceStyle FramePieceStyle(const TDataSkinObject& piece, bool stacked);

RegionHandle BuildFrameRegion(const TSkinObjects& skin, int width, int height, const FrameMetrics& metrics,
                              bool captionless);

} // namespace qm
