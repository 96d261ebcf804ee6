// Popup-menu background and menu items.
#include "art.h"
#include "palette.h"

namespace skingen {
namespace {

// The popup's frame: one outline, two light rows, then the paper. Its upper
// and lower halves also serve as the menu bar's active and inactive frames.
Image MenuBackground() {
    Image img(32, 32, pal::menu);
    for (int i = 0; i < 32; i++) {
        img.Set(i, 0, Rgb(128, 136, 150));
        img.Set(i, 31, Rgb(128, 136, 150));
        img.Set(0, i, Rgb(128, 136, 150));
        img.Set(31, i, Rgb(128, 136, 150));
    }
    for (int i = 1; i < 31; i++) {
        img.Set(i, 1, Rgb(255, 255, 255));
        img.Set(1, i, Rgb(255, 255, 255));
        img.Set(i, 30, Rgb(232, 234, 238));
        img.Set(30, i, Rgb(232, 234, 238));
    }
    return img;
}

// Frames: 1 plain (all key colour: the popup shows through), 2 separator
// (bottom-aligned, so its line sits in the lower rows), 3 selected but
// disabled, 4 selected, 5 checked.
Image MenuItems() {
    std::vector<Image> frames;
    frames.push_back(Image(24, 20));

    Image sep(24, 20);
    for (int x = 2; x < 22; x++) {
        sep.Set(x, 15, Rgb(200, 204, 212));
        sep.Set(x, 16, Rgb(255, 255, 255));
    }
    frames.push_back(sep);

    auto highlight = [](Colour border, Ramp fill) {
        Image img(24, 20);
        FillShape(img, 0, 0, 24, 20, RoundRect(0, 0, 24, 20, 3), Solid(border), pal::menu);
        FillShape(img, 0, 0, 24, 20, RoundRect(1, 1, 22, 18, 2), VRamp(fill, 1, 18), pal::menu);
        return img;
    };
    frames.push_back(highlight(Rgb(176, 182, 194), {{{0, Rgb(240, 241, 244)}, {1, Rgb(226, 228, 233)}}}));
    frames.push_back(highlight(Rgb(44, 76, 136),
                               {{{0, Rgb(120, 158, 222)}, {0.5, Rgb(86, 124, 192)}, {0.52, Rgb(72, 110, 178)}, {1, Rgb(80, 118, 186)}}}));
    frames.push_back(highlight(Rgb(150, 176, 220), {{{0, Rgb(236, 242, 252)}, {1, Rgb(214, 226, 246)}}}));
    return HStrip(frames);
}

} // namespace

void DrawMenuArt(ArtSet& art) {
    art["menubackground.bmp"] = MenuBackground();
    art["menuitem.bmp"] = MenuItems();
}

} // namespace skingen
