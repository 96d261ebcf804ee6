/*
 * Turns a 32-bit image into one-pixel-high rects covering every pixel outside the key colour band.
 * CollectOpaqueRuns scans each row and asks IsKeyedPixel about each pixel. A BatchCollector
 * gathers the rects into RegionRuns batches of at most kRegionBatch, each with its bounding rect,
 * and records in capacity how far its rect block grew.
 */
#include "skin/paint/region_runs.h"

#include <algorithm>

namespace qm {

namespace {
bool InBand(int value, int key, int tol) {
    // Negative tolerances count as 0 and the top is capped at 255: key 250 with tol 10 gives the
    // band 250..255.
    const int high = std::min(key + std::max(tol, 0), 255);
    return value >= key && value <= high;
}

class BatchCollector {
public:
    explicit BatchCollector(RegionRuns& out) : out_(out) {}

    void Add(const SliceRect& r) {
        // Grows by kRegionGrowth whenever the batch fills its block: 1200 rects leave capacity
        // 1500. Because a batch flushes at kRegionBatch, capacity stops at that size.
        if (current_.rects.size() == out_.capacity) {
            out_.capacity += kRegionGrowth;
            current_.rects.reserve(out_.capacity);
        }
        if (current_.rects.empty()) {
            current_.bounds = r;
        } else {
            current_.bounds.left = std::min(current_.bounds.left, r.left);
            current_.bounds.top = std::min(current_.bounds.top, r.top);
            current_.bounds.right = std::max(current_.bounds.right, r.right);
            current_.bounds.bottom = std::max(current_.bounds.bottom, r.bottom);
        }
        current_.rects.push_back(r);
        if (current_.rects.size() == kRegionBatch) Flush();
    }

    void Flush() {
        if (current_.rects.empty()) return;
        out_.batches.push_back(std::move(current_));
        current_ = RegionBatch{};
    }

private:
    RegionRuns& out_;
    RegionBatch current_;
};
} // namespace

bool IsKeyedPixel(uint32_t px, uint32_t key, ChannelTolerance tol) {
    // The DIB pixel has blue in its low byte while the key has red there, so the two are unpacked
    // in opposite orders.
    const int b = static_cast<int>(px & 0xFF);
    const int g = static_cast<int>((px >> 8) & 0xFF);
    const int r = static_cast<int>((px >> 16) & 0xFF);
    return InBand(r, static_cast<int>(key & 0xFF), tol.red) &&
           InBand(g, static_cast<int>((key >> 8) & 0xFF), tol.green) &&
           InBand(b, static_cast<int>((key >> 16) & 0xFF), tol.blue);
}

RegionRuns CollectOpaqueRuns(const PixelView& image, int dx, int dy, ChannelTolerance tolerance,
                             uint32_t keyColour) {
    RegionRuns out;
    if (!image.pixels || image.width <= 0 || image.height <= 0 ||
        image.stride < static_cast<size_t>(image.width)) {
        return out;
    }
    BatchCollector collector(out);
    for (int y = 0; y < image.height; y++) {
        const uint32_t* row = image.pixels + static_cast<size_t>(y) * image.stride;
        int x = 0;
        // Each pass skips a keyed stretch, then takes the opaque stretch after it as one half-open
        // rect. For keyed, opaque, opaque, keyed, that rect is x 1 to 3, shifted by dx and dy.
        while (x < image.width) {
            while (x < image.width && IsKeyedPixel(row[x], keyColour, tolerance)) ++x;
            const int start = x;
            while (x < image.width && !IsKeyedPixel(row[x], keyColour, tolerance)) ++x;
            if (x > start) collector.Add({start + dx, y + dy, x + dx, y + 1 + dy});
        }
    }
    collector.Flush();
    return out;
}

} // namespace qm
