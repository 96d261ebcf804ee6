#pragma once
// The drawing primitives every skin painter is built from: frames cut out of
// image strips, stretched or tiled into a target, the transparent colour keyed
// out, and window regions made from images. Where each piece goes is decided
// by the plans of slice_geometry.h; these functions only carry them out.
// Source bitmaps are never changed. Targets are in the DC's coordinates.
#include <windows.h>

#include "base/handles_win.h"
#include "framework/bitmap_win.h"
#include "skin/paint/region_runs.h"
#include "skin/paint/slice_geometry.h"

namespace qm {

// The transparent colour of every skin image.
constexpr COLORREF kSkinMagenta = RGB(255, 0, 255);

// One frame of an image strip, numbered from 1.
struct StripFrame {
    const TBitmap* strip = nullptr;
    int frameCount = 1;
    int frame = 1;
    bool stacked = false;  // frames one above the other, else side by side
};

// How a piece of a skin image goes into its target.
struct PieceStyle {
    // The fixed margins of a nine-slice; the caps of the three-slice and
    // two-cap draws are left and right.
    SliceMargins margins{};
    bool tile = false;   // the middle repeated, not stretched
    bool trans = false;  // magenta keyed out
};

// Nine-slice: a new bitmap of the target's size that the caller owns
// (style.trans does not apply).
TBitmap DrawSlicedBitmap(const RECT& target, const StripFrame& frame, const PieceStyle& style);

// DrawSlicedBitmap put onto the DC. A rect with right below left or bottom
// below top draws nothing.
void DrawSliced(HDC dc, const RECT& target, const StripFrame& frame, const PieceStyle& style);

// Three-slice at full target height: caps, the middle repeated.
void DrawHorzSliced(HDC dc, const RECT& target, const StripFrame& frame, const PieceStyle& style);

// One frame of a side-by-side strip stretched over the target.
void DrawStripFrame(HDC dc, const RECT& target, const StripFrame& frame, const PieceStyle& style);

// One frame of a side-by-side strip at its own size, centred in the rect.
void DrawCenteredGlyph(HDC dc, const RECT& rect, const StripFrame& frame, const PieceStyle& style);

// Caps stretched vertically, the middle stretched between them (opaque).
void DrawTwoCapStretch(HDC dc, const RECT& target, const StripFrame& frame, const PieceStyle& style);

// `source` of the bitmap repeated from the target's top-left until it is covered.
void DrawTiled(HDC dc, const RECT& target, const TBitmap& bitmap, const RECT& source);

// The bitmap (from its top-left, at its own scale) into the target, pixels of
// `transparent` left out.
void TransparentBlit(HDC dc, const RECT& target, const TBitmap& bitmap, COLORREF transparent);

// The same from a part of the bitmap starting at (srcX, srcY). `maskBlt`
// chooses MaskBlt (the NT family) or the three-step XOR way; both give the
// same picture, the second where MaskBlt is missing.
void TransparentBlitFrom(HDC dc, const RECT& target, const TBitmap& bitmap, int srcX, int srcY,
                         COLORREF transparent, bool maskBlt);

// The opaque part of the bitmap as a region, moved by (dx, dy). A pixel is
// transparent when each channel lies between the key's channel and that plus
// its tolerance. An all-transparent image gives an empty region.
RegionHandle BitmapToRegion(const TBitmap& bitmap, int dx, int dy, ChannelTolerance tolerance,
                            COLORREF transparent);

// Carries out a plan: each copy is a BitBlt, or a COLORONCOLOR StretchBlt when
// the sizes differ.
void ExecutePlan(HDC target, HDC source, const std::vector<SliceCopy>& plan);

SkinStrip StripOf(const TBitmap& bitmap, int frameCount, bool stacked);
SliceRect ToSliceRect(const RECT& r);

} // namespace qm
