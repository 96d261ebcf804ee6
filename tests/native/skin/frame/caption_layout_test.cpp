// The caption band: visibility codes, button placement by Align, the frame a
// button draws, actions and hints, and where the caption text goes.
#include <gtest/gtest.h>

#include "skin/frame/caption_layout.h"

namespace qm {
namespace {

using namespace frame_button;

// Fills only buttons, border, message-box flag, show state and activity, leaving every other field
// of the caption state at its default. The parameter defaults make an active, normal, sizeable
// window.
CaptionState State(uint8_t buttons, ShowState show = ShowState::Normal, bool active = true,
                   BorderKind border = BorderKind::Sizeable, bool messageBox = false) {
    CaptionState s;
    s.traits.buttons = buttons;
    s.traits.border = border;
    s.traits.messageBox = messageBox;
    s.show = show;
    s.active = active;
    return s;
}

// Each row tests one visibility code against a state, with a flag for a second code and an action.
// Codes 0, 201 and 999 always hold, 1 and 2 follow the maximized state, 3 and 4 follow activity,
// and 5, 11, 2001 and −1 never hold. As a second code, 6 and 10 need less and 1500 always holds.
TEST(CaptionLayout, VisibilityCodes) {
    const uint8_t all = Maximize | Minimize | SystemMenu;
    CaptionState mdi = State(SystemMenu);
    mdi.traits.kind = WindowKind::MdiParent;
    // The MDI rows need both the MDI-parent kind and a maximized child in the bar; mdiNotMax
    // differs only in the latter.
    mdi.mdiChildMaximizedInBar = true;
    CaptionState mdiNotMax = mdi;
    mdiNotMax.mdiChildMaximizedInBar = false;
    CaptionState asks = State(0);
    // The window answers yes only for code 1500 asked about action 40, so the two 1500 rows differ
    // by action alone.
    asks.askWindow = [](int visibility, int action) { return visibility == 1500 && action == 40 ? 1 : 0; };
    const struct {
        const char* context;
        int code;
        bool second;
        int action;
        CaptionState state;
        bool expected;
    } rows[] = {
        {"0 always", 0, false, 0, State(0), true},
        {"1 maximized", 1, false, 0, State(all, ShowState::Maximized), true},
        {"1 not when normal", 1, false, 0, State(all), false},
        {"2 not maximized", 2, false, 0, State(all, ShowState::Minimized), true},
        {"2 not when maximized", 2, false, 0, State(all, ShowState::Maximized), false},
        {"3 active", 3, false, 0, State(0), true},
        {"4 inactive", 4, false, 0, State(0, ShowState::Normal, false), true},
        {"4 not when active", 4, false, 0, State(0), false},
        {"6 min box and system menu", 6, false, 0, State(Minimize | SystemMenu), true},
        {"6 needs the system menu", 6, false, 0, State(Minimize), false},
        {"6 as second: a box is enough", 6, true, 0, State(Maximize), true},
        {"6 as second: no box", 6, true, 0, State(SystemMenu), false},
        {"8 reads like 6", 8, false, 0, State(Maximize | SystemMenu), true},
        {"7 no maximize box", 7, false, 0, State(Minimize), true},
        {"7 with a maximize box", 7, false, 0, State(Maximize), false},
        {"9 no minimize box", 9, false, 0, State(Maximize), true},
        {"9 with a minimize box", 9, false, 0, State(Minimize), false},
        {"10 help without boxes", 10, false, 0, State(ContextHelp), true},
        {"10 help with a box", 10, false, 0, State(ContextHelp | Minimize), false},
        {"10 as second: help is enough", 10, true, 0, State(ContextHelp | Minimize), true},
        {"10 no help", 10, true, 0, State(Minimize), false},
        {"100 MDI parent, child maximized in the bar", 100, false, 7, mdi, true},
        {"100 as second too", 100, true, 7, mdi, true},
        {"100 child not maximized", 100, false, 7, mdiNotMax, false},
        {"100 not an MDI parent", 100, false, 7, State(SystemMenu), false},
        {"200 dialog frame", 200, false, 0, State(0, ShowState::Normal, true, BorderKind::DialogFrame), true},
        {"200 not for a message box", 200, false, 0,
         State(0, ShowState::Normal, true, BorderKind::DialogFrame, true), false},
        {"200 not for a sizeable frame", 200, false, 0, State(0), false},
        {"201 always", 201, false, 0, State(0), true},
        {"999 always", 999, false, 0, State(0), true},
        {"1500 asks the window: yes", 1500, false, 40, asks, true},
        {"1500 asks the window: no", 1500, false, 41, asks, false},
        {"1000 without anyone to ask", 1000, false, 40, State(0), false},
        {"1500 as second: always", 1500, true, 41, asks, true},
        {"5 never", 5, false, 0, State(all), false},
        {"11 never", 11, false, 0, State(all), false},
        {"2001 never", 2001, false, 0, State(all), false},
        {"-1 never", -1, false, 0, State(all), false},
    };
    // SCOPED_TRACE attaches the row's context to any failure inside the loop body.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(VisibilityHolds(r.code, r.second, r.action, r.state), r.expected);
    }
}

// Visible needs both codes plus the action's own rule, while enabled depends on the action. Close
// (0) hides without a system menu, maximize (1) shows disabled without its box, and minimize (2)
// is disabled without a system menu. Actions 3 and 11 hide on a dialog frame, and action 40 is
// always enabled. In the both-codes row, code 2 holds for a normal window but 6 fails without a
// minimize box.
TEST(CaptionLayout, ActionRulesOnTopOfVisibility) {
    const struct {
        const char* context;
        int visibility, visibility1, action;
        CaptionState state;
        bool visible, enabled;
    } rows[] = {
        {"close with a system menu", 0, 0, 0, State(SystemMenu), true, true},
        {"close without a system menu is hidden", 0, 0, 0, State(0), false, true},
        {"maximize enabled", 2, 6, 1, State(Maximize | Minimize | SystemMenu), true, true},
        {"maximize disabled without its box", 2, 6, 1, State(Minimize | SystemMenu), true, false},
        {"minimize disabled without the system menu", 0, 0, 2, State(Minimize), true, false},
        {"minimize enabled", 0, 6, 2, State(Minimize | SystemMenu), true, true},
        {"both codes must hold", 2, 6, 1, State(SystemMenu), false, false},
        {"system icon on a sizeable frame", 0, 0, 3, State(SystemMenu), true, true},
        {"system icon hidden on a dialog frame", 0, 0, 3,
         State(SystemMenu, ShowState::Normal, true, BorderKind::DialogFrame), false, true},
        {"action 11 hidden on a dialog frame", 0, 0, 11,
         State(SystemMenu, ShowState::Normal, true, BorderKind::DialogFrame), false, true},
        {"other actions are always enabled", 0, 0, 40, State(0), true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        const CaptionButtonShow show = ShowCaptionButton(r.visibility, r.visibility1, r.action, r.state);
        EXPECT_EQ(show.visible, r.visible);
        EXPECT_EQ(show.enabled, r.enabled);
    }
}

// The base is a 21 × 21 button at 27, 5 in a window 451 wide, with caption text at 26..200. Align
// 1 counts from the right, 451 − 27 = 424. Align 2 ends at the text's left less the x, 26 − 27 =
// −1, and starts 21 earlier. Align 3 starts at the text's right plus the x, 200 + 27 = 227. Aligns
// 8 and 9 read as 2 and 3, and an unknown align falls back to 0.
TEST(CaptionLayout, PlacementByAlign) {
    CaptionPlaceInput base;
    base.xCoord = 27;
    base.yCoord = 5;
    base.frameWidth = 21;
    base.frameHeight = 21;
    base.windowWidth = 451;
    base.textRect = {26, 0, 200, 29};
    base.metrics = {4, 29, 4, 4};
    base.menuHeight = 19;
    const struct {
        const char* context;
        int align;
        int menuBarRightMargin;
        SliceRect expected;
    } rows[] = {
        {"0 at the coordinates", 0, 0, {27, 5, 48, 26}},
        {"1 from the right edge", 1, 0, {424, 5, 445, 26}},
        {"2 left of the text", 2, 0, {-22, 5, -1, 26}},
        {"8 like 2", 8, 0, {-22, 5, -1, 26}},
        {"3 right of the text", 3, 0, {227, 5, 248, 26}},
        {"9 like 3", 9, 0, {227, 5, 248, 26}},
        {"100 in the menu strip", 100, 0, {420, 28, 441, 49}},
        {"100 minus the menu bar's right margin", 100, 6, {414, 28, 435, 49}},
        {"an unknown align sits at the coordinates", 55, 0, {27, 5, 48, 26}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        CaptionPlaceInput in = base;
        in.align = r.align;
        // A menu-bar right margin of 6 moves the align-100 button from 420 to 414.
        in.menuBarRightMargin = r.menuBarRightMargin;
        EXPECT_EQ(PlaceCaptionButton(in), r.expected);
    }
}

// Frames 1 to 3 follow the state while the button is enabled and active. An inactive or disabled
// button shows frame 4 only on a four-frame strip and frame 1 otherwise. A pressed MDI button
// shows 4, and a one-frame strip shows 1 even when hot.
TEST(CaptionLayout, FrameDrawnByState) {
    const struct {
        const char* context;
        int state, frames;
        bool active, enabled, mdi;
        int expected;
    } rows[] = {
        {"normal, active", 1, 4, true, true, false, 1},
        {"normal, inactive, four frames", 1, 4, false, true, false, 4},
        {"normal, inactive, three frames", 1, 3, false, true, false, 1},
        {"hot", 2, 4, true, true, false, 2},
        {"pressed", 3, 4, true, true, false, 3},
        {"disabled, four frames", 2, 4, true, false, false, 4},
        {"disabled, three frames", 3, 3, true, false, false, 1},
        {"disabled at rest", 1, 4, true, false, false, 4},
        {"MDI button pressed shows frame 4", 3, 4, true, true, true, 4},
        {"MDI button hot", 2, 4, true, true, true, 2},
        {"hot on a one-frame strip", 2, 1, true, true, false, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(CaptionButtonFrame(r.state, r.frames, r.active, r.enabled, r.mdi), r.expected);
    }
}

// Several action numbers share one action: 1 and 22 maximize, 2 and 23 minimize, 3, 11 and 12 open
// the system menu, and 7/60, 8/61 and 9/62 are the MDI buttons. Any other number, negative ones
// too, is Custom. Only the close, size and MDI actions carry a hint; the rest give an empty
// string.
TEST(CaptionLayout, ActionsAndHints) {
    const struct {
        int action;
        CaptionAction expected;
        const char* hint;
    } rows[] = {
        {0, CaptionAction::Close, "Close"},
        {1, CaptionAction::MaximizeRestore, "Maximize"},
        {22, CaptionAction::MaximizeRestore, "Maximize"},
        {2, CaptionAction::MinimizeRestore, "Minimize"},
        {23, CaptionAction::MinimizeRestore, "Minimize"},
        {3, CaptionAction::SystemMenu, ""},
        {11, CaptionAction::SystemMenu, ""},
        {12, CaptionAction::SystemMenu, ""},
        {4, CaptionAction::ContextHelp, ""},
        {7, CaptionAction::MdiMinimize, "Minimize"},
        {60, CaptionAction::MdiMinimize, "Minimize"},
        {8, CaptionAction::MdiRestore, "Restore"},
        {61, CaptionAction::MdiRestore, "Restore"},
        {9, CaptionAction::MdiClose, "Close"},
        {62, CaptionAction::MdiClose, "Close"},
        {40, CaptionAction::Custom, ""},
        {-3, CaptionAction::Custom, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.action);
        EXPECT_EQ(CaptionActionOf(r.action), r.expected);
        EXPECT_EQ(CaptionButtonHint(r.action), r.hint);
    }
}

// With kHintPause and kHintHidePause, an elapsed 750 still waits, 1000 through 3500 shows the
// hint, and 3750 is over.
TEST(CaptionLayout, HintTiming) {
    const struct {
        int elapsed;
        HintPhase expected;
    } rows[] = {{0, HintPhase::Waiting},   {750, HintPhase::Waiting}, {1000, HintPhase::Showing},
                {3500, HintPhase::Showing}, {3750, HintPhase::Over}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.elapsed);
        EXPECT_EQ(CaptionHintPhase(r.elapsed, kHintPause, kHintHidePause), r.expected);
    }
}

// The back is the text plus backLeft and backRight, 150 + 9 + 9 = 168 wide, and the text sits 9
// inside it. Vertically the text is centred, (29 − 13) / 2 = 8, plus half of textShiftVert. Left
// alignment starts the back at TextShift 26, or 16 less on a dialog frame. Centred gives (451 −
// 168) / 2 = 141, and right alignment ends the back at 451 − 76 = 375.
TEST(CaptionLayout, CaptionTextPlacement) {
    CaptionTextInput base;
    base.windowWidth = 451;
    base.captionHeight = 29;
    base.textWidth = 150;
    base.textHeight = 13;
    base.textShift = 26;
    base.textRightClip = 76;
    base.backLeft = 9;
    base.backRight = 9;
    base.rightReserve = 71;
    const struct {
        const char* context;
        CaptionTextInput in;
        SliceRect back;
        SliceRect text;
    } rows[] = {
        {"left at TextShift", base, {26, 0, 194, 29}, {35, 8, 185, 21}},
        {"centred", [&] { auto i = base; i.alignment = 1; return i; }(), {141, 0, 309, 29}, {150, 8, 300, 21}},
        {"right, TextRightClip from the edge", [&] { auto i = base; i.alignment = 2; return i; }(),
         {207, 0, 375, 29}, {216, 8, 366, 21}},
        {"clipped at the right", [&] { auto i = base; i.textWidth = 400; return i; }(), {26, 0, 375, 29},
         {35, 8, 366, 21}},
        {"popup clips at the reserve", [&] { auto i = base; i.textWidth = 400; i.popup = true; return i; }(),
         {26, 0, 375, 29}, {35, 8, 366, 21}},
        {"popup with a wide reserve",
         [&] { auto i = base; i.textWidth = 400; i.popup = true; i.rightReserve = 100; return i; }(),
         {26, 0, 346, 29}, {35, 8, 337, 21}},
        {"popup with a reserve of 5 clips at TextRightClip",
         [&] { auto i = base; i.textWidth = 400; i.popup = true; i.rightReserve = 5; return i; }(),
         {26, 0, 375, 29}, {35, 8, 366, 21}},
        {"vertical shift halves", [&] { auto i = base; i.textShiftVert = 3; return i; }(), {26, 0, 194, 29},
         {35, 9, 185, 22}},
        {"odd heights round toward zero", [&] { auto i = base; i.textHeight = 14; return i; }(),
         {26, 0, 194, 29}, {35, 7, 185, 21}},
        {"dialog frame moves 16 left", [&] { auto i = base; i.dialogFrame = true; return i; }(),
         {10, 0, 178, 29}, {19, 8, 169, 21}},
        {"dialog frame centred stays", [&] { auto i = base; i.dialogFrame = true; i.alignment = 1; return i; }(),
         {141, 0, 309, 29}, {150, 8, 300, 21}},
        {"right to left: right, ending at the reserve, then 10 right",
         [&] { auto i = base; i.rightToLeft = true; return i; }(), {222, 0, 390, 29}, {231, 8, 381, 21}},
        {"right to left centred beside the reserve",
         [&] { auto i = base; i.rightToLeft = true; i.alignment = 1; return i; }(), {116, 0, 284, 29},
         {125, 8, 275, 21}},
        {"right to left, alignment 2 at TextShift",
         [&] { auto i = base; i.rightToLeft = true; i.alignment = 2; return i; }(), {36, 0, 204, 29},
         {45, 8, 195, 21}},
        {"an offset below 1 falls back to TextShift",
         [&] { auto i = base; i.alignment = 1; i.textWidth = 500; return i; }(), {26, 0, 375, 29},
         {35, 8, 366, 21}},
    };
    // A wide text clips the back at 375, with the text ending 9 before it. In a popup the clip is
    // the lesser of 375 and 451 − rightReserve − 5, so a reserve of 100 gives 346. Right-to-left
    // text ends at 451 − 71 + 10 = 390, or centres as (380 − 168) / 2 + 10 = 116, and its
    // alignment 2 starts at 26 + 10. A centred start below 1, as with text 500 wide, falls back to
    // TextShift.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        const CaptionTextPlace p = PlaceCaptionText(r.in);
        EXPECT_EQ(p.back, r.back);
        EXPECT_EQ(p.text, r.text);
    }
}

// By their comments, the candidates read as align, x, visible and has-image. Of the two
// right-aligned visible entries with an image, at 27 and 71, the reserve is 71, and a count of 0
// gives 0.
TEST(CaptionLayout, RightButtonReserve) {
    const ReserveCandidate buttons[] = {
        {1, 27, true, true},
        {1, 71, true, true},
        {1, 99, false, true},  // hidden
        {1, 88, true, false},  // no image
        {0, 120, true, true},  // left-aligned
    };
    EXPECT_EQ(RightButtonReserve(buttons, 5), 71);
    EXPECT_EQ(RightButtonReserve(buttons, 0), 0);
}

} // namespace
} // namespace qm
