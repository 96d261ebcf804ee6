#pragma once
// The pure half of BitmapToRegion: which one-pixel-high rects make up the
// opaque part of an image, and how they are handed over in batches. The
// Windows side turns each batch into a region (ExtCreateRegion) and ORs it in.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "skin/paint/slice_geometry.h"

namespace qm {

constexpr size_t kRegionGrowth = 500;   // rect block grows by this many at a time
constexpr size_t kRegionBatch = 2000;   // a region is made every this many rects

// 32-bit pixels as they lie in a DIB row: blue in the low byte, then green,
// then red; the top byte is ignored. Row 0 is the top row.
struct PixelView {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    size_t stride = 0;  // pixels per row, at least width
};

struct ChannelTolerance {
    int red = 1, green = 1, blue = 1;
};

struct RegionBatch {
    std::vector<SliceRect> rects;  // at most kRegionBatch
    SliceRect bounds;              // union of the rects
};

struct RegionRuns {
    std::vector<RegionBatch> batches;  // none for a fully transparent image
    size_t capacity = 0;               // size the rect block grew to
};

// A pixel is transparent when each channel lies in [key, min(key + tol, 255)]
// of the key colour, given as a colour reference (red in the low byte). Each
// run of other pixels in a row becomes a rect, moved by (dx, dy).
RegionRuns CollectOpaqueRuns(const PixelView& image, int dx, int dy, ChannelTolerance tolerance,
                             uint32_t keyColour);

bool IsKeyedPixel(uint32_t dibPixel, uint32_t keyColour, ChannelTolerance tolerance);

} // namespace qm
