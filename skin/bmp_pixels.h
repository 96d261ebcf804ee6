#pragma once
// Reads the size and pixels of a Windows bitmap file without GDI, for the
// skin checker and the tools. Files are accepted by the layout rules of the
// engine's own image loading (framework/bmp_layout.h); bitmaps of 1, 4, 8,
// 24 or 32 bits per pixel give pixels, 16-bit ones their size alone.
#include <cstdint>
#include <optional>
#include <span>

namespace qm {

class BmpPixels {
public:
    // Empty when the bytes are no bitmap file the engine would load.
    static std::optional<BmpPixels> Parse(std::span<const uint8_t> file);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitCount() const { return bitCount_; }
    bool HasPixels() const { return hasPixels_; }
    // RGB as a colour reference (red in the low byte); 0 outside the image
    // or without pixels. (0, 0) is the top-left pixel.
    uint32_t Pixel(int x, int y) const;

private:
    std::span<const uint8_t> file_;
    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    bool bottomUp_ = true;
    bool hasPixels_ = false;
    size_t bits_ = 0;      // offset of the pixel rows
    size_t stride_ = 0;
    size_t palette_ = 0;   // offset of the colour table
    size_t paletteSize_ = 0;
    size_t entrySize_ = 4;
};

constexpr uint32_t kMagenta = 0xFF00FF;

} // namespace qm
