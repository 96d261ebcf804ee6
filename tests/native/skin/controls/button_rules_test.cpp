// The push-button family's frames and the glyph layout of bit and speed buttons.
#include <gtest/gtest.h>

#include <string>

#include "skin/controls/button_rules.h"

namespace qm {
namespace {

// Push frames are 1 normal, 2 pressed, 3 disabled, 4 hot and 5 focused or default; disabled beats
// everything, then pressed, then hot. The menu button differs only on focus: focused shows the hot
// frame 4, and the default button stays at 1.
TEST(ButtonRules, PushButtonFrames) {
    struct Row {
        const char* context;
        ButtonState state;
        int push, menu;
    } const rows[] = {
        {"normal", {}, 1, 1},
        {"pressed wins over hot", {.pressed = true, .hot = true}, 2, 2},
        {"hot", {.hot = true}, 4, 4},
        {"hot wins over focused", {.hot = true, .focused = true}, 4, 4},
        {"focused", {.focused = true}, 5, 4},
        {"the default button looks focused", {.isDefault = true}, 5, 1},
        {"disabled whatever the mouse does", {.pressed = true, .hot = true, .disabled = true}, 3, 3},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(PushButtonFrame(r.state), r.push) << r.context;
        EXPECT_EQ(MenuButtonFrame(r.state), r.menu) << r.context;
    }
}

// In a four-glyph strip the glyphs are normal 1, disabled 2, pressed 3 and down 4; down wins even
// when disabled, and a flat button draws no face unless it is hot, pressed or down.
TEST(ButtonRules, SpeedButtonFramesAndFace) {
    struct Row {
        const char* context;
        SpeedButtonState state;
        int frame;
        bool face;
        int glyph;  // of a four-glyph strip
    } const rows[] = {
        {"normal, not flat", {}, 1, true, 1},
        {"flat, neither hot nor down: no face", {.flat = true}, 1, false, 1},
        {"flat and hot", {.hot = true, .flat = true}, 4, true, 1},
        {"flat and pressed", {.pressed = true, .flat = true}, 2, true, 3},
        {"down", {.down = true, .flat = true}, 2, true, 4},
        {"down even when disabled", {.down = true, .enabled = false}, 2, true, 4},
        {"disabled", {.enabled = false, .hot = true}, 3, true, 2},
        {"disabled and flat", {.enabled = false, .flat = true}, 3, false, 2},
    };
    for (const Row& r : rows) {
        const int frame = SpeedButtonFrame(r.state);
        EXPECT_EQ(frame, r.frame) << r.context;
        EXPECT_EQ(SpeedButtonShowsFace(r.state), r.face) << r.context;
        // The glyph is chosen from the frame just computed plus the down flag, so the frame and
        // glyph rules are tested together.
        EXPECT_EQ(SpeedButtonGlyphFrame(frame, r.state.down, 4), r.glyph) << r.context;
    }
}

// A glyph past the strip's count falls back to glyph 1, pressed outranks disabled, and a count of
// -1 counts as one glyph.
TEST(ButtonRules, GlyphFramesFallBackToTheFirst) {
    struct Row {
        const char* context;
        bool pressed, disabled;
        int numGlyphs, expected;
    } const rows[] = {
        {"normal", false, false, 4, 1},
        {"disabled", false, true, 4, 2},
        {"pressed", true, false, 4, 3},
        {"pressed wins over disabled", true, true, 4, 3},
        {"a strip without a pressed frame", true, false, 2, 1},
        {"a one-frame strip", false, true, 1, 1},
        {"no count counts as one", false, true, -1, 1},
    };
    for (const Row& r : rows) EXPECT_EQ(BitButtonGlyphFrame(r.pressed, r.disabled, r.numGlyphs), r.expected) << r.context;
    EXPECT_EQ(SpeedButtonGlyphFrame(bfNormal, true, 2), 1) << "down needs a fourth glyph";
}

// Names match in any case, and an unknown name gives gsLeft.
TEST(ButtonRules, LayoutNames) {
    EXPECT_EQ(GlyphSideOf("blGlyphRight"), gsRight);
    EXPECT_EQ(GlyphSideOf("blglyphtop"), gsTop);
    EXPECT_EQ(GlyphSideOf("BLGLYPHBOTTOM"), gsBottom);
    EXPECT_EQ(GlyphSideOf("blGlyphLeft"), gsLeft);
    EXPECT_EQ(GlyphSideOf("sideways"), gsLeft);
}

// Centring with margin -1 and spacing 4: 16 + 4 + 40 = 60, (100 - 60) / 2 = 20, text at 20 + 16 +
// 4 = 40. Margin 4 with spacing -1 leaves 100 - 4 - 16 - 40 = 40, half of it as spacing. Glyph
// right: glyph at 100 - 4 - 16 = 80, text 2 + 40 before it at 38. Glyph top: text at 5 + 16 + 3 =
// 24; glyph bottom: glyph at 60 - 5 - 16 = 39, text at 39 - 3 - 13 = 23.
TEST(ButtonRules, GlyphLayout) {
    struct Row {
        const char* context;
        GlyphLayoutInput in;
        GlyphLayout expected;
    } const rows[] = {
        // 100 - 16 - 40 = 44 free: three parts of 14 (the last gets the remainder).
        {"margin and spacing -1: three equal parts",
         {.width = 100, .height = 30, .glyphWidth = 16, .glyphHeight = 16, .textWidth = 40, .textHeight = 13,
          .side = gsLeft, .margin = -1, .spacing = -1},
         {.glyphX = 14, .glyphY = 7, .textX = 44, .textY = 9, .margin = 14, .spacing = 14}},
        {"margin -1 with a spacing centres the pair",
         {.width = 100, .height = 30, .glyphWidth = 16, .glyphHeight = 16, .textWidth = 40, .textHeight = 13,
          .side = gsLeft, .margin = -1, .spacing = 4},
         {.glyphX = 20, .glyphY = 7, .textX = 40, .textY = 9, .margin = 20, .spacing = 4}},
        {"a centred alignment centres whatever the margin",
         {.width = 100, .height = 30, .glyphWidth = 16, .glyphHeight = 16, .textWidth = 40, .textHeight = 13,
          .side = gsLeft, .margin = 3, .spacing = 4, .centred = true},
         {.glyphX = 20, .glyphY = 7, .textX = 40, .textY = 9, .margin = 20, .spacing = 4}},
        {"a margin with spacing -1 splits the rest in two",
         {.width = 100, .height = 30, .glyphWidth = 16, .glyphHeight = 16, .textWidth = 40, .textHeight = 13,
          .side = gsLeft, .margin = 4, .spacing = -1},
         {.glyphX = 4, .glyphY = 7, .textX = 40, .textY = 9, .margin = 4, .spacing = 20}},
        {"glyph right: text before the glyph",
         {.width = 100, .height = 30, .glyphWidth = 16, .glyphHeight = 16, .textWidth = 40, .textHeight = 13,
          .side = gsRight, .margin = 4, .spacing = 2},
         {.glyphX = 80, .glyphY = 7, .textX = 38, .textY = 9, .margin = 4, .spacing = 2}},
        {"glyph top: the vertical axis",
         {.width = 60, .height = 60, .glyphWidth = 16, .glyphHeight = 16, .textWidth = 30, .textHeight = 13,
          .side = gsTop, .margin = 5, .spacing = 3},
         {.glyphX = 22, .glyphY = 5, .textX = 15, .textY = 24, .margin = 5, .spacing = 3}},
        {"glyph bottom",
         {.width = 60, .height = 60, .glyphWidth = 16, .glyphHeight = 16, .textWidth = 30, .textHeight = 13,
          .side = gsBottom, .margin = 5, .spacing = 3},
         {.glyphX = 22, .glyphY = 39, .textX = 15, .textY = 23, .margin = 5, .spacing = 3}},
        {"no text: no spacing, the glyph centred",
         {.width = 40, .height = 30, .glyphWidth = 16, .glyphHeight = 16, .side = gsLeft, .margin = -1, .spacing = 4},
         {.glyphX = 12, .glyphY = 7, .textX = 28, .textY = 15, .margin = 12, .spacing = 0}},
        {"no glyph: the text centred",
         {.width = 100, .height = 30, .textWidth = 40, .textHeight = 13, .side = gsLeft, .margin = -1, .spacing = -1},
         {.glyphX = 30, .glyphY = 15, .textX = 30, .textY = 9, .margin = 30, .spacing = 0}},
    };
    // With no text the spacing is 0 and the text point sits just past the glyph (12 + 16 = 28) at
    // mid height; with no glyph the glyph point takes the text's left and mid height.
    for (const Row& r : rows) {
        const GlyphLayout got = LayOutGlyph(r.in);
        EXPECT_EQ(got.glyphX, r.expected.glyphX) << r.context;
        EXPECT_EQ(got.glyphY, r.expected.glyphY) << r.context;
        EXPECT_EQ(got.textX, r.expected.textX) << r.context;
        EXPECT_EQ(got.textY, r.expected.textY) << r.context;
        EXPECT_EQ(got.margin, r.expected.margin) << r.context;
        EXPECT_EQ(got.spacing, r.expected.spacing) << r.context;
    }
}

TEST(ButtonRules, ThreeEqualPartsLeaveTheRemainderAfterTheText) {
    const GlyphLayout got = LayOutGlyph({.width = 100, .height = 30, .glyphWidth = 16, .glyphHeight = 16,
                                         .textWidth = 40, .textHeight = 13, .margin = -1, .spacing = -1});
    // The space right of the text, 100 - (44 + 40) = 16, is one part of 14 plus the remainder 2 of
    // 44 / 3; side is left at its default.
    const int after = 100 - (got.textX + 40);
    EXPECT_EQ(got.margin, got.spacing);
    EXPECT_GE(after, got.margin);
    EXPECT_LT(after - got.margin, 3);
}

// Only the first "||" becomes CR LF; later ones and single bars stay as written.
TEST(ButtonRules, CaptionLineBreak) {
    struct Row {
        const char* context;
        std::wstring caption, expected;
    } const rows[] = {
        {"none", L"Download", L"Download"},
        {"the first mark breaks the line", L"Down||load", L"Down\r\nload"},
        {"the second stays as written", L"a||b||c", L"a\r\nb||c"},
        {"a single bar is text", L"a|b", L"a|b"},
    };
    for (const Row& r : rows) EXPECT_EQ(CaptionWithLineBreak(r.caption), r.expected) << r.context;
}

TEST(ButtonRules, CentredOffsetsRoundTowardZero) {
    // Both halves round toward zero: 2.5 becomes 2 and -2.5 becomes -2.
    EXPECT_EQ(CentredOffset(10, 5), 2);
    EXPECT_EQ(CentredOffset(5, 10), -2);
}

// The choice pairs an index with a grey flag: DisabledIndex is used only when disabled and inside
// the list, otherwise ImageIndex is shown greyed; an ImageIndex outside 0..count-1 yields the
// empty choice.
TEST(ButtonRules, ImageListGlyphs) {
    struct Row {
        const char* context;
        bool disabled;
        int imageIndex, disabledIndex, count;
        ListGlyphChoice expected;
    } const rows[] = {
        {"enabled shows ImageIndex", false, 2, 3, 5, {2, false}},
        {"disabled shows DisabledIndex", true, 2, 3, 5, {3, false}},
        {"disabled without DisabledIndex greys ImageIndex", true, 2, -1, 5, {2, true}},
        {"a DisabledIndex the list lacks falls back", true, 2, 7, 5, {2, true}},
        {"ImageIndex -1 shows nothing", false, -1, 3, 5, {}},
        {"ImageIndex past the list shows nothing", false, 5, -1, 5, {}},
        {"an empty list shows nothing", true, 0, 0, 0, {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ChooseListGlyph(r.disabled, r.imageIndex, r.disabledIndex, r.count), r.expected) << r.context;
}

} // namespace
} // namespace qm
