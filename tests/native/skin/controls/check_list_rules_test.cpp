// The skin's check strip in a check list box: the frame by item state and
// where the frame lies over the list's own box.
#include <gtest/gtest.h>

#include "framework/check_list_geometry.h"
#include "skin/controls/check_list_rules.h"

namespace qm {
namespace {

using S = CheckListItemState;

// Facts are state, item enabled, list enabled and strip length. With 4 frames: unchecked 1,
// checked 2, disabled unchecked 3, and 4 for disabled checked, any grayed item or checked in a
// disabled list. A 12-frame strip has its own frames, e.g. 5 checked, 9 grayed, 12 grayed in a
// disabled list; a 2-frame strip shows its last for disabled.
TEST(CheckListRules, ItemFrames) {
    struct Row {
        const char* context;
        CheckListItemFacts facts;
        int expected;
    } const rows[] = {
        {"unchecked", {S::Unchecked, true, true, 4}, 1},
        {"checked", {S::Checked, true, true, 4}, 2},
        {"unchecked item disabled", {S::Unchecked, false, true, 4}, 3},
        {"checked item disabled", {S::Checked, false, true, 4}, 4},
        {"checked in a disabled list", {S::Checked, true, false, 4}, 4},
        {"grayed", {S::Grayed, true, true, 4}, 4},
        {"grayed and disabled", {S::Grayed, false, true, 4}, 4},
        {"12 frames: checked", {S::Checked, true, true, 12}, 5},
        {"12 frames: unchecked disabled", {S::Unchecked, false, true, 12}, 4},
        {"12 frames: checked disabled", {S::Checked, false, true, 12}, 8},
        {"12 frames: grayed", {S::Grayed, true, true, 12}, 9},
        {"12 frames: grayed and disabled", {S::Grayed, true, false, 12}, 12},
        {"a two-frame strip shows its last for disabled", {S::Checked, false, true, 2}, 2},
    };
    for (const Row& r : rows) EXPECT_EQ(CheckListItemFrame(r.facts), r.expected) << r.context;
}

// The box sits 2 right of the row's left, is 13 square or the row height if smaller, and centres
// vertically, (16 - 13) / 2 = 1; the text starts 2 past the box, 2 + 13 + 2 = 17, or 6 + 8 + 2 =
// 16 in an 8-pixel row.
TEST(CheckListRules, TheListsOwnBox) {
    struct Row {
        const char* context;
        int left, top, bottom;
        CheckListBoxPlace expected;
        int textLeft;
    } const rows[] = {
        {"a 16-pixel row", 0, 0, 16, {2, 1, 13}, 17},
        {"a second row", 0, 16, 32, {2, 17, 13}, 17},
        {"a low row keeps the box inside", 4, 10, 18, {6, 10, 8}, 16},
        {"no height", 0, 5, 5, {2, 5, 0}, 4},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CheckListBoxOf(r.left, r.top, r.bottom), r.expected) << r.context;
        EXPECT_EQ(CheckListTextLeft(r.left, r.top, r.bottom), r.textLeft) << r.context;
    }
}

// Rects are left, top, right, bottom. Frames centre on the list's box: 15 wide over the 13 box at
// 2 starts at 1; a 20-wide frame would start at -1 and is kept at the item's left, 0; a frame
// taller than the row is cut to it. An empty item or zero-width frame gives an empty rect.
TEST(CheckListRules, ImagePlace) {
    struct Row {
        const char* context;
        SliceRect item;
        int frameWidth, frameHeight;
        SliceRect expected;
    } const rows[] = {
        {"a 13-pixel frame sits on the box", {0, 0, 120, 16}, 13, 13, {2, 1, 15, 14}},
        {"a 15-pixel frame centred on it", {0, 16, 120, 32}, 15, 15, {1, 16, 16, 31}},
        {"a frame higher than the row is cut to it", {0, 0, 120, 10}, 13, 13, {1, 0, 14, 10}},
        {"a wide frame stays right of the item's left", {0, 0, 120, 16}, 20, 13, {0, 1, 20, 14}},
        {"an empty item", {0, 0, 0, 16}, 13, 13, {}},
        {"no frame", {0, 0, 120, 16}, 0, 13, {}},
    };
    for (const Row& r : rows) EXPECT_EQ(CheckListImageRect(r.item, r.frameWidth, r.frameHeight), r.expected) << r.context;
}

} // namespace
} // namespace qm
