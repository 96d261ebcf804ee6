// The skinned progress bar's fill and chunk places, and the quarter turns of
// vertical bars and side tab strips.
#include <gtest/gtest.h>

#include "skin/controls/control_scale.h"
#include "skin/controls/progress_geometry.h"
#include "skin/controls/strip_rotation.h"

namespace qm {
namespace {

// Style 0 fills (position - low) / (high - low) of the width: 50/100 of 300 is 150. Style 1 fills
// position / high: 100/150 of 300 is 200. Style 2 is drawn as Style 0. Halves round away from zero
// (1.5 becomes 2). A position of 0, a high limit of 0 or an empty range fills nothing, even where
// the formula would not. A position past the high limit is held to the full width.
TEST(ProgressGeometry, FilledWidthByStyle) {
    struct Row {
        const char* context;
        int style, width;
        ProgressValues values;
        int fill;
    };
    const Row rows[] = {
        {"Style 1: range 50 to 150 at 100 fills two thirds", 1, 300, {50, 150, 100}, 200},
        {"Style 0: range 50 to 150 at 100 fills half", 0, 300, {50, 150, 100}, 150},
        {"Style 2 is drawn as Style 0", 2, 300, {50, 150, 100}, 150},
        {"Style 0: full", 0, 300, {0, 100, 100}, 300},
        {"Style 0: empty at the low limit", 0, 300, {50, 150, 50}, 0},
        {"Style 0: rounded as the platform rounds", 0, 100, {0, 3, 1}, 33},
        {"Style 0: half a pixel rounds up", 0, 3, {0, 2, 1}, 2},
        {"Style 0: nothing at position 0", 0, 300, {-100, 100, 0}, 0},
        {"Style 0: nothing with a high limit of 0", 0, 300, {-100, 0, 0}, 0},
        {"Style 0: an empty range fills nothing", 0, 300, {5, 5, 5}, 0},
        {"Style 1: a high limit of 0 fills nothing", 1, 300, {0, 0, 0}, 0},
        {"a position past the high limit stays within the bar", 1, 300, {0, 100, 250}, 300},
        {"a position below the low limit fills nothing", 0, 300, {50, 150, 20}, 0},
        {"no width", 0, 0, {0, 100, 50}, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(ProgressFillWidth(r.style, r.width, r.values), r.fill) << r.context;
}

// Chunk tiles step by the chunk width from x = 5 and are centred vertically: (16 - 8) / 2 = 4. 25
// filled gives tiles at 5, 15 and 25, and 20 filled still gives three. With a 7-high bar the
// offset (7 - 8) / 2 rounds toward zero to 0. The stretched chunk sits 2 in from the left, top and
// bottom: 2..102 by 2..14.
TEST(ProgressGeometry, ChunkPlaces) {
    // 25 filled, chunk 10 by 8 with a left width of 3, bar 16 high: three
    // copies from x = 5, centred at y = 4.
    const std::vector<SliceRect> tiles = ProgressChunkTiles(25, 16, 10, 8, 3);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0], (SliceRect{5, 4, 15, 12}));
    EXPECT_EQ(tiles[2], (SliceRect{25, 4, 35, 12}));
    EXPECT_EQ(ProgressChunkTiles(20, 16, 10, 8, 3).size(), 3u) << "one more than fit whole";
    EXPECT_TRUE(ProgressChunkTiles(0, 16, 10, 8, 3).empty()) << "nothing filled";
    EXPECT_TRUE(ProgressChunkTiles(25, 16, 0, 8, 3).empty()) << "an empty chunk image";
    EXPECT_EQ(ProgressChunkTiles(25, 7, 10, 8, 0)[0].top, 0) << "a chunk taller than the bar: offset toward zero";
    EXPECT_EQ(ProgressChunkStretched(100, 16), (SliceRect{2, 2, 102, 14}));
    EXPECT_TRUE(ProgressChunkStretched(0, 16).IsEmpty());
}

// Pixels are stored row by row. Turning counter-clockwise makes the right column (3, 6) the top
// row, and turning clockwise makes the left column, read upward (4, 1), the top row. Width and
// height swap, and an empty image stays empty.
TEST(ProgressGeometry, QuarterTurns) {
    // A 3 by 2 picture, pixels numbered by place:
    //   1 2 3
    //   4 5 6
    PixelImage lying(3, 2);
    lying.pixels = {1, 2, 3, 4, 5, 6};
    const PixelImage upright = TurnCounterClockwise(lying);
    EXPECT_EQ(upright.width, 2);
    EXPECT_EQ(upright.height, 3);
    // The left edge (where a bar starts filling) becomes the bottom.
    EXPECT_EQ(upright.pixels, (std::vector<uint32_t>{3, 6, 2, 5, 1, 4}));
    const PixelImage right = TurnClockwise(lying);
    EXPECT_EQ(right.pixels, (std::vector<uint32_t>{4, 1, 5, 2, 6, 3}));
    EXPECT_EQ(TurnClockwise(TurnCounterClockwise(lying)), lying) << "the two turns undo each other";
    EXPECT_TRUE(TurnClockwise(PixelImage()).pixels.empty());
}

// ScaleRounded computes a * b / c without overflowing first, rounding halves away from zero: 10/4
// = 2.5 gives 3, -5/2 gives -3, and 5 * -1 / -2 gives 3. A zero divisor gives 0, and results past
// the int range are held at its ends: 2000000000 * 2 and 46341 squared give 2147483647.
TEST(ControlScale, RoundsAsThePlatform) {
    struct Row {
        int a, b, c, result;
    };
    const Row rows[] = {
        {10, 1, 4, 3},    {10, 1, 3, 3},     {-10, 1, 4, -3},     {5, 1, 2, 3},       {-5, 1, 2, -3},
        {5, -1, -2, 3},   {7, 0, 3, 0},      {1, 1, 0, 0},        {2000000000, 2, 1, 2147483647},
        {46341, 46341, 1, 2147483647}, {-2000000000, 2, 1, -2147483647 - 1},
    };
    for (const Row& r : rows) EXPECT_EQ(ScaleRounded(r.a, r.b, r.c), r.result) << r.a << "*" << r.b << "/" << r.c;
    // CentreOffset halves the room left over, rounding toward zero: (10 - 3) / 2 is 3, and (3 -
    // 10) / 2 is -3, not -4.
    EXPECT_EQ(CentreOffset(10, 3), 3);
    EXPECT_EQ(CentreOffset(3, 10), -3) << "toward zero";
}

} // namespace
} // namespace qm
