// Push buttons, check boxes, radio buttons, progress bar, tabs, combo button,
// header, status bar and the small extra glyphs.
#include "art.h"
#include "palette.h"

namespace skingen {
namespace {

// Each push-button frame is one bevel over the whole cell with radius 3, and only the look changes
// its colours; the INI's four-pixel margins keep these corners out of the stretched middle.
Image ButtonFrame(Look look, int w, int h) {
    Image img(w, h);
    DrawBevel(img, 0, 0, w, h, 3, SilverBevel(look));
    return img;
}

// Frames in the order the push-button painter numbers its states:
// 1 normal, 2 pressed, 3 disabled, 4 hot, 5 focused or default.
Image PushButtons() {
    // The array order is the frame order in the strip, so swapping two entries swaps the state the
    // painter shows; five 24-pixel frames make a strip 120 pixels wide.
    const Look order[] = {Look::Normal, Look::Pressed, Look::Disabled, Look::Hot, Look::Focused};
    std::vector<Image> frames;
    for (Look l : order) frames.push_back(ButtonFrame(l, 24, 24));
    return HStrip(frames);
}

enum class Mark { None, Check, Mixed };

// Disabled overrides every other look; hot gets the blue border, and pressed and normal share the
// grey one. The 13-by-13 border shape is filled first and the 11-by-11 fill, inset by a pixel, is
// painted over it, leaving a one-pixel ring.
Image CheckFrame(Mark mark, Look look) {
    Image img(13, 13);
    const bool off = look == Look::Disabled;
    const Colour border = off ? Rgb(176, 180, 188) : look == Look::Hot ? Rgb(74, 114, 184) : Rgb(100, 110, 130);
    Ramp fill = off ? Ramp{{{0, Rgb(240, 241, 243)}, {1, Rgb(236, 237, 240)}}}
                    : look == Look::Pressed ? Ramp{{{0, Rgb(196, 204, 218)}, {1, Rgb(236, 239, 244)}}}
                    : look == Look::Hot ? Ramp{{{0, Rgb(226, 236, 252)}, {1, Rgb(255, 255, 255)}}}
                                        : Ramp{{{0, Rgb(222, 225, 231)}, {1, Rgb(255, 255, 255)}}};
    FillShape(img, 0, 0, 13, 13, RoundRect(0, 0, 13, 13, 1.5), Solid(border), pal::face);
    FillShape(img, 0, 0, 13, 13, RoundRect(1, 1, 11, 11, 0.5), VRamp(fill, 1, 11), pal::face);
    // The check is two strokes that meet at (5.4, 8.9); the mixed mark is a 6-by-6 square instead.
    // Disabled boxes draw either mark in the shared off-glyph colour.
    const Colour ink = off ? pal::glyphOff : Rgb(36, 72, 136);
    if (mark == Mark::Check) {
        FillShape(img, 0, 0, 13, 13,
                  Union(Segment(3.2, 6.6, 5.4, 8.9, 1.15), Segment(5.4, 8.9, 9.8, 3.8, 1.15)), Solid(ink), pal::face);
    } else if (mark == Mark::Mixed) {
        FillShape(img, 0, 0, 13, 13, RoundRect(3.5, 3.5, 6, 6, 0.5),
                  Solid(off ? pal::glyphOff : Rgb(96, 136, 204)), pal::face);
    }
    return img;
}

// Twelve frames: unchecked, checked and mixed, each normal, hot, pressed, disabled.
Image CheckBoxes() {
    std::vector<Image> frames;
    // The mark loop is outside and the look loop inside, so a frame's index is mark times four
    // plus look: a checked, hot box is zero-based frame 1*4+1 = 5. The INI's CheckButtonFrame=12
    // must match this count.
    for (Mark m : {Mark::None, Mark::Check, Mark::Mixed})
        for (Look l : {Look::Normal, Look::Hot, Look::Pressed, Look::Disabled}) frames.push_back(CheckFrame(m, l));
    return HStrip(frames);
}

// Uses the same colours as CheckFrame, but with two circles of radius 6.4 and 5.3 around the cell
// centre, so the ring is about a pixel wide. A checked button adds a dot of radius 2.9.
Image RadioFrame(bool checked, Look look) {
    Image img(13, 13);
    const bool off = look == Look::Disabled;
    const Colour border = off ? Rgb(176, 180, 188) : look == Look::Hot ? Rgb(74, 114, 184) : Rgb(100, 110, 130);
    Ramp fill = off ? Ramp{{{0, Rgb(240, 241, 243)}, {1, Rgb(236, 237, 240)}}}
                    : look == Look::Pressed ? Ramp{{{0, Rgb(196, 204, 218)}, {1, Rgb(236, 239, 244)}}}
                    : look == Look::Hot ? Ramp{{{0, Rgb(226, 236, 252)}, {1, Rgb(255, 255, 255)}}}
                                        : Ramp{{{0, Rgb(222, 225, 231)}, {1, Rgb(255, 255, 255)}}};
    FillShape(img, 0, 0, 13, 13, Circle(6.5, 6.5, 6.4), Solid(border), pal::face);
    FillShape(img, 0, 0, 13, 13, Circle(6.5, 6.5, 5.3), VRamp(fill, 1, 11), pal::face);
    if (checked) {
        const Ramp dot{{{0, off ? pal::glyphOff : Rgb(120, 164, 232)}, {1, off ? pal::glyphOff : Rgb(32, 70, 140)}}};
        FillShape(img, 0, 0, 13, 13, Circle(6.5, 6.5, 2.9), VRamp(dot, 3.5, 6), pal::face);
    }
    return img;
}

// Eight frames: unchecked then checked, each normal, hot, pressed, disabled.
Image RadioButtons() {
    std::vector<Image> frames;
    // Unchecked frames come first: a checked, pressed button is zero-based frame 4+2 = 6 of the
    // eight that RadioButtonFrame=8 announces.
    for (bool c : {false, true})
        for (Look l : {Look::Normal, Look::Hot, Look::Pressed, Look::Disabled}) frames.push_back(RadioFrame(c, l));
    return HStrip(frames);
}

Image ProgressTrough() {
    Image img(20, 16);
    FillShape(img, 0, 0, 20, 16, RoundRect(0, 0, 20, 16, 3), Solid(Rgb(128, 136, 152)), pal::face);
    FillShape(img, 0, 0, 20, 16, RoundRect(1, 1, 18, 14, 2),
              VRamp({{{0, Rgb(226, 229, 235)}, {0.3, Rgb(246, 247, 249)}, {1, Rgb(252, 252, 253)}}}, 1, 14), pal::face);
    return img;
}

// One segment of the fill and its gap; repeated side by side.
Image ProgressChunk() {
    Image img(10, 10, Rgb(248, 249, 251));
    const Ramp steel{{{0, Rgb(178, 206, 246)}, {0.45, Rgb(104, 148, 222)}, {0.55, Rgb(80, 126, 204)}, {1, Rgb(112, 154, 226)}}};
    // Only columns 0 to 7 get the steel ramp. Columns 8 and 9 keep the constructor's pale colour
    // and form the gap between chunks when the image is tiled. Row y samples the ramp at y/9, so
    // row 0 takes its first stop and row 9 its last.
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 8; x++) img.Set(x, y, steel.At(y / 9.0));
    return img;
}

// Frames: 1 normal, 2 selected, 3 hot, 4 disabled, 5 selected without focus.
Image Tabs() {
    std::vector<Image> frames;
    for (int f = 1; f <= 5; f++) {
        Image img(28, 22);
        // Frames 2 and 5 share the white fill, but only frame 2 gets the accent band.
        const bool selected = f == 2 || f == 5;
        const Colour border = f == 4 ? Rgb(180, 184, 192) : Rgb(130, 138, 154);
        const Ramp fill = selected ? Ramp{{{0, Rgb(255, 255, 255)}, {1, Rgb(246, 247, 249)}}}
                          : f == 3 ? Ramp{{{0, Rgb(250, 252, 255)}, {1, Rgb(220, 230, 246)}}}
                          : f == 4 ? Ramp{{{0, Rgb(240, 241, 243)}, {1, Rgb(232, 234, 237)}}}
                                   : Ramp{{{0, Rgb(252, 252, 253)}, {1, Rgb(222, 225, 231)}}};
        // The rounded rectangles are 30 pixels tall in a 22-pixel image, so only the top corners
        // are rounded and the sides run straight off the bottom edge.
        FillShape(img, 0, 0, 28, 22, RoundRect(0, 0, 28, 30, 3), Solid(border), pal::face);
        FillShape(img, 0, 0, 28, 22, RoundRect(1, 1, 26, 30, 2), VRamp(fill, 1, 21), pal::face);
        // Selected and hot tabs get a band in rows 0 to 3: full colour above y 2.5 and a lighter
        // tint below it, and then row 3 is lightened further. That last pass skips pixels still
        // holding the key colour outside the rounded shape, and skips columns 0 and 27, so the
        // tab's outline stays unbroken.
        if (f == 2 || f == 3) {
            const Colour top = f == 2 ? pal::accent : Rgb(150, 184, 236);
            FillShape(img, 0, 0, 28, 4, RoundRect(0.5, 0.5, 27, 8, 2.5),
                      [&](double, double y) { return y < 2.5 ? top : Lighten(top, 0.45); }, pal::face);
            for (int x = 0; x < 28; x++)
                if (img.Get(x, 3) != kKey && x > 0 && x < 27) img.Set(x, 3, Lighten(top, 0.6));
        }
        frames.push_back(img);
    }
    return HStrip(frames);
}

// A face-coloured pane in a thin frame. Its upper and lower halves are also
// the menu bar's active and inactive frames: every column between the frame's
// two sides is the same, so the bar's middle repeats without seams.
Image TabPane() {
    Image img(16, 16);
    // The outline colour fills the whole image, then the face fills the inner 14 by 14, leaving a
    // one-pixel frame. Row 1 is brightened as a top highlight, which appears only in the upper
    // half.
    img.FillRect(0, 0, 16, 16, Rgb(130, 138, 154));
    img.FillRect(1, 1, 14, 14, pal::face);
    for (int x = 1; x < 15; x++) img.Set(x, 1, Rgb(246, 247, 249));
    return img;
}

// Frames in the combo painter's order: 1 normal, 2 pressed, 3 disabled, 4 hot.
Image ComboButtons() {
    std::vector<Image> frames;
    for (Look l : {Look::Normal, Look::Pressed, Look::Disabled, Look::Hot}) {
        Image img(18, 21);
        // Uses the same bevel as the push buttons with a smaller radius, but its inner ring is set
        // to the key colour. [SunkEdge] reuses this strip with Frame=4.
        Bevel b = SilverBevel(l);
        b.innerRing = kKey;
        DrawBevel(img, 0, 0, 18, 21, 2.5, b);
        frames.push_back(img);
    }
    return HStrip(frames);
}

// 1 normal, 2 hot, 3 pressed, 4 spare; each item ends in a separator.
Image Header() {
    std::vector<Image> frames;
    for (int f = 1; f <= 4; f++) {
        Image img(40, 20);
        // Pressed gets a darker two-stop ramp, while normal, hot and spare share the three-stop
        // one, so frames 1 and 4 come out identical.
        const Ramp fill = f == 3 ? Ramp{{{0, Rgb(206, 212, 222)}, {1, Rgb(228, 231, 236)}}}
                                 : Ramp{{{0, Rgb(255, 255, 255)}, {0.6, Rgb(240, 242, 245)}, {1, Rgb(224, 227, 233)}}};
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 40; x++) img.Set(x, y, fill.At(y / 19.0));
        for (int x = 0; x < 40; x++) img.Set(x, 19, Rgb(164, 170, 184));
        if (f == 2) {
            for (int x = 0; x < 40; x++) {
                img.Set(x, 17, Rgb(150, 184, 236));
                img.Set(x, 18, Rgb(84, 128, 200));
            }
        }
        // Each item ends in a two-column separator, dark at x 38 and white at x 39. It runs from
        // row 3 to row 16, so it stops short of the top and of the hot underline in rows 17 and
        // 18.
        for (int y = 3; y < 17; y++) {
            img.Set(38, y, Rgb(190, 196, 206));
            img.Set(39, y, Rgb(255, 255, 255));
        }
        frames.push_back(img);
    }
    return HStrip(frames);
}

// Status-bar panels: 1 sunken, 2 flat, 3 raised.
Image StatusBar() {
    std::vector<Image> frames;
    for (int f = 1; f <= 3; f++) {
        Image img(16, 18, pal::face);
        // Frame 1 is dark at the top and left and white at the bottom and right, so it reads as
        // sunken; frame 3 swaps the two, and frame 2 uses the face colour for both.
        const Colour tl = f == 1 ? Rgb(168, 174, 186) : f == 3 ? Rgb(255, 255, 255) : pal::face;
        const Colour br = f == 1 ? Rgb(255, 255, 255) : f == 3 ? Rgb(168, 174, 186) : pal::face;
        for (int i = 0; i < 16; i++) {
            img.Set(i, 0, tl);
            img.Set(i, 17, br);
        }
        // The columns are written after the rows, so the top-right corner pixel takes the
        // bottom-right colour and the bottom-left corner takes the top-left colour.
        for (int j = 0; j < 18; j++) {
            img.Set(0, j, tl);
            img.Set(15, j, br);
        }
        frames.push_back(img);
    }
    return HStrip(frames);
}

// Frames 1 to 4: the combo arrow for normal, pressed, disabled and hot;
// frame 5: the size grip.
Image ExtraImages() {
    std::vector<Image> frames;
    const Colour inks[] = {pal::glyph, Rgb(20, 28, 44), pal::glyphOff, Rgb(40, 84, 164)};
    for (Colour ink : inks) {
        Image img(12, 12);
        FillShape(img, 0, 0, 12, 12, Triangle(2.5, 4.5, 9.5, 4.5, 6, 8.5), Solid(ink), pal::face);
        frames.push_back(img);
    }
    Image grip(12, 12);
    // Row r draws columns 2-r to 2, which gives one dot, then two, then three: a triangle in the
    // lower-right corner. A dot sits at (3+3*col, 3+3*row) with its white highlight one pixel down
    // and right, so row 2, column 2 puts the dark pixel at (9, 9) and the highlight at (10, 10).
    for (int row = 0; row < 3; row++) {
        for (int col = 2 - row; col < 3; col++) {
            const int x = 2 + col * 3 + 1;
            const int y = 2 + row * 3 + 1;
            grip.Set(x + 1, y + 1, Rgb(255, 255, 255));
            grip.Set(x, y, Rgb(132, 140, 156));
        }
    }
    frames.push_back(grip);
    return HStrip(frames);
}

} // namespace

// Each strip is stored under the same file name that EntryOrder and the INI text use, and it
// replaces any image already held under that name.
void DrawControlArt(ArtSet& art) {
    art["buttons.bmp"] = PushButtons();
    art["checkbox.bmp"] = CheckBoxes();
    art["radiobutton.bmp"] = RadioButtons();
    art["progress.bmp"] = ProgressTrough();
    art["progresschunk.bmp"] = ProgressChunk();
    art["tab.bmp"] = Tabs();
    art["tabsheet.bmp"] = TabPane();
    art["comboboxbtn.bmp"] = ComboButtons();
    art["statusbar.bmp"] = StatusBar();
    art["header.bmp"] = Header();
    art["extraimages.bmp"] = ExtraImages();
}

} // namespace skingen
