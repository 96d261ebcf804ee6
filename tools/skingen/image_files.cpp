/*
 * Turns an Image into the bytes of an uncompressed 24-bit BMP or of a PNG, and writes a byte
 * buffer to a file. Small helpers append little-endian values for the BMP headers, and big-endian
 * values, CRC-32 checksums and typed chunks for the PNG. EncodePng lays out the raw scanlines,
 * wraps them in a zlib stream of stored blocks with an Adler-32 trailer, and places that stream in
 * an IDAT chunk between IHDR and IEND.
 */
#include "image_files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>
#include <fstream>

namespace skingen {

namespace {
void Le16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Le32(std::vector<uint8_t>& b, uint32_t v) {
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}
void Be32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 3; i >= 0; i--) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    // The 256-entry table for the standard CRC-32 used by PNG is built once, on the first call.
    // The crc argument lets a checksum continue over more data.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; i++) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// The length field counts only the data, but the CRC covers the four type letters plus the data,
// so the two are joined in body before hashing.
void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    Be32(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Be32(png, Crc32(body.data(), body.size()));
}
} // namespace

std::vector<uint8_t> EncodeBmp24(const Image& img) {
    // Rows are padded to a multiple of four bytes: a 13-pixel row takes 39 bytes and is padded to
    // 40.
    const uint32_t rowBytes = (static_cast<uint32_t>(img.Width()) * 3 + 3) & ~3u;
    const uint32_t imageSize = rowBytes * static_cast<uint32_t>(img.Height());
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, so the pixel data starts right
    // after them.
    Le32(b, 54 + imageSize);
    Le32(b, 0);
    Le32(b, 54);
    Le32(b, 40);
    Le32(b, static_cast<uint32_t>(img.Width()));
    Le32(b, static_cast<uint32_t>(img.Height()));  // positive: bottom-up rows
    Le16(b, 1);
    Le16(b, 24);
    Le32(b, 0);  // BI_RGB
    Le32(b, imageSize);
    Le32(b, 2835);  // 72 dpi
    Le32(b, 2835);
    Le32(b, 0);
    Le32(b, 0);
    // Rows go last to first to match the positive height, and each pixel is written blue, green,
    // red.
    for (int y = img.Height() - 1; y >= 0; y--) {
        const size_t start = b.size();
        for (int x = 0; x < img.Width(); x++) {
            const Colour c = img.Get(x, y);
            b.push_back(static_cast<uint8_t>(Blue(c)));
            b.push_back(static_cast<uint8_t>(Green(c)));
            b.push_back(static_cast<uint8_t>(Red(c)));
        }
        while (b.size() - start < rowBytes) b.push_back(0);
    }
    return b;
}

std::vector<uint8_t> EncodePng(const Image& img) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < img.Height(); y++) {
        // Each scanline starts with one filter byte, so a 64-pixel row takes 1 + 192 = 193 bytes.
        raw.push_back(0);  // no filter
        for (int x = 0; x < img.Width(); x++) {
            const Colour c = img.Get(x, y);
            raw.push_back(static_cast<uint8_t>(Red(c)));
            raw.push_back(static_cast<uint8_t>(Green(c)));
            raw.push_back(static_cast<uint8_t>(Blue(c)));
        }
    }
    // zlib stream of stored blocks: no compressor needed for a preview.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    // A stored block holds at most 65535 bytes, followed by its length and that length's
    // complement. A 400-by-200 image has 200*1201 = 240200 raw bytes: three full blocks and a last
    // block of 43595, the only one with the final flag. An empty buffer still gives one empty
    // final block, because the loop body runs once.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        Le16(z, static_cast<uint32_t>(n));
        Le16(z, static_cast<uint32_t>(~n & 0xFFFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // The Adler-32 sums run over the uncompressed scanlines, not the block headers, and are stored
    // big-endian with the second sum in the high half.
    uint32_t a = 1, bsum = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        bsum = (bsum + a) % 65521;
    }
    Be32(z, bsum << 16 | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    Be32(ihdr, static_cast<uint32_t>(img.Width()));
    Be32(ihdr, static_cast<uint32_t>(img.Height()));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Truncates any existing file. The result is false if opening or writing left the stream in a
    // failed state.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace skingen
