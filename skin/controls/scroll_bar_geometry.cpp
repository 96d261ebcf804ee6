/*
 * Lays out a scroll bar along its axis, turning its length and arrow size into arrow, track and
 * thumb spans. It also finds the zone a point falls in and the thumb start while the thumb is
 * dragged. Each part's strip frame comes from a ScrollBarLook, where a disabled bar never shows
 * hot or pressed frames. All positions are pixels from the start of the first arrow.
 */
#include "skin/controls/scroll_bar_geometry.h"

#include <algorithm>
#include <cstdlib>

#include "skin/controls/control_scale.h"

namespace qm {

AxisSpan ScrollBarThumb(int length, int arrow, const ScrollValues& v) {
    const int range = v.max == v.min ? kEmptyScrollRange : v.max - v.min;
    const int inner = length - 2 * arrow;
    const int offset = v.pos - v.min;
    if (v.page > 0) {
        // The page less one is scaled. Example: range 0 to 100, page 10, pos 50, length 200, arrow
        // 16: inner 168, thumb 1512/100 rounds to 15, start 16 + 84 = 100.
        const int thumb = ScaleRounded(inner, v.page - 1, range);
        // kMinThumbLength - 1 is 7, so a thumb of 8 or more pixels keeps its proportional length;
        // a shorter one becomes 8 long and is placed over the inner length less 8.
        if (thumb > kMinThumbLength - 1) {
            const int start = offset == 0 ? arrow : arrow + ScaleRounded(inner, offset, range);
            return {start, start + thumb};
        }
        const int start = arrow + ScaleRounded(inner - kMinThumbLength, offset, range);
        return {start, start + kMinThumbLength};
    }
    // Without a page size, the thumb moves over the length less three arrows: the two arrows plus
    // the thumb's own length.
    const int start = arrow + ScaleRounded(length - 3 * arrow, offset, range);
    return {start, start + arrow};
}

namespace {
int ArrowLength(int length, int arrow) { return length < 2 * arrow ? length / 2 : arrow; }
} // namespace

AxisSpan FirstArrow(int length, int arrow) { return {0, ArrowLength(length, arrow)}; }

AxisSpan SecondArrow(int length, int arrow) {
    const int a = ArrowLength(length, arrow);
    // On a short bar the second arrow starts where the first ends. Example: length 21, arrow 16
    // gives {0,10} and {10,21}.
    return {length < 2 * arrow ? a : length - a, length};
}

AxisSpan ScrollTrack(int length, int arrow) {
    // Arrows that meet or overlap leave an empty track placed at the arrow size.
    if (length <= 2 * arrow) return {arrow, arrow};
    return {arrow, length - arrow};
}

ScrollZone HitZone(int p, int length, int arrow, const AxisSpan& thumb) {
    // Tests run in axis order, so a thumb overlapping an arrow is hit as that arrow.
    if (p < arrow) return kZoneFirstArrow;
    if (p < thumb.start) return kZonePageBefore;
    if (p < thumb.end) return kZoneThumb;
    if (p < length - arrow) return kZonePageAfter;
    return kZoneSecondArrow;
}

int DraggedThumbStart(int pressThumbStart, int pressCursor, int cursor, int length, int arrow,
                      int thumbLength) {
    const int wanted = pressThumbStart + (cursor - pressCursor);
    // A thumb longer than the track stays at the first arrow.
    return std::max(arrow, std::min(wanted, length - arrow - thumbLength));
}

namespace {
bool On(const ScrollBarLook& look, ScrollZone zone) { return !look.disabled && look.zone == zone; }
} // namespace

int ArrowFrame(const ScrollBarLook& look, bool second) {
    int frame = look.vertical ? (second ? 13 : 9) : (second ? 5 : 1);
    // Example: the hot second arrow of a vertical bar is 13 + 3 = 16, and pressed it is 14.
    if (On(look, second ? kZoneSecondArrow : kZoneFirstArrow)) frame += look.pressed ? 1 : 3;
    return frame;
}

int TrackFrame(const ScrollBarLook& look) { return look.disabled ? 3 : 1; }

int ThumbFrame(const ScrollBarLook& look) {
    if (!On(look, kZoneThumb)) return 1;
    return look.pressed ? 2 : 3;
}

int GripFrame(const ScrollBarLook& look) {
    const int frame = look.vertical ? 20 : 17;
    if (!On(look, kZoneThumb)) return frame;
    return frame + (look.pressed ? 1 : 2);
}

AxisSpan GripSpan(const AxisSpan& thumb, int gripLength, int barLength) {
    // The grip may be up to one pixel longer than the thumb; CentreOffset then gives 0, so the
    // grip starts at the thumb's start.
    if (gripLength >= thumb.Length() + 2) return {};
    const int start = thumb.start + CentreOffset(thumb.Length(), gripLength);
    if (start < 0 || start + gripLength > barLength) return {};
    return {start, start + gripLength};
}

int CrossThickness(int arrowImageHeight, int systemArrow) {
    // Example: with a system arrow of 16, an image 17 high keeps 17, while one 20 high gives 16.
    return std::abs(arrowImageHeight - systemArrow) > 2 ? systemArrow : arrowImageHeight;
}

} // namespace qm
