#pragma once
// The rules of the push-button family that need no window: which frame of
// the [Buttons] strip and of a glyph strip a state shows, where a glyph and
// its caption go, and how a caption marks its line break.
#include <string>

namespace qm {

// The frame of the [Buttons] face strip (numbered from 1).
enum ButtonFrame { bfNormal = 1, bfPressed = 2, bfDisabled = 3, bfHot = 4, bfFocused = 5 };

struct ButtonState {
    bool pressed = false;
    bool hot = false;
    bool focused = false;
    bool isDefault = false;  // the control's "Default" property
    bool disabled = false;
};

// Push and bit buttons: a disabled button shows bfDisabled whatever the mouse does.
int PushButtonFrame(const ButtonState& s);
// Menu buttons: focus looks like hot, the Default property plays no part.
int MenuButtonFrame(const ButtonState& s);

struct SpeedButtonState {
    bool down = false;     // the "Down" property
    bool enabled = true;   // the "Enabled" property
    bool pressed = false;
    bool hot = false;
    bool flat = false;     // the "Flat" property
};
int SpeedButtonFrame(const SpeedButtonState& s);
// A flat speed button shows its face only while pressed, down or hot.
bool SpeedButtonShowsFace(const SpeedButtonState& s);

// The frame of a glyph strip of numGlyphs frames; a frame the strip lacks
// falls back to the first.
int BitButtonGlyphFrame(bool pressed, bool disabled, int numGlyphs);
int SpeedButtonGlyphFrame(int buttonFrame, bool down, int numGlyphs);

// Which picture of a bit button's "Images" list shows when it has no glyph:
// "DisabledIndex" while disabled, else (or when it names no picture)
// "ImageIndex"; an index the list lacks (-1 among them) shows nothing.
// greyed: the enabled picture stands in for the disabled one.
struct ListGlyphChoice {
    int index = -1;
    bool greyed = false;
    bool operator==(const ListGlyphChoice&) const = default;
};
ListGlyphChoice ChooseListGlyph(bool disabled, int imageIndex, int disabledIndex, int count);

// The "Layout" property.
enum GlyphSide { gsLeft, gsRight, gsTop, gsBottom };
// "blglyphleft" and friends (any letter case); anything else is left.
GlyphSide GlyphSideOf(const std::string& layout);

struct GlyphLayoutInput {
    int width = 0, height = 0;          // the button
    int glyphWidth = 0, glyphHeight = 0;  // 0: no glyph
    int textWidth = 0, textHeight = 0;    // measured; 0 width: no text
    GlyphSide side = gsLeft;
    int margin = -1;
    int spacing = 4;
    bool centred = false;  // "Alignment" is "tacenter"
};
struct GlyphLayout {
    int glyphX = 0, glyphY = 0;
    int textX = 0, textY = 0;
    int margin = 0, spacing = 0;  // as used
};
// Margin -1 (or a centred alignment) centres the pair; with Spacing -1 too,
// the free length is cut into three equal parts (before the glyph, between
// glyph and text, after the text). Spacing -1 alone puts half of what is left
// after the margin between glyph and text.
GlyphLayout LayOutGlyph(const GlyphLayoutInput& in);

// The first "||" of a caption is a line break; later ones stay as written.
std::wstring CaptionWithLineBreak(const std::wstring& caption);

// Where a part of `part` length starts when centred in `room` (rounded toward zero).
constexpr int CentredOffset(int room, int part) { return (room - part) / 2; }

} // namespace qm
