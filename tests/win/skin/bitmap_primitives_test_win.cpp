// The skin bitmap primitives drawn into bitmaps and read back pixel by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/paint/bitmap_primitives_win.h"
#include "tests/win/skin/skin_test_support_win.h"

namespace qm {
namespace {

using test::Hex;
using test::MakeBitmap;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(90, 90, 90);

// A 12 x 12 frame whose four left columns are red, four right ones blue,
// four top rows (between them) yellow, four bottom rows cyan, centre green.
// Stretches below are by whole factors, so no pixel depends on where the
// platform samples.
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
COLORREF Zones(int x, int y) {
    if (x < 4) return kRed;
    if (x >= 8) return kBlue;
    if (y < 4) return kYellow;
    if (y >= 8) return kCyan;
    return kGreen;
}

TEST(SkinPrimitives, NarrowTargetDropsTheSideMarginsAndStretchesTheWholeFrame) {
    const TBitmap strip = MakeBitmap(12, 12, Zones);
    struct Row {
        const char* context;
        int width;
        std::vector<COLORREF> row6;  // a middle row, left to right
    };
    const Row rows[] = {
        // 6 < 4 + 4: the whole 12-pixel frame squeezed to half.
        {"narrower than both margins", 6, {kRed, kRed, kGreen, kGreen, kBlue, kBlue}},
        // 8 = 4 + 4: the margins fit exactly and nothing is left for the centre.
        {"exactly both margins", 8, {kRed, kRed, kRed, kRed, kBlue, kBlue, kBlue, kBlue}},
        {"wide", 10, {kRed, kRed, kRed, kRed, kGreen, kGreen, kBlue, kBlue, kBlue, kBlue}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        const TBitmap out = DrawSlicedBitmap({0, 0, row.width, 12}, {.strip = &strip}, {.margins = {4, 4, 4, 4}});
        ASSERT_EQ(out.Width(), row.width);
        for (int x = 0; x < row.width; ++x) EXPECT_EQ(out.Pixel(x, 6), row.row6[x]) << x << ": " << Hex(out.Pixel(x, 6));
    }
    // Likewise in height: 6 < 4 + 4 drops top and bottom.
    const TBitmap flat = DrawSlicedBitmap({0, 0, 20, 6}, {.strip = &strip}, {.margins = {4, 4, 4, 4}});
    const COLORREF column[] = {kYellow, kYellow, kGreen, kGreen, kCyan, kCyan};
    for (int y = 0; y < 6; ++y) EXPECT_EQ(flat.Pixel(10, y), column[y]) << y;
    EXPECT_EQ(flat.Pixel(0, 0), kRed) << "the side margins stay";
}

TEST(SkinPrimitives, TiledCentreStepsByTheSourceCentreAndIsClipped) {
    // Frame 2 of a two-frame strip of 10 x 10 frames; margins 2. The centre
    // (6 x 6) carries a pattern that tells every source pixel apart.
    auto pixel = [](int x, int y) {
        const int fx = x % 10;
        if (fx < 2 || fx >= 8 || y < 2 || y >= 8) return x < 10 ? kGrey : RGB(20, 20, 20);
        return RGB(fx * 20, y * 20, x < 10 ? 7 : 99);
    };
    const TBitmap strip = MakeBitmap(20, 10, pixel);
    const TBitmap out = DrawSlicedBitmap({0, 0, 21, 15}, {.strip = &strip, .frameCount = 2, .frame = 2},
                                         {.margins = {2, 2, 2, 2}, .tile = true});
    // Centre target (2, 2) to (19, 13): 17 x 11, tiles at x 2, 8, 14 (the
    // last 5 wide) and y 2, 8 (the last 5 high).
    for (int y = 2; y < 13; ++y) {
        for (int x = 2; x < 19; ++x) {
            const int sx = 10 + 2 + (x - 2) % 6;
            const int sy = 2 + (y - 2) % 6;
            ASSERT_EQ(out.Pixel(x, y), pixel(sx, sy)) << x << ", " << y;
        }
    }
    // Outside the centre the edges of frame 2, not a tile.
    EXPECT_EQ(out.Pixel(19, 7), RGB(20, 20, 20));
    EXPECT_EQ(out.Pixel(7, 13), RGB(20, 20, 20));
}

TEST(SkinPrimitives, SlicedDrawOfAReversedRectDrawsNothing) {
    const TBitmap strip = MakeBitmap(12, 12, Zones);
    TBitmap target = MakeBitmap(20, 20, [](int, int) { return kGrey; });
    {
        BitmapDC dc(target);
        DrawSliced(dc, {15, 2, 5, 18}, {.strip = &strip}, {.margins = {3, 3, 3, 3}});
        DrawSliced(dc, {2, 15, 18, 5}, {.strip = &strip}, {.margins = {3, 3, 3, 3}});
    }
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) ASSERT_EQ(target.Pixel(x, y), kGrey) << x << ", " << y;
    }
}

TEST(SkinPrimitives, SlicedDrawKeysOutMagentaWhenAsked) {
    auto pixel = [](int x, int y) { return (x + y) % 2 ? kSkinMagenta : kRed; };
    const TBitmap strip = MakeBitmap(4, 4, pixel);
    for (bool trans : {true, false}) {
        SCOPED_TRACE(trans ? "transparent" : "copied");
        TBitmap target = MakeBitmap(8, 8, [](int, int) { return kGrey; });
        {
            BitmapDC dc(target);
            DrawSliced(dc, {2, 2, 6, 6}, {.strip = &strip}, {.margins = {1, 1, 1, 1}, .trans = trans});
        }
        EXPECT_EQ(target.Pixel(2, 2), kRed);
        EXPECT_EQ(target.Pixel(3, 2), trans ? kGrey : kSkinMagenta);
        EXPECT_EQ(target.Pixel(1, 1), kGrey);
    }
}

TEST(SkinPrimitives, TransparentBlitKeysOutTheColourOnBothWays) {
    auto pixel = [](int x, int y) {
        if (x == y) return kSkinMagenta;
        return x < 4 ? kRed : kBlue;
    };
    const TBitmap image = MakeBitmap(8, 8, pixel);
    for (bool maskBlt : {true, false}) {
        SCOPED_TRACE(maskBlt ? "MaskBlt" : "XOR and mask");
        TBitmap target = MakeBitmap(12, 12, [](int, int) { return kGreen; });
        {
            BitmapDC dc(target);
            TransparentBlitFrom(dc, {2, 2, 10, 10}, image, 0, 0, kSkinMagenta, maskBlt);
        }
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool inside = x >= 2 && x < 10 && y >= 2 && y < 10;
                const COLORREF want = inside ? (x == y ? kGreen : pixel(x - 2, y - 2)) : kGreen;
                ASSERT_EQ(target.Pixel(x, y), want) << x << ", " << y << ": " << Hex(target.Pixel(x, y));
            }
        }
    }
}

TEST(SkinPrimitives, HorzSlicedRepeatsTheMiddleAtFullHeight) {
    // Left cap 2 red, middle 3 (green, blue, green), right cap 2 red; 4 high.
    auto pixel = [](int x, int) {
        if (x < 2 || x >= 5) return kRed;
        return x == 3 ? kBlue : kGreen;
    };
    const TBitmap strip = MakeBitmap(7, 4, pixel);
    TBitmap target = MakeBitmap(12, 8, [](int, int) { return kGrey; });
    {
        BitmapDC dc(target);
        DrawHorzSliced(dc, {0, 0, 12, 8}, {.strip = &strip}, {.margins = {2, 0, 2, 0}});
    }
    const COLORREF want[12] = {kRed, kRed, kGreen, kBlue, kGreen, kGreen, kBlue, kGreen, kGreen, kBlue, kRed, kRed};
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(target.Pixel(x, 0), want[x]) << x;
        EXPECT_EQ(target.Pixel(x, 7), want[x]) << x;
    }
}

TEST(SkinPrimitives, StripFrameCentredGlyphAndTwoCapStretch) {
    // Three frames of 4 x 4 in red, green and blue.
    const COLORREF frames[] = {kRed, kGreen, kBlue};
    const TBitmap strip = MakeBitmap(12, 4, [&](int x, int) { return frames[x / 4]; });
    TBitmap target = MakeBitmap(16, 16, [](int, int) { return kGrey; });
    {
        BitmapDC dc(target);
        DrawStripFrame(dc, {0, 0, 16, 8}, {.strip = &strip, .frameCount = 3, .frame = 2}, {});
        // 7 x 7 rect: the 4 x 4 glyph goes to offset 1 (3 / 2 rounded toward zero).
        DrawCenteredGlyph(dc, {0, 8, 7, 15}, {.strip = &strip, .frameCount = 3, .frame = 3}, {.trans = true});
    }
    EXPECT_EQ(target.Pixel(0, 0), kGreen);
    EXPECT_EQ(target.Pixel(15, 7), kGreen);
    EXPECT_EQ(target.Pixel(0, 8), kGrey);
    EXPECT_EQ(target.Pixel(1, 9), kBlue);
    EXPECT_EQ(target.Pixel(4, 12), kBlue);
    EXPECT_EQ(target.Pixel(5, 13), kGrey);

    // Two caps of 4 around a middle of 4. A target narrower than the frame
    // gets the whole frame (halved here); a wider one keeps the caps.
    const TBitmap caps = MakeBitmap(12, 2, [](int x, int) { return x < 4 ? kRed : (x >= 8 ? kBlue : kGreen); });
    TBitmap narrow = MakeBitmap(6, 2, [](int, int) { return kGrey; });
    TBitmap wide = MakeBitmap(20, 2, [](int, int) { return kGrey; });
    {
        BitmapDC dc(narrow);
        DrawTwoCapStretch(dc, {0, 0, 6, 2}, {.strip = &caps}, {.margins = {4, 0, 4, 0}});
    }
    {
        BitmapDC dc(wide);
        DrawTwoCapStretch(dc, {0, 0, 20, 2}, {.strip = &caps}, {.margins = {4, 0, 4, 0}});
    }
    const COLORREF halved[] = {kRed, kRed, kGreen, kGreen, kBlue, kBlue};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(narrow.Pixel(x, 0), halved[x]) << x;
    for (int x = 0; x < 20; ++x) EXPECT_EQ(wide.Pixel(x, 1), x < 4 ? kRed : (x >= 16 ? kBlue : kGreen)) << x;
}

TEST(SkinPrimitives, TiledDrawCoversTheTargetFromItsTopLeft) {
    auto pixel = [](int x, int y) { return RGB(x * 30, y * 30, 50); };
    const TBitmap image = MakeBitmap(6, 6, pixel);
    TBitmap target = MakeBitmap(12, 12, [](int, int) { return kGrey; });
    {
        BitmapDC dc(target);
        DrawTiled(dc, {1, 1, 11, 9}, image, {2, 1, 5, 3});  // a 3 x 2 source
    }
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 1 && x < 11 && y >= 1 && y < 9;
            const COLORREF want = inside ? pixel(2 + (x - 1) % 3, 1 + (y - 1) % 2) : kGrey;
            ASSERT_EQ(target.Pixel(x, y), want) << x << ", " << y;
        }
    }
}

bool Contains(const RegionHandle& region, int x, int y) { return PtInRegion(region.Get(), x, y) != FALSE; }

TEST(SkinPrimitives, RegionOfAnAllMagentaBitmapIsEmpty) {
    const TBitmap image = MakeBitmap(30, 20, [](int, int) { return kSkinMagenta; });
    const RegionHandle region = BitmapToRegion(image, 0, 0, {1, 1, 1}, kSkinMagenta);
    ASSERT_TRUE(region);
    RECT box;
    EXPECT_EQ(GetRgnBox(region.Get(), &box), NULLREGION);
}

TEST(SkinPrimitives, RegionKeysWithATolerance) {
    struct Row {
        const char* context;
        COLORREF colour;
        bool opaque;
    };
    const Row rows[] = {
        {"magenta", RGB(255, 0, 255), false},
        {"green one above", RGB(255, 1, 255), false},
        {"red one below", RGB(254, 0, 255), true},
        {"green two above", RGB(255, 2, 255), true},
        {"blue one below", RGB(255, 0, 254), true},
        {"black", RGB(0, 0, 0), true},
    };
    for (int bits : {24, 32}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.context) + " at " + std::to_string(bits) + " bits");
            const TBitmap image = MakeBitmap(3, 1, [&](int x, int) { return x == 1 ? row.colour : kSkinMagenta; }, bits);
            const RegionHandle region = BitmapToRegion(image, 10, 20, {1, 1, 1}, kSkinMagenta);
            EXPECT_EQ(Contains(region, 11, 20), row.opaque);
            EXPECT_FALSE(Contains(region, 10, 20));
            EXPECT_FALSE(Contains(region, 1, 0)) << "the region is moved by the offset";
        }
    }
}

TEST(SkinPrimitives, MoreThan2000RunsStillMakeOneRegion) {
    // Every other pixel opaque: 60 runs a row, 3000 runs in 50 rows.
    const TBitmap image = MakeBitmap(120, 50, [](int x, int) { return x % 2 ? kSkinMagenta : kRed; });
    const RegionHandle region = BitmapToRegion(image, 0, 0, {1, 1, 1}, kSkinMagenta);
    ASSERT_TRUE(region);
    RECT box;
    EXPECT_EQ(GetRgnBox(region.Get(), &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 119);
    EXPECT_EQ(box.bottom, 50);
    for (int y : {0, 20, 33, 34, 49}) {  // rows from the first, second and last batch
        for (int x = 0; x < 120; ++x) ASSERT_EQ(Contains(region, x, y), x % 2 == 0) << x << ", " << y;
    }
}

} // namespace
} // namespace qm
