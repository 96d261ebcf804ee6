/*
 * Computes drawing plans for skin bitmaps, each a list of source-to-target rect copies that the
 * caller executes in order. Every plan first picks a frame rect with StripFrameRect, then clamps
 * margins or caps into that frame. It emits copies through Add, which drops any pair whose source
 * or target is empty, or through AddTiles for repeated pieces. No pixels are touched here; the
 * plans are plain values.
 */
#include "skin/paint/slice_geometry.h"

#include <algorithm>

namespace qm {

namespace {
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

void Add(std::vector<SliceCopy>& out, SliceRect src, SliceRect dst) {
    if (src.IsEmpty() || dst.IsEmpty()) return;
    out.push_back({src, dst});
}

SliceRect Offset(SliceRect r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// Tiles `src` (whose size is the step) over `area`, clipping the last row and
// column; each piece is a 1:1 copy.
void AddTiles(std::vector<SliceCopy>& out, SliceRect src, SliceRect area) {
    // Every piece starts at the source's top-left, so a clipped piece takes the source's left or
    // top part: a 10-wide source over 25 columns gives widths 10, 10 and 5.
    const int stepX = src.Width();
    const int stepY = src.Height();
    if (stepX <= 0 || stepY <= 0 || area.IsEmpty()) return;
    for (int y = area.top; y < area.bottom; y += stepY) {
        const int h = std::min(stepY, area.bottom - y);
        for (int x = area.left; x < area.right; x += stepX) {
            const int w = std::min(stepX, area.right - x);
            out.push_back({{src.left, src.top, src.left + w, src.top + h}, {x, y, x + w, y + h}});
        }
    }
}
} // namespace

SliceRect StripFrameRect(const SkinStrip& strip, int frame) {
    // A frame count below 1 counts as one frame, and the frame number is clamped into 1..count.
    // Integer division leaves remainder pixels unused: width 100 with 3 frames gives frame 2 the
    // columns 33 to 66.
    const int count = std::max(1, strip.frameCount);
    const int n = Clamp(frame, 1, count) - 1;
    if (strip.stacked) {
        const int h = std::max(0, strip.height) / count;
        return {0, n * h, std::max(0, strip.width), (n + 1) * h};
    }
    const int w = std::max(0, strip.width) / count;
    return {n * w, 0, (n + 1) * w, std::max(0, strip.height)};
}

std::vector<SliceCopy> PlanNineSlice(int targetWidth, int targetHeight, const SkinStrip& strip,
                                     SliceMargins m, bool tile, int frame) {
    std::vector<SliceCopy> out;
    const int W = targetWidth;
    const int H = targetHeight;
    const SliceRect f = StripFrameRect(strip, frame);
    const int fw = f.Width();
    const int fh = f.Height();
    if (W <= 0 || H <= 0 || fw <= 0 || fh <= 0) return out;

    // Margins larger than the frame would reach into the next frame.
    int L = Clamp(m.left, 0, fw);
    // R is limited to what L leaves, so L + R never exceeds the frame width: fw 30 with margins 20
    // and 20 gives L 20, R 10.
    int R = Clamp(m.right, 0, fw - L);
    int T = Clamp(m.top, 0, fh);
    int B = Clamp(m.bottom, 0, fh - T);
    // Without this the right-hand pieces would start left of where the left-hand pieces end and
    // overlap them; with both margins dropped, the whole frame becomes the centre.
    if (W < L + R) L = R = 0;
    if (H < T + B) T = B = 0;

    auto src = [&](int l, int t, int r, int b) { return Offset({l, t, r, b}, f.left, f.top); };
    if (L > 0 && T > 0) Add(out, src(0, 0, L, T), {0, 0, L, T});
    if (L > 0 && B > 0) Add(out, src(0, fh - B, L, fh), {0, H - B, L, H});
    if (R > 0 && T > 0) Add(out, src(fw - R, 0, fw, T), {W - R, 0, W, T});
    Add(out, src(0, T, L, fh - B), {0, T, L, H - B});
    Add(out, src(L, 0, fw - R, T), {L, 0, W - R, T});
    // When the margins take the whole frame the centre source is empty, and both Add and AddTiles
    // then emit nothing for it.
    const SliceRect centreSrc = src(L, T, fw - R, fh - B);
    const SliceRect centreDst{L, T, W - R, H - B};
    if (tile) {
        AddTiles(out, centreSrc, centreDst);
    } else {
        Add(out, centreSrc, centreDst);
    }
    Add(out, src(fw - R, fh - B, fw, fh), {W - R, H - B, W, H});
    Add(out, src(fw - R, T, fw, fh - B), {W - R, T, W, H - B});
    Add(out, src(L, fh - B, fw - R, fh), {L, H - B, W - R, H});
    return out;
}

std::vector<SliceCopy> PlanHorzSliced(const SliceRect& target, const SkinStrip& strip, int frame,
                                      int leftCap, int rightCap) {
    std::vector<SliceCopy> out;
    const SliceRect f = StripFrameRect(strip, frame);
    const int fw = f.Width();
    if (target.IsEmpty() || f.IsEmpty()) return out;

    int L = Clamp(leftCap, 0, fw);
    int R = Clamp(rightCap, 0, fw - L);
    if (target.Width() < L + R) L = R = 0;

    Add(out, {f.left, f.top, f.left + L, f.bottom}, {target.left, target.top, target.left + L, target.bottom});
    // When the caps fill the whole frame width, mw is 0 and no middle pieces are made.
    const int mw = fw - L - R;
    if (mw > 0) {
        const int end = target.right - R;
        // Steps of mw run from just after the left cap to just before the right cap: fw 30, caps 5
        // and 5 and target width 55 give pieces 20, 20 and 5 wide at x 5, 25 and 45.
        for (int x = target.left + L; x < end; x += mw) {
            const int w = std::min(mw, end - x);
            Add(out, {f.left + L, f.top, f.left + L + w, f.bottom}, {x, target.top, x + w, target.bottom});
        }
    }
    Add(out, {f.right - R, f.top, f.right, f.bottom}, {target.right - R, target.top, target.right, target.bottom});
    return out;
}

std::vector<SliceCopy> PlanStripFrame(const SliceRect& target, const SkinStrip& strip, int frame) {
    std::vector<SliceCopy> out;
    Add(out, StripFrameRect(strip, frame), target);
    return out;
}

std::vector<SliceCopy> PlanCenteredGlyph(const SliceRect& target, const SkinStrip& strip, int frame) {
    std::vector<SliceCopy> out;
    const SliceRect f = StripFrameRect(strip, frame);
    // Integer division rounds toward zero: target width 11 and frame width 4 give an offset of 3.
    const int x = target.left + (target.Width() - f.Width()) / 2;
    const int y = target.top + (target.Height() - f.Height()) / 2;
    Add(out, f, {x, y, x + f.Width(), y + f.Height()});
    return out;
}

std::vector<SliceCopy> PlanTwoCapStretch(const SliceRect& target, const SkinStrip& strip, int frame,
                                         int leftCap, int rightCap) {
    std::vector<SliceCopy> out;
    const SliceRect f = StripFrameRect(strip, frame);
    const int fw = f.Width();
    if (target.IsEmpty() || f.IsEmpty()) return out;
    if (target.Width() < fw) {
        Add(out, f, target);
        return out;
    }
    const int L = Clamp(leftCap, 0, fw);
    const int R = Clamp(rightCap, 0, fw - L);
    Add(out, {f.left, f.top, f.left + L, f.bottom}, {target.left, target.top, target.left + L, target.bottom});
    Add(out, {f.left + L, f.top, f.right - R, f.bottom}, {target.left + L, target.top, target.right - R, target.bottom});
    Add(out, {f.right - R, f.top, f.right, f.bottom}, {target.right - R, target.top, target.right, target.bottom});
    return out;
}

std::vector<SliceCopy> PlanTiled(const SliceRect& target, const SliceRect& source) {
    std::vector<SliceCopy> out;
    AddTiles(out, source, target);
    return out;
}

} // namespace qm
