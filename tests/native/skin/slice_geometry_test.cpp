// Nine-slice, three-slice, strip, glyph and tiled plans: which source pixels go
// where, including the narrow-target and tiling edge cases.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "skin/paint/slice_geometry.h"

namespace qm {
namespace {

using Plan = std::vector<SliceCopy>;

// Shorthand for one copy from a source rect to a target rect.
SliceCopy C(SliceRect s, SliceRect d) { return {s, d}; }

// Frames are numbered from 1, and each is width / count wide, or height / count high when stacked.
// Frame 0 becomes 1 and a frame past the end becomes the last one. A count of 0 is one whole
// frame. With 31 / 3 = 10, the spare column is never used.
TEST(SliceGeometry, StripFrameRects) {
    const struct {
        const char* context;
        SkinStrip strip;
        int frame;
        SliceRect expected;
    } rows[] = {
        {"side by side, frame 2", {30, 10, 3, false}, 2, {10, 0, 20, 10}},
        {"stacked, frame 2", {12, 40, 2, true}, 2, {0, 20, 12, 40}},
        {"frame 0 is taken as 1", {30, 10, 3, false}, 0, {0, 0, 10, 10}},
        {"frame past the last is the last", {30, 10, 3, false}, 9, {20, 0, 30, 10}},
        {"frame count 0 is one frame", {30, 10, 0, false}, 1, {0, 0, 30, 10}},
        {"uneven width drops the remainder", {31, 10, 3, false}, 3, {20, 0, 30, 10}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(StripFrameRect(r.strip, r.frame), r.expected);
    }
}

TEST(SliceGeometry, NineSliceCopiesInOrder) {
    const SkinStrip strip{30, 10, 3, false};  // frames 10 x 10
    // Frame 2 is x 10 to 20. The margins are {2, 3, 2, 3} on a 20 × 16 target. Corners are copied
    // at their own size; edges and the centre stretch. The copies come in a fixed order, which the
    // tiled test below relies on.
    const Plan plan = PlanNineSlice(20, 16, strip, {2, 3, 2, 3}, false, 2);
    const Plan expected = {
        C({10, 0, 12, 3}, {0, 0, 2, 3}),      // top-left
        C({10, 7, 12, 10}, {0, 13, 2, 16}),   // bottom-left
        C({18, 0, 20, 3}, {18, 0, 20, 3}),    // top-right
        C({10, 3, 12, 7}, {0, 3, 2, 13}),     // left edge
        C({12, 0, 18, 3}, {2, 0, 18, 3}),     // top edge
        C({12, 3, 18, 7}, {2, 3, 18, 13}),    // centre
        C({18, 7, 20, 10}, {18, 13, 20, 16}), // bottom-right
        C({18, 3, 20, 7}, {18, 3, 20, 13}),   // right edge
        C({12, 7, 18, 10}, {2, 13, 18, 16}),  // bottom edge
    };
    EXPECT_EQ(plan, expected);
}

TEST(SliceGeometry, NarrowOrShortTargetDropsMargins) {
    const SkinStrip strip{10, 10, 1, false};
    const struct {
        const char* context;
        int w, h;
        Plan expected;
    } rows[] = {
        {"narrower than left + right: the whole width stretches", 3, 16,
         {C({0, 0, 10, 3}, {0, 0, 3, 3}), C({0, 3, 10, 7}, {0, 3, 3, 13}), C({0, 7, 10, 10}, {0, 13, 3, 16})}},
        {"lower than top + bottom: the whole height stretches", 20, 5,
         {C({0, 0, 2, 10}, {0, 0, 2, 5}), C({2, 0, 8, 10}, {2, 0, 18, 5}), C({8, 0, 10, 10}, {18, 0, 20, 5})}},
        {"both: the whole frame stretches", 3, 5, {C({0, 0, 10, 10}, {0, 0, 3, 5})}},
        {"exactly left + right keeps the margins, no centre", 4, 16,
         {C({0, 0, 2, 3}, {0, 0, 2, 3}), C({0, 7, 2, 10}, {0, 13, 2, 16}), C({8, 0, 10, 3}, {2, 0, 4, 3}),
          C({0, 3, 2, 7}, {0, 3, 2, 13}), C({8, 7, 10, 10}, {2, 13, 4, 16}), C({8, 3, 10, 7}, {2, 3, 4, 13})}},
        {"empty target", 0, 10, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        // When the target is narrower than left + right, the side margins are dropped and the full
        // frame width is stretched; a short target does the same for height. A target exactly left
        // + right wide keeps the margins but gets no centre column, because zero-width copies are
        // left out. An empty target gives no copies.
        EXPECT_EQ(PlanNineSlice(r.w, r.h, strip, {2, 3, 2, 3}, false, 1), r.expected);
    }
}

TEST(SliceGeometry, TiledCentreStepsFromTheCentreTopLeftAndClips) {
    const SkinStrip strip{10, 10, 1, false};  // centre source 6 x 6 at (2, 2)
    const Plan plan = PlanNineSlice(20, 15, strip, {2, 2, 2, 2}, true, 1);
    // Centre target (2, 2)-(18, 13): 16 x 11 -> columns of 6, 6, 4 and rows of 6, 5.
    Plan centre(plan.begin() + 5, plan.end() - 3);
    // The last column is only 4 wide, so it takes source x 2 to 6. The last row is 5 high and
    // takes source y 2 to 7.
    const Plan expected = {
        C({2, 2, 8, 8}, {2, 2, 8, 8}),   C({2, 2, 8, 8}, {8, 2, 14, 8}),   C({2, 2, 6, 8}, {14, 2, 18, 8}),
        C({2, 2, 8, 7}, {2, 8, 8, 13}),  C({2, 2, 8, 7}, {8, 8, 14, 13}),  C({2, 2, 6, 7}, {14, 8, 18, 13}),
    };
    EXPECT_EQ(centre, expected);
    // Corners and edges still stretch around it.
    EXPECT_EQ(plan[4], C({2, 0, 8, 2}, {2, 0, 18, 2}));
    EXPECT_EQ(plan.back(), C({2, 8, 8, 10}, {2, 13, 18, 15}));
}

// Any skin values: every source pixel lies in the chosen frame, every target
// pixel in the target, and an untiled plan covers the target exactly once.
TEST(SliceGeometry, PlansStayInsideFrameAndTargetForAnySkinValues) {
    // The fixed seed makes the 3000 cases the same on every run. Inputs include negative and zero
    // sizes, counts, margins and frames.
    std::mt19937 rng(42);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int i = 0; i < 3000; i++) {
        const SkinStrip strip{pick(0, 60), pick(0, 60), pick(-1, 6), pick(0, 1) == 1};
        const SliceMargins m{pick(-5, 40), pick(-5, 40), pick(-5, 40), pick(-5, 40)};
        const int w = pick(-2, 50);
        const int h = pick(-2, 50);
        const bool tile = pick(0, 1) == 1;
        const int frame = pick(-1, 8);
        SCOPED_TRACE(testing::Message() << "case " << i);
        const SliceRect f = StripFrameRect(strip, frame);
        const Plan plan = PlanNineSlice(w, h, strip, m, tile, frame);
        // Negative sizes count as 0, which leaves nothing to cover.
        std::vector<int> cover(static_cast<size_t>(std::max(w, 0) * std::max(h, 0)), 0);
        for (const SliceCopy& c : plan) {
            ASSERT_FALSE(c.src.IsEmpty());
            ASSERT_GE(c.src.left, f.left);
            ASSERT_GE(c.src.top, f.top);
            ASSERT_LE(c.src.right, f.right);
            ASSERT_LE(c.src.bottom, f.bottom);
            ASSERT_GE(c.dst.left, 0);
            ASSERT_GE(c.dst.top, 0);
            ASSERT_LE(c.dst.right, w);
            ASSERT_LE(c.dst.bottom, h);
            for (int y = c.dst.top; y < c.dst.bottom; y++)
                for (int x = c.dst.left; x < c.dst.right; x++) cover[static_cast<size_t>(y * w + x)]++;
        }
        // Negative margins count as 0, and the sums must be strictly below the frame size. The
        // exact-once coverage check runs whether or not tile is set.
        const bool marginsFit = std::max(m.left, 0) + std::max(m.right, 0) < f.Width() &&
                                std::max(m.top, 0) + std::max(m.bottom, 0) < f.Height();
        if (marginsFit && !f.IsEmpty()) {
            for (int c : cover) ASSERT_EQ(c, 1);
        }
    }
}

TEST(SliceGeometry, ThreeSliceRepeatsTheMiddle) {
    // Frames are 20 × 4, stacked, so frame 2 is y 4 to 8.
    const SkinStrip strip{20, 8, 2, true};  // frames 20 x 4, stacked
    const struct {
        const char* context;
        SliceRect target;
        int frame, left, right;
        Plan expected;
    } rows[] = {
        {"middle of 15 repeated, last copy clipped", {5, 10, 45, 20}, 2, 3, 2,
         {C({0, 4, 3, 8}, {5, 10, 8, 20}), C({3, 4, 18, 8}, {8, 10, 23, 20}), C({3, 4, 18, 8}, {23, 10, 38, 20}),
          C({3, 4, 8, 8}, {38, 10, 43, 20}), C({18, 4, 20, 8}, {43, 10, 45, 20})}},
        {"narrower than both caps: the whole frame repeats", {0, 0, 4, 4}, 1, 3, 2,
         {C({0, 0, 4, 4}, {0, 0, 4, 4})}},
        {"caps filling the frame: nothing in the middle", {0, 0, 30, 4}, 1, 12, 8,
         {C({0, 0, 12, 4}, {0, 0, 12, 4}), C({12, 0, 20, 4}, {22, 0, 30, 4})}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        // In the first row, caps of 3 and 2 around a 40-wide target leave 35 in the middle. The
        // 15-wide source middle repeats at x 8, 23 and 38, and the last copy is clipped to 5
        // (source 3 to 8). When the caps fill the 20-wide frame there is no middle, and target x
        // 12 to 22 gets nothing.
        EXPECT_EQ(PlanHorzSliced(r.target, strip, r.frame, r.left, r.right), r.expected);
    }
}

TEST(SliceGeometry, StripFrameGlyphTwoCapAndTiled) {
    const SkinStrip strip{24, 4, 4, false};  // frames 6 x 4
    // Frame 3 of four 6-wide frames is x 12 to 18, stretched over the whole target.
    EXPECT_EQ(PlanStripFrame({1, 1, 21, 21}, strip, 3), (Plan{C({12, 0, 18, 4}, {1, 1, 21, 21})}));

    const struct {
        const char* context;
        SliceRect target;
        SliceRect expected;
    } glyphs[] = {
        {"centred", {0, 0, 15, 10}, {4, 3, 10, 7}},
        {"offset rect", {10, 20, 25, 30}, {14, 23, 20, 27}},
        {"glyph larger than the rect: offsets round toward zero", {0, 0, 3, 1}, {-1, -1, 5, 3}},
    };
    for (const auto& g : glyphs) {
        SCOPED_TRACE(g.context);
        // The 6 × 4 glyph of frame 2 is placed at an offset of half the spare room: (15−6)/2 = 4
        // and (10−4)/2 = 3. When the glyph is larger, (3−6)/2 = −1.5 becomes −1, so it spills past
        // the rect.
        EXPECT_EQ(PlanCenteredGlyph(g.target, strip, 2), (Plan{C({6, 0, 12, 4}, g.expected)}));
    }

    EXPECT_EQ(PlanTwoCapStretch({0, 0, 5, 9}, strip, 1, 2, 2), (Plan{C({0, 0, 6, 4}, {0, 0, 5, 9})}))
        << "narrower than the frame: whole frame stretched";
    // The caps are 2 and 1 wide; the 3-wide source middle stretches over target x 2 to 19.
    EXPECT_EQ(PlanTwoCapStretch({0, 0, 20, 9}, strip, 1, 2, 1),
              (Plan{C({0, 0, 2, 4}, {0, 0, 2, 9}), C({2, 0, 5, 4}, {2, 0, 19, 9}), C({5, 0, 6, 4}, {19, 0, 20, 9})}));

    // A 3 × 3 tile over 10 × 7 gives columns of 3, 3, 3 and 1 and rows of 3, 3 and 1: 12 copies,
    // row by row, with the edge copies clipped.
    const Plan tiles = PlanTiled({0, 0, 10, 7}, {4, 4, 7, 7});
    ASSERT_EQ(tiles.size(), 12u);
    EXPECT_EQ(tiles[0], C({4, 4, 7, 7}, {0, 0, 3, 3}));
    EXPECT_EQ(tiles[3], C({4, 4, 5, 7}, {9, 0, 10, 3}));
    EXPECT_EQ(tiles[11], C({4, 4, 5, 5}, {9, 6, 10, 7}));
    EXPECT_TRUE(PlanTiled({0, 0, 10, 7}, {4, 4, 4, 7}).empty()) << "an empty source draws nothing";
}

} // namespace
} // namespace qm
