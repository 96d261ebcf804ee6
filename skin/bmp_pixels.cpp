/*
 * Reads a bitmap file's geometry through the shared layout parser and then looks up single pixels
 * straight from the file bytes. Parse keeps offsets into the caller's span rather than copying it,
 * so those bytes must outlive the returned object. Pixel turns a top-left coordinate into a file
 * row and reads either a direct blue-green-red triple or a palette index.
 */
#include "skin/bmp_pixels.h"

#include "framework/bmp_layout.h"

namespace qm {

namespace {
// Little-endian 32-bit read, as the bitmap format stores its numbers.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return r | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16; }
} // namespace

std::optional<BmpPixels> BmpPixels::Parse(std::span<const uint8_t> file) {
    // The same layout rules as the skin's image loading: what fails here,
    // the engine does not load either.
    BmpLayout layout;
    if (!ParseBmpLayout(file, layout)) return std::nullopt;
    BmpPixels bmp;
    bmp.file_ = file;
    bmp.width_ = layout.width;
    bmp.height_ = layout.height;
    bmp.bitCount_ = layout.bitCount;
    bmp.bottomUp_ = !layout.topDown;
    bmp.bits_ = layout.bitsOffset;
    // Rows are padded to 4 bytes: width 3 at 24 bits is 72 bits, (72 + 31) / 32 = 3 words, 12
    // bytes.
    bmp.stride_ = (static_cast<size_t>(layout.width) * static_cast<size_t>(layout.bitCount) + 31) / 32 * 4;
    const int bits = layout.bitCount;
    // Other depths, such as 16 bits, return with hasPixels_ false, so the size is known but Pixel
    // answers 0.
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return bmp;  // size only
    if (bits <= 8) {
        const uint32_t headerSize = U32(file, layout.infoOffset);
        // A 12-byte header is the core format, with 3-byte palette entries; the others use 4.
        bmp.entrySize_ = headerSize == 12 ? 3 : 4;
        bmp.palette_ = layout.infoOffset + headerSize;
        const size_t infoEnd = layout.infoOffset + layout.infoSize;
        // Entries are counted from the palette start to the end of the info block; a palette that
        // starts past that end gives 0 entries, and every index then reads 0.
        bmp.paletteSize_ = bmp.palette_ < infoEnd ? (infoEnd - bmp.palette_) / bmp.entrySize_ : 0;
    }
    bmp.hasPixels_ = true;
    return bmp;
}

uint32_t BmpPixels::Pixel(int x, int y) const {
    if (!hasPixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // In a bottom-up file, y 0 reads the last stored row.
    const size_t row = static_cast<size_t>(bottomUp_ ? height_ - 1 - y : y);
    const uint8_t* line = file_.data() + bits_ + row * stride_;
    const size_t px = static_cast<size_t>(x);
    if (bitCount_ >= 24) {
        // 3 or 4 bytes per pixel, stored blue, green, red.
        const uint8_t* p = line + px * static_cast<size_t>(bitCount_ / 8);
        return Rgb(p[2], p[1], p[0]);
    }
    const size_t bitAt = px * static_cast<size_t>(bitCount_);
    // The leftmost pixel takes the high bits: at 4 bits, x 0 shifts by 4 and x 1 by 0.
    const int shift = 8 - bitCount_ - static_cast<int>(bitAt % 8);
    const size_t index = (line[bitAt / 8] >> shift) & ((1u << bitCount_) - 1);
    if (index >= paletteSize_) return 0;
    const uint8_t* e = file_.data() + palette_ + index * entrySize_;
    return Rgb(e[2], e[1], e[0]);
}

} // namespace qm
