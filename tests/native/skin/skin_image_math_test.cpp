// Colour maths of the skin build: Blend, gradient tables and their cache, the
// saturation metric and the generated tool-bar gradient.
#include <gtest/gtest.h>

#include <vector>

#include "skin/image_math.h"

namespace qm {
namespace {

// Lookup used by the Blend rows: index 15 gives 0xC0C0C0 and every other index gives black.
uint32_t SysColours(int index) { return index == 15 ? 0xC0C0C0u : 0x000000u; }

// A weight below 100 is a percentage and a weight of 100 or more is per mille, clamped to 0
// through 1000; 0 gives c2 and the maximum gives c1. A colour with a high byte set is resolved by
// its low byte through the lookup. For example, 0xFF00000F is index 15, 0xC0C0C0, and mixing 50 %
// of its 192 with black gives (192·50+50)/100 = 96, which is 0x60.
TEST(SkinImageMath, Blend) {
    const struct {
        const char* context;
        uint32_t c1, c2;
        int w;
        uint32_t expected;
    } rows[] = {
        {"50 is percent: (255*50+50)/100 = 128", 0xFFFFFF, 0x000000, 50, 0x808080},
        {"100 is per mille: (255*100+500)/1000 = 26", 0xFFFFFF, 0x000000, 100, 0x1A1A1A},
        {"0 gives the second colour", 0x123456, 0xABCDEF, 0, 0xABCDEF},
        {"1000 gives the first colour", 0x123456, 0xABCDEF, 1000, 0x123456},
        {"99 percent", 0xFFFFFF, 0x000000, 99, 0xFCFCFC},
        {"channels mix separately", 0x0000FF, 0xFF0000, 50, 0x800080},
        {"weights above 1000 are clamped", 0xFFFFFF, 0x000000, 5000, 0xFFFFFF},
        {"negative weights are clamped", 0xFFFFFF, 0x000000, -10, 0x000000},
        {"system colour 15 resolves through the lookup", 0xFF00000F, 0x000000, 50, 0x606060},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(Blend(r.c1, r.c2, r.w, SysColours), r.expected);
    }
    // Without a lookup the colour becomes black, and 50 % of white gives (255·50+50)/100 = 128.
    EXPECT_EQ(Blend(0x8000000F, 0xFFFFFF, 50), 0x808080u) << "without a lookup a system colour is black";
}

// A single line takes the midpoint, and longer tables start and end exactly on the two colours.
// Values in between are rounded: 0 to 1 over 4 lines gives 0, 0, 1, 1.
TEST(SkinImageMath, GradientTables) {
    const struct {
        const char* context;
        int n;
        uint32_t c1, c2;
        std::vector<uint32_t> expected;
    } rows[] = {
        {"one line takes half the way", 1, 0x000000, 0x0A0A0A, {0x050505}},
        {"two lines are the ends", 2, 0x102030, 0x405060, {0x102030, 0x405060}},
        {"three lines rising", 3, 0x000000, 0x00000A, {0x000000, 0x000005, 0x00000A}},
        {"three lines falling end exactly on the second colour", 3, 0x00000A, 0x000000,
         {0x00000A, 0x000005, 0x000000}},
        {"rounding: 0..1 over 4 lines", 4, 0x000000, 0x000001, {0x000000, 0x000000, 0x000001, 0x000001}},
        {"no lines", 0, 0, 0xFFFFFF, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(GradientTable(r.n, r.c1, r.c2), r.expected);
    }
    // Ends are exact for any direction and length.
    for (int n : {2, 3, 7, 40, 255, 1000}) {
        // The ends are checked both ways round and up to 1000 lines, with channels going down.
        SCOPED_TRACE(n);
        const auto t = GradientTable(n, 0xF0E0D0, 0x0A141E);
        EXPECT_EQ(t.front(), 0xF0E0D0u);
        EXPECT_EQ(t.back(), 0x0A141Eu);
    }
}

// Sixteen slots keyed on n and both colours. The trace: 16 distinct tables miss, and n = 10 is
// then a hit. A new first colour is miss 17, which replaces the slot that held n = 10. n = 20 is
// still cached, while n = 10 misses again (18).
TEST(SkinImageMath, GradientCacheKeepsSixteenTables) {
    GradientTableCache cache;
    for (int n = 1; n <= 16; n++) cache.Get(n * 10, 0x000000, 0xFFFFFF);
    EXPECT_EQ(cache.Misses(), 16);
    cache.Get(10, 0x000000, 0xFFFFFF);
    EXPECT_EQ(cache.Misses(), 16) << "a table still cached is reused";
    cache.Get(10, 0x000001, 0xFFFFFF);
    EXPECT_EQ(cache.Misses(), 17) << "another first colour is another table";
    cache.Get(20, 0x000000, 0xFFFFFF);
    EXPECT_EQ(cache.Misses(), 17);
    cache.Get(10, 0x000000, 0xFFFFFF);
    EXPECT_EQ(cache.Misses(), 18) << "the 17th table went into slot 1, over n = 10";
    // The returned table has n entries.
    EXPECT_EQ(cache.Get(40, 0x000000, 0xFFFFFF).size(), 40u);
}

// Colours have red in the low byte, so 0x0000A0 is pure red. The dark rows all give 200 and a
// light grey gives 0. 0x6464C8 (red 200, others 100) gives 100/200·255 = 127.5, which rounds to
// 128.
TEST(SkinImageMath, SaturationMetric) {
    const struct {
        const char* context;
        uint32_t rgb;
        int expected;
    } rows[] = {
        {"dark colours count as 200", 0x9F9F9F, 200},
        {"black", 0x000000, 200},
        {"a light grey has none", 0xC8C8C8, 0},
        {"pure red", 0x0000A0, 255},
        {"half: 100/200*255 = 127.5 rounds to 128", 0x6464C8, 128},
        {"silver blue: 32/232*255 = 35.2", 0xE8D8C8, 35},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(SaturationMetric(r.rgb), r.expected);
    }
}

TEST(SkinImageMath, ToolbarGradient) {
    // A grey-ish tool-bar colour: bottom mixes 15 % of grey into it.
    const ToolbarGradient grey = ToolbarGradientColours(0xC8C8C8, 0xE3DFE0);
    // Both ends use the weight 150, which is above 100 and so per mille: 15 %.
    EXPECT_EQ(grey.bottom, Blend(0x808080, 0xC8C8C8, 150));
    EXPECT_EQ(grey.top, Blend(0xE3DFE0, 0xFFFFFF, 150));
    // A saturated one (s = 255): weight (5625 - 6375) / 140 + 50 = 45 with
    // division truncating toward zero.
    const ToolbarGradient red = ToolbarGradientColours(0x0000FF, 0xE3DFE0);
    EXPECT_EQ(red.bottom, Blend(0x0000FF, 0xFFFFFF, 45));
    // A dark one is 200 > 110: weight (5625 - 5000) / 140 + 50 = 54.
    EXPECT_EQ(ToolbarGradientColours(0x102030, 0).bottom, Blend(0x102030, 0xFFFFFF, 54));
}

// x is a third of the width (30 → 10). y is a third of one frame's height: 58/2 = 29 → 9 for two
// frames, and 58 → 19 for one. A frame count of 0 counts as one, and an empty image gives (0, 0).
TEST(SkinImageMath, ToolbarColourSamplePoint) {
    const struct {
        const char* context;
        int w, h, frames;
        int x, y;
    } rows[] = {
        {"two stacked frames", 30, 58, 2, 10, 9},
        {"one frame", 30, 58, 1, 10, 19},
        {"frame count 0 is read as one", 30, 58, 0, 10, 19},
        {"empty image", 0, 0, 2, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        const SamplePoint p = ToolbarColourSamplePoint(r.w, r.h, r.frames);
        EXPECT_EQ(p.x, r.x);
        EXPECT_EQ(p.y, r.y);
    }
}

} // namespace
} // namespace qm
