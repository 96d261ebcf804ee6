// Where the parts of a BMP file lie, and files whose parts do not fit.
#include <gtest/gtest.h>

#include <vector>

#include "framework/bmp_layout.h"

namespace qm {
namespace {

// A BMP file: 14 + 40 bytes of headers, `colours` palette entries, then rows.
std::vector<uint8_t> Bmp(int width, int height, int bits, uint32_t colours = 0, uint32_t compression = 0) {
    // Rows are padded to whole four-byte words: 5 pixels at 24 bits is 120 bits, (120 + 31) / 32 =
    // 4 words, 16 bytes; 9 pixels at 1 bit gives 1 word, 4 bytes.
    const uint32_t stride = ((static_cast<uint32_t>(width) * bits + 31) / 32) * 4;
    // A negative height marks a top-down file, but the number of pixel rows is its magnitude.
    const uint32_t rows = static_cast<uint32_t>(height < 0 ? -height : height);
    // With no explicit count, 8 bits or fewer get a full palette of 2^bits four-byte entries (1024
    // bytes at 8 bits, 8 at 1 bit); compression 3, bitfields, adds three four-byte masks, 12
    // bytes.
    const uint32_t table = 4 * (colours ? colours : (bits <= 8 ? 1u << bits : 0u)) + (compression == 3 ? 12 : 0);
    // Every byte starts at zero, so header fields not written below, such as image size and
    // resolution, read as zero.
    std::vector<uint8_t> b(54 + table + stride * rows, 0);
    // Writes the low n bytes of v little-endian, as BMP fields are stored.
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    // Offset 2 holds the whole file size, offset 10 where the pixel rows start, just past headers
    // and palette.
    put(2, static_cast<uint32_t>(b.size()), 4);
    put(10, 54 + table, 4);
    // The info header starts at 14 with its own size, 40; planes (always 1) sit at 26, bit count
    // at 28, compression at 30 and colours used at 46.
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(width), 4);
    put(22, static_cast<uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, static_cast<uint32_t>(bits), 2);
    put(30, compression, 4);
    put(46, colours, 4);
    return b;
}

// The expected infoSize counts the 40-byte header plus palette and masks, so bitsOffset is 14
// more: 1 bit gives 40 + 8 = 48 and 62, bitfields 40 + 12 = 52 and 66.
TEST(BmpLayout, SoundFiles) {
    const struct {
        const char* context;
        std::vector<uint8_t> bytes;
        int width, height, bits;
        bool topDown;
        size_t infoSize, bitsOffset;
    } rows[] = {
        {"24 bits", Bmp(5, 3, 24), 5, 3, 24, false, 40, 54},
        {"top-down", Bmp(5, -3, 24), 5, 3, 24, true, 40, 54},
        {"8 bits, full palette", Bmp(3, 2, 8), 3, 2, 8, false, 40 + 1024, 54 + 1024},
        {"8 bits, 4 colours", Bmp(3, 2, 8, 4), 3, 2, 8, false, 56, 70},
        {"1 bit", Bmp(9, 2, 1), 9, 2, 1, false, 48, 62},
        {"32-bit bitfields", Bmp(2, 2, 32, 0, 3), 2, 2, 32, false, 52, 66},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.context);
        BmpLayout l;
        // ASSERT_TRUE returns from the whole test, so one refused file leaves the later rows
        // unchecked.
        ASSERT_TRUE(ParseBmpLayout(row.bytes, l));
        EXPECT_EQ(l.width, row.width);
        EXPECT_EQ(l.height, row.height);
        EXPECT_EQ(l.bitCount, row.bits);
        EXPECT_EQ(l.topDown, row.topDown);
        EXPECT_EQ(l.infoOffset, 14u);
        EXPECT_EQ(l.infoSize, row.infoSize);
        EXPECT_EQ(l.bitsOffset, row.bitsOffset);
    }
}

// Each row spoils one sound file: byte 47 = 1 lifts the colour count from 4 to 260, byte 12 = 1
// adds 65536 to the pixel offset, byte 21 = 0x80 sets the width's sign bit, and byte 24 = 1 makes
// the height 65537.
TEST(BmpLayout, FilesWhosePartsDoNotFit) {
    // Takes the vector by value and drops its last n bytes; cutting 4 from Bmp(1, 1, 24) removes
    // its one 4-byte row and leaves only the 54 header bytes.
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(b.size() - n);
        return b;
    };
    auto set = [](std::vector<uint8_t> b, size_t at, uint8_t v) {
        b[at] = v;
        return b;
    };
    const struct {
        const char* context;
        std::vector<uint8_t> bytes;
    } rows[] = {
        {"empty", {}},
        {"headers only", cut(Bmp(1, 1, 24), 4)},
        {"last row short", cut(Bmp(5, 3, 24), 1)},
        {"palette cut", cut(Bmp(3, 2, 8), 1000)},
        {"more colours than 8 bits hold", set(Bmp(3, 2, 8, 4), 47, 1)},
        {"run-length", Bmp(4, 4, 8, 0, 1)},
        {"bitfields at 24 bits", set(Bmp(4, 4, 24), 30, 3)},
        {"pixels before the headers end", set(Bmp(4, 4, 24), 10, 20)},
        {"pixels past the end", set(Bmp(4, 4, 24), 12, 1)},
        {"negative width", set(Bmp(4, 4, 24), 21, 0x80)},
        {"zero height", set(set(Bmp(4, 1, 24), 22, 0), 22, 0)},
        {"huge height", set(Bmp(4, 1, 24), 24, 1)},
        {"header size too small", set(Bmp(4, 4, 24), 14, 12)},
        {"7 bits", set(Bmp(4, 4, 24), 28, 7)},
    };
    for (const auto& row : rows) {
        BmpLayout l;
        // Setting a width beforehand shows that a refused file resets the layout instead of
        // keeping earlier values.
        l.width = 99;
        EXPECT_FALSE(ParseBmpLayout(row.bytes, l)) << row.context;
        EXPECT_EQ(l.width, 0) << row.context;
    }
}

} // namespace
} // namespace qm
