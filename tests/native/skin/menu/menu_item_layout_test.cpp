// Owner-drawn menu items: measuring and the places of glyph box, check mark,
// caption and shortcut.
#include <gtest/gtest.h>

#include "skin/menu/menu_item_layout.h"

namespace qm {
namespace {

// Only two short cases change: an empty caption becomes one space and a lone & gets a space after
// it; &&, & followed by text, and the separator dash stay as they are.
TEST(MenuItemLayout, MeasuredText) {
    const struct {
        const char* context;
        std::wstring text, expected;
    } rows[] = {
        {"empty is measured as a space", L"", L" "},
        {"a lone & gets a space after it", L"&", L"& "},
        {"ordinary text unchanged", L"&Open", L"&Open"},
        {"two ampersands unchanged", L"&&", L"&&"},
        {"separator unchanged", L"-", L"-"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(MenuTextForMeasure(r.text), r.expected);
    }
}

// The glyph width is 16 without an image list, otherwise the list's width, raised to at least 16
// for a checked item.
TEST(MenuItemLayout, GlyphSize) {
    EXPECT_EQ(MenuGlyphSize(0, false, false), 16) << "no image list";
    EXPECT_EQ(MenuGlyphSize(12, true, false), 12) << "the list's width";
    EXPECT_EQ(MenuGlyphSize(12, true, true), 16) << "checked needs at least 16";
    EXPECT_EQ(MenuGlyphSize(24, true, true), 24) << "a wider list stays";
}

// In the first row the box spans 1..17 across and starts (19 - 16) / 2 = 1 down; the caption
// starts 3 past the box at 20, sits at (19 - 13) / 2 = 3, and ends one short of the frame at 119;
// a margin of 3 shifts both box and caption right by 3.
TEST(MenuItemLayout, Parts) {
    // Every row shares this 40 x 13 caption, and the shortcut positions below follow from its
    // width of 40.
    const TextSize caption{40, 13};
    const struct {
        const char* context;
        MenuItemFrame frame;
        bool shortcut;
        SliceRect box, captionRect, shortcutRect;
    } rows[] = {
        {"plain, no skin margin", {{0, 0, 120, 19}, 16, 0, false, false}, false,
         {1, 1, 17, 17}, {20, 3, 119, 16}, {}},
        {"skin margin moves the box", {{0, 0, 120, 19}, 16, 3, false, false}, true,
         {4, 1, 20, 17}, {23, 3, 119, 16}, {63, 3, 109, 16}},
        {"odd height centres toward zero", {{0, 10, 120, 30}, 16, 0, false, false}, false,
         {1, 11, 17, 27}, {20, 13, 119, 26}, {}},
        {"separator has an empty box", {{0, 0, 120, 8}, 16, 3, true, false}, false,
         {4, 1, 4, 1}, {7, -2, 119, 11}, {}},
        {"right to left: box at the right, shortcut from 10 in", {{0, 0, 120, 19}, 16, 3, false, true}, true,
         {100, 1, 116, 17}, {1, 3, 97, 16}, {10, 3, 57, 16}},
    };
    // A separator 8 high places the 13-high caption at (8 - 13) / 2, which integer division
    // truncates to -2, and leaves the box empty at the margin; from right to left the box ends at
    // right - 1 - margin = 116 and the caption ends 3 before the box, at 97.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        // The shortcut starts where the caption's text ends (23 + 40 = 63) and stops 11 short of
        // the frame, at 109; from right to left it runs from 10 to 97 - 40 = 57, and it stays
        // empty when none is requested.
        const MenuItemParts parts = LayoutMenuItem(r.frame, caption, r.shortcut);
        EXPECT_EQ(parts.glyphBox, r.box);
        EXPECT_EQ(parts.caption, r.captionRect);
        EXPECT_EQ(parts.shortcut, r.shortcutRect);
    }
}

// For any caption width, from zero to far beyond the frame, the shortcut stays left of 125 - 11 =
// 114 and its left edge never passes its right.
TEST(MenuItemLayout, ShortcutNeverInTheLastElevenPixels) {
    for (int captionWidth : {0, 10, 80, 95, 97, 98, 120, 400}) {
        SCOPED_TRACE(captionWidth);
        const MenuItemFrame frame{{5, 0, 125, 19}, 16, 3, false, false};
        const MenuItemParts parts = LayoutMenuItem(frame, {captionWidth, 13}, true);
        EXPECT_LE(parts.shortcut.right, 125 - 11);
        EXPECT_LE(parts.shortcut.left, parts.shortcut.right);
    }
}

// A 13 x 13 mark is centred across the glyph box and down the frame's height, and each offset is
// then increased by one.
TEST(MenuItemLayout, CheckMarkCentred) {
    const MenuItemFrame frame{{0, 0, 120, 20}, 16, 0, false, false};
    const MenuItemParts parts = LayoutMenuItem(frame, {40, 13}, false);
    const MenuPoint p = CheckMarkOrigin(frame, parts.glyphBox, {13, 13});
    EXPECT_EQ(p.x, 1 + 1 + 1);  // (16 - 13) / 2 = 1, plus 1
    EXPECT_EQ(p.y, 3 + 1);      // (20 - 13) / 2 = 3, plus 1
}

// With a standard width of 100 and a margin of 3, an image list gives 113 under the own rule and
// 115 under the second rule; without an image list both rules give 138.
TEST(MenuItemLayout, SkinnedWidthRules) {
    const struct {
        const char* context;
        int standard, left;
        bool images, second;
        int expected;
    } rows[] = {
        {"own rule with image list", 100, 3, true, false, 113},
        {"own rule without image list", 100, 3, false, false, 138},
        {"second rule with image list", 100, 3, true, true, 115},
        {"second rule without image list", 100, 3, false, true, 138},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(SkinnedMenuItemWidth(r.standard, r.left, r.images, r.second), r.expected);
    }
}

// The width is 1 + glyph 16 + 3 + caption 40 + 11 = 71 without a shortcut, and a shortcut of 30
// adds at least its own width; an empty caption is measured from a space, 13 + 4 = 17 high, and a
// separator is 8 high.
TEST(MenuItemLayout, StandardSize) {
    const TextSize space{3, 13};
    EXPECT_EQ(StandardMenuItemSize(space, 0, 16, false).height, 17) << "an empty caption: one space high plus 4";
    const TextSize open = StandardMenuItemSize({40, 13}, 0, 16, false);
    const TextSize withKey = StandardMenuItemSize({40, 13}, 30, 16, false);
    EXPECT_EQ(open.width, 1 + 16 + 3 + 40 + 11);
    EXPECT_GE(withKey.width, open.width + 30) << "room for the shortcut";
    EXPECT_EQ(StandardMenuItemSize({5, 13}, 0, 16, true).height, 8);
}

// Text 50 wide gives width 76 and a sysHeight of 15 gives height 19; the skin's left margin adds
// to the width (79 with 3), a separator is 29 x 8, and the w95 flag adds 4 to the height.
TEST(MenuItemLayout, NativeItemSize) {
    const struct {
        const char* context;
        int text, sysHeight;
        bool empty;
        int left;
        bool w95;
        int width, height;
    } rows[] = {
        {"text, no skin item", 50, 15, false, 0, false, 76, 19},
        {"text with the skin's margin", 50, 15, false, 3, false, 79, 19},
        {"separator", 0, 15, true, 3, false, 29, 8},
        {"oldest family adds 4", 50, 15, false, 0, true, 76, 23},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        const TextSize s = NativeMenuItemSize(r.text, r.sysHeight, r.empty, r.left, r.w95);
        EXPECT_EQ(s.width, r.width);
        EXPECT_EQ(s.height, r.height);
    }
}

// Only ids from 1 to 4095 go to the default handling; 0, and every id from 4096 up, do not.
TEST(MenuItemLayout, NativeItemsLeftToTheDefault) {
    EXPECT_FALSE(NativeMenuItemGoesToDefault(0)) << "separators have id 0";
    EXPECT_TRUE(NativeMenuItemGoesToDefault(1));
    EXPECT_TRUE(NativeMenuItemGoesToDefault(4095));
    EXPECT_FALSE(NativeMenuItemGoesToDefault(4096));
    EXPECT_FALSE(NativeMenuItemGoesToDefault(0xF060)) << "system menu commands";
}

// Enabled text uses the first colour, or the second when selected; disabled text uses the third,
// the button shadow, whether selected or not, unless it equals the menu text, in which case the
// fourth colour is used.
TEST(MenuItemLayout, TextColour) {
    const MenuTextColours c{0x101010, 0xFFFFFF, 0x808080, 0x999999};
    MenuTextColours same = c;
    same.buttonShadow = same.menuText;
    const struct {
        const char* context;
        MenuTextColours colours;
        bool enabled, selected;
        uint32_t expected;
    } rows[] = {
        {"enabled", c, true, false, 0x101010},
        {"enabled and selected", c, true, true, 0xFFFFFF},
        {"disabled: the skin's button shadow", c, false, false, 0x808080},
        {"disabled and selected", c, false, true, 0x808080},
        {"disabled, shadow equals menu text: the system's", same, false, false, 0x999999},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(MenuItemTextColour(r.colours, r.enabled, r.selected), r.expected);
    }
}

} // namespace
} // namespace qm

namespace qm {
namespace {

TEST(MenuItemLayout, SeparatorPlan) {
    // Frame 2 spans x 24..48. A target lower than the image takes the image's bottom rows (from 20
    // - 8 = 12), and a taller target stretches all 20 rows; caps of 3 copy 24..27 and 45..48 to
    // the ends while 27..45 stretches over 3..97. When caps of 3 + 3 are wider than a target of 5,
    // the whole frame goes in one copy, and a zero-width target plans nothing.
    const SkinStrip strip{120, 20, 5, false};  // frames of 24 x 20; frame 2 at x 24
    const struct {
        const char* context;
        int w, h, left, right;
        std::vector<SliceCopy> expected;
    } rows[] = {
        {"taller image: bottom rows", 100, 8, 3, 3,
         {{{24, 12, 27, 20}, {0, 0, 3, 8}}, {{27, 12, 45, 20}, {3, 0, 97, 8}}, {{45, 12, 48, 20}, {97, 0, 100, 8}}}},
        {"shorter image: stretched to the height", 100, 30, 3, 3,
         {{{24, 0, 27, 20}, {0, 0, 3, 30}}, {{27, 0, 45, 20}, {3, 0, 97, 30}}, {{45, 0, 48, 20}, {97, 0, 100, 30}}}},
        {"caps wider than the target are dropped", 5, 8, 3, 3, {{{24, 12, 48, 20}, {0, 0, 5, 8}}}},
        {"no caps", 50, 20, 0, 0, {{{24, 0, 48, 20}, {0, 0, 50, 20}}}},
        {"empty target", 0, 8, 3, 3, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(PlanMenuSeparator(r.w, r.h, strip, 2, r.left, r.right), r.expected);
    }
}

} // namespace
} // namespace qm
