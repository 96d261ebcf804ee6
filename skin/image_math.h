#pragma once
// Colour arithmetic of the skin build and the painters that needs no GDI.
// Colours are colour references: red in the low byte, then green, then blue.
// A value with the top bit set names a system colour by its low byte.
#include <array>
#include <cstdint>
#include <vector>

namespace qm {

// Resolves a system colour index to RGB; the Windows side passes GetSysColor.
using SysColourLookup = uint32_t (*)(int index);

constexpr bool IsSystemColour(uint32_t c) { return (c & 0x80000000u) != 0; }
// Without a lookup a system colour has no RGB to offer and counts as black.
uint32_t ResolveColour(uint32_t c, SysColourLookup lookup);

// Mixes c1 and c2 channel by channel: weights below 100 are percent, from 100
// up per mille (so 100 means 10 %). Weights outside 0..1000 are clamped.
uint32_t Blend(uint32_t c1, uint32_t c2, int weight, SysColourLookup lookup = nullptr);

// The per-line colours of a linear gradient of n lines from c1 to c2 (both RGB).
// Entry i is c1 + (i * delta + (n - 1) / 2) / (n - 1) per channel, rounded
// down, so the ends are exactly c1 and c2; one line gets c1 + delta / 2.
std::vector<uint32_t> GradientTable(int n, uint32_t c1, uint32_t c2);

// The gradient painter's cache: 16 tables reused by (n, c1, c2), new ones
// written into the next slot in turn.
class GradientTableCache {
public:
    static constexpr int kSlots = 16;
    const std::vector<uint32_t>& Get(int n, uint32_t c1, uint32_t c2);
    int Misses() const { return misses_; }

private:
    struct Slot {
        int n = -1;
        uint32_t c1 = 0, c2 = 0;
        std::vector<uint32_t> table;
    };
    std::array<Slot, kSlots> slots_;
    int next_ = 0;
    int misses_ = 0;
};

// 200 when no channel exceeds 159; else (max - min) / max * 255, rounded.
int SaturationMetric(uint32_t rgb);

struct ToolbarGradient {
    uint32_t top = 0;
    uint32_t bottom = 0;
};
// The generated tool-bar background from the tool-bar colour and ButtonFace.
ToolbarGradient ToolbarGradientColours(uint32_t toolbarColour, uint32_t buttonFace,
                                       SysColourLookup lookup = nullptr);

// Where the tool-bar colour is sampled in the top border image.
struct SamplePoint {
    int x = 0, y = 0;
};
SamplePoint ToolbarColourSamplePoint(int width, int height, int frameCount);

} // namespace qm
