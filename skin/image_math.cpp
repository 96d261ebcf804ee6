/*
 * Implements the GDI-free colour arithmetic: resolving system colours, weighted blends, per-line
 * gradient tables with a small round-robin cache, and the tool-bar background chosen by a
 * saturation measure. Blend and ToolbarGradientColours resolve system colours first, while
 * GradientTable takes its colours as plain RGB.
 */
#include "skin/image_math.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {
int Channel(uint32_t c, int i) { return static_cast<int>((c >> (8 * i)) & 0xFF); }
uint32_t Pack(const int ch[3]) {
    return static_cast<uint32_t>(ch[0]) | static_cast<uint32_t>(ch[1]) << 8 | static_cast<uint32_t>(ch[2]) << 16;
}
} // namespace

uint32_t ResolveColour(uint32_t c, SysColourLookup lookup) {
    if (!IsSystemColour(c)) return c & 0xFFFFFF;
    return lookup ? (lookup(static_cast<int>(c & 0xFF)) & 0xFFFFFF) : 0;
}

uint32_t Blend(uint32_t c1, uint32_t c2, int weight, SysColourLookup lookup) {
    c1 = ResolveColour(c1, lookup);
    c2 = ResolveColour(c2, lookup);
    const int w = std::clamp(weight, 0, 1000);
    // Weight 50 mixes 50·c1 + 50·c2 over 100; weight 150 mixes 150·c1 + 850·c2 over 1000, so 15 %
    // of c1. Adding scale / 2 rounds to nearest.
    const int scale = w < 100 ? 100 : 1000;
    int ch[3];
    for (int i = 0; i < 3; i++) {
        const int v = (Channel(c1, i) * w + Channel(c2, i) * (scale - w) + scale / 2) / scale;
        ch[i] = std::clamp(v, 0, 255);
    }
    return Pack(ch);
}

std::vector<uint32_t> GradientTable(int n, uint32_t c1, uint32_t c2) {
    std::vector<uint32_t> table;
    if (n <= 0) return table;
    table.resize(static_cast<size_t>(n));
    int delta[3];
    for (int i = 0; i < 3; i++) delta[i] = Channel(c2, i) - Channel(c1, i);
    if (n == 1) {
        int ch[3];
        for (int i = 0; i < 3; i++) ch[i] = Channel(c1, i) + delta[i] / 2;
        table[0] = Pack(ch);
        return table;
    }
    const int half = (n - 1) / 2;
    for (int line = 0; line < n; line++) {
        int ch[3];
        for (int i = 0; i < 3; i++) {
            // 64-bit product: n can be large for a huge rect.
            const long long num = static_cast<long long>(line) * delta[i] + half;
            const long long q = num >= 0 ? num / (n - 1) : -((-num + (n - 2)) / (n - 1));
            ch[i] = Channel(c1, i) + static_cast<int>(q);
        }
        table[static_cast<size_t>(line)] = Pack(ch);
    }
    return table;
}

const std::vector<uint32_t>& GradientTableCache::Get(int n, uint32_t c1, uint32_t c2) {
    for (const Slot& s : slots_) {
        // A hit leaves next_ alone, so only misses advance the round-robin.
        if (s.n == n && s.c1 == c1 && s.c2 == c2) return s.table;
    }
    ++misses_;
    // Overwriting a slot replaces the table a reference from an earlier Get on that slot points
    // to.
    Slot& slot = slots_[static_cast<size_t>(next_)];
    next_ = (next_ + 1) % kSlots;
    slot.n = n;
    slot.c1 = c1;
    slot.c2 = c2;
    slot.table = GradientTable(n, c1, c2);
    return slot.table;
}

int SaturationMetric(uint32_t rgb) {
    const int r = Channel(rgb, 0);
    const int g = Channel(rgb, 1);
    const int b = Channel(rgb, 2);
    const int hi = std::max({r, g, b});
    const int lo = std::min({r, g, b});
    // Dark colours count as 200, which is above 110 and takes the blend-with-white branch.
    if (hi <= 159) return 200;
    if (hi == 0) return 0;
    return static_cast<int>(std::lround(static_cast<double>(hi - lo) / hi * 255.0));
}

ToolbarGradient ToolbarGradientColours(uint32_t toolbarColour, uint32_t buttonFace, SysColourLookup lookup) {
    const uint32_t c = ResolveColour(toolbarColour, lookup);
    ToolbarGradient g;
    const int s = SaturationMetric(c);
    if (s > 110) {
        // s = 200 gives weight 54 (54 % c); s = 111 gives 70; s = 255 gives 45.
        g.bottom = Blend(c, 0xFFFFFF, (5625 - 25 * s) / 140 + 50, lookup);
    } else {
        // Weight 150 is per mille: 15 % grey and 85 % c.
        g.bottom = Blend(0x808080, c, 150, lookup);
    }
    g.top = Blend(buttonFace, 0xFFFFFF, 150, lookup);
    return g;
}

SamplePoint ToolbarColourSamplePoint(int width, int height, int frameCount) {
    // A skin may leave the frame count at 0; one frame is the only sane reading.
    const int frames = std::max(1, frameCount);
    // The y stays inside the first frame: 90×60 with 3 frames gives (30, 6).
    return {std::max(0, width) / 3, (std::max(0, height) / frames) / 3};
}

} // namespace qm
