// The opaque-run collection behind window regions made from skin images.
#include <gtest/gtest.h>

#include <vector>

#include "skin/paint/region_runs.h"

namespace qm {
namespace {

constexpr uint32_t kMagentaRef = 0xFF00FF;  // colour reference of the key colour

// DIB pixel from red, green, blue.
uint32_t Px(int r, int g, int b) { return static_cast<uint32_t>(b | g << 8 | r << 16); }
// M is the key colour as a pixel. O sits far from the key in every channel, so it is opaque under
// any tolerance used here.
const uint32_t M = Px(255, 0, 255);
const uint32_t O = Px(10, 20, 30);

// Wraps the vector as an image whose stride equals its width. The offset and tolerance are passed
// straight through, with the same key colour every time.
RegionRuns Collect(const std::vector<uint32_t>& px, int w, int h, int dx = 0, int dy = 0,
                   ChannelTolerance tol = {}) {
    return CollectOpaqueRuns({px.data(), w, h, static_cast<size_t>(w)}, dx, dy, tol, kMagentaRef);
}

// With the default tolerance, green one above the key still counts as key, while red or blue one
// below it does not. A tolerance of {0, 0, 0} asks for an exact match, and the top byte never
// takes part.
TEST(SliceRegion, KeyedPixelsWithToleranceOne) {
    const struct {
        const char* context;
        uint32_t pixel;
        ChannelTolerance tol;
        bool keyed;
    } rows[] = {
        {"magenta", Px(255, 0, 255), {}, true},
        {"green 1 is inside the tolerance", Px(255, 1, 255), {}, true},
        {"green 2 is outside", Px(255, 2, 255), {}, false},
        {"red 254 is below the key", Px(254, 0, 255), {}, false},
        {"blue 254 is below the key", Px(255, 0, 254), {}, false},
        {"tolerance 0: green 1 is opaque", Px(255, 1, 255), {0, 0, 0}, false},
        {"the top byte is ignored", Px(255, 0, 255) | 0xFF000000u, {}, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(IsKeyedPixel(r.pixel, kMagentaRef, r.tol), r.keyed);
    }
}

// Each row's opaque runs become half-open rects {left, top, right, bottom} shifted by (100, 50).
// Row 0 (M O O M O) gives x 1–3 and 4–5. Row 1 is one full run. Row 2 is all key, so it gives
// nothing. In row 3, Px(255,1,255) is keyed but Px(254,0,255) is not, so x 1–2 and 3–4 appear at y
// 53.
TEST(SliceRegion, RunsBecomeOnePixelRowsMovedByTheOffset) {
    const std::vector<uint32_t> px = {
        M, O, O, M, O,  //
        O, O, O, O, O,  //
        M, M, M, M, M,  //
        Px(255, 1, 255), Px(254, 0, 255), M, O, M,
    };
    const RegionRuns runs = Collect(px, 5, 4, 100, 50);
    ASSERT_EQ(runs.batches.size(), 1u);
    const std::vector<SliceRect> expected = {
        {101, 50, 103, 51}, {104, 50, 105, 51}, {100, 51, 105, 52}, {101, 53, 102, 54}, {103, 53, 104, 54},
    };
    EXPECT_EQ(runs.batches[0].rects, expected);
    // The bounds are the union of all rects: x 100–105 and y 50–54. The empty row 2 does not
    // shrink them.
    EXPECT_EQ(runs.batches[0].bounds, (SliceRect{100, 50, 105, 54}));
}

TEST(SliceRegion, AllMagentaGivesNoRects) {
    const std::vector<uint32_t> px(64 * 8, M);
    const RegionRuns runs = Collect(px, 64, 8);
    EXPECT_TRUE(runs.batches.empty());
    // A zero-sized image yields no batch at all rather than one empty batch, and so does an image
    // that is all key.
    EXPECT_TRUE(Collect({}, 0, 0).batches.empty());
}

// Each batch holds at most 2000 rects, so 4500 runs split 2000, 2000, 500. The capacity grows in
// steps of 500 while the first batch fills: 499 needs 500, and 501 needs 1000. Once a batch has
// filled, the capacity reads 2000.
TEST(SliceRegion, ManyRunsArriveInBatchesOf2000) {
    const struct {
        const char* context;
        int runs;
        std::vector<size_t> batchSizes;
        size_t capacity;
    } rows[] = {
        {"below one growth step", 499, {499}, 500},
        {"exactly one growth step", 500, {500}, 500},
        {"one past it grows by 500", 501, {501}, 1000},
        {"exactly one batch", 2000, {2000}, 2000},
        {"one run into the next batch", 2001, {2000, 1}, 2000},
        {"two batches and a bit", 4500, {2000, 2000, 500}, 2000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        // Alternating opaque and key pixels: one run per two pixels, 100 runs a row.
        const int width = 200;
        // Rounds up so the last row holds the remainder. For example, 2001 runs need 21 rows, and
        // the last row holds one run.
        const int height = (r.runs + 99) / 100;
        std::vector<uint32_t> px(static_cast<size_t>(width * height), M);
        // Run i goes to row i / 100, column (i % 100) * 2, so every opaque pixel is flanked by key
        // pixels. For example, i = 150 lands at row 1, column 100.
        for (int i = 0; i < r.runs; i++) px[static_cast<size_t>((i / 100) * width + (i % 100) * 2)] = O;
        const RegionRuns runs = Collect(px, width, height);
        std::vector<size_t> sizes;
        for (const auto& b : runs.batches) sizes.push_back(b.rects.size());
        EXPECT_EQ(sizes, r.batchSizes);
        EXPECT_EQ(runs.capacity, r.capacity);
    }
}

// A stride of 3 with a width of 2 makes the third pixel of each row padding. The padding is not
// the key colour, yet it never shows up as a rect. Row 1 starts at index 3 (M, O), which gives {1,
// 1, 2, 2}.
TEST(SliceRegion, StrideLongerThanTheRowIsHonoured) {
    const std::vector<uint32_t> px = {O, M, 0xDEADBEEF, M, O, 0xDEADBEEF};
    const RegionRuns runs = CollectOpaqueRuns({px.data(), 2, 2, 3}, 0, 0, {}, kMagentaRef);
    ASSERT_EQ(runs.batches.size(), 1u);
    EXPECT_EQ(runs.batches[0].rects, (std::vector<SliceRect>{{0, 0, 1, 1}, {1, 1, 2, 2}}));
    // When the stride is shorter than the width, the whole image is refused, so no batch comes
    // back.
    EXPECT_TRUE(CollectOpaqueRuns({px.data(), 3, 2, 2}, 0, 0, {}, kMagentaRef).batches.empty())
        << "a stride shorter than the width is refused";
}

} // namespace
} // namespace qm
