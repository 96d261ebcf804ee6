#pragma once
// The region of a skinned frame of the given size; the whole window rect when
// the skin's side and top pieces are opaque or the window has no caption.
#include <windows.h>

#include "framework/handles_win.h"
#include "skin/frame/frame_geometry.h"

namespace qm {

class TSkinObjects;

RegionHandle BuildFrameRegion(const TSkinObjects& skin, int width, int height, const FrameMetrics& metrics,
                              bool captionless);

} // namespace qm
