// The pictures for people: a contact sheet of every image as the skin's INI
// text cuts it (and of the images the build makes from them), and a mock
// window composed by the same slice plans that the painters use.
#include <algorithm>
#include <map>
#include <set>

#include "art.h"
#include "palette.h"
#include "image_files.h"
#include "skin/image_math.h"
#include "skin/paint/slice_geometry.h"
#include "skin/quick_ini.h"
#include "skin/skin_check.h"
#include "skin/skin_colours.h"
#include "tiny_font.h"

namespace skingen {
namespace {

using qm::SkinStrip;
using qm::SliceCopy;
using qm::SliceRect;

Colour Checker(int x, int y) { return ((x / 6 + y / 6) % 2) ? Rgb(206, 208, 212) : Rgb(244, 245, 247); }

// Runs a plan with nearest-neighbour stretching; keyed copies leave magenta out.
void Run(const std::vector<SliceCopy>& plan, const Image& src, Image& dst, int ox, int oy, bool keyed) {
    for (const SliceCopy& c : plan) {
        for (int y = c.dst.top; y < c.dst.bottom; y++) {
            for (int x = c.dst.left; x < c.dst.right; x++) {
                const int sx = c.src.left + (x - c.dst.left) * c.src.Width() / c.dst.Width();
                const int sy = c.src.top + (y - c.dst.top) * c.src.Height() / c.dst.Height();
                const Colour p = src.Get(sx, sy);
                if (keyed && p == kKey) continue;
                dst.Set(ox + x, oy + y, p);
            }
        }
    }
}

SkinStrip StripOf(const Image& img, int frames, bool stacked) { return {img.Width(), img.Height(), frames, stacked}; }

// How the skin's INI text cuts every image, for the mock window.
std::vector<qm::SkinImageUse> ImageUses(const ArtSet& art, const std::string& iniText) {
    std::vector<qm::SkinEntryBytes> entries;
    for (const auto& [name, img] : art) entries.emplace_back(name, EncodeBmp24(img));
    entries.emplace_back("skin.ini", std::vector<uint8_t>(iniText.begin(), iniText.end()));
    return qm::SkinImageUses(entries);
}

const qm::SkinImageUse* FindUse(const std::vector<qm::SkinImageUse>& uses, const std::string& where) {
    for (const qm::SkinImageUse& u : uses) {
        if (u.where == where) return &u;
    }
    return nullptr;
}

qm::SliceMargins MarginsOf(const qm::SkinImageUse& u) {
    return qm::SliceMargins{u.margins.left, u.margins.top, u.margins.right, u.margins.bottom};
}

// Draws the skin's images by the key that names them ("[Section] Key"): the
// image, its frame count and margins come from the INI text as the build
// reads it. A key the skin leaves out draws nothing.
class Composer {
public:
    Composer(const ArtSet& art, Image& canvas, const std::vector<qm::SkinImageUse>& uses)
        : art_(art), canvas_(canvas), uses_(uses) {}

    const qm::SkinImageUse* Use(const char* where) const {
        const qm::SkinImageUse* u = FindUse(uses_, where);
        return u && art_.count(u->entry) ? u : nullptr;
    }
    const Image& Get(const qm::SkinImageUse& u) const { return art_.at(u.entry); }

    void Nine(const char* where, int frame, SliceRect r, bool tile = false) {
        if (const qm::SkinImageUse* u = Use(where)) Nine(*u, frame, r, tile, true);
    }
    void Nine(const qm::SkinImageUse& u, int frame, SliceRect r, bool tile, bool keyed) {
        const Image& img = Get(u);
        Run(qm::PlanNineSlice(r.Width(), r.Height(), StripOf(img, u.frames, u.stacked), MarginsOf(u), tile, frame),
            img, canvas_, r.left, r.top, keyed);
    }
    void Stretch(const char* where, int frame, SliceRect r) {
        const qm::SkinImageUse* u = Use(where);
        if (!u) return;
        const Image& img = Get(*u);
        Run(qm::PlanStripFrame(r, StripOf(img, u->frames, false), frame), img, canvas_, 0, 0, true);
    }
    // A glyph image is not cut by its own key: it takes the frames of the
    // object it sits on (`owner`), or its own when it is an object itself.
    void Glyph(const char* where, int frame, SliceRect r, const char* owner = nullptr) {
        const qm::SkinImageUse* u = Use(where);
        const qm::SkinImageUse* cut = owner ? Use(owner) : u;
        if (!u || !cut) return;
        const Image& img = Get(*u);
        Run(qm::PlanCenteredGlyph(r, StripOf(img, cut->frames, false), frame), img, canvas_, 0, 0, true);
    }
    void ThreeSlice(const char* where, int frame, SliceRect r) {
        const qm::SkinImageUse* u = Use(where);
        if (!u) return;
        const Image& img = Get(*u);
        Run(qm::PlanHorzSliced(r, StripOf(img, u->frames, u->stacked), frame, u->margins.left, u->margins.right), img,
            canvas_, 0, 0, true);
    }

private:
    const ArtSet& art_;
    Image& canvas_;
    const std::vector<qm::SkinImageUse>& uses_;
};

void DrawWindow(Composer& c, Image& canvas, int ox, int oy, int w, int h, bool active, const std::string& title) {
    using namespace metric;
    const int frame = active ? 1 : 2;
    canvas.FillRect(ox + kBorder, oy + kCaption, w - 2 * kBorder, h - kCaption - kBorder, pal::face);
    c.Nine("[Personality] Left", frame, {ox, oy, ox + kBorder, oy + h});
    c.Nine("[Personality] Right", frame, {ox + w - kBorder, oy, ox + w, oy + h});
    c.Nine("[Personality] Bottom", frame, {ox + kBorder, oy + h - kBorder, ox + w - kBorder, oy + h});
    c.Nine("[Personality] Top", frame, {ox + kBorder, oy, ox + w - kBorder, oy + kCaption});

    // Icon, title on its band, caption buttons from the right edge.
    FillShape(canvas, ox + 6, oy + 6, ox + 22, oy + 22, RoundRect(ox + 6, oy + 6, 16, 16, 3),
              VRamp({{{0, Rgb(250, 214, 120)}, {1, Rgb(222, 150, 40)}}}, oy + 6, 16), Rgb(86, 116, 170));
    DrawLabel(canvas, ox + 11, oy + 10, "Q", Rgb(90, 50, 10), 1);
    const int textW = LabelWidth(title, 1) + 8;
    const int tx = ox + 26;
    c.ThreeSlice("[Personality] TextBack", frame, {tx, oy, tx + textW + 18, oy + kCaption});
    DrawLabel(canvas, tx + 13, oy + 11, title, active ? Rgb(255, 255, 255) : pal::titleInactiveText, 1);
    const int capFrame = active ? 1 : 4;
    c.Stretch("[BUTTON0] ButtonImage", capFrame, {ox + w - 27, oy + kCapButtonY, ox + w - 27 + 19, oy + kCapButtonY + 19});
    c.Stretch("[BUTTON1] ButtonImage", active ? 2 : 4, {ox + w - 49, oy + kCapButtonY, ox + w - 30, oy + kCapButtonY + 19});
    c.Stretch("[BUTTON3] ButtonImage", capFrame, {ox + w - 71, oy + kCapButtonY, ox + w - 52, oy + kCapButtonY + 19});
}

// The menu strip below the caption, as the skinned menu bar lays it out: the
// MenuBar strip's frame (1 active, 2 inactive) in three slices, the items from
// its left cap + 4 on, each as wide as its caption + 10; a hot item is framed
// in ButtonHilight.
void DrawMenuBar(Composer& c, Image& canvas, int ox, int oy, int w, bool active, int hot) {
    using namespace metric;
    const SliceRect bar{ox + kBorder, oy + kCaption, ox + w - kBorder, oy + kCaption + kMenuBar};
    c.ThreeSlice("[Personality] menuBar", active ? 1 : 2, bar);
    const char* items[] = {"FILE", "EDIT", "VIEW", "WINDOW", "HELP"};
    int x = bar.left + 1 + 4;
    for (int i = 0; i < 5; i++) {
        const int iw = LabelWidth(items[i]) + 10;
        if (i == hot) {
            const Colour edge = Rgb(252, 252, 253);
            canvas.FillRect(x, bar.top, iw, 1, edge);
            canvas.FillRect(x, bar.bottom - 2, iw, 1, edge);
            canvas.FillRect(x, bar.top, 1, kMenuBar - 1, edge);
            canvas.FillRect(x + iw - 1, bar.top, 1, kMenuBar - 1, edge);
        }
        DrawLabel(canvas, x + 5, bar.top + 7, items[i], pal::text);
        x += iw;
    }
}

void DrawControls(Composer& c, Image& canvas, int ox, int oy) {
    // Push buttons by state: normal, hot, pressed, disabled, focused.
    const int buttonFrames[] = {1, 4, 2, 3, 5};
    const char* names[] = {"NORMAL", "HOT", "PRESSED", "DISABLED", "FOCUSED"};
    for (int i = 0; i < 5; i++) {
        const int x = ox + i * 82;
        c.Nine("[Buttons] Bitmap", buttonFrames[i], {x, oy, x + 76, oy + 24});
        DrawLabel(canvas, x + (76 - LabelWidth(names[i])) / 2, oy + 9, names[i], i == 3 ? pal::shadow : pal::text);
    }
    // Check boxes and radio buttons.
    const int checks[] = {1, 2, 5, 3, 9, 4, 8};
    for (int i = 0; i < 7; i++) c.Stretch("[Buttons] CheckButton", checks[i], {ox + i * 22, oy + 36, ox + i * 22 + 13, oy + 49});
    const int radios[] = {1, 2, 5, 6, 4, 8};
    for (int i = 0; i < 6; i++)
        c.Stretch("[Buttons] RadioButton", radios[i], {ox + 170 + i * 22, oy + 36, ox + 183 + i * 22, oy + 49});
    DrawLabel(canvas, ox + 310, oy + 39, "CHECK  RADIO", pal::text);

    // Progress bar, three fifths full.
    const SliceRect bar{ox, oy + 60, ox + 200, oy + 78};
    c.Nine("[Progress] Bitmap", 1, bar);
    if (const qm::SkinImageUse* chunkUse = c.Use("[Progress.Chunk] Image")) {
        const Image& chunk = c.Get(*chunkUse);
        for (int x = bar.left + 2; x + chunk.Width() <= bar.left + 120; x += chunk.Width())
            canvas.Paste(chunk, x, bar.top + (bar.Height() - chunk.Height()) / 2);
    }

    // Combo box: the button's ring around a white field, button, arrow.
    const SliceRect combo{ox + 220, oy + 58, ox + 360, oy + 79};
    c.Nine("[SunkEdge] Image", 1, combo);
    canvas.FillRect(combo.left + 2, combo.top + 2, combo.Width() - 23, combo.Height() - 4, 0xFFFFFF);
    DrawLabel(canvas, combo.left + 6, combo.top + 7, "ITEM", pal::text);
    const SliceRect cb{combo.right - 20, combo.top + 1, combo.right - 1, combo.bottom - 1};
    c.Nine("[ComboButton] Image", 4, cb);
    c.Glyph("[ExtraImages] Image", 4, cb);

    // Horizontal scroll bar: arrows, track, thumb with its grip.
    const int sy = oy + 90;
    const int sx = ox;
    const int len = 240;
    c.Nine("[HorzScroll] Image", 1, {sx + 17, sy, sx + len - 17, sy + 17});
    c.Stretch("[Scrollbar] Image", 1, {sx, sy, sx + 17, sy + 17});
    c.Stretch("[Scrollbar] Image", 8, {sx + len - 17, sy, sx + len, sy + 17});
    const SliceRect thumb{sx + 60, sy, sx + 130, sy + 17};
    c.Nine("[HorzScrollThumb] Image", 3, thumb);
    c.Glyph("[Scrollbar] Image", 19, thumb);

    // Vertical scroll bar on the right.
    const int vx = ox + 392;
    const int vy = oy + 58;
    const int vlen = 150;
    c.Nine("[VertScroll] Image", 1, {vx, vy + 17, vx + 17, vy + vlen - 17});
    c.Stretch("[Scrollbar] Image", 9, {vx, vy, vx + 17, vy + 17});
    c.Stretch("[Scrollbar] Image", 14, {vx, vy + vlen - 17, vx + 17, vy + vlen});
    const SliceRect vthumb{vx, vy + 40, vx + 17, vy + 90};
    c.Nine("[VertScrollThumb] Image", 1, vthumb);
    c.Glyph("[Scrollbar] Image", 20, vthumb);

    // Tabs over a pane; the second tab is selected.
    const int ty = oy + 118;
    c.Nine("[Tab.Pane] Image", 1, {ox, ty + 21, ox + 240, ty + 80});
    const char* tabs[] = {"GENERAL", "SKIN", "ABOUT"};
    int x = ox + 2;
    for (int i = 0; i < 3; i++) {
        const int w = LabelWidth(tabs[i]) + 18;
        const bool sel = i == 1;
        c.Nine("[Tabs] Image", sel ? 2 : (i == 2 ? 3 : 1), {x, ty + (sel ? 0 : 2), x + w, ty + 22});
        DrawLabel(canvas, x + 9, ty + (sel ? 8 : 9), tabs[i], pal::text);
        x += w;
    }
    // Track bar inside the pane.
    canvas.FillRect(ox + 20, ty + 55, 180, 4, Rgb(170, 176, 188));
    canvas.FillRect(ox + 21, ty + 56, 178, 2, 0xFFFFFF);
    c.Nine("[Trackbar.ThumbHorz] Image", 2, {ox + 80, ty + 47, ox + 91, ty + 67});
    // Up-down beside it.
    c.Stretch("[UpDown.Vert] Image", 1, {ox + 212, ty + 36, ox + 227, ty + 47});
    c.Glyph("[UpDown.Vert] GlyphImage", 1, {ox + 212, ty + 36, ox + 227, ty + 47}, "[UpDown.Vert] Image");
    c.Stretch("[UpDown.Vert] Image", 8, {ox + 212, ty + 47, ox + 227, ty + 58});
    c.Glyph("[UpDown.Vert] GlyphImage", 8, {ox + 212, ty + 47, ox + 227, ty + 58}, "[UpDown.Vert] Image");

    // Header items.
    const int hy = oy + 212;
    c.Nine("[Headerbar] Image", 1, {ox, hy, ox + 110, hy + 20});
    c.Nine("[Headerbar] Image", 2, {ox + 110, hy, ox + 220, hy + 20});
    c.Nine("[Headerbar] Image", 1, {ox + 220, hy, ox + 380, hy + 20});
    DrawLabel(canvas, ox + 8, hy + 7, "NAME", pal::text);
    DrawLabel(canvas, ox + 118, hy + 7, "SIZE", pal::text);
    DrawLabel(canvas, ox + 228, hy + 7, "TYPE", pal::text);

    // A popup menu with a selected item and a separator.
    const SliceRect menu{ox + 258, oy + 90, ox + 378, oy + 190};
    c.Nine("[MenuBackground] Image", 1, menu);
    const char* items[] = {"OPEN", "SAVE", "-", "SKIN", "CLOSE"};
    int iy = menu.top + 3;
    for (const char* item : items) {
        const bool sep = item[0] == '-';
        const int h = sep ? 8 : 20;
        const SliceRect r{menu.left + 3, iy, menu.right - 3, iy + h};
        const qm::SkinImageUse* itemUse = c.Use("[MenuItem] Image");
        if (sep && itemUse) {
            const Image& mi = c.Get(*itemUse);
            const Image band = mi.Crop(0, mi.Height() - h, mi.Width(), h);
            Run(qm::PlanHorzSliced(r, StripOf(band, itemUse->frames, false), 2, itemUse->margins.left,
                                   itemUse->margins.right),
                band, canvas, 0, 0, true);
        } else if (!sep) {
            const bool selected = std::string(item) == "SKIN";
            c.Nine("[MenuItem] Image", selected ? 4 : 1, r);
            DrawLabel(canvas, r.left + 26, r.top + 7, item, selected ? 0xFFFFFF : pal::text);
        }
        iy += h;
    }

    // Status bar panels along the bottom.
    const int stY = oy + 240;
    c.Nine("[StatusBarEdges] Image", 1, {ox - 6, stY, ox + 200, stY + 18});
    c.Nine("[StatusBarEdges] Image", 1, {ox + 200, stY, ox + 412, stY + 18});
    DrawLabel(canvas, ox, stY + 6, "READY", pal::text);
    c.Glyph("[ExtraImages] Image", 5, {ox + 398, stY + 4, ox + 412, stY + 18});
}

} // namespace

namespace {

// One picture of the sheet: an image cut the way one skin object cuts it.
struct Tile {
    std::string label;
    Image image;
    int frames = 1;
    bool stacked = false;
    qm::SkinImageUse::Margins margins;
    bool cut = true;
};

Colour FromColourRef(uint32_t c) { return Rgb(c & 255, (c >> 8) & 255, (c >> 16) & 255); }

// The combo box as the skin build composes it: per SunkEdge frame, the edge
// over the whole box, the button over the arrow part and the arrow glyph,
// with the edit part left transparent. `b` is the arrow part's width.
Image ComboComposite(const ArtSet& art, const qm::SkinImageUse& edge, const qm::SkinImageUse& button,
                     const qm::SkinImageUse* glyph) {
    constexpr int kFrameWidth = 50, kHeight = 21, b = metric::kArrow + 2;
    const int frames = std::max(1, edge.frames);
    Image strip(kFrameWidth * frames, kHeight, kKey);
    const std::vector<qm::SkinImageUse> none;
    Composer c(art, strip, none);
    for (int f = 1; f <= frames; f++) {
        const int x = (f - 1) * kFrameWidth;
        c.Nine(edge, f, {x, 0, x + kFrameWidth, kHeight}, false, edge.trans);
        c.Nine(button, f, {x + kFrameWidth - b, 0, x + kFrameWidth, kHeight}, false, true);
        if (glyph) {
            const Image& img = c.Get(*glyph);
            const SliceRect r{x + kFrameWidth - b, 0, x + kFrameWidth, kHeight};
            Run(qm::PlanCenteredGlyph(r, StripOf(img, glyph->frames, false), f), img, strip, 0, 0, true);
        }
        strip.FillRect(x + 2, 2, kFrameWidth - 1 - b - 2, kHeight - 3 - 2, kKey);
    }
    return strip;
}

// The tool-bar background: a gradient from the colour a third into the
// active top border to one derived with ButtonFace, 10 x 40.
Image ToolbarGradientImage(const ArtSet& art, const qm::SkinImageUse* top, uint32_t buttonFace) {
    uint32_t colour = buttonFace;
    if (top && art.count(top->entry)) {
        const Image& img = art.at(top->entry);
        const qm::SamplePoint p = qm::ToolbarColourSamplePoint(img.Width(), img.Height(), top->frames);
        const Colour px = img.Get(p.x, p.y);
        colour = static_cast<uint32_t>(Red(px) | Green(px) << 8 | Blue(px) << 16);
    }
    const qm::ToolbarGradient g = qm::ToolbarGradientColours(colour, buttonFace);
    const std::vector<uint32_t> lines = qm::GradientTable(40, g.top, g.bottom);
    Image out(10, 40);
    for (int y = 0; y < 40; y++) out.FillRect(0, y, 10, 1, FromColourRef(lines[static_cast<size_t>(y)]));
    return out;
}

std::vector<Tile> Tiles(const ArtSet& art, const std::string& iniText) {
    const std::vector<qm::SkinImageUse> uses = ImageUses(art, iniText);

    std::vector<Tile> tiles;
    std::set<std::string> shown;
    for (const qm::SkinImageUse& u : uses) {
        if (!art.count(u.entry)) continue;
        // Objects that cut one image alike show once.
        const std::string key = u.entry + "/" + std::to_string(u.frames) + (u.stacked ? "s" : "") + "/" +
                                std::to_string(u.margins.left) + "," + std::to_string(u.margins.top) + "," +
                                std::to_string(u.margins.right) + "," + std::to_string(u.margins.bottom) +
                                (u.cut ? "" : "g");
        if (!shown.insert(key).second) continue;
        tiles.push_back({u.where + "  " + u.entry, art.at(u.entry), u.frames, u.stacked, u.margins, u.cut});
    }
    for (const std::string& name : EntryOrder()) {
        const bool read = std::any_of(uses.begin(), uses.end(), [&](const auto& u) { return u.entry == name; });
        if (!read && art.count(name)) tiles.push_back({name + "  (NOT READ)", art.at(name), 1, false, {}, false});
    }
    // What the build makes from these.
    const qm::SkinImageUse* edge = FindUse(uses, "[SunkEdge] Image");
    const qm::SkinImageUse* button = FindUse(uses, "[ComboButton] Image");
    if (edge && button) {
        tiles.push_back({"COMBO BOX (BUILT)", ComboComposite(art, *edge, *button, FindUse(uses, "[ExtraImages] Image")),
                         std::max(1, edge->frames), false, {}, true});
    }
    qm::TQuickIni ini;
    ini.LoadFromText(iniText);
    const uint32_t face = qm::ReadSkinColours(ini).value[qm::ciButtonFace];
    tiles.push_back({"TOOL BAR (BUILT)", ToolbarGradientImage(art, FindUse(uses, "[Personality] Top"), face), 1, false,
                     {}, false});
    return tiles;
}

// Frame cuts in red beside the strip, margins in blue across each frame.
void MarkCuts(Image& sheet, const Tile& t, int x, int top, int scale) {
    const int w = t.image.Width() * scale, h = t.image.Height() * scale;
    const int frames = std::max(1, t.frames);
    for (int f = 1; f < frames; f++) {
        if (t.stacked) {
            sheet.FillRect(x - 6, top + h * f / frames, 4, 1, Rgb(220, 40, 40));
        } else {
            sheet.FillRect(x + w * f / frames, top - 5, 1, 4, Rgb(220, 40, 40));
        }
    }
    if (!t.cut) return;
    const Colour blue = Rgb(40, 90, 230);
    const int fw = t.stacked ? t.image.Width() : t.image.Width() / frames;
    const int fh = t.stacked ? t.image.Height() / frames : t.image.Height();
    for (int f = 0; f < frames; f++) {
        const int fx = t.stacked ? 0 : f * fw, fy = t.stacked ? f * fh : 0;
        for (int mx : {t.margins.left, fw - t.margins.right}) {
            if (mx > 0 && mx < fw) sheet.FillRect(x + (fx + mx) * scale, top + fy * scale, 1, fh * scale, blue);
        }
        for (int my : {t.margins.top, fh - t.margins.bottom}) {
            if (my > 0 && my < fh) sheet.FillRect(x + fx * scale, top + (fy + my) * scale, fw * scale, 1, blue);
        }
    }
}

} // namespace

Image ContactSheet(const ArtSet& art, const std::string& iniText) {
    constexpr int kScale = 3;
    constexpr int kWidth = 1240;
    constexpr int kPad = 14;
    const std::vector<Tile> tiles = Tiles(art, iniText);
    // Lay out in build order, wrapping rows.
    struct Placed { size_t tile; int x, y; };
    std::vector<Placed> placed;
    int x = kPad, y = kPad, rowH = 0;
    for (size_t i = 0; i < tiles.size(); i++) {
        const Image& img = tiles[i].image;
        const int w = std::max(img.Width() * kScale, LabelWidth(tiles[i].label, 1));
        const int h = img.Height() * kScale + 26;
        if (x + w > kWidth - kPad && x > kPad) {
            x = kPad;
            y += rowH + kPad;
            rowH = 0;
        }
        placed.push_back({i, x, y});
        x += w + kPad * 2;
        rowH = std::max(rowH, h);
    }
    Image sheet(kWidth, y + rowH + kPad, Rgb(250, 250, 251));
    for (const Placed& p : placed) {
        const Tile& t = tiles[p.tile];
        DrawLabel(sheet, p.x, p.y, t.label, pal::text, 1);
        const int top = p.y + 20;
        for (int j = 0; j < t.image.Height() * kScale; j++) {
            for (int i = 0; i < t.image.Width() * kScale; i++) {
                const Colour c = t.image.Get(i / kScale, j / kScale);
                sheet.Set(p.x + i, top + j, c == kKey ? Checker(i, j) : c);
            }
        }
        MarkCuts(sheet, t, p.x, top, kScale);
    }
    return sheet;
}

Image WindowPreview(const ArtSet& art, const std::string& iniText) {
    Image canvas(980, 350, Rgb(58, 110, 165));
    // A desktop with a gentle gradient, so that the rounded corners show.
    for (int y = 0; y < canvas.Height(); y++)
        for (int x = 0; x < canvas.Width(); x++) canvas.Set(x, y, Mix(Rgb(70, 124, 178), Rgb(30, 60, 110), y / 350.0));
    const std::vector<qm::SkinImageUse> uses = ImageUses(art, iniText);
    Composer c(art, canvas, uses);
    DrawWindow(c, canvas, 500, 30, 460, 140, false, "INACTIVE WINDOW");
    DrawMenuBar(c, canvas, 500, 30, 460, false, -1);
    DrawWindow(c, canvas, 500, 190, 460, 140, true, "MENU BAR");
    DrawMenuBar(c, canvas, 500, 190, 460, true, 1);
    DrawWindow(c, canvas, 16, 12, 440, 326, true, "QUILLMARK WEB INSTALL - LUNAMETALLIC");
    DrawControls(c, canvas, 30, 52);
    return canvas;
}

} // namespace skingen
