#pragma once
// The skin's picture of one scroll bar: track, arrows, thumb and grip drawn
// off-screen and copied once. The cover windows and the combo list's
// non-client bar both paint through it.
#include <windows.h>

#include "skin/controls/scroll_bar_geometry.h"

namespace qm {

class TSkinData;

struct ScrollBarPicture {
    int width = 0;
    int height = 0;
    int arrow = 0;  // the system's arrow size
    ScrollBarLook look;
    AxisSpan thumb;  // along the axis; drawn only when it lies in the bar
};

// Paints the bar into dc with its top-left at `at`. Nothing is drawn without
// the skin's arrow image or when the off-screen bitmap cannot be made.
void PaintSkinScrollBar(HDC dc, POINT at, TSkinData& data, const ScrollBarPicture& bar);

} // namespace qm
