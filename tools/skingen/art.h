#pragma once
// LunaMetallic: a cool silver-grey skin with a blue-tinted metallic caption,
// drawn entirely in code. The sizes below are shared by the drawing and the
// skin's INI text, which must agree on every frame count and margin.
#include <map>
#include <string>
#include <vector>

#include "raster.h"

namespace skingen {

using ArtSet = std::map<std::string, Image>;

namespace metric {
constexpr int kCaption = 29;      // caption height (top piece frame height)
constexpr int kBorder = 4;        // left, right and bottom border
constexpr int kMenuBar = 19;      // the menu strip below the caption
constexpr int kCorner = 8;        // radius of the rounded top corners
constexpr int kCapButton = 19;    // caption button frame size
constexpr int kCapButtonY = 5;
constexpr int kMdiColumn = 16;    // width of one MDI button frame
constexpr int kArrow = 17;        // scroll-bar arrow frame size
} // namespace metric

// The archive's entries in their stored order; the INI text is last.
const std::vector<std::string>& EntryOrder();

void DrawFrameArt(ArtSet& art);
void DrawControlArt(ArtSet& art);
void DrawScrollArt(ArtSet& art);
void DrawMenuArt(ArtSet& art);

std::string LunaIni();

// A person's view: every image enlarged on a checkerboard (so that the key
// colour shows as transparency), and a mock window put together from the
// pieces the way the painters will.
Image ContactSheet(const ArtSet& art, const std::string& iniText);
Image WindowPreview(const ArtSet& art, const std::string& iniText);

} // namespace skingen
