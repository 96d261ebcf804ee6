/*
 * Carries out the slice plans of slice_geometry with GDI. Each Draw function turns a StripFrame
 * and a PieceStyle into a plan, then either runs it straight onto the DC with ExecutePlan or
 * composes it into a new target-sized bitmap and puts that on the DC with Put, keyed or opaque.
 * Keying builds a monochrome mask from the key colour and applies it with MaskBlt or with two XOR
 * blits around an AND. BitmapToRegion reads the pixels as 32-bit values and ORs the opaque runs
 * into one region, batch by batch.
 */
#include "skin/paint/bitmap_primitives_win.h"

#include <algorithm>
#include <vector>

namespace qm {

namespace {
// The top bit of GetVersion is clear on the NT family.
bool IsNtFamily() { return (GetVersion() & 0x80000000u) == 0; }

int WidthOf(const RECT& r) { return r.right - r.left; }
int HeightOf(const RECT& r) { return r.bottom - r.top; }

// Composes a plan (in target coordinates starting at 0, 0) into a new bitmap.
TBitmap Compose(int width, int height, const TBitmap& strip, const std::vector<SliceCopy>& plan) {
    TBitmap out;
    // Zero or negative sizes, an empty strip or a failed Create give an empty bitmap, which Put
    // then ignores.
    if (width <= 0 || height <= 0 || strip.Empty() || !out.Create(width, height)) return out;
    BitmapDC target(out);
    BitmapDC source(strip);
    // When either DC fails, the created bitmap comes back unpainted.
    if (target.Valid() && source.Valid()) ExecutePlan(target, source, plan);
    return out;
}

// Puts a composed bitmap of the target's size onto the DC.
void Put(HDC dc, const RECT& target, const TBitmap& composed, bool trans) {
    if (composed.Empty()) return;
    if (trans) {
        // The keyed put copies from the bitmap's top-left at its own size; the composed bitmap
        // already has the target's size.
        TransparentBlit(dc, target, composed, kSkinMagenta);
        return;
    }
    BitmapDC source(composed);
    if (source.Valid()) BitBlt(dc, target.left, target.top, composed.Width(), composed.Height(), source, 0, 0, SRCCOPY);
}
} // namespace

SkinStrip StripOf(const TBitmap& bitmap, int frameCount, bool stacked) {
    return {bitmap.Width(), bitmap.Height(), frameCount, stacked};
}

SliceRect ToSliceRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

void ExecutePlan(HDC target, HDC source, const std::vector<SliceCopy>& plan) {
    // The old stretch mode is put back afterwards; SetStretchBltMode gives 0 on failure, and then
    // nothing is restored.
    const int oldMode = SetStretchBltMode(target, COLORONCOLOR);
    for (const SliceCopy& c : plan) {
        // Equal sizes are a plain copy: a 4x4 corner into a 4x4 slot is copied, a 10-wide middle
        // into a 100-wide slot is stretched.
        if (c.src.Width() == c.dst.Width() && c.src.Height() == c.dst.Height()) {
            BitBlt(target, c.dst.left, c.dst.top, c.dst.Width(), c.dst.Height(), source, c.src.left, c.src.top,
                   SRCCOPY);
        } else {
            StretchBlt(target, c.dst.left, c.dst.top, c.dst.Width(), c.dst.Height(), source, c.src.left, c.src.top,
                       c.src.Width(), c.src.Height(), SRCCOPY);
        }
    }
    if (oldMode) SetStretchBltMode(target, oldMode);
}

TBitmap DrawSlicedBitmap(const RECT& target, const StripFrame& f, const PieceStyle& style) {
    const int w = WidthOf(target);
    const int h = HeightOf(target);
    // A null strip gives an empty bitmap; other bad input is left to Compose.
    if (!f.strip) return TBitmap();
    return Compose(w, h, *f.strip,
                   PlanNineSlice(w, h, StripOf(*f.strip, f.frameCount, f.stacked), style.margins, style.tile, f.frame));
}

void DrawSliced(HDC dc, const RECT& target, const StripFrame& f, const PieceStyle& style) {
    // Inverted rects stop here; a zero-width one gets through and Compose returns empty.
    if (target.right < target.left || target.bottom < target.top) return;
    Put(dc, target, DrawSlicedBitmap(target, f, style), style.trans);
}

void DrawHorzSliced(HDC dc, const RECT& target, const StripFrame& f, const PieceStyle& style) {
    if (!f.strip) return;
    const int w = WidthOf(target);
    const int h = HeightOf(target);
    // Planned from 0, 0 because it is composed into its own bitmap and placed at the target
    // afterwards.
    const auto plan = PlanHorzSliced({0, 0, w, h}, StripOf(*f.strip, f.frameCount, f.stacked), f.frame,
                                     style.margins.left, style.margins.right);
    Put(dc, target, Compose(w, h, *f.strip, plan), style.trans);
}

void DrawStripFrame(HDC dc, const RECT& target, const StripFrame& f, const PieceStyle& style) {
    if (!f.strip) return;
    const TBitmap& strip = *f.strip;
    const int w = WidthOf(target);
    const int h = HeightOf(target);
    // With keying the frame is composed first so the key applies to the stretched result;
    // otherwise the plan runs straight at the target's coordinates.
    if (style.trans) {
        Put(dc, target, Compose(w, h, strip, PlanStripFrame({0, 0, w, h}, StripOf(strip, f.frameCount, false), f.frame)),
            true);
        return;
    }
    BitmapDC source(strip);
    if (source.Valid())
        ExecutePlan(dc, source, PlanStripFrame(ToSliceRect(target), StripOf(strip, f.frameCount, false), f.frame));
}

void DrawCenteredGlyph(HDC dc, const RECT& rect, const StripFrame& f, const PieceStyle& style) {
    if (!f.strip) return;
    const TBitmap& strip = *f.strip;
    // Stacked is forced false: only side-by-side strips are read here.
    const auto plan = PlanCenteredGlyph(ToSliceRect(rect), StripOf(strip, f.frameCount, false), f.frame);
    if (style.trans) {
        const bool nt = IsNtFamily();
        // Each keyed piece is copied unscaled from its source rect, its size bounded by the
        // destination rect.
        for (const SliceCopy& c : plan) {
            TransparentBlitFrom(dc, {c.dst.left, c.dst.top, c.dst.right, c.dst.bottom}, strip, c.src.left, c.src.top,
                                kSkinMagenta, nt);
        }
        return;
    }
    BitmapDC source(strip);
    if (source.Valid()) ExecutePlan(dc, source, plan);
}

void DrawTwoCapStretch(HDC dc, const RECT& target, const StripFrame& f, const PieceStyle& style) {
    if (!f.strip) return;
    BitmapDC source(*f.strip);
    if (!source.Valid()) return;
    // No keying here: style.trans is not read, only the left and right margins.
    ExecutePlan(dc, source,
                PlanTwoCapStretch(ToSliceRect(target), StripOf(*f.strip, f.frameCount, f.stacked), f.frame,
                                  style.margins.left, style.margins.right));
}

void DrawTiled(HDC dc, const RECT& target, const TBitmap& bitmap, const RECT& source) {
    // The source is clipped to the image: a tile must never read past it.
    RECT src{std::max<LONG>(source.left, 0), std::max<LONG>(source.top, 0),
             std::min<LONG>(source.right, bitmap.Width()), std::min<LONG>(source.bottom, bitmap.Height())};
    // The clipped source on a 40x16 bitmap turns {-2, 0, 50, 20} into {0, 0, 40, 16}.
    BitmapDC sourceDC(bitmap);
    if (!sourceDC.Valid()) return;
    ExecutePlan(dc, sourceDC, PlanTiled(ToSliceRect(target), ToSliceRect(src)));
}

void TransparentBlit(HDC dc, const RECT& target, const TBitmap& bitmap, COLORREF transparent) {
    // The whole bitmap from 0, 0; MaskBlt only on the NT family.
    TransparentBlitFrom(dc, target, bitmap, 0, 0, transparent, IsNtFamily());
}

void TransparentBlitFrom(HDC dc, const RECT& target, const TBitmap& bitmap, int srcX, int srcY,
                         COLORREF transparent, bool maskBlt) {
    if (bitmap.Empty() || srcX < 0 || srcY < 0) return;
    // The copy is the overlap of the target's size and what is left of the bitmap from (srcX,
    // srcY): a 50-wide target from x 30 of a 64-wide bitmap copies 34 columns.
    const int w = std::min(WidthOf(target), bitmap.Width() - srcX);
    const int h = std::min(HeightOf(target), bitmap.Height() - srcY);
    if (w <= 0 || h <= 0) return;

    BitmapDC source(bitmap);
    // A 1-bit mask of the copied size, in a DC made compatible with the target.
    BitmapHandle mask(CreateBitmap(w, h, 1, 1, nullptr));
    MemoryDC maskDC(CreateCompatibleDC(dc));
    if (!source.Valid() || !mask || !maskDC) return;
    ScopedSelectObject maskSelected(maskDC.Get(), mask.Get());
    // Colour to monochrome: pixels of the source's background colour become 1.
    const COLORREF oldSourceBk = SetBkColor(source, transparent);
    BitBlt(maskDC.Get(), 0, 0, w, h, source, srcX, srcY, SRCCOPY);
    SetBkColor(source, oldSourceBk);

    if (maskBlt) {
        // Mask 1 keeps the target (foreground ROP), mask 0 copies the source.
        MaskBlt(dc, target.left, target.top, w, h, source, srcX, srcY, mask.Get(), 0, 0, 0xCCAA0029);
        return;
    }
    // Monochrome to colour: 1 becomes the target's background (white), 0 its
    // text colour (black); so the AND clears exactly the opaque pixels.
    const COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    // XOR the source in, AND with the mask, XOR again: keyed pixels get mask white, so the two
    // XORs cancel and the target stays; opaque pixels get black, so the AND clears them and the
    // second XOR leaves the source.
    BitBlt(dc, target.left, target.top, w, h, source, srcX, srcY, SRCINVERT);
    BitBlt(dc, target.left, target.top, w, h, maskDC.Get(), 0, 0, SRCAND);
    BitBlt(dc, target.left, target.top, w, h, source, srcX, srcY, SRCINVERT);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBk);
}

RegionHandle BitmapToRegion(const TBitmap& bitmap, int dx, int dy, ChannelTolerance tolerance,
                            COLORREF transparent) {
    // Starts as an empty region, so an empty bitmap or no runs still return a valid, empty region.
    RegionHandle result(CreateRectRgn(0, 0, 0, 0));
    if (!result || bitmap.Empty()) return result;

    // Runs are found on 32-bit pixels; other depths are read into a copy.
    GdiFlush();
    std::vector<uint32_t> copy;
    PixelView view{nullptr, bitmap.Width(), bitmap.Height(), static_cast<size_t>(bitmap.Width())};
    if (bitmap.BitCount() == 32) {
        view.pixels = reinterpret_cast<const uint32_t*>(bitmap.ScanLine(0));
        // Stride is in bytes, turned into a pixel count.
        view.stride = static_cast<size_t>(bitmap.Stride()) / 4;
    } else {
        copy.resize(static_cast<size_t>(bitmap.Width()) * bitmap.Height());
        for (int y = 0; y < bitmap.Height(); ++y) {
            const uint8_t* row = bitmap.ScanLine(y);
            for (int x = 0; x < bitmap.Width(); ++x) {
                // Rows that are not 32-bit are read three bytes per pixel, the first byte going
                // into the low byte of the value.
                const uint8_t* p = row + 3 * x;
                copy[static_cast<size_t>(y) * bitmap.Width() + x] = p[0] | (p[1] << 8) | (p[2] << 16);
            }
        }
        view.pixels = copy.data();
    }

    const RegionRuns runs = CollectOpaqueRuns(view, dx, dy, tolerance, transparent);
    std::vector<uint8_t> block;
    for (const RegionBatch& batch : runs.batches) {
        // One RGNDATA block per batch, the header followed by its rects: 10 rects need the header
        // size plus 160 bytes.
        const size_t bytes = sizeof(RGNDATAHEADER) + batch.rects.size() * sizeof(RECT);
        block.assign(bytes, 0);
        auto* data = reinterpret_cast<RGNDATA*>(block.data());
        data->rdh.dwSize = sizeof(RGNDATAHEADER);
        data->rdh.iType = RDH_RECTANGLES;
        data->rdh.nCount = static_cast<DWORD>(batch.rects.size());
        data->rdh.nRgnSize = static_cast<DWORD>(batch.rects.size() * sizeof(RECT));
        data->rdh.rcBound = {batch.bounds.left, batch.bounds.top, batch.bounds.right, batch.bounds.bottom};
        auto* rects = reinterpret_cast<RECT*>(data->Buffer);
        for (size_t i = 0; i < batch.rects.size(); ++i) {
            const SliceRect& r = batch.rects[i];
            rects[i] = {r.left, r.top, r.right, r.bottom};
        }
        RegionHandle part(ExtCreateRegion(nullptr, static_cast<DWORD>(bytes), data));
        // A batch whose region cannot be made is skipped, and the region keeps the other batches.
        if (part) CombineRgn(result.Get(), result.Get(), part.Get(), RGN_OR);
    }
    return result;
}

} // namespace qm
