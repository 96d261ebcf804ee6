#pragma once
// Where the parts of a BMP file lie, checked against the bytes present, so
// the platform is never handed a header whose colour table or pixels run
// past the end of a (possibly damaged) skin image.
#include <cstddef>
#include <cstdint>
#include <span>

namespace qm {

struct BmpLayout {
    int width = 0;
    int height = 0;          // always positive; see topDown
    int bitCount = 0;
    bool topDown = false;
    size_t infoOffset = 0;   // the BITMAPINFO: header, masks, colour table
    size_t infoSize = 0;
    size_t bitsOffset = 0;   // the first pixel row
};

// Uncompressed files (BI_RGB, and BI_BITFIELDS at 16 and 32 bits) of 1, 4,
// 8, 16, 24 or 32 bits per pixel whose rows all lie inside `bmp`; anything
// else gives false.
bool ParseBmpLayout(std::span<const uint8_t> bmp, BmpLayout& out);

} // namespace qm
