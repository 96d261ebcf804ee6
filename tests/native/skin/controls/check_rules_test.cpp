// The frames of the skin's check and radio strips, and the group box's line.
#include <gtest/gtest.h>

#include "skin/controls/check_rules.h"

namespace qm {
namespace {

// Each row gives the check-box facts and the frame CheckBoxFrame must return. With no frameCount
// given, the frames are: unchecked 1, checked 2, disabled 3, and checked-disabled 4. Indeterminate
// shows 4 whether enabled or disabled. A 12-frame strip spreads the states out, so checked is 5,
// indeterminate 9, and indeterminate-disabled 12. A frame past the strip's end falls back to its
// last frame, so a two-frame strip shows 2 for checked-disabled.
TEST(CheckRules, CheckBoxFrames) {
    struct Row {
        const char* context;
        // Fields left out of a designated initializer keep their defaults, so {} is the plain
        // unchecked, enabled case.
        CheckBoxFacts facts;
        int expected;
    } const rows[] = {
        {"unchecked", {}, 1},
        {"checked", {.checked = true}, 2},
        {"unchecked, disabled", {.disabled = true}, 3},
        {"checked, disabled", {.checked = true, .disabled = true}, 4},
        {"indeterminate", {.indeterminate = true}, 4},
        {"indeterminate and disabled, four frames", {.indeterminate = true, .disabled = true}, 4},
        {"12 frames: unchecked stays 1", {.frameCount = 12}, 1},
        {"12 frames: checked", {.checked = true, .frameCount = 12}, 5},
        {"12 frames: unchecked, disabled", {.disabled = true, .frameCount = 12}, 4},
        {"12 frames: checked, disabled", {.checked = true, .disabled = true, .frameCount = 12}, 8},
        {"12 frames: indeterminate", {.indeterminate = true, .frameCount = 12}, 9},
        {"12 frames: indeterminate and disabled", {.indeterminate = true, .disabled = true, .frameCount = 12}, 12},
        {"State cbUnchecked overrides the button", {.checked = true, .state = "cbUnchecked"}, 1},
        {"State cbChecked", {.state = "cbChecked"}, 2},
        {"State cbGrayed", {.state = "cbGrayed"}, 4},
        {"an unknown State keeps the button's", {.checked = true, .state = "cbOther"}, 2},
        {"Checked True without State", {.checkedProperty = "True"}, 2},
        {"Checked False without State is unchecked", {.checked = true, .checkedProperty = "False"}, 1},
        {"Checked False, disabled", {.disabled = true, .checkedProperty = "False"}, 3},
        {"State wins over Checked", {.state = "cbUnchecked", .checkedProperty = "True"}, 1},
        {"a data field's remembered check", {.hasDataField = true, .rememberedCheck = 2}, 2},
        {"a data field's remembered indeterminate shows 4", {.hasDataField = true, .rememberedCheck = 3}, 4},
        {"a data field without a remembered check", {.checked = true, .hasDataField = true}, 2},
        {"a data binding is unchecked", {.checked = true, .hasDataBinding = true}, 1},
        {"a frame the strip lacks shows its last", {.disabled = true, .state = "cbGrayed"}, 4},
        {"a two-frame strip", {.checked = true, .disabled = true, .frameCount = 2}, 2},
    };
    // The row's context goes into the failure message, so a failing row names itself among the
    // many that share one EXPECT.
    for (const Row& r : rows) EXPECT_EQ(CheckBoxFrame(r.facts), r.expected) << r.context;
}

// The radio table follows the check-box layout without an indeterminate state. An 8-frame strip
// puts checked at 5, disabled at 4 and checked-disabled at 8. A lower-case "true" in Checked still
// checks the button.
TEST(CheckRules, RadioButtonFrames) {
    struct Row {
        const char* context;
        // checkedProperty, when set, overrides checked in either direction, as the two "overrides"
        // rows show.
        RadioButtonFacts facts;
        int expected;
    } const rows[] = {
        {"unchecked", {}, 1},
        {"checked", {.checked = true}, 2},
        {"unchecked, disabled", {.disabled = true}, 3},
        {"checked, disabled", {.checked = true, .disabled = true}, 4},
        {"Checked True overrides", {.checkedProperty = "true"}, 2},
        {"Checked False overrides", {.checked = true, .checkedProperty = "False"}, 1},
        {"8 frames: checked", {.checked = true, .frameCount = 8}, 5},
        {"8 frames: unchecked, disabled", {.disabled = true, .frameCount = 8}, 4},
        {"8 frames: checked, disabled", {.checked = true, .disabled = true, .frameCount = 8}, 8},
        {"8 frames: unchecked", {.frameCount = 8}, 1},
    };
    for (const Row& r : rows) EXPECT_EQ(RadioButtonFrame(r.facts), r.expected) << r.context;
}

// GroupBoxFrameTop maps a font height to the y of the group box's line. Heights 11 and 13 give 4
// and 5, and a 1-pixel font gives -1, above the control's top.
TEST(CheckRules, GroupBoxFrameLine) {
    EXPECT_EQ(GroupBoxFrameTop(11), 4) << "an 11-pixel font";
    EXPECT_EQ(GroupBoxFrameTop(13), 5);
    EXPECT_EQ(GroupBoxFrameTop(1), -1);
}

} // namespace
} // namespace qm
