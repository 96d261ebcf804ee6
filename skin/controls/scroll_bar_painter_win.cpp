/*
 * Paints a skinned scroll bar into an offscreen bitmap and copies it to the given point. It fills
 * the face colour, then draws the track slice and both arrows. When the thumb lies inside the bar,
 * it also draws the thumb and its grip. Spans come from the geometry functions and frames from the
 * bar's look. Nothing is drawn when the skin has no arrow strip or the bar has no area.
 */
#include "skin/controls/scroll_bar_painter_win.h"

#include <algorithm>

#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

constexpr int kArrowFrames = 23;
constexpr int kTrackFrames = 4;

RECT AxisRect(const AxisSpan& span, int cross, bool vertical) {
    return vertical ? RECT{0, span.start, cross, span.end} : RECT{span.start, 0, span.end, cross};
}

// Takes the object's margins, and counts Tile and Trans as on only when they are 1.
PieceStyle StyleOf(const TDataSkinObject& o) { return {MarginsOf(o), o.Tile == 1, o.Trans == 1}; }

} // namespace

void PaintSkinScrollBar(HDC dc, POINT at, TSkinData& data, const ScrollBarPicture& bar) {
    TSkinObjects& skin = SkinObjects(data);
    if (!skin.ScrollbarArrow() || skin.ScrollbarArrow()->Bitmap.Empty()) return;
    if (bar.width <= 0 || bar.height <= 0) return;
    const ScrollBarLook& look = bar.look;
    const bool vertical = look.vertical;
    const int length = vertical ? bar.height : bar.width;
    const TBitmap& arrows = skin.ScrollbarArrow()->Bitmap;
    // The cross size is the arrow image height, or the system arrow when they differ by more than
    // 2, and never more than the bar's own thickness.
    const int cross = std::min(CrossThickness(arrows.Height(), bar.arrow), vertical ? bar.width : bar.height);

    TBitmap picture;
    // Pieces are drawn into this bitmap first, so the target DC receives the whole bar in a single
    // BitBlt.
    if (!picture.Create(bar.width, bar.height)) return;
    MemoryDC mem(CreateCompatibleDC(dc));
    if (!mem.Get()) return;
    const HGDIOBJ old = SelectObject(mem.Get(), picture.Handle());
    SetStretchBltMode(mem.Get(), COLORONCOLOR);
    {
        // The face fill comes first, so keyed or transparent pieces show the face colour behind
        // them.
        BrushHandle face(CreateSolidBrush(skin.Colour(ciButtonFace)));
        const RECT all{0, 0, bar.width, bar.height};
        FillRect(mem.Get(), &all, face.Get());
    }
    const auto& track = vertical ? skin.VertScroll() : skin.HorzScroll();
    const AxisSpan trackSpan = ScrollTrack(length, bar.arrow);
    if (track && !track->Bitmap.Empty() && trackSpan.Length() > 0) {
        PieceStyle style = StyleOf(*track);
        // The track is always drawn with its key colour transparent, whatever its own Trans value
        // is.
        style.trans = true;
        DrawSliced(mem.Get(), AxisRect(trackSpan, cross, vertical), {&track->Bitmap, kTrackFrames, TrackFrame(look)},
                   style);
    }
    const PieceStyle keyed{{}, false, true};
    DrawStripFrame(mem.Get(), AxisRect(FirstArrow(length, bar.arrow), cross, vertical),
                   {&arrows, kArrowFrames, ArrowFrame(look, false)}, keyed);
    DrawStripFrame(mem.Get(), AxisRect(SecondArrow(length, bar.arrow), cross, vertical),
                   {&arrows, kArrowFrames, ArrowFrame(look, true)}, keyed);
    const AxisSpan& thumb = bar.thumb;
    const auto& thumbObject = vertical ? skin.VertScrollThumb() : skin.HorzScrollThumb();
    // An empty thumb, or one reaching outside the bar, skips both the thumb and its grip.
    if (thumb.Length() > 0 && thumb.start >= 0 && thumb.end <= length) {
        if (thumbObject && !thumbObject->Bitmap.Empty())
            DrawSliced(mem.Get(), AxisRect(thumb, cross, vertical),
                       {&thumbObject->Bitmap, FramesOf(*thumbObject), ThumbFrame(look)}, StyleOf(*thumbObject));
        // The grip's length along the axis is one frame's width of the 23-frame strip
        // horizontally, or the strip's height vertically.
        const int gripLength = vertical ? arrows.Height() : arrows.Width() / kArrowFrames;
        const AxisSpan grip = GripSpan(thumb, gripLength, length);
        if (grip.Length() > 0)
            DrawStripFrame(mem.Get(), AxisRect(grip, cross, vertical), {&arrows, kArrowFrames, GripFrame(look)}, keyed);
    }
    BitBlt(dc, at.x, at.y, bar.width, bar.height, mem.Get(), 0, 0, SRCCOPY);
    // The DC's previous bitmap is restored, so picture is no longer selected when the memory DC is
    // released.
    SelectObject(mem.Get(), old);
}

} // namespace qm
