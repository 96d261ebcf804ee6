#pragma once
// Turning a picture by a quarter: vertical progress bars and side tab strips
// are drawn lying down and turned upright afterwards, so that one painter
// serves both orientations. Pixels are 32-bit values in rows, top row first.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height, rows top to bottom

    PixelImage() = default;
    PixelImage(int w, int h, uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<size_t>(w > 0 && h > 0 ? w * h : 0), fill) {}
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    friend bool operator==(const PixelImage&, const PixelImage&) = default;
};

// A quarter turn against the clock: the left edge becomes the bottom, so a
// bar that fills from the left fills from the bottom (vertical progress
// bars, tabs on the left side).
PixelImage TurnCounterClockwise(const PixelImage& src);
// A quarter turn with the clock: the left edge becomes the top (tabs on the
// right side).
PixelImage TurnClockwise(const PixelImage& src);

} // namespace qm
