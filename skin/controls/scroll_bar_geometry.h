#pragma once
// Where a skinned scroll bar's parts lie along its axis, which part a point
// falls in, and which frames of the skin's images each part shows. The cover
// window reads the native bar (or, for a scroll-bar control, its scroll
// values) and paints from these numbers.
//
// All positions are along the bar's axis, in bar coordinates (0 = the start
// of the first arrow).
#include "skin/controls/control_scale.h"

namespace qm {

// The scroll values of a scroll-bar control (GetScrollInfo, or the control's
// Min, Max, Position and PageSize properties).
struct ScrollValues {
    int min = 0;
    int max = 0;
    int page = 0;  // 0: no page size
    int pos = 0;
};

// A range of zero would divide by zero; such a bar counts as a very long one,
// so its thumb stays at the start.
constexpr int kEmptyScrollRange = 9999999;
// A proportional thumb never gets shorter than this.
constexpr int kMinThumbLength = 8;

// The thumb of a scroll-bar control of `length` with arrows of `arrow`:
//  with a page size, as long as the page is of the range (at least 8 pixels),
//  placed by the position over the inner length (less the 8 pixels when the
//  minimum applied); without a page size, one arrow long, placed over the
//  length less three arrows.
AxisSpan ScrollBarThumb(int length, int arrow, const ScrollValues& v);

// The arrows: one arrow size each at the two ends, or half the bar each when
// the bar is shorter than two arrows (the second takes the odd pixel).
AxisSpan FirstArrow(int length, int arrow);
AxisSpan SecondArrow(int length, int arrow);
// The track between the arrows; empty when the arrows meet.
AxisSpan ScrollTrack(int length, int arrow);

// The parts a point can fall in; the numbers are the scroll codes the native
// bar sends for them.
enum ScrollZone {
    kZoneNone = -1,
    kZoneFirstArrow = 0,   // SB_LINEUP
    kZoneSecondArrow = 1,  // SB_LINEDOWN
    kZonePageBefore = 2,   // SB_PAGEUP
    kZonePageAfter = 3,    // SB_PAGEDOWN
    kZoneThumb = 5,        // SB_THUMBTRACK
};

ScrollZone HitZone(int p, int length, int arrow, const AxisSpan& thumb);

// The thumb start while it is dragged: where it was at the press, moved by
// the cursor, kept between the arrows.
int DraggedThumbStart(int pressThumbStart, int pressCursor, int cursor, int length, int arrow,
                      int thumbLength);

// What the bar shows, from its zone and pressed flag.
struct ScrollBarLook {
    bool vertical = false;
    bool disabled = false;
    ScrollZone zone = kZoneNone;
    bool pressed = false;
};

// Frames of the 23-frame arrow strip: first arrow 1 (horizontal) or 9
// (vertical), second 5 or 13; hot adds 3, pressed 1.
int ArrowFrame(const ScrollBarLook& look, bool second);
// Frames of the 4-frame track: 1 enabled, 3 disabled.
int TrackFrame(const ScrollBarLook& look);
// Frames of the thumb object: 1, 2 pressed on the thumb, 3 hot on it.
int ThumbFrame(const ScrollBarLook& look);
// The grip of the arrow strip: 17 (horizontal) or 20 (vertical), plus 1
// pressed on the thumb or 2 hot on it.
int GripFrame(const ScrollBarLook& look);

// The grip centred on the thumb (offset rounded toward zero); empty when it
// does not fit: it must be shorter than the thumb plus 2 and lie in the bar.
AxisSpan GripSpan(const AxisSpan& thumb, int gripLength, int barLength);

// The thickness across the bar: the arrow image's height, unless it differs
// from the system's arrow size by more than 2 pixels.
int CrossThickness(int arrowImageHeight, int systemArrow);

} // namespace qm
