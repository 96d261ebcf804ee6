/*
 * Skins progress bars that have a [Progress] image. Draw always builds the bar horizontally in a
 * 32-bit bitmap. For a vertical bar, the width and height are swapped and the result is turned
 * counter-clockwise through a pixel copy before going to the window. DrawLying fills the face,
 * takes the fill width from the control's position and range, and then does one of two things. For
 * styles other than 1, it draws strip frame 1 for the whole bar and frame 2 for the filled part.
 * For style 1, it stretches the background and adds the chunk image. DrawChunk either stretches
 * one chunk with end caps or tiles chunks clipped to the fill.
 */
#include "skin/controls/skin_progress_win.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/bitmap_win.h"
#include "skin/controls/strip_rotation.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// Each row is read as 32-bit pixels, which matches the 32-bit bitmaps made in Draw.
PixelImage ToPixels(const TBitmap& bitmap) {
    PixelImage image(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(bitmap.ScanLine(y));
        std::copy(row, row + image.width, &image.At(0, y));
    }
    return image;
}

TBitmap FromPixels(const PixelImage& image) {
    TBitmap bitmap(image.width, image.height, 32);
    if (bitmap.Empty()) return bitmap;
    for (int y = 0; y < image.height; ++y) {
        // The pixels are stored row after row, so row y starts at y times the width.
        const uint32_t* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
        std::copy(row, row + image.width, reinterpret_cast<uint32_t*>(bitmap.ScanLine(y)));
    }
    return bitmap;
}

} // namespace

bool TSkinProgress::HasImage() const {
    const auto* progress = Skin().Progress();
    return progress && !progress->Bitmap.Empty();
}

bool TSkinProgress::Filter(TMessage& m) {
    if (!TSkinControlBase::Filter(m)) return false;
    if (!HasImage()) return true;
    return PaintAlone(m);
}

void TSkinProgress::AfterMessage(TMessage& m) {
    // Painted in the filter; without the image the native paint stays.
    if (m.msg == WM_PAINT) return;
    TSkinControlBase::AfterMessage(m);
}

ProgressValues TSkinProgress::Values() const {
    ProgressValues v;
    v.pos = static_cast<int>(SendMessageW(Control(), PBM_GETPOS, 0, 0));
    // PBM_GETRANGE returns the high limit when wParam is 0 and the low limit when it is 1.
    v.high = static_cast<int>(SendMessageW(Control(), PBM_GETRANGE, 0, 0));
    v.low = static_cast<int>(SendMessageW(Control(), PBM_GETRANGE, 1, 0));
    return v;
}

void TSkinProgress::Draw(HDC dc, const RECT& rect) {
    if (!HasImage()) return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    const bool vertical = (GetWindowLongW(Control(), GWL_STYLE) & PBS_VERTICAL) != 0;
    // A vertical bar 20 wide and 100 high is drawn lying as 100 by 20; turning it
    // counter-clockwise brings the left end, where the fill starts, to the bottom.
    TBitmap lying(vertical ? height : width, vertical ? width : height, 32);
    if (lying.Empty()) return;
    {
        BitmapDC memory(lying);
        DrawLying(memory, lying.Width(), lying.Height());
    }
    // For a horizontal bar upright stays empty, and the lying bitmap is copied directly.
    const TBitmap upright = vertical ? FromPixels(TurnCounterClockwise(ToPixels(lying))) : TBitmap{};
    BitmapDC source(vertical ? upright : lying);
    BitBlt(dc, rect.left, rect.top, width, height, source, 0, 0, SRCCOPY);
}

void TSkinProgress::DrawLying(HDC dc, int width, int height) const {
    const TDataSkinBorder& progress = *Skin().Progress();
    const RECT whole{0, 0, width, height};
    FillFace(dc, whole);
    const int style = progress.Style;
    const int fill = ProgressFillWidth(style, width, Values());
    const PieceStyle look{MarginsOf(progress), false, progress.Trans == 1};
    if (style != 1) {
        const int frames = FramesOf(progress);
        DrawSliced(dc, whole, StripFrame{&progress.Bitmap, frames, 1, false}, look);
        // min(2, frames) makes a one-frame strip draw the fill with its only frame.
        if (fill > 0) DrawSliced(dc, {0, 0, fill, height}, StripFrame{&progress.Bitmap, frames, std::min(2, frames), false}, look);
        return;
    }
    PieceStyle stretched = look;
    // Style 1 stretches the whole strip as one frame for the background and always draws it
    // transparent.
    stretched.trans = true;
    DrawSliced(dc, whole, StripFrame{&progress.Bitmap, 1, 1, false}, stretched);
    DrawChunk(dc, fill, width, height);
}

void TSkinProgress::DrawChunk(HDC dc, int fill, int width, int height) const {
    const auto* chunk = Skin().ProgressChunk();
    // A fill of 0 or less draws no chunk.
    if (!chunk || chunk->Bitmap.Empty() || fill <= 0) return;
    const int frames = FramesOf(*chunk);
    const int chunkWidth = chunk->Bitmap.Width() / frames;
    const int chunkHeight = chunk->Bitmap.Height();
    const bool trans = chunk->Trans == 1;
    if (chunk->Tile != 1) {
        const SliceRect r = ProgressChunkStretched(fill, height);
        const PieceStyle caps{{chunk->LeftWidth, 0, chunk->RightWidth, 0}, false, trans};
        DrawSliced(dc, {r.left, r.top, r.right, r.bottom}, StripFrame{&chunk->Bitmap, frames, 1, false}, caps);
        return;
    }
    const int saved = SaveDC(dc);
    // The tiles stop at the fill and stay inside the bar's frame.
    IntersectClipRect(dc, 0, 0, std::min(fill, width - 2), height);
    for (const SliceRect& t : ProgressChunkTiles(fill, height, chunkWidth, chunkHeight, chunk->LeftWidth)) {
        const RECT target{t.left, t.top, t.right, t.bottom};
        // Transparent tiles key on the skin's magenta; opaque tiles copy the chunk at its natural
        // size to each tile's top-left corner.
        if (trans) {
            TransparentBlit(dc, target, chunk->Bitmap, kSkinMagenta);
        } else {
            BitmapDC source(chunk->Bitmap);
            BitBlt(dc, t.left, t.top, chunkWidth, chunkHeight, source, 0, 0, SRCCOPY);
        }
    }
    RestoreDC(dc, saved);
}

} // namespace qm
