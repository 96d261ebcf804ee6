// TBitmap: images read from BMP bytes of every depth a skin may hold, and
// bytes that are no image.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/bitmap_win.h"
#include "tests/win/skin/skin_test_support_win.h"

namespace qm {
namespace {

using test::Bmp24;

// A 3 x 2 picture with a palette of four colours (8 bits per pixel),
// stored top-down when asked.
std::vector<uint8_t> Bmp8(bool topDown) {
    // Pixel values are palette indices; the rows list them top row first, so row 0 holds entries
    // 0, 1, 2 and row 1 holds 3, 2, 1.
    const COLORREF palette[4] = {RGB(255, 0, 255), RGB(10, 20, 30), RGB(200, 100, 0), RGB(0, 0, 255)};
    const uint8_t rowsTopFirst[2][3] = {{0, 1, 2}, {3, 2, 1}};
    // A 14-byte file header, a 40-byte info header, four 4-byte palette entries, then two rows of
    // 3 index bytes, each padded to 4: 14 + 40 + 16 + 8 = 78 bytes, zero-filled so that
    // compression and the other unset fields stay 0.
    std::vector<uint8_t> b(14 + 40 + 16 + 8, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(b.size()));
    put32(10, 14 + 40 + 16);
    put32(14, 40);
    put32(18, 3);
    // A negative height marks a file whose rows are stored top row first, so the two's-complement
    // bytes of -2 go into the height field.
    put32(22, topDown ? static_cast<uint32_t>(-2) : 2u);
    b[26] = 1;
    b[28] = 8;
    put32(46, 4);
    for (int i = 0; i < 4; ++i) {
        b[54 + 4 * i] = GetBValue(palette[i]);
        b[55 + 4 * i] = GetGValue(palette[i]);
        b[56 + 4 * i] = GetRValue(palette[i]);
    }
    for (int row = 0; row < 2; ++row) {
        // A bottom-up file stores the bottom row first, so file row 0 takes the picture's row 1
        // unless the file is top-down.
        const int source = topDown ? row : 1 - row;
        std::memcpy(b.data() + 70 + 4 * row, rowsTopFirst[source], 3);
    }
    return b;
}

// The same 24-bit file stored top-down: the rows in the other order and a
// negative height.
std::vector<uint8_t> TopDown24(std::vector<uint8_t> b, int height) {
    // Assumes a bare 54-byte header with padded rows and nothing after them: 54 header bytes plus
    // 48 pixel bytes at height 3 give a stride of 16.
    const size_t stride = (b.size() - 54) / static_cast<size_t>(height);
    std::vector<uint8_t> rows(b.begin() + 54, b.end());
    for (int y = 0; y < height; ++y)
        std::memcpy(b.data() + 54 + y * stride, rows.data() + (height - 1 - y) * stride, stride);
    const auto negative = static_cast<uint32_t>(-height);
    for (int i = 0; i < 4; ++i) b[22 + i] = static_cast<uint8_t>(negative >> (8 * i));
    return b;
}

TEST(SkinBitmap, ReadsTwentyFourBitFilesBothWaysUp) {
    auto pixel = [](int x, int y) { return RGB(x * 40, y * 60, 7); };
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        // Five pixels a row: each row carries a padding byte.
        const std::vector<uint8_t> bottomUp = Bmp24(5, 3, pixel);
        TBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadFromBytes(topDown ? TopDown24(bottomUp, 3) : bottomUp));
        EXPECT_EQ(bitmap.Width(), 5);
        EXPECT_EQ(bitmap.Height(), 3);
        EXPECT_EQ(bitmap.BitCount(), 24);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) EXPECT_EQ(bitmap.Pixel(x, y), pixel(x, y)) << x << ", " << y;
        }
        // A read outside the picture gives CLR_INVALID rather than a colour; x 5 is one past the
        // last column.
        EXPECT_EQ(bitmap.Pixel(5, 0), CLR_INVALID);
        EXPECT_EQ(bitmap.Pixel(-1, 0), CLR_INVALID);
    }
}

TEST(SkinBitmap, ReadTwentyFourBitImagesDrawLikeAnyOther) {
    // The pixels are copied past the platform: a device context still sees them.
    auto pixel = [](int x, int y) { return RGB(200, x * 30, y * 30); };
    TBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromBytes(Bmp24(4, 4, pixel)));
    // The blit goes into a fresh 4 x 4 bitmap, and both device contexts close at the end of the
    // block before the copy's pixels are read.
    TBitmap copy(4, 4);
    {
        BitmapDC from(bitmap);
        BitmapDC to(copy);
        BitBlt(to, 0, 0, 4, 4, from, 0, 0, SRCCOPY);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(copy.Pixel(x, y), pixel(x, y)) << x << ", " << y;
}

TEST(SkinBitmap, ReadsPaletteFilesBothWaysUp) {
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        TBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadFromBytes(Bmp8(topDown)));
        // A palette file is expanded to 24 bits on load, so BitCount reports 24 and not the file's
        // 8.
        EXPECT_EQ(bitmap.BitCount(), 24);
        // The top row holds indices 0, 1, 2, so it reads palette entries 0 to 2 in order; the
        // second row starts with index 3.
        EXPECT_EQ(bitmap.Pixel(0, 0), RGB(255, 0, 255));
        EXPECT_EQ(bitmap.Pixel(1, 0), RGB(10, 20, 30));
        EXPECT_EQ(bitmap.Pixel(2, 0), RGB(200, 100, 0));
        EXPECT_EQ(bitmap.Pixel(0, 1), RGB(0, 0, 255));
    }
}

TEST(SkinBitmap, BytesThatAreNoImageLeaveItEmpty) {
    // Each bad case is this valid 4 x 4 file with one byte changed or removed, so each failure
    // comes from that one change.
    const std::vector<uint8_t> good = Bmp24(4, 4, [](int, int) { return RGB(1, 2, 3); });
    auto with = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    std::vector<uint8_t> cut = good;
    cut.resize(good.size() - 1);
    // Byte 46 is the count of palette colours used; 200 entries need 800 bytes, far more than the
    // 78-byte file holds.
    std::vector<uint8_t> palette = Bmp8(false);
    palette[46] = 200;  // a colour table longer than the file
    // Offsets follow the BMP header: 30 is compression, 28 bits per pixel, 18 the low byte of the
    // width, so with(18, 0) turns a width of 4 into 0.
    const struct {
        const char* context;
        std::vector<uint8_t> bytes;
    } rows[] = {
        {"nothing", {}},
        {"not BM", with(0, 'X')},
        {"pixels cut short", cut},
        {"run-length compressed", with(30, 1)},
        {"12 bits per pixel", with(28, 12)},
        {"zero width", with(18, 0)},
        {"colour table past the end", palette},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.context);
        // Starting from a 2 x 2 image shows that a failed load also drops what the bitmap held
        // before.
        TBitmap bitmap(2, 2);
        EXPECT_FALSE(bitmap.LoadFromBytes(row.bytes));
        EXPECT_TRUE(bitmap.Empty());
        EXPECT_EQ(bitmap.Width(), 0);
    }
}

TEST(SkinBitmap, DepthsCopiesAndDrawing) {
    TBitmap bitmap = test::MakeBitmap(3, 3, [](int x, int y) { return RGB(x * 50, y * 50, 9); }, 32);
    ASSERT_EQ(bitmap.BitCount(), 32);
    TBitmap copy = bitmap.Clone();
    ASSERT_TRUE(bitmap.SetBitCount(24));
    EXPECT_EQ(bitmap.BitCount(), 24);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(bitmap.Pixel(x, y), copy.Pixel(x, y));
    }
    // Only these depths are tried: 16 is refused, and an empty bitmap refuses 24.
    EXPECT_FALSE(bitmap.SetBitCount(16));
    TBitmap empty;
    EXPECT_FALSE(empty.SetBitCount(24));

    // GDI drawing shows in the pixels once the DC's scope has ended.
    {
        BitmapDC dc(copy);
        ASSERT_TRUE(dc.Valid());
        // A RECT's right and bottom are exclusive, so only (1, 1) and (2, 1) are filled; (1, 2)
        // keeps x * 50 = 50, y * 50 = 100, blue 9.
        const RECT r{1, 1, 3, 2};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    EXPECT_EQ(copy.Pixel(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(copy.Pixel(2, 1), RGB(255, 255, 255));
    EXPECT_EQ(copy.Pixel(1, 2), RGB(50, 100, 9));

    TBitmap moved = std::move(copy);
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(moved.Width(), 3);
    EXPECT_FALSE(TBitmap(0, 5).Handle());
}

} // namespace
} // namespace qm
