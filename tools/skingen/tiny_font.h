#pragma once
// A 5 x 7 capital font for the labels of the preview pictures.
#include <string>

#include "raster.h"

namespace skingen {

void DrawLabel(Image& img, int x, int y, const std::string& text, Colour colour, int scale = 1);
int LabelWidth(const std::string& text, int scale = 1);

} // namespace skingen
