// The skinned scroll bar's parts along its axis: thumb, arrows, zones, frames.
#include <gtest/gtest.h>

#include "skin/controls/scroll_bar_geometry.h"

namespace qm {
namespace {

// Each row gives the bar length, the arrow size, and scroll values that the contexts read as
// minimum, maximum, page and position, then the expected thumb span. The rows fit a thumb length
// of inner × (page − 1) / (max − min). For example 184 × 25 / 100 = 46, while 184 × 39 / 1000 = 7
// is raised to the 8-pixel floor. With page 0 the thumb is one arrow long and its start runs over
// 216 − 3 × 16 = 168, so position 50 of 100 puts it at 16 + 84.
TEST(ScrollBarGeometry, ThumbOfAScrollBarControl) {
    struct Row {
        const char* context;
        int length, arrow;
        ScrollValues values;
        AxisSpan thumb;
    };
    // A bar of 216 with arrows of 16 has an inner length of 184.
    const Row rows[] = {
        {"page size: a quarter of the range at the start", 216, 16, {0, 100, 26, 0}, {16, 62}},
        {"page size: at the last position the thumb ends at the second arrow", 216, 16, {0, 100, 26, 75},
         {16 + 138, 16 + 184}},
        {"page size: a minimum above zero is the start", 216, 16, {50, 150, 26, 50}, {16, 62}},
        {"page size: half way", 216, 16, {0, 100, 51, 25}, {16 + 46, 16 + 46 + 92}},
        {"page size: a thumb of 7 pixels becomes 8", 216, 16, {0, 1000, 40, 0}, {16, 24}},
        {"page size: the 8-pixel thumb moves over the inner length less 8", 216, 16, {0, 1000, 40, 1000},
         {16 + 176, 16 + 184}},
        {"page size: a thumb of exactly 8 pixels keeps its own length", 216, 16, {0, 92, 5, 46}, {16 + 92, 16 + 100}},
        {"page size of 1: no proportional thumb", 216, 16, {0, 100, 1, 0}, {16, 24}},
        {"no page size: one arrow long, over the length less three arrows", 216, 16, {0, 100, 0, 50},
         {16 + 84, 16 + 84 + 16}},
        {"no page size: at the end", 216, 16, {0, 100, 0, 100}, {16 + 168, 16 + 168 + 16}},
        {"max equal to min counts as a range of 9999999", 216, 16, {5, 5, 0, 5}, {16, 32}},
        {"max equal to min with a page size: the minimum thumb", 216, 16, {5, 5, 10, 5}, {16, 24}},
        {"a reversed range: both differences negative", 216, 16, {100, 0, 0, 50}, {16 + 84, 16 + 84 + 16}},
    };
    // A reversed range gives the same span as 0..100 at position 50, and with max equal to min,
    // position 5 less minimum 5 is 0, so the thumb sits against the first arrow. The context names
    // each failing row.
    for (const Row& r : rows) EXPECT_EQ(ScrollBarThumb(r.length, r.arrow, r.values), r.thumb) << r.context;
}

// The bar splits into two arrows and the track between them. A bar shorter than two arrows gives
// each arrow half, so 20 gives 10 and 10 and 21 gives 10 and 11. The track then stays the empty
// span at the arrow size.
TEST(ScrollBarGeometry, ArrowsAndTrack) {
    struct Row {
        const char* context;
        int length, arrow;
        AxisSpan first, second, track;
    };
    const Row rows[] = {
        {"a long bar", 100, 16, {0, 16}, {84, 100}, {16, 84}},
        {"exactly two arrows: no track", 32, 16, {0, 16}, {16, 32}, {16, 16}},
        {"shorter than two arrows: two half arrows, no track", 20, 16, {0, 10}, {10, 20}, {16, 16}},
        {"an odd short bar: the second arrow takes the odd pixel", 21, 16, {0, 10}, {10, 21}, {16, 16}},
        {"no length", 0, 16, {0, 0}, {0, 0}, {16, 16}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FirstArrow(r.length, r.arrow), r.first) << r.context;
        EXPECT_EQ(SecondArrow(r.length, r.arrow), r.second) << r.context;
        EXPECT_EQ(ScrollTrack(r.length, r.arrow), r.track) << r.context;
        // For every row the track is empty exactly when the bar is no longer than two arrows, 32
        // or less with arrows of 16.
        EXPECT_EQ(ScrollTrack(r.length, r.arrow).Length() <= 0, r.length <= 2 * r.arrow) << r.context;
    }
}

// The bar is 100 long with arrows of 16 and a thumb at 40..60. Every boundary is half-open, so 15
// is still the first arrow, 16 is page-before, 60 is already page-after and 84 is the second
// arrow.
TEST(ScrollBarGeometry, HitZones) {
    const AxisSpan thumb{40, 60};
    struct Row {
        int p;
        ScrollZone zone;
    };
    const Row rows[] = {
        {0, kZoneFirstArrow},  {15, kZoneFirstArrow}, {16, kZonePageBefore}, {39, kZonePageBefore},
        {40, kZoneThumb},      {59, kZoneThumb},      {60, kZonePageAfter},  {83, kZonePageAfter},
        {84, kZoneSecondArrow}, {99, kZoneSecondArrow},
    };
    for (const Row& r : rows) EXPECT_EQ(HitZone(r.p, 100, 16, thumb), r.zone) << "at " << r.p;
}

// The rows fit start = pressThumb + (cursor − pressCursor), clamped to 16..64, where 64 = 100 − 16
// − 20. Moving the cursor from 50 to 60 takes the thumb from 40 to 50, and a cursor at 200 holds
// it at 64.
TEST(ScrollBarGeometry, DraggedThumbStaysBetweenTheArrows) {
    struct Row {
        const char* context;
        int pressThumb, pressCursor, cursor;
        int start;
    };
    // Bar 100, arrows 16, thumb 20: the start lies in 16..64.
    const Row rows[] = {
        {"not moved", 40, 50, 50, 40},
        {"moved forward", 40, 50, 60, 50},
        {"moved back", 40, 50, 45, 35},
        {"held at the first arrow", 40, 50, 0, 16},
        {"held at the second arrow", 40, 50, 200, 64},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DraggedThumbStart(r.pressThumb, r.pressCursor, r.cursor, 100, 16, 20), r.start) << r.context;
    // With bar 40, arrows 16 and thumb 30, the upper limit 40 − 16 − 30 = −6 lies below the lower
    // limit 16, and the lower limit wins.
    EXPECT_EQ(DraggedThumbStart(16, 0, 30, 40, 16, 30), 16) << "a thumb longer than the track stays at the start";
}

// The contexts read the look's fields as vertical, disabled, hot zone and pressed. Horizontal
// arrows use frames 1 and 5 and vertical ones 9 and 13; a hot arrow is 3 frames further (13 to 16)
// and a pressed one 1 further (13 to 14). The thumb (1) and grip (17 or 20) go 2 further when hot
// and 1 when pressed. Disabling moves only the track to 3 and stops the hot arrow.
TEST(ScrollBarGeometry, FramesOfTheArrowStripTrackAndThumb) {
    struct Row {
        const char* context;
        ScrollBarLook look;
        int first, second, track, thumb, grip;
    };
    const Row rows[] = {
        {"horizontal, nothing hot", {false, false, kZoneNone, false}, 1, 5, 1, 1, 17},
        {"vertical, nothing hot", {true, false, kZoneNone, false}, 9, 13, 1, 1, 20},
        {"vertical, second arrow hot", {true, false, kZoneSecondArrow, false}, 9, 16, 1, 1, 20},
        {"vertical, second arrow pressed", {true, false, kZoneSecondArrow, true}, 9, 14, 1, 1, 20},
        {"horizontal, first arrow hot", {false, false, kZoneFirstArrow, false}, 4, 5, 1, 1, 17},
        {"horizontal, first arrow pressed", {false, false, kZoneFirstArrow, true}, 2, 5, 1, 1, 17},
        {"thumb hot", {true, false, kZoneThumb, false}, 9, 13, 1, 3, 22},
        {"thumb pressed", {false, false, kZoneThumb, true}, 1, 5, 1, 2, 18},
        {"the track pressed changes no frame", {true, false, kZonePageAfter, true}, 9, 13, 1, 1, 20},
        {"disabled: no hot part", {true, true, kZoneSecondArrow, false}, 9, 13, 3, 1, 20},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ArrowFrame(r.look, false), r.first) << r.context;
        EXPECT_EQ(ArrowFrame(r.look, true), r.second) << r.context;
        EXPECT_EQ(TrackFrame(r.look), r.track) << r.context;
        EXPECT_EQ(ThumbFrame(r.look), r.thumb) << r.context;
        EXPECT_EQ(GripFrame(r.look), r.grip) << r.context;
    }
}

// The grip is centred on the thumb by half the spare room, rounded toward zero. Thumb 40..60 with
// grip 8 leaves 12, giving 46..54, and thumb 40..48 with grip 9 leaves −1, half of which is 0,
// giving 40..49. A grip of 10, and a grip that would reach past the bar's end of 100, both come
// back as the empty span.
TEST(ScrollBarGeometry, GripAndCrossThickness) {
    struct Row {
        const char* context;
        AxisSpan thumb;
        int grip, bar;
        AxisSpan span;
    };
    const Row rows[] = {
        {"centred on the thumb", {40, 60}, 8, 100, {46, 54}},
        {"odd room rounds toward zero", {40, 61}, 8, 100, {46, 54}},
        {"grip as long as the thumb plus 1 still shows", {40, 48}, 9, 100, {40, 49}},
        {"grip as long as the thumb plus 2 is left out", {40, 48}, 10, 100, {}},
        {"grip past the end of the bar is left out", {95, 105}, 8, 100, {}},
    };
    for (const Row& r : rows) EXPECT_EQ(GripSpan(r.thumb, r.grip, r.bar), r.span) << r.context;
    // CrossThickness keeps the first value while it is within 2 of the second (17 or 18 against
    // 16), and otherwise returns the second, whether the first is above or below.
    EXPECT_EQ(CrossThickness(17, 16), 17) << "within 2 pixels: the image's height";
    EXPECT_EQ(CrossThickness(18, 16), 18);
    EXPECT_EQ(CrossThickness(19, 16), 16) << "more than 2 apart: the system's arrow size";
    EXPECT_EQ(CrossThickness(13, 16), 16);
}

} // namespace
} // namespace qm
