// The skinned frame's arithmetic: window kinds, frame metrics, the client rect
// of WM_NCCALCSIZE, the hit-test codes, the outer size and the region parts.
#include <gtest/gtest.h>

#include <vector>

#include "skin/frame/frame_geometry.h"

namespace qm {
namespace {

using namespace frame_style;

// Style bits of an ordinary sizeable top-level window: caption, system menu, sizing frame and both
// boxes. The sizeable app row and both MDI rows build on it.
constexpr uint32_t kOverlapped = Caption | SysMenu | ThickFrame | MinimizeBox | MaximizeBox;

// Each row gives the facts ClassifyWindow reads and the five traits expected back. The facts'
// trailing flags are positional. The MDI parent row sets the fourth, the row with a system menu
// handle but no style sets the fifth, the owned rows set the sixth and the old-platform rows set
// the seventh.
TEST(FrameGeometry, ClassifiesWindows) {
    const struct {
        const char* context;
        FrameWindowFacts facts;
        WindowKind kind;
        BorderKind border;
        uint8_t buttons;
        bool messageBox;
        bool rtl;
    } rows[] = {
        {"sizeable app window", {kOverlapped, 0, "TForm", false, true, false, false}, WindowKind::Normal,
         BorderKind::Sizeable, frame_button::Maximize | frame_button::Minimize | frame_button::SystemMenu, false,
         false},
        {"fixed, system menu only", {Caption | SysMenu, 0, "TForm"}, WindowKind::Normal, BorderKind::Fixed,
         frame_button::SystemMenu, false, false},
        {"border bit alone is no caption", {0x00800000u | SysMenu, 0, "TForm"}, WindowKind::Normal,
         BorderKind::NoCaption, frame_button::SystemMenu, false, false},
        {"popup without caption", {Popup, 0, "TForm"}, WindowKind::Normal, BorderKind::NoCaption, 0, false, false},
        {"DS_MODALFRAME", {Caption | DialogModalFrame, 0, "TForm"}, WindowKind::Normal, BorderKind::DialogFrame,
         0, false, false},
        {"WS_EX_DLGMODALFRAME", {Caption | ThickFrame, ExDlgModalFrame, "TForm"}, WindowKind::Normal,
         BorderKind::DialogFrame, 0, false, false},
        {"standard dialog class", {Caption | SysMenu, 0, "#32770"}, WindowKind::Normal, BorderKind::DialogFrame,
         frame_button::SystemMenu, true, false},
        {"framework message box", {Caption, 0, "TMessageForm"}, WindowKind::Normal, BorderKind::DialogFrame, 0,
         true, false},
        {"system menu handle without the style", {Caption, 0, "TForm", false, true}, WindowKind::Normal,
         BorderKind::Fixed, frame_button::SystemMenu, false, false},
        {"context help", {Caption, ExContextHelp, "TForm"}, WindowKind::Normal, BorderKind::Fixed,
         frame_button::ContextHelp, false, false},
        {"MDI parent", {kOverlapped, 0, "TForm", true}, WindowKind::MdiParent, BorderKind::Sizeable,
         frame_button::Maximize | frame_button::Minimize | frame_button::SystemMenu, false, false},
        {"MDI child wins over a client found", {kOverlapped | Child, ExMdiChild, "TForm", true},
         WindowKind::MdiChild, BorderKind::Sizeable,
         frame_button::Maximize | frame_button::Minimize | frame_button::SystemMenu, false, false},
        {"right to left", {Caption, ExLeftScrollBar, "TForm"}, WindowKind::Normal, BorderKind::Fixed, 0, false,
         true},
        {"Windows 2000, unowned: keep WS_SYSMENU", {Caption | SysMenu, 0, "TForm", false, false, false, true},
         WindowKind::Normal, BorderKind::Fixed, frame_button::SystemMenu | frame_button::KeepSysMenuStyle, false,
         false},
        {"Windows 2000, owned: strip", {Caption | SysMenu, 0, "TForm", false, false, true, true},
         WindowKind::Normal, BorderKind::Fixed, frame_button::SystemMenu, false, false},
        {"Windows 2000, owned app window: keep", {Caption | SysMenu, ExAppWindow, "TForm", false, false, true, true},
         WindowKind::Normal, BorderKind::Fixed, frame_button::SystemMenu | frame_button::KeepSysMenuStyle, false,
         false},
        {"Windows 2000, unowned MDI child: strip",
         {Caption | SysMenu | Child, ExMdiChild, "TForm", false, false, false, true}, WindowKind::MdiChild,
         BorderKind::Fixed, frame_button::SystemMenu, false, false},
    };
    // SCOPED_TRACE tags every failure with the row's context, so one loop can report many cases.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        // ClassifyWindow reads nothing but the facts, so each row can be checked on its own
        // without a window.
        const FrameTraits t = ClassifyWindow(r.facts);
        EXPECT_EQ(t.kind, r.kind);
        EXPECT_EQ(t.border, r.border);
        // Buttons are compared as one bit set, so an extra bit such as KeepSysMenuStyle fails the
        // row as surely as a missing one.
        EXPECT_EQ(t.buttons, r.buttons);
        EXPECT_EQ(t.messageBox, r.messageBox);
        EXPECT_EQ(t.rightToLeft, r.rtl);
    }
}

// The metrics come from the four frame images: side widths and top/bottom heights are each divided
// by the piece's frame count.
TEST(FrameGeometry, FrameMetricsFromPieces) {
    const struct {
        const char* context;
        bool captionless;
        // Each piece is width, height and frame count. In the first row, 8/2 = 4, 58/2 = 29, 10/2
        // = 5 and 8/2 = 4 give the expected {4, 29, 5, 4}, in the order left, caption, right,
        // bottom.
        PieceSize left, right, top, bottom;
        FrameMetrics expected;
    } rows[] = {
        {"two frames each", false, {8, 40, 2}, {10, 40, 2}, {50, 58, 2}, {50, 8, 2}, {4, 29, 5, 4}},
        {"one frame", false, {4, 40, 1}, {4, 40, 1}, {50, 24, 1}, {50, 3, 1}, {4, 24, 4, 3}},
        {"frame count 0 reads as the whole image", false, {4, 40, 0}, {4, 40, 0}, {50, 24, 0}, {50, 3, 0},
         {4, 24, 4, 3}},
        {"missing images", false, {}, {}, {}, {}, {0, 0, 0, 0}},
        {"no caption: zero", true, {8, 40, 2}, {10, 40, 2}, {50, 58, 2}, {50, 8, 2}, {0, 0, 0, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        // A frame count of 0 divides like 1, missing images give zeros, and a captionless window
        // gets zero metrics whatever its pieces are.
        EXPECT_EQ(ComputeFrameMetrics(r.captionless, r.left, r.right, r.top, r.bottom), r.expected);
    }
}

// The client rect is the window rect pulled in by the metrics, with the menu strip taken off the
// top under the caption.
TEST(FrameGeometry, ClientRectOfNcCalcSize) {
    const FrameMetrics m{4, 29, 5, 4};
    const struct {
        const char* context;
        int x, y, cx, cy, menu;
        // The expected rect holds edge coordinates, not a size. At the origin, 452 wide and 266
        // high with {4, 29, 5, 4}: left 0+4, top 0+29, right 452-5 = 447, bottom 266-4 = 262.
        SliceRect expected;
    } rows[] = {
        {"at the origin", 0, 0, 452, 266, 0, {4, 29, 447, 262}},
        {"moved", 100, 50, 452, 266, 0, {104, 79, 547, 312}},
        {"with a menu strip", 0, 0, 452, 285, 19, {4, 48, 447, 281}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(SkinClientRect(r.x, r.y, r.cx, r.cy, m, r.menu), r.expected);
    }
}

// The skinned hit test keeps the default code's meaning except where the skin's caption or menu
// strip decides otherwise. y is measured from the window's top.
TEST(FrameGeometry, HitTestCodes) {
    // With a 29-pixel caption and a 19-pixel menu, the menu rows are 29 to 47. Row 48 is already
    // below the strip.
    const FrameMetrics m{4, 29, 4, 4};
    const struct {
        const char* context;
        int defaultCode, y, menu, expected;
    } rows[] = {
        {"caption stays caption", hit_code::Caption, 10, 0, hit_code::Caption},
        {"nowhere in the caption becomes caption", hit_code::Nowhere, 20, 0, hit_code::Caption},
        {"the left border code stays", hit_code::Left, 20, 0, hit_code::Left},
        {"the top border code stays", hit_code::Top, 1, 0, hit_code::Top},
        {"the client stays", hit_code::Client, 40, 0, hit_code::Client},
        {"system menu code of the default stays", hit_code::SysMenu, 10, 0, hit_code::SysMenu},
        {"3 pixels from the top: the default's nowhere stays", hit_code::Nowhere, 3, 0, hit_code::Nowhere},
        {"4 pixels from the top: caption", hit_code::Nowhere, 4, 0, hit_code::Caption},
        {"3 pixels from the top: the default's caption stays", hit_code::Caption, 2, 0, hit_code::Caption},
        {"the menu strip", hit_code::Nowhere, 30, 19, hit_code::Menu},
        {"the menu strip's last row", hit_code::Caption, 47, 19, hit_code::Menu},
        {"below the strip is not menu", hit_code::Nowhere, 48, 19, hit_code::Caption},
        {"no strip, below the caption", hit_code::Nowhere, 30, 0, hit_code::Caption},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(SkinHitTest(r.defaultCode, r.y, m, r.menu), r.expected);
    }
}

// The outer size adds the metrics and the menu back onto a client size. 443+4+4 = 451 and 233+29+4
// = 266. With a menu, 200+29+4+19 = 252.
TEST(FrameGeometry, OuterSizeAndMessageBoxWidening) {
    EXPECT_EQ(OuterSize(443, 233, {4, 29, 4, 4}, 0), (FrameSize{451, 266}));
    EXPECT_EQ(OuterSize(300, 200, {4, 29, 4, 4}, 19), (FrameSize{308, 252}));
    const struct {
        const char* context;
        // The widening is how far the window falls short of text + shift + clip, and 0 when it
        // does not. 150+26+76 = 252, so a width of 252 fits exactly and 204 is 48 short.
        int window, text, shift, clip, expected;
    } rows[] = {
        {"fits", 300, 150, 26, 76, 0},
        {"exactly fits", 252, 150, 26, 76, 0},
        {"too narrow by 48", 204, 150, 26, 76, 48},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(MessageBoxWidening(r.window, r.text, r.shift, r.clip), r.expected);
    }
}

// Show commands 2, 6 and 7 give Minimized and 3 gives Maximized. Every other listed command,
// including 0, gives Normal.
TEST(FrameGeometry, ShowStateAndPieceFrame) {
    const struct {
        int showCmd;
        ShowState expected;
    } rows[] = {{0, ShowState::Normal}, {1, ShowState::Normal}, {2, ShowState::Minimized},
                {3, ShowState::Maximized}, {4, ShowState::Normal}, {6, ShowState::Minimized},
                {7, ShowState::Minimized}, {9, ShowState::Normal}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.showCmd);
        EXPECT_EQ(ShowStateFromShowCommand(r.showCmd), r.expected);
    }
    // With the first argument true the result is 1 whatever the count. Otherwise the count is
    // returned, with 0 raised to 1.
    EXPECT_EQ(PieceFrame(true, 2), 1);
    EXPECT_EQ(PieceFrame(false, 2), 2);
    EXPECT_EQ(PieceFrame(false, 1), 1);
    EXPECT_EQ(PieceFrame(false, 0), 1);
}

// A plan is either the whole window rect or a list of parts. Each part is either a plain rect or a
// rect to be taken from a piece's image.
TEST(FrameGeometry, RegionPlans) {
    const FrameMetrics m{4, 29, 4, 4};
    // The fourth flag is the bottom piece, as the two bottom-only rows show.
    const PieceTransparency allTrans{true, true, true, true};
    const struct {
        const char* context;
        int w, h;
        FrameMetrics metrics;
        bool captionless;
        PieceTransparency trans;
        bool whole;
        std::vector<RegionPart> parts;
    } rows[] = {
        {"no caption: the whole window", 100, 80, {}, true, allTrans, true, {{{0, 0, 100, 80}, false, 0}}},
        {"all opaque: the whole window", 100, 80, m, false, {}, true, {{{0, 0, 100, 80}, false, 0}}},
        {"only the bottom transparent: still whole", 100, 80, m, false, {false, false, false, true}, true,
         {{{0, 0, 100, 80}, false, 0}}},
        {"transparent pieces",
         100,
         80,
         m,
         false,
         allTrans,
         false,
         {{{4, 29, 96, 76}, false, 0},
          {{0, 0, 4, 80}, true, 1},
          {{96, 0, 100, 80}, true, 2},
          {{4, 76, 96, 80}, true, 4},
          {{4, 0, 96, 29}, true, 3}}},
        {"opaque bottom as a full rect",
         100,
         80,
         m,
         false,
         {true, true, true, false},
         false,
         {{{4, 29, 96, 76}, false, 0},
          {{0, 0, 4, 80}, true, 1},
          {{96, 0, 100, 80}, true, 2},
          {{4, 76, 96, 80}, false, 4},
          {{4, 0, 96, 29}, true, 3}}},
        {"a thin bottom and caption use full rects",
         100,
         80,
         {4, 1, 4, 1},
         false,
         allTrans,
         false,
         {{{4, 1, 96, 79}, false, 0},
          {{0, 0, 4, 80}, true, 1},
          {{96, 0, 100, 80}, true, 2},
          {{4, 79, 96, 80}, false, 4},
          {{4, 0, 96, 1}, false, 3}}},
        {"a window one pixel high leaves the sides out",
         100,
         1,
         {4, 1, 4, 0},
         false,
         allTrans,
         false,
         {{{4, 0, 96, 1}, false, 3}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        const RegionPlan plan = PlanWindowRegion(r.w, r.h, r.metrics, r.captionless, r.trans);
        EXPECT_EQ(plan.whole, r.whole);
        // ASSERT ends the test on a count mismatch, so the loop never indexes parts the plan does
        // not have.
        ASSERT_EQ(plan.count, static_cast<int>(r.parts.size()));
        for (int i = 0; i < plan.count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(plan.parts[i].rect, r.parts[static_cast<size_t>(i)].rect);
            EXPECT_EQ(plan.parts[i].fromImage, r.parts[static_cast<size_t>(i)].fromImage);
            EXPECT_EQ(plan.parts[i].piece, r.parts[static_cast<size_t>(i)].piece);
        }
    }
}

} // namespace
} // namespace qm
