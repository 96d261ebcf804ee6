/*
 * Draws the inner content of bit, speed and menu buttons on the skinned button face. A bit button
 * takes its glyph from its picture property, decoded, or else from an image-list entry, then lays
 * out glyph and text with LayOutGlyph from its Layout, Margin, Spacing and Alignment. It blits the
 * glyph frame that matches the button state, then draws the word-wrapped text and the focus mark.
 * Speed buttons choose their face frame from Down, Flat, hot and pressed, show no face when flat
 * and idle, and refuse a paint nested in their own. Menu buttons choose their frame from pressed,
 * hot, focus and enabled.
 */
#include "skin/controls/skin_glyph_button_win.h"

#include <algorithm>

#include "framework/image_list_win.h"
#include "framework/persistent.h"
#include "framework/picture.h"
#include "skin/controls/button_rules.h"
#include "skin/image_utils_win.h"
#include "skin/paint/bitmap_primitives_win.h"

namespace qm {

// --- Bit buttons ----------------------------------------------------------------

TSkinBitButton::Glyph TSkinBitButton::ReadGlyph() {
    TControl* c = ControlObject();
    if (!c) return {};
    // pngGlyph_ chooses between the "PngImage" and "Glyph" properties.
    const auto* picture = dynamic_cast<const TPicture*>(GetObjectProp(*c, pngGlyph_ ? "PngImage" : "Glyph"));
    // No picture, or an empty one: the image list is tried instead.
    if (!picture || picture->Empty()) return ListGlyph();
    const TBitmap& image = decoded_.Of(*picture);
    // A picture that decodes to nothing gives no glyph, so only the text is drawn.
    if (image.Empty()) return {};
    Glyph glyph;
    glyph.image = &image;
    // At least one glyph, also when NumGlyphs is missing, so the glyph width later is never
    // divided by zero.
    glyph.count = std::max(1, static_cast<int>(PublishedInteger(c, "NumGlyphs").value_or(1)));
    // A glyph's bottom-left pixel is its transparent colour.
    glyph.key = image.Pixel(0, image.Height() - 1);
    return glyph;
}

TSkinBitButton::Glyph TSkinBitButton::ListGlyph() {
    TControl* c = ControlObject();
    const PropInfo* images = c ? FindProperty(*c, "Images") : nullptr;
    // The Images property's referenced object must be an image list; anything else gives no glyph.
    const auto* list = images && images->referenced ? dynamic_cast<const TImageList*>(images->referenced(*c)) : nullptr;
    if (!list) return {};
    // Missing ImageIndex or DisabledIndex count as -1.
    const ListGlyphChoice choice =
        ChooseListGlyph(!EnabledLook(), static_cast<int>(PublishedInteger(c, "ImageIndex").value_or(-1)),
                        static_cast<int>(PublishedInteger(c, "DisabledIndex").value_or(-1)), list->Count());
    // The entry is taken on magenta, which then serves as the key colour.
    listPicture_ = list->Picture(choice.index, kSkinMagenta);
    if (listPicture_.Empty()) return {};
    Glyph glyph;
    glyph.image = &listPicture_;
    glyph.key = kSkinMagenta;
    glyph.greyWhenDisabled = choice.greyed;
    return glyph;
}

int TSkinBitButton::GlyphFrame(int buttonFrame, int numGlyphs) const {
    return BitButtonGlyphFrame(buttonFrame == bfPressed, buttonFrame == bfDisabled, numGlyphs);
}

void TSkinBitButton::Draw(HDC dc, const RECT& rect) {
    // A missing Visible property gives no value, which is not "false", so the button is drawn.
    if (PublishedText(ControlObject(), "Visible") == "false") return;
    TSkinButton::Draw(dc, rect);
}

void TSkinBitButton::DrawContent(HDC dc, const RECT& rect, int frame) {
    const TControl* c = ControlObject();
    const Glyph glyph = ReadGlyph();
    const int numGlyphs = glyph.count;
    const int glyphWidth = glyph.image ? glyph.image->Width() / numGlyphs : 0;
    const int glyphHeight = glyph.image ? glyph.image->Height() : 0;
    const GlyphSide side = GlyphSideOf(PublishedText(c, "Layout").value_or(""));
    const bool vertical = side == gsTop || side == gsBottom;

    const std::wstring text = CaptionWithLineBreak(Text());
    RECT room = rect;
    InflateRect(&room, -2, -2);
    // The text gets the button inset by 2 pixels, less the glyph and a 2-pixel gap: a 75-wide
    // button with a 16-wide glyph at the side leaves 71 - 18 = 53.
    if (vertical) room.bottom -= glyphHeight + 2;
    else room.right -= glyphWidth + 2;
    RECT measured = room;
    // DT_CALCRECT only measures the wrapped text; nothing is drawn here.
    if (!text.empty())
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT | DT_WORDBREAK);
    GlyphLayoutInput in;
    in.width = rect.right - rect.left;
    in.height = rect.bottom - rect.top;
    in.glyphWidth = glyphWidth;
    in.glyphHeight = glyphHeight;
    in.textWidth = text.empty() ? 0 : measured.right - measured.left;
    in.textHeight = text.empty() ? 0 : measured.bottom - measured.top;
    in.side = side;
    // Missing Margin and Spacing become -1 and 4.
    in.margin = static_cast<int>(PublishedInteger(c, "Margin").value_or(-1));
    in.spacing = static_cast<int>(PublishedInteger(c, "Spacing").value_or(4));
    in.centred = PublishedText(c, "Alignment").value_or("") == "taCenter";
    const GlyphLayout at = LayOutGlyph(in);

    if (glyphWidth > 0) {
        const RECT target{rect.left + at.glyphX, rect.top + at.glyphY, rect.left + at.glyphX + glyphWidth,
                          rect.top + at.glyphY + glyphHeight};
        // A single glyph greyed for the disabled look is drawn from a greyed copy keyed on its
        // bottom-left pixel.
        if (frame == bfDisabled && numGlyphs == 1 && glyph.greyWhenDisabled) {
            const TBitmap grey = DisabledGlyph(*glyph.image);
            TransparentBlitFrom(dc, target, grey, 0, 0, grey.Pixel(0, grey.Height() - 1), true);
        } else {
            const int glyphFrame = GlyphFrame(frame, numGlyphs);
            // Frames count from 1: frame 2 of 16-wide glyphs starts at x = 16.
            TransparentBlitFrom(dc, target, *glyph.image, (glyphFrame - 1) * glyphWidth, 0, glyph.key, true);
        }
    }
    if (text.empty()) return;
    RECT textRect{rect.left + at.textX, rect.top + at.textY, rect.left + at.textX + in.textWidth,
                  rect.top + at.textY + in.textHeight};
    UINT flags = DT_WORDBREAK;
    if (side == gsRight) flags |= DT_RIGHT;
    if (vertical) flags |= DT_CENTER;
    if (RightToLeft()) flags |= DT_RTLREADING;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, flags);
    DrawFocusOutside(dc, textRect, rect);
}

// --- Speed buttons ---------------------------------------------------------------

bool TSkinSpeedButton::Down() const { return PublishedTrue(ControlObject(), "Down"); }
bool TSkinSpeedButton::Flat() const { return PublishedTrue(ControlObject(), "Flat"); }

int TSkinSpeedButton::FaceFrame() const {
    SpeedButtonState s;
    s.down = Down();
    s.enabled = EnabledLook();
    s.pressed = Pressed();
    s.hot = Hot();
    s.flat = Flat();
    return SpeedButtonFrame(s);
}

// A flat button shows its face only while pressed or hot; a non-flat one always does.
bool TSkinSpeedButton::ShowsFace(int frame) const { return frame == bfPressed || frame == bfHot || !Flat(); }

int TSkinSpeedButton::GlyphFrame(int buttonFrame, int numGlyphs) const {
    return SpeedButtonGlyphFrame(buttonFrame, Down(), numGlyphs);
}

void TSkinSpeedButton::Draw(HDC dc, const RECT& rect) {
    // A Draw reached while this one is running returns at once; an empty rect draws nothing.
    if (painting_) return;
    painting_ = true;
    if (rect.right > rect.left && rect.bottom > rect.top) {
        try {
            TSkinBitButton::Draw(dc, rect);
        } catch (...) {
            // The flag is cleared before rethrowing so later paints are not blocked.
            painting_ = false;
            throw;
        }
    }
    painting_ = false;
}

// --- Menu buttons ----------------------------------------------------------------

int TSkinMenuButton::FaceFrame() const {
    ButtonState s;
    s.pressed = Pressed();
    s.hot = Hot();
    s.focused = Focused();
    s.disabled = !EnabledLook();
    return MenuButtonFrame(s);
}

} // namespace qm
