// The halves of a skinned up-down control and their frames.
#include <gtest/gtest.h>

#include "skin/controls/up_down_geometry.h"

namespace qm {
namespace {

// The first half takes the floor of half the length and the second half the rest: a height of 25
// splits into 0..12 and 12..25, and a width of 35 into 0..17 and 17..35. The third argument
// selects the horizontal split with Left and Right directions.
TEST(UpDownGeometry, Halves) {
    const UpDownHalf up = FirstUpDownHalf(17, 25, false), down = SecondUpDownHalf(17, 25, false);
    EXPECT_EQ(up.rect, (SliceRect{0, 0, 17, 12}));
    EXPECT_EQ(up.direction, UpDownDirection::Up);
    EXPECT_EQ(down.rect, (SliceRect{0, 12, 17, 25})) << "the second half takes the odd pixel";
    EXPECT_EQ(down.direction, UpDownDirection::Down);
    const UpDownHalf left = FirstUpDownHalf(35, 17, true), right = SecondUpDownHalf(35, 17, true);
    EXPECT_EQ(left.rect, (SliceRect{0, 0, 17, 17}));
    EXPECT_EQ(left.direction, UpDownDirection::Left);
    EXPECT_EQ(right.rect, (SliceRect{17, 0, 35, 17}));
    EXPECT_EQ(right.direction, UpDownDirection::Right);
}

// By the contexts, the states are 1 normal, 2 pressed, 3 disabled and 4 hot. Disabled wins, and
// pressed or hot counts only while the cursor is in the half.
TEST(UpDownGeometry, StatesAndFrames) {
    struct Row {
        const char* context;
        bool disabled, cursorIn, pressed, hot;
        int state;
    };
    const Row rows[] = {
        {"disabled, whatever the mouse does", true, true, true, true, 3},
        {"the cursor elsewhere", false, false, true, true, 1},
        {"pressed in this half", false, true, true, true, 2},
        {"hot in this half", false, true, false, true, 4},
        {"in this half, neither flag", false, true, false, false, 1},
    };
    for (const Row& r : rows) EXPECT_EQ(UpDownHalfState(r.disabled, r.cursorIn, r.pressed, r.hot), r.state) << r.context;
    struct FrameRow {
        int state;
        UpDownDirection direction;
        int frame;
    };
    // Up and Left use the state as the frame, while Down and Right add 4, so Down at state 2 is 6
    // and Right at state 4 is 8.
    const FrameRow frames[] = {
        {1, UpDownDirection::Up, 1},   {4, UpDownDirection::Up, 4},    {1, UpDownDirection::Down, 5},
        {2, UpDownDirection::Down, 6}, {3, UpDownDirection::Left, 3},  {4, UpDownDirection::Right, 8},
    };
    for (const FrameRow& f : frames)
        EXPECT_EQ(UpDownFrame(f.state, f.direction), f.frame) << "state " << f.state;
}

} // namespace
} // namespace qm
