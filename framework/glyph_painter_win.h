#pragma once
// The glyph of bit buttons and speed buttons: a strip of NumGlyphs pictures
// side by side (up, disabled, pressed, down), drawn beside the caption as
// Layout, Margin and Spacing say. The skins read these settings by name and
// draw their own; this is the look without a skin.
#include <windows.h>

#include <string>

#include "framework/image_list_win.h"
#include "framework/picture.h"
#include "framework/property.h"

namespace qm {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
extern const StringVector kButtonLayoutNames;

// Which picture of the strip a state shows.
enum GlyphState { gsUp, gsDisabled, gsPressed, gsDown };

// A glyph ready to draw: `count` pictures of one size in an image list,
// the up picture at `first`, each drawn through the list's own mask.
struct GlyphImages {
    HIMAGELIST list = nullptr; // none: no glyph
    int first = 0;
    int count = 1;
    int width = 0;
    int height = 0;
};

// A glyph strip turned into an image list once, masked by the strip's
// bottom-left pixel (the transparent colour of button glyphs), and kept
// until the picture or the number of pictures in it changes.
class GlyphStrip {
public:
    GlyphImages For(const TPicture& glyph, int count);

private:
    ImageListHandle list_;
    uint64_t revision_ = 0;
    int count_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// Picture `index` of an image list as a one-picture glyph; none for an
// index the list lacks.
GlyphImages ImageListGlyph(const TImageList* images, int index);

struct GlyphSettings {
    GlyphImages glyph;
    TButtonLayout layout = blGlyphLeft;
    int margin = -1;   // -1: glyph and caption centred together
    int spacing = 4;   // between glyph and caption
};

// Draws glyph and caption into rect (the face is drawn already), in the DC's
// font and text colour.
void DrawGlyphAndCaption(HDC dc, RECT rect, const GlyphSettings& s, const std::wstring& caption, GlyphState state);

} // namespace qm
