#include "skin/bmp_pixels.h"

namespace qm {

namespace {
uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return r | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16; }

constexpr size_t kFileHeader = 14;
constexpr int kMaxSide = 1 << 15;  // far above any skin image; keeps the sums small
} // namespace

std::optional<BmpPixels> BmpPixels::Parse(std::span<const uint8_t> file) {
    if (file.size() < kFileHeader + 12 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
    BmpPixels bmp;
    bmp.file_ = file;
    const uint32_t infoSize = U32(file, kFileHeader);
    int64_t width = 0, height = 0;
    uint32_t compression = 0, used = 0;
    if (infoSize == 12) {  // the old core header
        width = U16(file, kFileHeader + 4);
        height = static_cast<int16_t>(U16(file, kFileHeader + 6));
        bmp.bitCount_ = U16(file, kFileHeader + 10);
    } else if (infoSize >= 40 && file.size() >= kFileHeader + 40) {
        width = static_cast<int32_t>(U32(file, kFileHeader + 4));
        height = static_cast<int32_t>(U32(file, kFileHeader + 8));
        bmp.bitCount_ = U16(file, kFileHeader + 14);
        compression = U32(file, kFileHeader + 16);
        used = U32(file, kFileHeader + 32);
    } else {
        return std::nullopt;
    }
    if (height < 0) {
        bmp.bottomUp_ = false;
        height = -height;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    bmp.width_ = static_cast<int>(width);
    bmp.height_ = static_cast<int>(height);

    const int bits = bmp.bitCount_;
    if (compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) return bmp;
    const size_t entrySize = infoSize == 12 ? 3 : 4;
    bmp.palette_ = kFileHeader + infoSize;
    bmp.paletteSize_ = bits <= 8 ? (used != 0 && used < (1u << bits) ? used : (1u << bits)) : 0;
    bmp.stride_ = (static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32 * 4;
    bmp.bits_ = U32(file, 10);
    const uint64_t rowsEnd = static_cast<uint64_t>(bmp.bits_) + static_cast<uint64_t>(bmp.stride_) * bmp.height_;
    const uint64_t paletteEnd = bmp.palette_ + bmp.paletteSize_ * entrySize;
    if (rowsEnd > file.size() || paletteEnd > file.size()) return bmp;
    bmp.hasPixels_ = true;
    return bmp;
}

uint32_t BmpPixels::Pixel(int x, int y) const {
    if (!hasPixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const size_t row = static_cast<size_t>(bottomUp_ ? height_ - 1 - y : y);
    const uint8_t* line = file_.data() + bits_ + row * stride_;
    const size_t px = static_cast<size_t>(x);
    switch (bitCount_) {
    case 24:
    case 32: {
        const uint8_t* p = line + px * static_cast<size_t>(bitCount_ / 8);
        return Rgb(p[2], p[1], p[0]);
    }
    default: {
        const size_t bitAt = px * static_cast<size_t>(bitCount_);
        const int shift = 8 - bitCount_ - static_cast<int>(bitAt % 8);
        const size_t index = (line[bitAt / 8] >> shift) & ((1u << bitCount_) - 1);
        if (index >= paletteSize_) return 0;
        const size_t entrySize = U32(file_, kFileHeader) == 12 ? 3 : 4;
        const uint8_t* e = file_.data() + palette_ + index * entrySize;
        return Rgb(e[2], e[1], e[0]);
    }
    }
}

} // namespace qm
