// Scroll-bar arrows, grips, tracks and thumbs; track-bar thumbs; up-down
// buttons and their arrows.
#include "art.h"
#include "palette.h"

namespace skingen {
namespace {

using metric::kArrow;

enum class Dir { Left, Right, Up, Down };

// A triangle centred on (cx, cy): a base 2 * half long, set depth / 2 behind the centre across the
// pointing direction, and an apex depth / 2 ahead of it.
Inside Arrow(Dir d, double cx, double cy, double half, double depth) {
    switch (d) {
    case Dir::Left: return Triangle(cx + depth / 2, cy - half, cx + depth / 2, cy + half, cx - depth / 2, cy);
    case Dir::Right: return Triangle(cx - depth / 2, cy - half, cx - depth / 2, cy + half, cx + depth / 2, cy);
    case Dir::Up: return Triangle(cx - half, cy + depth / 2, cx + half, cy + depth / 2, cx, cy - depth / 2);
    case Dir::Down:
    default: return Triangle(cx - half, cy - depth / 2, cx + half, cy - depth / 2, cx, cy + depth / 2);
    }
}

Colour Ink(Look l) {
    // Pressed and Normal share pal::glyph; only Disabled and Hot change the ink.
    return l == Look::Disabled ? pal::glyphOff : l == Look::Hot ? Rgb(36, 76, 150) : pal::glyph;
}

Bevel ArrowBevel(Look l) {
    // The silver bevel for the look with its inner ring set to the key colour; only the Normal
    // look also gets a darker border.
    Bevel b = SilverBevel(l);
    b.innerRing = kKey;
    if (l == Look::Normal) b.border = Rgb(150, 158, 174);
    return b;
}

Image ArrowButton(Dir d, Look l) {
    Image img(kArrow, kArrow);
    const bool vertical = d == Dir::Up || d == Dir::Down;
    DrawBevel(img, 0, 0, kArrow, kArrow, 2.5, ArrowBevel(l), !vertical, pal::scrollbar);
    // When pressed, the glyph moves 0.6 px right and down so the arrow looks pushed in.
    const double shift = l == Look::Pressed ? 0.6 : 0;
    // The arrow is drawn over the bevel; where it reaches pixels still holding the key, its edge
    // is blended toward the scroll-bar colour.
    FillShape(img, 0, 0, kArrow, kArrow, Arrow(d, 8.5 + shift, 8.5 + shift, 3.6, 3.8), Solid(Ink(l)), pal::scrollbar);
    return img;
}

// The ridges drawn across the middle of a thumb, on the key colour.
Image Grip(bool horizontalBar, Look l) {
    Image img(kArrow, kArrow);
    const Colour dark = l == Look::Normal ? Rgb(132, 140, 158) : Rgb(70, 106, 170);
    const Colour bright = Rgb(255, 255, 255);
    for (int i = 0; i < 4; i++) {
        // Four ridge pairs at offsets 5, 7, 9 and 11, each a dark line with a bright line just
        // after it, 7 pixels long (5 to 11). Every other pixel stays key.
        const int p = 5 + i * 2;
        for (int q = 5; q < 12; q++) {
            if (horizontalBar) {
                // On a horizontal bar the ridges are columns, across the bar's length; otherwise
                // they are rows.
                img.Set(p, q, dark);
                img.Set(p + 1, q, bright);
            } else {
                img.Set(q, p, dark);
                img.Set(q, p + 1, bright);
            }
        }
    }
    return img;
}

// 23 frames: left, right, up and down arrows (normal, pressed, disabled,
// hot each), the horizontal and the vertical grip (normal, pressed, hot),
// and the corner between two bars.
Image ScrollArrows() {
    std::vector<Image> frames;
    // The loop order fixes the frame indices: the 16 arrows first, direction by direction, then
    // the 6 grips, then the corner.
    for (Dir d : {Dir::Left, Dir::Right, Dir::Up, Dir::Down})
        for (Look l : {Look::Normal, Look::Pressed, Look::Disabled, Look::Hot}) frames.push_back(ArrowButton(d, l));
    for (bool horizontal : {true, false})
        for (Look l : {Look::Normal, Look::Pressed, Look::Hot}) frames.push_back(Grip(horizontal, l));
    // The corner frame is plain scroll-bar colour with no bevel.
    frames.push_back(Image(kArrow, kArrow, pal::scrollbar));
    return HStrip(frames);
}

// Track frames: 1 normal, 2 hot, 3 disabled, 4 pressed.
Image Track(bool horizontal) {
    std::vector<Image> frames;
    for (int f = 1; f <= 4; f++) {
        // Frame 3, the disabled one, has a paler edge and a nearly flat ramp.
        const Colour edge = f == 3 ? Rgb(226, 228, 232) : Rgb(200, 205, 214);
        const Ramp ramp = f == 3 ? Ramp{{{0, Rgb(236, 237, 240)}, {1, Rgb(240, 241, 243)}}}
                          : f == 4 ? Ramp{{{0, Rgb(190, 198, 212)}, {1, Rgb(214, 220, 230)}}}
                          : f == 2 ? Ramp{{{0, Rgb(216, 224, 238)}, {1, Rgb(238, 242, 249)}}}
                                   : Ramp{{{0, Rgb(214, 218, 226)}, {0.5, Rgb(232, 235, 240)}, {1, Rgb(240, 242, 245)}}};
        // Each frame is 16 px along the bar and kArrow thick.
        Image img(horizontal ? 16 : kArrow, horizontal ? kArrow : 16);
        for (int y = 0; y < img.Height(); y++) {
            for (int x = 0; x < img.Width(); x++) {
                // The ramp runs across the bar's thickness: top to bottom on a horizontal bar,
                // left to right on a vertical one.
                const int across = horizontal ? y : x;
                // Both outermost lines take the edge colour; the others map 0 .. kArrow - 1 onto
                // ramp positions 0 .. 1.
                img.Set(x, y, across == 0 || across == kArrow - 1 ? edge : ramp.At(across / (kArrow - 1.0)));
            }
        }
        frames.push_back(img);
    }
    return HStrip(frames);
}

// Thumb frames: 1 normal, 2 pressed, 3 hot.
Image Thumbs(bool horizontal) {
    std::vector<Image> frames;
    for (Look l : {Look::Normal, Look::Pressed, Look::Hot}) {
        // Thumbs are 24 px along the bar; only the Normal look gets a darker border.
        Image img(horizontal ? 24 : kArrow, horizontal ? kArrow : 24);
        Bevel b = SilverBevel(l);
        if (l == Look::Normal) b.border = Rgb(130, 140, 160);
        DrawBevel(img, 0, 0, img.Width(), img.Height(), 3, b, !horizontal, pal::scrollbar);
        frames.push_back(img);
    }
    return HStrip(frames);
}

// Track-bar thumbs: 1 normal, 2 normal (the one the painter uses), 3 pressed,
// 4 hot, 5 disabled.
Image TrackThumbs(bool forHorizontalBar) {
    std::vector<Image> frames;
    for (Look l : {Look::Normal, Look::Normal, Look::Pressed, Look::Hot, Look::Disabled}) {
        // A thumb for a horizontal bar is 11 wide and 20 tall; for a vertical bar the size is
        // swapped.
        const int w = forHorizontalBar ? 11 : 20;
        const int h = forHorizontalBar ? 20 : 11;
        Image img(w, h);
        Bevel b = SilverBevel(l);
        b.innerRing = kKey;
        DrawBevel(img, 0, 0, w, h, 2.5, b, !forHorizontalBar);
        // A blue stripe marks the grip edge, as on the caption.
        const Colour stripe = l == Look::Disabled ? Rgb(200, 204, 210) : l == Look::Hot ? Rgb(110, 156, 230) : pal::accent;
        if (forHorizontalBar) {
            // The stripe lies on the third line from the bottom (or right) edge and leaves two
            // pixels clear at each end.
            for (int x = 2; x < w - 2; x++) img.Set(x, h - 3, stripe);
        } else {
            for (int y = 2; y < h - 2; y++) img.Set(w - 3, y, stripe);
        }
        frames.push_back(img);
    }
    return HStrip(frames);
}

// Up-down faces: the first half's four states (normal, pressed, disabled,
// hot), then the second half's; the glyphs follow the same order.
Image SpinFaces(bool horizontal) {
    std::vector<Image> frames;
    for (int half = 0; half < 2; half++) {
        for (Look l : {Look::Normal, Look::Pressed, Look::Disabled, Look::Hot}) {
            Image img(horizontal ? 10 : 15, horizontal ? 15 : 10);
            // Both halves get identical faces; only their place in the strip differs, giving 8
            // frames.
            DrawBevel(img, 0, 0, img.Width(), img.Height(), 2, ArrowBevel(l), horizontal);
            frames.push_back(img);
        }
    }
    return HStrip(frames);
}

Image SpinGlyphs(bool horizontal) {
    std::vector<Image> frames;
    const Dir dirs[2] = {horizontal ? Dir::Left : Dir::Up, horizontal ? Dir::Right : Dir::Down};
    for (Dir d : dirs) {
        for (Look l : {Look::Normal, Look::Pressed, Look::Disabled, Look::Hot}) {
            // The arrow's base of 7 (2 * 3.5) and depth of 4 span the whole glyph image, so every
            // edge pixel is anti-aliased against pal::light.
            const int w = horizontal ? 4 : 7;
            const int h = horizontal ? 7 : 4;
            Image img(w, h);
            FillShape(img, 0, 0, w, h, Arrow(d, w / 2.0, h / 2.0, horizontal ? 3.5 : 3.5, horizontal ? 4 : 4),
                      Solid(Ink(l)), pal::light);
            frames.push_back(img);
        }
    }
    return HStrip(frames);
}

} // namespace

// Stores each strip under the bitmap name it is saved as. The vertical track-bar thumbs go to
// trackbot.bmp, and the plain spin names take the vertical (false) variants.
void DrawScrollArt(ArtSet& art) {
    art["scrollbararrow.bmp"] = ScrollArrows();
    art["scrollbarhthumb.bmp"] = Thumbs(true);
    art["scrollbarvthumb.bmp"] = Thumbs(false);
    art["scrollbarhbar.bmp"] = Track(true);
    art["scrollbarvbar.bmp"] = Track(false);
    art["trackthumbh.bmp"] = TrackThumbs(true);
    art["trackbot.bmp"] = TrackThumbs(false);
    art["spin.bmp"] = SpinFaces(false);
    art["spinarrow.bmp"] = SpinGlyphs(false);
    art["spinh.bmp"] = SpinFaces(true);
    art["spinharrow.bmp"] = SpinGlyphs(true);
}

} // namespace skingen
