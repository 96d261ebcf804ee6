#pragma once
// LunaMetallic's colours and the few shape recipes that its images share.
#include "raster.h"

namespace skingen {

namespace pal {
inline const Colour face = Rgb(224, 226, 231);
inline const Colour text = Rgb(24, 28, 38);
inline const Colour shadow = Rgb(146, 152, 164);
inline const Colour dkShadow = Rgb(92, 98, 112);
inline const Colour hilight = Rgb(252, 252, 253);
inline const Colour light = Rgb(236, 238, 242);
inline const Colour select = Rgb(66, 106, 172);
inline const Colour menu = Rgb(248, 249, 251);
inline const Colour scrollbar = Rgb(214, 218, 226);
inline const Colour outline = Rgb(118, 126, 142);
inline const Colour accent = Rgb(84, 128, 200);
inline const Colour glyph = Rgb(52, 60, 78);
inline const Colour glyphOff = Rgb(164, 170, 180);
inline const Colour titleInactiveText = Rgb(70, 76, 90);
} // namespace pal

// The four looks of a pushable part; strips use them in the order each
// painter expects, which differs per control.
enum class Look { Normal, Hot, Pressed, Disabled, Focused };

struct Bevel {
    Colour border;
    Ramp fill;
    Colour innerRing = kKey;  // kKey: none
};

// Silver face of buttons, arrows, thumbs; `vertical` ramps run top to bottom.
Bevel SilverBevel(Look look);
// Draws a rounded, bordered face over [x, y, x + w, y + h).
void DrawBevel(Image& img, double x, double y, double w, double h, double r, const Bevel& bevel,
               bool horizontalRamp = false, Colour matte = pal::face);

} // namespace skingen
