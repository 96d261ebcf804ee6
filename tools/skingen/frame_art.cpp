// Window frame pieces, caption buttons, the caption text backdrop and the MDI
// buttons.
#include <cmath>

#include "art.h"
#include "palette.h"

namespace skingen {
namespace {

using namespace metric;

// The virtual frame is 64 wide and 29+11+4 = 44 tall: the caption, eleven rows of body and the
// bottom border, which is enough to crop every frame piece from.
constexpr int kVirtualW = 64;
constexpr int kVirtualH = kCaption + 11 + kBorder;

// Five stops with a sharp step between 0.48 and 0.52 put a horizon line just below the caption's
// middle. The inactive ramp has the same shape in greys.
Ramp CaptionRamp(bool active) {
    if (active) {
        return {{{0, Rgb(176, 198, 234)},
                 {0.1, Rgb(128, 158, 208)},
                 {0.48, Rgb(92, 122, 176)},
                 {0.52, Rgb(78, 108, 162)},
                 {1, Rgb(62, 90, 142)}}};
    }
    return {{{0, Rgb(246, 247, 249)},
             {0.1, Rgb(220, 223, 229)},
             {0.48, Rgb(200, 204, 212)},
             {0.52, Rgb(188, 193, 202)},
             {1, Rgb(174, 180, 191)}}};
}

// The border ring below the caption, outermost first.
Colour BorderRing(bool active, int depth) {
    // Depth 0 is the outermost ring and 3 the innermost. Callers must keep depth between 0 and 3,
    // as VirtualFrame does with std::min.
    static const Colour act[] = {Rgb(38, 58, 98), Rgb(120, 150, 200), Rgb(92, 122, 174), Rgb(56, 82, 130)};
    static const Colour ina[] = {Rgb(122, 128, 140), Rgb(214, 218, 225), Rgb(192, 197, 206), Rgb(150, 156, 168)};
    return (active ? act : ina)[depth];
}

// A whole small window frame; the four pieces are cut out of it.
Image VirtualFrame(bool active) {
    Image img(kVirtualW, kVirtualH);
    const Colour matte = Rgb(128, 132, 140);  // the corners sit on an unknown desktop
    const Ramp caption = CaptionRamp(active);
    // The shape is drawn 16 pixels taller than the image, so its bottom corners lie below the
    // canvas: only the top corners are rounded by kCorner, and the sides and bottom stay straight.
    FillShape(img, 0, 0, kVirtualW, kVirtualH, RoundRect(0, 0, kVirtualW, kVirtualH + kCorner * 2, kCorner),
              Solid(BorderRing(active, 0)), matte);
    // Above row 28 the caption ramp runs from 0 to about 0.96, and row 28 is one line in the
    // innermost ring colour. Below the caption, each pixel's ring comes from its distance to the
    // nearest side or to the bottom, clamped to 3. At (2, 35) that is min(2, 61, 8) = 2, and the
    // bottom row gets depth 0.
    Paint inner = [&](double x, double y) -> Colour {
        if (y < kCaption - 1) return caption.At(y / (kCaption - 1));
        if (y < kCaption) return BorderRing(active, 3);
        const int px = static_cast<int>(x);
        const int py = static_cast<int>(y);
        const int depth = std::min({px, kVirtualW - 1 - px, kVirtualH - 1 - py});
        return BorderRing(active, std::min(depth, 3));
    };
    FillShape(img, 0, 0, kVirtualW, kVirtualH, RoundRect(1, 1, kVirtualW - 2, kVirtualH + kCorner * 2, kCorner - 1),
              inner, matte);
    // A bright sheen line under the top edge gives the metal its polish.
    for (int x = kCorner; x < kVirtualW - kCorner; x++) img.Set(x, 1, Lighten(img.Get(x, 1), active ? 0.35 : 0.5));
    return img;
}

enum class Glyph { Close, Maximize, Restore, Minimize };

// Every coordinate is in 19-pixel units times k, so in a 13-pixel MDI cell k is about 0.684 and
// the cross's stroke value of 1.25 becomes about 0.86.
void DrawGlyph(Image& img, double ox, double oy, double s, Glyph g, Colour colour, Colour matte) {
    // Coordinates are given for a 19-pixel button and scaled to `s`.
    const double k = s / 19.0;
    auto X = [&](double v) { return ox + v * k; };
    auto Y = [&](double v) { return oy + v * k; };
    Inside shape;
    switch (g) {
    case Glyph::Close:
        shape = Union(Segment(X(6), Y(6), X(13), Y(13), 1.25 * k), Segment(X(13), Y(6), X(6), Y(13), 1.25 * k));
        break;
    case Glyph::Maximize: {
        auto outer = RoundRect(X(5), Y(5), 9 * k, 9 * k, 0);
        auto hole = RoundRect(X(6.2), Y(7.5), 6.6 * k, 5.3 * k, 0);
        // A 9-unit square with a hole set 1.2 units from the sides and bottom but 2.5 from the
        // top, which leaves a thicker title bar.
        shape = [=](double x, double y) { return outer(x, y) && !hole(x, y); };
        break;
    }
    case Glyph::Restore: {
        auto back = RoundRect(X(7.5), Y(4.5), 7 * k, 6.5 * k, 0);
        auto backHole = RoundRect(X(8.6), Y(6.6), 4.8 * k, 3.3 * k, 0);
        auto front = RoundRect(X(4.5), Y(7.5), 7 * k, 7 * k, 0);
        auto frontHole = RoundRect(X(5.6), Y(9.6), 4.8 * k, 3.8 * k, 0);
        // The front window is tested first: inside it only its own hole matters, so the back
        // window's outline is hidden wherever the two overlap.
        shape = [=](double x, double y) {
            if (front(x, y)) return !frontHole(x, y);
            return back(x, y) && !backHole(x, y);
        };
        break;
    }
    case Glyph::Minimize:
        shape = RoundRect(X(5.5), Y(11.5), 8 * k, 2.5 * k, 0);
        break;
    }
    // The fill area reaches s+1 pixels past the truncated origin, so fractional offsets such as
    // the shadow's 0.7 still fit inside it.
    FillShape(img, static_cast<int>(ox), static_cast<int>(oy), static_cast<int>(ox + s + 1), static_cast<int>(oy + s + 1),
              shape, Solid(colour), matte);
}

struct CapLook {
    Colour border;
    Ramp fill;
    Colour glyph;
    Colour glyphShadow;
};

// Frame 4 is the same for the close button and the others, and its shadow is the key colour, which
// CaptionButton treats as no shadow. Any frame other than 2, 3 or 4 gets the normal look.
CapLook CaptionButtonLook(bool close, int frame) {
    // Frames: 1 normal, 2 hot, 3 pressed, 4 inactive window or disabled.
    if (frame == 4) {
        return {Rgb(136, 142, 154), {{{0, Rgb(244, 245, 247)}, {0.5, Rgb(218, 221, 227)}, {1, Rgb(204, 208, 216)}}},
                Rgb(140, 146, 158), kKey};
    }
    if (close) {
        switch (frame) {
        case 2: return {Rgb(120, 30, 20), {{{0, Rgb(250, 190, 176)}, {0.48, Rgb(232, 116, 96)}, {0.52, Rgb(214, 82, 62)}, {1, Rgb(226, 110, 86)}}}, 0xFFFFFF, Rgb(110, 30, 20)};
        case 3: return {Rgb(90, 20, 14), {{{0, Rgb(150, 44, 32)}, {1, Rgb(196, 78, 60)}}}, Rgb(240, 230, 228), Rgb(80, 16, 10)};
        default: return {Rgb(112, 34, 28), {{{0, Rgb(236, 164, 150)}, {0.48, Rgb(208, 96, 80)}, {0.52, Rgb(190, 66, 50)}, {1, Rgb(200, 86, 66)}}}, 0xFFFFFF, Rgb(100, 28, 20)};
        }
    }
    switch (frame) {
    case 2: return {Rgb(40, 70, 130), {{{0, Rgb(222, 234, 252)}, {0.48, Rgb(150, 182, 234)}, {0.52, Rgb(118, 154, 216)}, {1, Rgb(140, 174, 230)}}}, 0xFFFFFF, Rgb(36, 60, 110)};
    case 3: return {Rgb(28, 46, 84), {{{0, Rgb(58, 84, 132)}, {1, Rgb(92, 122, 176)}}}, Rgb(226, 234, 246), Rgb(20, 34, 64)};
    default: return {Rgb(36, 58, 100), {{{0, Rgb(190, 210, 240)}, {0.48, Rgb(122, 152, 204)}, {0.52, Rgb(96, 128, 184)}, {1, Rgb(112, 144, 198)}}}, 0xFFFFFF, Rgb(34, 54, 96)};
    }
}

Image CaptionButton(bool close, Glyph g, int frame, int size, Colour matte) {
    Image img(size, size);
    const CapLook look = CaptionButtonLook(close, frame);
    // With kCapButton at 19 the radius is 3.5. The fill is inset by one pixel with a radius one
    // smaller, leaving a one-pixel border ring.
    const double r = size >= 17 ? 3.5 : 2.5;
    FillShape(img, 0, 0, size, size, RoundRect(0, 0, size, size, r), Solid(look.border), matte);
    FillShape(img, 0, 0, size, size, RoundRect(1, 1, size - 2, size - 2, r - 1), VRamp(look.fill, 1, size - 2), matte);
    // The pressed frame moves the glyph one pixel down and right. The shadow is drawn first at an
    // offset of 0.7 and 0.9, so the glyph covers all of it except a lower-right fringe.
    const double shift = frame == 3 ? 1 : 0;
    if (look.glyphShadow != kKey) DrawGlyph(img, shift + 0.7, shift + 0.9, size, g, look.glyphShadow, matte);
    DrawGlyph(img, shift, shift, size, g, look.glyph, matte);
    return img;
}

Image CaptionButtonStrip(bool close, Glyph g) {
    const Colour matte = Rgb(86, 116, 170);
    std::vector<Image> frames;
    for (int f = 1; f <= 4; f++) frames.push_back(CaptionButton(close, g, f, kCapButton, matte));
    return HStrip(frames);
}

// The caption text sits on a darker, rounded band in two frames: active and
// inactive, stacked as the title painter expects.
Image TextBackFrame(bool active) {
    // The outer shape starts at row 5, is 19 tall and has radius 9.5, so its ends are
    // half-circles. The band inside it is one pixel shorter and half a pixel narrower on each
    // side, which leaves the lighter edge showing mostly along the bottom.
    Image img(24, kCaption);
    const Colour band = active ? Rgb(66, 96, 150) : Rgb(182, 187, 197);
    const Colour edge = active ? Rgb(120, 150, 202) : Rgb(226, 229, 234);
    const Colour matte = active ? Rgb(88, 118, 172) : Rgb(196, 200, 208);
    FillShape(img, 0, 0, 24, kCaption, RoundRect(0, 5, 24, 19, 9.5), Solid(edge), matte);
    FillShape(img, 0, 0, 24, kCaption, RoundRect(0.5, 5, 23, 18, 9), Solid(band), matte);
    return img;
}

// Twelve columns: minimize, restore and close of a maximized MDI child, four
// frames each (normal, hot, pressed, disabled), drawn on the face-coloured
// menu bar.
Image MdiButtons() {
    const Glyph glyphs[] = {Glyph::Minimize, Glyph::Restore, Glyph::Close};
    std::vector<Image> frames;
    for (Glyph g : glyphs) {
        for (int f = 1; f <= 4; f++) {
            // Each cell is 16 by 14. The bevel starts at x 1 and is 14 wide, leaving a one-pixel
            // gap on each side between neighbouring buttons. The glyph is drawn at 13-pixel size
            // with its origin raised 2.5 pixels.
            Image cell(kMdiColumn, 14);
            const Look look = f == 2 ? Look::Hot : f == 3 ? Look::Pressed : f == 4 ? Look::Disabled : Look::Normal;
            Bevel b = SilverBevel(look);
            b.innerRing = kKey;
            DrawBevel(cell, 1, 0, kMdiColumn - 2, 14, 2.5, b, false, pal::face);
            DrawGlyph(cell, 1.5, -2.5, 13, g, f == 4 ? pal::glyphOff : pal::glyph, pal::face);
            frames.push_back(cell);
        }
    }
    return HStrip(frames);
}

} // namespace

void DrawFrameArt(ArtSet& art) {
    const Image act = VirtualFrame(true);
    const Image ina = VirtualFrame(false);
    // inner = 64 - 8 = 56, the width of the top and bottom pieces between the two side columns.
    const int inner = kVirtualW - 2 * kBorder;
    // The side pieces take the full 44-pixel height, with active and inactive side by side. The
    // top piece takes the first 29 rows and the bottom piece the last 4, with active above
    // inactive, which matches the INI's two-frame layouts.
    art["frameleft.bmp"] = HStrip({act.Crop(0, 0, kBorder, kVirtualH), ina.Crop(0, 0, kBorder, kVirtualH)});
    art["frameright.bmp"] = HStrip({act.Crop(kVirtualW - kBorder, 0, kBorder, kVirtualH),
                                    ina.Crop(kVirtualW - kBorder, 0, kBorder, kVirtualH)});
    art["frametop.bmp"] = VStrip({act.Crop(kBorder, 0, inner, kCaption), ina.Crop(kBorder, 0, inner, kCaption)});
    art["framebottom.bmp"] = VStrip({act.Crop(kBorder, kVirtualH - kBorder, inner, kBorder),
                                     ina.Crop(kBorder, kVirtualH - kBorder, inner, kBorder)});

    art["closebutton.bmp"] = CaptionButtonStrip(true, Glyph::Close);
    art["maxbutton.bmp"] = CaptionButtonStrip(false, Glyph::Maximize);
    art["minbutton.bmp"] = CaptionButtonStrip(false, Glyph::Minimize);
    art["restrorebutton.bmp"] = CaptionButtonStrip(false, Glyph::Restore);
    art["mincaption.bmp"] = VStrip({TextBackFrame(true), TextBackFrame(false)});
    art["mdibutton.bmp"] = MdiButtons();
}

} // namespace skingen
