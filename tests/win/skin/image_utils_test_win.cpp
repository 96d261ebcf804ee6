// The image utilities of the skin build and the painters, on the pixels.
#include <gtest/gtest.h>

#include <string>

#include "skin/image_utils_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "tests/win/skin/skin_test_support_win.h"

namespace qm {
namespace {

using test::Hex;
using test::MakeBitmap;

COLORREF Unique(int x, int y) { return RGB(x * 30 + 1, y * 40 + 1, 77); }

// Each transform runs on a 24-bit and a 32-bit source, and every result is expected to come back
// at 24 bits per pixel. Because no two source pixels share a colour, a pixel that ends up in the
// wrong place fails the comparison.
TEST(SkinImageUtils, MirrorFlipAndTurns) {
    const int w = 4, h = 3;
    struct Row {
        const char* context;
        void (*apply)(TBitmap&);
        int width, height;
        // Where source pixel (x, y) lands.
        POINT (*to)(int x, int y);
    };
    // Mirror sends x to w - 1 - x and flip sends y to h - 1 - y. The two turns swap width and
    // height, so 4 × 3 becomes 3 × 4. RotateLeft sends the top-right source pixel (3, 0) to (0,
    // 0). RotateRight sends the top-left pixel (0, 0) to (2, 0).
    const Row rows[] = {
        {"mirror", MirrorBitmap, w, h, [](int x, int y) { return POINT{3 - x, y}; }},
        {"flip", FlipBitmap, w, h, [](int x, int y) { return POINT{x, 2 - y}; }},
        {"left", RotateLeft, h, w, [](int x, int y) { return POINT{y, 3 - x}; }},
        {"right", RotateRight, h, w, [](int x, int y) { return POINT{2 - y, x}; }},
    };
    for (const Row& row : rows) {
        for (int bits : {24, 32}) {
            SCOPED_TRACE(std::string(row.context) + " at " + std::to_string(bits));
            TBitmap bitmap = MakeBitmap(w, h, Unique, bits);
            row.apply(bitmap);
            ASSERT_EQ(bitmap.Width(), row.width);
            ASSERT_EQ(bitmap.Height(), row.height);
            EXPECT_EQ(bitmap.BitCount(), 24);
            // The loops run over the source's w × h, not the result's size, because `to` maps
            // source coordinates to where they land.
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const POINT p = row.to(x, y);
                    EXPECT_EQ(bitmap.Pixel(p.x, p.y), Unique(x, y)) << x << ", " << y;
                }
            }
        }
    }
    // An empty bitmap goes through a turn and a mirror and stays empty.
    TBitmap empty;
    RotateLeft(empty);
    MirrorBitmap(empty);
    EXPECT_TRUE(empty.Empty());
}

TEST(SkinImageUtils, ReplaceMagentaTouchesOnlyMagenta) {
    // Pixel 1 differs from magenta by one in green, so only an exact match of magenta may be
    // replaced.
    TBitmap bitmap = MakeBitmap(3, 1, [](int x, int) {
        return x == 0 ? RGB(255, 0, 255) : (x == 1 ? RGB(255, 1, 255) : RGB(0, 0, 0));
    }, 32);
    ReplaceMagenta(bitmap, RGB(1, 2, 3));
    EXPECT_EQ(bitmap.BitCount(), 24);
    EXPECT_EQ(bitmap.Pixel(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(bitmap.Pixel(1, 0), RGB(255, 1, 255));
    EXPECT_EQ(bitmap.Pixel(2, 0), RGB(0, 0, 0));
}

TEST(SkinImageUtils, GradientFillLineByLineWithinTheClipBox) {
    TBitmap target = MakeBitmap(6, 10, [](int, int) { return RGB(9, 9, 9); });
    // The miss counter is shared across calls, so the test checks the difference from its value
    // before.
    const int missesBefore = GradientCacheMisses();
    {
        BitmapDC dc(target);
        // The two fills differ only in their x range, and together they may cost only one cache
        // miss.
        GradientFill(dc, {0, 0, 3, 10}, RGB(0, 0, 0), true, RGB(90, 180, 9));
        // The same gradient again comes from the cache.
        GradientFill(dc, {3, 0, 6, 10}, RGB(0, 0, 0), true, RGB(90, 180, 9));
    }
    EXPECT_EQ(GradientCacheMisses(), missesBefore + 1);
    // Line i: i * delta / 9 rounded to nearest.
    for (int y = 0; y < 10; ++y) {
        const COLORREF want = RGB(10 * y, 20 * y, y);
        EXPECT_EQ(target.Pixel(0, y), want) << y << ": " << Hex(target.Pixel(0, y));
        EXPECT_EQ(target.Pixel(5, y), want) << y;
    }

    // Horizontal, clipped to x 2..4: nothing outside is painted.
    TBitmap clipped = MakeBitmap(8, 2, [](int, int) { return RGB(9, 9, 9); });
    {
        BitmapDC dc(clipped);
        // The clip keeps columns 2, 3 and 4. The gradient still spans all 8 columns, 70 / 7 = 10
        // per column, so column 3 gets RGB(30, 30, 30), while columns 0, 1 and 5 to 7 keep RGB(9,
        // 9, 9).
        IntersectClipRect(dc, 2, 0, 5, 2);
        GradientFill(dc, {0, 0, 8, 2}, RGB(0, 0, 0), false, RGB(70, 70, 70));
    }
    for (int x = 0; x < 8; ++x) {
        const COLORREF want = (x >= 2 && x < 5) ? RGB(10 * x, 10 * x, 10 * x) : RGB(9, 9, 9);
        EXPECT_EQ(clipped.Pixel(x, 1), want) << x;
    }

    // System colours are resolved; an empty rect paints nothing.
    TBitmap system = MakeBitmap(1, 1, [](int, int) { return RGB(9, 9, 9); });
    {
        BitmapDC dc(system);
        // A rect of zero height paints nothing. A colour with high byte 0xFF plus a COLOR_ index
        // must come out as that system colour's current value.
        GradientFill(dc, {0, 0, 1, 0}, RGB(0, 0, 0), true, RGB(0, 0, 0));
        GradientFill(dc, {0, 0, 1, 1}, 0xFF000000u | COLOR_BTNFACE, true, 0xFF000000u | COLOR_BTNFACE);
    }
    EXPECT_EQ(system.Pixel(0, 0), GetSysColor(COLOR_BTNFACE));
}

TEST(SkinImageUtils, DisabledGlyphIsEmbossed) {
    // A black dot at (1, 1) on white, magenta in the corner (3, 3).
    const TBitmap glyph = MakeBitmap(4, 4, [](int x, int y) {
        if (x == 1 && y == 1) return RGB(0, 0, 0);
        return x == 3 && y == 3 ? kSkinMagenta : RGB(255, 255, 255);
    });
    // The dark dot is expected in the shadow colour at its own place and in the highlight colour
    // one pixel down and right. Every other pixel, the magenta corner included, becomes the face
    // colour.
    const TBitmap out = DisabledGlyph(glyph);
    ASSERT_EQ(out.Width(), 4);
    ASSERT_EQ(out.Height(), 4);
    EXPECT_EQ(out.BitCount(), 24);
    EXPECT_EQ(out.Pixel(1, 1), GetSysColor(COLOR_BTNSHADOW)) << Hex(out.Pixel(1, 1));
    EXPECT_EQ(out.Pixel(2, 2), GetSysColor(COLOR_BTNHIGHLIGHT)) << Hex(out.Pixel(2, 2));
    EXPECT_EQ(out.Pixel(0, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(out.Pixel(3, 3), GetSysColor(COLOR_BTNFACE)) << "magenta is background";
    EXPECT_TRUE(DisabledGlyph(TBitmap()).Empty());
}

TEST(SkinImageUtils, TextAndOptionalFunctions) {
    EXPECT_EQ(AnsiToWide("Skin 42"), L"Skin 42");
    EXPECT_EQ(AnsiToWide(""), L"");

    TBitmap canvas = MakeBitmap(80, 20, [](int, int) { return RGB(255, 255, 255); });
    {
        BitmapDC dc(canvas);
        RECT r{0, 0, 80, 20};
        // DT_CALCRECT only measures. The returned height must be positive and r must be widened to
        // fit the text.
        EXPECT_GT(DrawTextWide(dc, L"Wg", r, DT_CALCRECT | DT_SINGLELINE), 0);
        EXPECT_GT(r.right, 0);
    }

    // A window with a scroll bar answers through GetScrollBarInfo.
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VSCROLL, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    SCROLLBARINFO info{};
    // The optional scroll bar query must be present, must fill `info` for a window with WS_VSCROLL
    // and must set its cbSize. Leave tracking must be accepted for the live window.
    EXPECT_TRUE(HasScrollBarInfo());
    EXPECT_TRUE(QueryScrollBarInfo(window, OBJID_VSCROLL, info));
    EXPECT_EQ(info.cbSize, sizeof(SCROLLBARINFO));
    EXPECT_TRUE(TrackMouseLeave(window));
    DestroyWindow(window);
}

} // namespace
} // namespace qm
