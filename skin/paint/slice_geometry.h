#pragma once
// Where each piece of a skin image goes: the pure half of the skin bitmap
// primitives. The Windows side executes these plans with StretchBlt/BitBlt;
// keeping the arithmetic here lets it be tested to the pixel without GDI.
//
// Skin values (margins, frame counts, frame numbers) come from the skin file,
// so every plan clamps them into the strip: a plan never names a source pixel
// outside the chosen frame, nor a target pixel outside the target.
#include <cstdint>
#include <vector>

namespace qm {

struct SliceRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const SliceRect&, const SliceRect&) = default;
};

struct SliceMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A strip of `frameCount` equal frames, side by side or stacked.
struct SkinStrip {
    int width = 0;
    int height = 0;
    int frameCount = 1;
    bool stacked = false;
};

// One copy: the source rect of the strip goes to the target rect. When the two
// differ in size the copy stretches.
struct SliceCopy {
    SliceRect src;
    SliceRect dst;
    friend bool operator==(const SliceCopy&, const SliceCopy&) = default;
};

// The rect of frame `frame` (1-based; clamped to the strip's frames).
SliceRect StripFrameRect(const SkinStrip& strip, int frame);

// Nine-slice composition into a new bitmap of targetWidth x targetHeight
// (target coordinates start at 0, 0). Copy order: top-left, bottom-left and
// top-right corners, left edge, top edge, centre, bottom-right corner, right
// edge, bottom edge. A target narrower than left + right drops both side
// margins, likewise top + bottom. A tiled centre is copied 1:1 from the
// centre's top-left in steps of the source centre size, clipped at the centre's
// right and bottom.
std::vector<SliceCopy> PlanNineSlice(int targetWidth, int targetHeight, const SkinStrip& strip,
                                     SliceMargins margins, bool tile, int frame);

// Three-slice: left cap, the middle slice repeated (each copy stretched to the
// full height, the last one clipped), right cap. A target narrower than both
// caps drops them, so the whole frame repeats.
std::vector<SliceCopy> PlanHorzSliced(const SliceRect& target, const SkinStrip& strip, int frame,
                                      int leftCap, int rightCap);

// One frame stretched over the target.
std::vector<SliceCopy> PlanStripFrame(const SliceRect& target, const SkinStrip& strip, int frame);

// One frame at its own size, centred (offsets rounded toward zero).
std::vector<SliceCopy> PlanCenteredGlyph(const SliceRect& target, const SkinStrip& strip, int frame);

// Caps stretched vertically, middle stretched; a target narrower than the
// frame gets the whole frame stretched instead.
std::vector<SliceCopy> PlanTwoCapStretch(const SliceRect& target, const SkinStrip& strip, int frame,
                                         int leftCap, int rightCap);

// The tiled draw: `source` repeated from the target's top-left in steps of its
// own size until the target is covered, clipped at the target's right and bottom.
std::vector<SliceCopy> PlanTiled(const SliceRect& target, const SliceRect& source);

} // namespace qm
