/*
 * Pure rules that turn a button's state into the frame index of a skin image strip and the glyph
 * frame, read the glyph side from a layout name, and place glyph and text. Nothing here draws or
 * keeps state; each function maps its input straight to a result, so drawing code calls them with
 * the current state.
 */
#include "skin/controls/button_rules.h"

#include "base/strings.h"

namespace qm {

// Disabled wins over pressed, pressed over hot; focus or being the default shows only when none of
// these holds, so a focused default button under the mouse gets bfHot.
int PushButtonFrame(const ButtonState& s) {
    if (s.disabled) return bfDisabled;
    if (s.pressed) return bfPressed;
    if (s.hot) return bfHot;
    if (s.focused || s.isDefault) return bfFocused;
    return bfNormal;
}

// Menu buttons have no default look; focus shares the hot frame.
int MenuButtonFrame(const ButtonState& s) {
    if (s.disabled) return bfDisabled;
    if (s.pressed) return bfPressed;
    if (s.focused || s.hot) return bfHot;
    return bfNormal;
}

int SpeedButtonFrame(const SpeedButtonState& s) {
    // Down is checked first, so a down button shows pressed even when disabled.
    if (s.down) return bfPressed;
    if (!s.enabled) return bfDisabled;
    if (s.pressed) return bfPressed;
    if (s.hot) return bfHot;
    return bfNormal;
}

bool SpeedButtonShowsFace(const SpeedButtonState& s) {
    const int frame = SpeedButtonFrame(s);
    // A flat button shows its face only when pressed or hot; a button that is not flat always
    // shows it.
    return frame == bfPressed || frame == bfHot || !s.flat;
}

namespace {
int InStrip(int frame, int numGlyphs) {
    if (numGlyphs < 1) numGlyphs = 1;
    // Frames are 1-based; one past the strip falls back to 1, so pressed (3) with 2 glyphs gives
    // 1. A count below 1 counts as 1.
    return frame > numGlyphs ? 1 : frame;
}
} // namespace

int BitButtonGlyphFrame(bool pressed, bool disabled, int numGlyphs) {
    // Pressed wins over disabled.
    const int frame = pressed ? 3 : disabled ? 2 : 1;
    return InStrip(frame, numGlyphs);
}

int SpeedButtonGlyphFrame(int buttonFrame, bool down, int numGlyphs) {
    int frame = buttonFrame == bfPressed ? 3 : buttonFrame == bfDisabled ? 2 : 1;
    // Down overrides every other state; with 3 glyphs it falls back to frame 1.
    if (down) frame = 4;
    return InStrip(frame, numGlyphs);
}

GlyphSide GlyphSideOf(const std::string& layout) {
    // Compared without case; any other name, blGlyphLeft included, gives the left side.
    const std::string l = LowerCase(layout);
    if (l == "blglyphright") return gsRight;
    if (l == "blglyphtop") return gsTop;
    if (l == "blglyphbottom") return gsBottom;
    return gsLeft;
}

GlyphLayout LayOutGlyph(const GlyphLayoutInput& in) {
    const bool vertical = in.side == gsTop || in.side == gsBottom;
    const int size = vertical ? in.height : in.width;
    const int glyph = vertical ? in.glyphHeight : in.glyphWidth;
    const int text = vertical ? in.textHeight : in.textWidth;
    const bool hasGlyph = in.glyphWidth > 0 && in.glyphHeight > 0;
    const bool hasText = in.textWidth > 0;
    int margin = in.margin;
    // Spacing counts only when both glyph and text are there.
    int spacing = hasGlyph && hasText ? in.spacing : 0;
    if (margin == -1 || in.centred) {
        // -1 means automatic: width 100, glyph 16, text 40 gives margin and spacing (100 - 16 -
        // 40) / 3 = 14, glyph at 14, text at 44.
        if (spacing == -1) margin = spacing = (size - glyph - text) / 3;
        else margin = (size - glyph - spacing - text) / 2;
    } else if (spacing == -1) {
        // With a fixed margin, the space left over is halved for the spacing.
        spacing = (size - margin - glyph - text) / 2;
    }
    int glyphAt = margin;
    int textAt = margin + glyph + spacing;
    if (in.side == gsRight || in.side == gsBottom) {
        // For the right or bottom side the margin is measured from the far edge, with the text
        // before the glyph.
        glyphAt = size - margin - glyph;
        textAt = glyphAt - spacing - text;
    }
    GlyphLayout out;
    out.margin = margin;
    out.spacing = spacing;
    // The cross axis centres each part on its own, odd remainders downward.
    const int cross = vertical ? in.width : in.height;
    const int glyphCross = (cross - (vertical ? in.glyphWidth : in.glyphHeight) + 1) / 2;
    const int textCross = (cross - (vertical ? in.textWidth : in.textHeight) + 1) / 2;
    if (vertical) {
        out.glyphX = glyphCross;
        out.glyphY = glyphAt;
        out.textX = textCross;
        out.textY = textAt;
    } else {
        out.glyphX = glyphAt;
        out.glyphY = glyphCross;
        out.textX = textAt;
        out.textY = textCross;
    }
    return out;
}

std::wstring CaptionWithLineBreak(const std::wstring& caption) {
    std::wstring out = caption;
    // Only the first "||" becomes a line break.
    const size_t at = out.find(L"||");
    if (at != std::wstring::npos) out.replace(at, 2, L"\r\n");
    return out;
}

ListGlyphChoice ChooseListGlyph(bool disabled, int imageIndex, int disabledIndex, int count) {
    auto valid = [count](int i) { return i >= 0 && i < count; };
    // A usable disabled image is drawn as it is; otherwise a disabled button draws its normal
    // image grayed, and an index outside 0..count-1 gives the default-constructed choice.
    if (disabled && valid(disabledIndex)) return {disabledIndex, false};
    if (!valid(imageIndex)) return {};
    return {imageIndex, disabled};
}

} // namespace qm
