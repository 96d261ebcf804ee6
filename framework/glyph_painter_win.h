#pragma once
// The glyph of bit buttons and speed buttons: a strip of NumGlyphs pictures
// side by side (up, disabled, pressed, down), drawn beside the caption as
// Layout, Margin and Spacing say. The skins read these settings by name and
// draw their own; this is the look without a skin.
#include <windows.h>

#include <string>

#include "framework/picture.h"
#include "framework/property.h"

namespace qm {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
extern const StringVector kButtonLayoutNames;

// Which picture of the strip a state shows.
enum GlyphState { gsUp, gsDisabled, gsPressed, gsDown };

struct GlyphSettings {
    const TPicture* glyph = nullptr;
    int numGlyphs = 1;
    TButtonLayout layout = blGlyphLeft;
    int margin = -1;   // -1: glyph and caption centred together
    int spacing = 4;   // between glyph and caption
};

// Draws glyph and caption into rect (the face is drawn already), in the DC's
// font and text colour.
void DrawGlyphAndCaption(HDC dc, RECT rect, const GlyphSettings& s, const std::wstring& caption, GlyphState state);

} // namespace qm
