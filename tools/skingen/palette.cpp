/*
 * Picks the silver face colours for each look of a pushable part, and paints such a face as nested
 * rounded rectangles: the border, an optional inner ring, then the ramped fill. SilverBevel
 * supplies the Bevel that DrawBevel layers.
 */
#include "palette.h"

namespace skingen {

Bevel SilverBevel(Look look) {
    // Pressed and Disabled set no inner ring, so it stays kKey and DrawBevel puts their fill
    // directly inside the border. Any value not listed falls to the Normal face.
    switch (look) {
    case Look::Hot:
        return {Rgb(74, 114, 184),
                {{{0, Rgb(255, 255, 255)}, {0.45, Rgb(232, 240, 252)}, {0.5, Rgb(214, 227, 247)}, {1, Rgb(194, 212, 242)}}},
                Rgb(248, 251, 255)};
    case Look::Pressed:
        return {Rgb(62, 84, 124),
                {{{0, Rgb(176, 186, 204)}, {0.5, Rgb(198, 206, 220)}, {1, Rgb(220, 225, 234)}}}};
    case Look::Disabled:
        return {Rgb(180, 184, 192), {{{0, Rgb(242, 243, 245)}, {1, Rgb(230, 232, 236)}}}};
    case Look::Focused:
        return {Rgb(104, 116, 140),
                {{{0, Rgb(255, 255, 255)}, {0.45, Rgb(240, 242, 246)}, {0.5, Rgb(224, 227, 233)}, {1, Rgb(208, 212, 221)}}},
                Rgb(126, 162, 224)};
    case Look::Normal:
    default:
        return {pal::outline,
                {{{0, Rgb(255, 255, 255)}, {0.45, Rgb(240, 242, 246)}, {0.5, Rgb(224, 227, 233)}, {1, Rgb(208, 212, 221)}}},
                Rgb(255, 255, 255)};
    }
}

void DrawBevel(Image& img, double x, double y, double w, double h, double r, const Bevel& b, bool horizontalRamp,
               Colour matte) {
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    // The far edges round up so that partly covered pixels are painted: x = 2.5 and w = 10 give x1
    // = int(13.499) = 13.
    const int x1 = static_cast<int>(x + w + 0.999), y1 = static_cast<int>(y + h + 0.999);
    FillShape(img, x0, y0, x1, y1, RoundRect(x, y, w, h, r), Solid(b.border), matte);
    // A horizontal ramp maps x..x+w onto 0..1. A vertical one starts one row below the top and
    // spans h - 2 rows. The lambda copies the Bevel, so the Paint does not depend on the caller's
    // object.
    Paint fill = horizontalRamp ? Paint([=](double px, double) { return b.fill.At((px - x) / w); })
                                : VRamp(b.fill, y + 1, h - 2);
    // With a ring, the fill moves in two pixels and each inset radius shrinks by its inset,
    // clamped at 0 (r = 1 gives 0 for both).
    if (b.innerRing != kKey) {
        FillShape(img, x0, y0, x1, y1, RoundRect(x + 1, y + 1, w - 2, h - 2, r > 1 ? r - 1 : 0), Solid(b.innerRing),
                  matte);
        FillShape(img, x0, y0, x1, y1, RoundRect(x + 2, y + 2, w - 4, h - 4, r > 2 ? r - 2 : 0), fill, matte);
    } else {
        FillShape(img, x0, y0, x1, y1, RoundRect(x + 1, y + 1, w - 2, h - 2, r > 1 ? r - 1 : 0), fill, matte);
    }
}

} // namespace skingen
