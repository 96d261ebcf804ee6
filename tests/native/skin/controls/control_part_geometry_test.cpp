// Track-bar channels, combo-box buttons and tab strips of the skinned controls.
#include <gtest/gtest.h>

#include "skin/controls/combo_button_geometry.h"
#include "skin/controls/tab_strip_geometry.h"
#include "skin/controls/track_bar_geometry.h"

namespace qm {
namespace {

// TrackChannelTarget centres an image of the given thickness across the channel, with the offset
// rounded toward zero. Across a channel 10 high (10..20) a 4-thick image has 6 spare, so it sits
// at 13..17. Across a width of 10 a 5-thick image has 5 spare, halved to 2, so it sits at 12..17.
// A thickness of 0, or one at least the channel's, returns the channel unchanged.
TEST(TrackBarGeometry, ChannelTarget) {
    struct Row {
        const char* context;
        SliceRect channel;
        int thickness;
        bool vertical;
        SliceRect target;
    };
    const Row rows[] = {
        {"horizontal, image as thick as the channel", {8, 10, 200, 14}, 4, false, {8, 10, 200, 14}},
        {"horizontal, thinner image centred downward", {8, 10, 200, 20}, 4, false, {8, 13, 200, 17}},
        {"horizontal, thicker image fills the channel", {8, 10, 200, 14}, 9, false, {8, 10, 200, 14}},
        {"vertical, narrower image centred", {10, 8, 21, 200}, 4, true, {13, 8, 17, 200}},
        {"vertical, odd room rounds toward zero", {10, 8, 20, 200}, 5, true, {12, 8, 17, 200}},
        {"no image thickness: the channel", {10, 8, 20, 200}, 0, true, {10, 8, 20, 200}},
    };
    for (const Row& r : rows) EXPECT_EQ(TrackChannelTarget(r.channel, r.thickness, r.vertical), r.target) << r.context;
}

// PlanTrackChannel copies the image in three slices. The 3-pixel left cap and 5-pixel right cap
// keep their size, and the middle source 3..15 (12 pixels) is stretched over 13..105 (92 pixels).
// The vertical case does the same along y.
TEST(TrackBarGeometry, ChannelPieces) {
    // Image 20 by 4 with caps of 3 and 5 onto a channel 100 long.
    const std::vector<SliceCopy> horizontal = PlanTrackChannel({10, 20, 110, 24}, 20, 4, 3, 5, false);
    const std::vector<SliceCopy> expectedHorizontal = {
        {{0, 0, 3, 4}, {10, 20, 13, 24}},
        {{3, 0, 15, 4}, {13, 20, 105, 24}},
        {{15, 0, 20, 4}, {105, 20, 110, 24}},
    };
    EXPECT_EQ(horizontal, expectedHorizontal);
    const std::vector<SliceCopy> vertical = PlanTrackChannel({20, 10, 24, 110}, 4, 20, 3, 5, true);
    const std::vector<SliceCopy> expectedVertical = {
        {{0, 0, 4, 3}, {20, 10, 24, 13}},
        {{0, 3, 4, 15}, {20, 13, 24, 105}},
        {{0, 15, 4, 20}, {20, 105, 24, 110}},
    };
    EXPECT_EQ(vertical, expectedVertical);
    // A 6-pixel channel is shorter than the two caps (3 + 5), so the whole image is stretched in
    // one copy.
    const std::vector<SliceCopy> stretched = {{{0, 0, 20, 4}, {10, 20, 16, 24}}};
    EXPECT_EQ(PlanTrackChannel({10, 20, 16, 24}, 20, 4, 3, 5, false), stretched)
        << "a channel shorter than both caps stretches the whole image";
    // Caps of 12 and 12 overlap in a 20-pixel image, so again a single whole-image copy is made;
    // no image or no channel plans nothing.
    EXPECT_EQ(PlanTrackChannel({0, 0, 50, 4}, 20, 4, 12, 12, false).size(), 1u) << "caps wider than the image";
    EXPECT_TRUE(PlanTrackChannel({0, 0, 50, 4}, 0, 4, 3, 5, false).empty()) << "no image";
    EXPECT_TRUE(PlanTrackChannel({0, 0, 0, 4}, 20, 4, 3, 5, false).empty()) << "no channel";
}

// ComboState's fields, as the rows set them, are disabled, pressed, focused and hot. Normal is
// frame 1, pressed 2, disabled 3, and hot or focused 4. Disabled outranks pressed, which outranks
// hot.
TEST(ComboButtonGeometry, StateFrame) {
    struct Row {
        const char* context;
        ComboState state;
        int frame;
    };
    const Row rows[] = {
        {"normal", {}, 1},
        {"hot", {false, false, false, true}, 4},
        {"focused", {false, false, true, false}, 4},
        {"pressed beats hot", {false, true, false, true}, 2},
        {"disabled beats everything", {true, true, true, true}, 3},
    };
    for (const Row& r : rows) EXPECT_EQ(ComboStateFrame(r.state), r.frame) << r.context;
}

// The flat column sits inside the rect inset by 1: for width 120, x runs 1..119 and y 1..21. The
// thumb metric 16 is measured from the right (103..119), or from the left when mirrored (1..17). A
// 10-wide combo has only 8 inner pixels, so the column is cut to 1..9, and a 2-wide combo has
// none.
TEST(ComboButtonGeometry, ButtonColumns) {
    // A combo 120 by 22; SM_CYVTHUMB 16, SM_CXHSCROLL 17.
    EXPECT_EQ(ComboFlatColumn(120, 22, 16, false), (SliceRect{103, 1, 119, 21})) << "flat, at the right";
    EXPECT_EQ(ComboFlatColumn(120, 22, 16, true), (SliceRect{1, 1, 17, 21})) << "flat, mirrored to the left";
    EXPECT_EQ(ComboFlatColumn(10, 22, 16, false), (SliceRect{1, 1, 9, 21})) << "a narrow combo: the inner width";
    EXPECT_TRUE(ComboFlatColumn(2, 22, 16, false).IsEmpty());
    // ComboFlatButton centres the frame in the column. 16 - 14 = 2 spare gives x 104..118. A
    // 15-high image has 20 - 15 = 5 spare, halved toward zero to 2, so y is 3..18. A 40-high image
    // is cut to the column's height.
    EXPECT_EQ(ComboFlatButton({103, 1, 119, 21}, 14, 40), (SliceRect{104, 1, 118, 21})) << "at most the column high";
    EXPECT_EQ(ComboFlatButton({103, 1, 119, 21}, 14, 15), (SliceRect{104, 3, 118, 18})) << "centred, toward zero";
    // The sunken column is the arrow metric plus 2 wide, 2 pixels in. For width 120 it ends at 118
    // and starts at 118 - 19 = 99. A 20-wide combo leaves 16 between the insets, too few for 19,
    // so the result is empty.
    EXPECT_EQ(ComboButtonColumn(120, 22, 17, false), (SliceRect{99, 2, 118, 20})) << "at the right, 2 in";
    EXPECT_EQ(ComboButtonColumn(120, 22, 17, true), (SliceRect{2, 2, 21, 20})) << "mirrored to the left, 2 in";
    EXPECT_TRUE(ComboButtonColumn(20, 22, 17, false).IsEmpty()) << "no room for the column";
}

TEST(ComboButtonGeometry, ColumnsBySideAndStyle) {
    // A combo 150 by 24: the flat column is SM_CYVTHUMB wide inside the rect
    // inset by 1; the sunken one SM_CXHSCROLL + 2 wide, 2 pixels in.
    struct Row {
        const char* context;
        bool flat;
        int columnMetric;
        bool leftSide;
        SliceRect column;
    };
    const Row rows[] = {
        {"flat, right", true, 16, false, {133, 1, 149, 23}},
        {"flat, left", true, 16, true, {1, 1, 17, 23}},
        {"flat, a wider thumb metric", true, 21, false, {128, 1, 149, 23}},
        {"sunken, right", false, 17, false, {129, 2, 148, 22}},
        {"sunken, left", false, 17, true, {2, 2, 21, 22}},
        {"sunken, a wider arrow metric", false, 20, true, {2, 2, 24, 22}},
    };
    // Each row also checks the width rule directly: the flat column is exactly the metric wide,
    // and the sunken one is the metric plus 2.
    for (const Row& r : rows) {
        const SliceRect got = r.flat ? ComboFlatColumn(150, 24, r.columnMetric, r.leftSide)
                                     : ComboButtonColumn(150, 24, r.columnMetric, r.leftSide);
        EXPECT_EQ(got, r.column) << r.context;
        EXPECT_EQ(got.Width(), r.flat ? r.columnMetric : r.columnMetric + 2) << r.context << ": the column's width";
    }
}

// Against a 16 by 22 column, a 13-wide frame has 3 spare, halved toward zero to 1, giving
// 134..147. A 17-wide frame has -1 spare, which rounds to 0 offset. A 19-wide frame has -3, giving
// -1, so the button can spill past the column sideways. Its height is still cut to the column.
TEST(ComboButtonGeometry, FlatButtonCentredTowardZero) {
    const SliceRect column{133, 1, 149, 23};  // 16 by 22
    struct Row {
        const char* context;
        int frameWidth;
        int imageHeight;
        SliceRect button;
    };
    const Row rows[] = {
        {"even spare room", 14, 18, {134, 3, 148, 21}},
        {"odd spare room: the half pixel dropped", 13, 17, {134, 3, 147, 20}},
        {"a frame wider by one: no offset", 17, 22, {133, 1, 150, 23}},
        {"a frame wider by three: -1, not -2", 19, 22, {132, 1, 151, 23}},
        {"an image higher than the column: cut to it", 14, 40, {134, 1, 148, 23}},
    };
    for (const Row& r : rows) EXPECT_EQ(ComboFlatButton(column, r.frameWidth, r.imageHeight), r.button) << r.context;
    // A zero frame width or an empty column yields an empty button rather than a zero-width rect
    // at some offset.
    EXPECT_TRUE(ComboFlatButton(column, 0, 18).IsEmpty()) << "no image";
    EXPECT_TRUE(ComboFlatButton({}, 14, 18).IsEmpty()) << "no column";
}

// ComboLookOf maps Style 1 to Flat and 2 to Whole, and every other value, negatives included, to
// Sunken.
TEST(ComboButtonGeometry, LookByStyle) {
    const std::pair<int, ComboLook> rows[] = {
        {1, ComboLook::Flat}, {2, ComboLook::Whole}, {0, ComboLook::Sunken}, {3, ComboLook::Sunken}, {-1, ComboLook::Sunken}};
    for (const auto& [style, look] : rows) EXPECT_EQ(ComboLookOf(style), look) << "Style " << style;
}

// MirroredFrame reverses a strip of frames: frame f of n becomes n + 1 - f. The rows show that
// frame 0 mirrors as frame 1 does and frame 9 of 4 as frame 4 does. A one-frame strip always gives
// 1.
TEST(ComboButtonGeometry, MirroredStripFrames) {
    struct Row {
        int frame;
        int frameCount;
        int mirrored;
    };
    const Row rows[] = {{1, 4, 4}, {2, 4, 3}, {3, 4, 2}, {4, 4, 1}, {1, 1, 1}, {3, 1, 1}, {0, 4, 4}, {9, 4, 1}};
    for (const Row& r : rows)
        EXPECT_EQ(MirroredFrame(r.frame, r.frameCount), r.mirrored) << r.frame << " of " << r.frameCount;
}

// TabStripRect takes the part of the control beyond the display rect on the tab side, less a
// 4-pixel gap. A top of 28 gives 0..24, a bottom of 72 gives 76..100, a left of 40 gives 0..36,
// and a right of 150 gives 154..200. The first display rect leaves 4 or fewer pixels on the other
// three sides, so those strips are empty.
TEST(TabStripGeometry, StripBySide) {
    // A 200 by 100 control whose display rect is 4..196 by 28..96.
    const SliceRect display{4, 28, 196, 96};
    struct Row {
        const char* context;
        TabSide side;
        SliceRect strip;
    };
    const Row rows[] = {
        {"tabs on top", TabSide::Top, {0, 0, 200, 24}},
        {"tabs at the bottom", TabSide::Bottom, {}},
        {"tabs at the left", TabSide::Left, {}},
        {"tabs at the right", TabSide::Right, {}},
    };
    for (const Row& r : rows) EXPECT_EQ(TabStripRect(200, 100, display, r.side), r.strip) << r.context;
    EXPECT_EQ(TabStripRect(200, 100, {4, 4, 196, 72}, TabSide::Bottom), (SliceRect{0, 76, 200, 100}));
    EXPECT_EQ(TabStripRect(200, 100, {40, 4, 196, 96}, TabSide::Left), (SliceRect{0, 0, 36, 100}));
    EXPECT_EQ(TabStripRect(200, 100, {4, 4, 150, 96}, TabSide::Right), (SliceRect{154, 0, 200, 100}));
}

// For Style 0, own margins of 1, 2, 3 and 4 come back as 4, 5, 4 and 4. For Style 1 the top stays
// the object's own 2.
TEST(TabStripGeometry, PaneMarginsAndCloseBoxes) {
    const SliceMargins own{1, 2, 3, 4};
    const SliceMargins style0 = TabPaneMargins(0, own);
    EXPECT_EQ(style0.left, 4);
    EXPECT_EQ(style0.top, 5);
    EXPECT_EQ(style0.right, 4);
    EXPECT_EQ(style0.bottom, 4);
    EXPECT_EQ(TabPaneMargins(1, own).top, 2) << "other styles keep the object's margins";
    const std::vector<SliceRect> tabs = {{2, 2, 60, 22}, {60, 2, 130, 22}};
    // The close box is 6 by 6, 2 pixels in from the tab's right and top edges: a tab ending at 60
    // with top 2 gives 52..58 by 4..10.
    EXPECT_EQ(TabCloseBox(tabs[0]), (SliceRect{52, 4, 58, 10}));
    struct Row {
        const char* context;
        int x, y, tab;
    };
    // TabCloseBoxAt returns the index of the tab whose box holds the point, or -1. Right and
    // bottom edges are exclusive, so (57, 9) hits and x 58 or y 10 misses. The second tab,
    // 60..130, has its box at 122..128, which holds (125, 5).
    const Row rows[] = {
        {"in the first tab's box", 52, 4, 0}, {"the box's last pixel", 57, 9, 0},
        {"just right of the box", 58, 4, -1}, {"just below the box", 52, 10, -1},
        {"in the second tab's box", 125, 5, 1}, {"on the tab's text", 20, 12, -1},
    };
    for (const Row& r : rows) EXPECT_EQ(TabCloseBoxAt(tabs, r.x, r.y), r.tab) << r.context;
}

// Each tab is its text width plus 9, laid from the start margin: 5 + 29 = 34, then 34 + 40 = 74. A
// tab fits only if its end plus the end margin stays within the width: 74 + 5 = 79 fits and 78
// does not. A scroller takes 21 more, so both tabs need 100. Tabs before firstVisible are skipped,
// and a first visible index past the end lays out nothing.
TEST(TabStripGeometry, TabSetLayout) {
    struct Row {
        const char* context;
        std::vector<int> textWidths;
        int firstVisible;
        TabSetMetrics metrics;
        std::vector<AxisSpan> tabs;
    };
    const Row rows[] = {
        {"all fit, each text + 9 from the start margin", {20, 31}, 0, {200, 5, 5, false}, {{5, 34}, {34, 74}}},
        {"from the first visible tab", {20, 31, 11}, 1, {200, 5, 5, false}, {{5, 45}, {45, 65}}},
        {"a tab ending exactly at the end margin fits", {20, 31}, 0, {79, 5, 5, false}, {{5, 34}, {34, 74}}},
        {"one pixel short leaves it out", {20, 31}, 0, {78, 5, 5, false}, {{5, 34}}},
        {"the scroller takes 21 more", {20, 31}, 0, {99, 5, 5, true}, {{5, 34}}},
        {"room for both beside the scroller", {20, 31}, 0, {100, 5, 5, true}, {{5, 34}, {34, 74}}},
        {"no tabs", {}, 0, {200, 5, 5, false}, {}},
        {"first visible past the end", {20}, 3, {200, 5, 5, false}, {}},
    };
    for (const Row& r : rows) EXPECT_EQ(TabSetLayout(r.textWidths, r.firstVisible, r.metrics), r.tabs) << r.context;
}

} // namespace
} // namespace qm
