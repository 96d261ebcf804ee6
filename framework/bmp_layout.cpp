/*
 * Reads the little-endian fields of a BMP file header and info header straight from the bytes.
 * Before handing out any offset, it checks that the header, the bitfield masks, the colour table
 * and every pixel row lie inside the span. Sizes are summed in 64 bits and the sides are capped,
 * so no product wraps.
 */
#include "framework/bmp_layout.h"

namespace qm {

namespace {
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
// Larger images are no skin image; the bound also keeps the sizes below in range.
constexpr int kMaxSide = 32768;

uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t U16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
} // namespace

bool ParseBmpLayout(std::span<const uint8_t> bmp, BmpLayout& out) {
    out = BmpLayout{};
    if (bmp.size() < kFileHeaderSize + 40 || bmp[0] != 'B' || bmp[1] != 'M') return false;
    const uint32_t offBits = U32(bmp, 10);
    const uint32_t headerSize = U32(bmp, 14);
    // A header under 40 bytes lacks fields read below, and one longer than the bytes after the
    // file header cannot be present.
    if (headerSize < 40 || headerSize > bmp.size() - kFileHeaderSize) return false;
    const auto width = static_cast<int32_t>(U32(bmp, 18));
    const auto height = static_cast<int32_t>(U32(bmp, 22));
    const int bits = U16(bmp, 28);
    const uint32_t compression = U32(bmp, 30);
    // The number of colour-table entries, where 0 means the full count for paletted depths.
    const uint32_t used = U32(bmp, 46);
    if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    const bool bitfields = compression == kBiBitfields;
    // Only uncompressed rows are accepted, so their size follows from width and depth alone.
    if (compression != kBiRgb && !(bitfields && (bits == 16 || bits == 32))) return false;

    uint64_t colours = used;
    // Paletted files hold up to 2^bits entries, all of them when the count is 0: 8 bits with 0
    // gives 256 entries, 1024 bytes.
    if (bits <= 8) {
        const uint32_t most = 1u << bits;
        if (used > most) return false;
        if (used == 0) colours = most;
    } else if (used > 256) {
        return false;
    }
    // With BI_BITFIELDS, three 4-byte masks follow a 40-byte header; a longer header holds them
    // inside itself.
    const uint64_t masks = (bitfields && headerSize == 40) ? 12 : 0;
    const uint64_t infoSize = headerSize + masks + 4 * colours;
    if (kFileHeaderSize + infoSize > bmp.size()) return false;
    // The pixels may not start inside the headers or masks, nor past the end.
    if (offBits < kFileHeaderSize + headerSize + masks || offBits > bmp.size()) return false;
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -height : height);
    // Row size is padded to 32-bit words: width 10 at 4 bits gives (40 + 31) / 32 = 2 words, 8
    // bytes.
    const uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    if (stride * rows > bmp.size() - offBits) return false;

    out.width = width;
    out.height = static_cast<int>(rows);
    out.bitCount = bits;
    out.topDown = height < 0;
    out.infoOffset = kFileHeaderSize;
    out.infoSize = static_cast<size_t>(infoSize);
    out.bitsOffset = offBits;
    return true;
}

} // namespace qm
