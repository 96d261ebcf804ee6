// The up-down halves' states and strip frames.
#include <gtest/gtest.h>

#include "skin/controls/up_down_rules.h"

namespace qm {
namespace {

// These rows expect the same states as UpDownHalfState, here taken through one input whose fields
// run disabled, cursor in, pressed, hot.
TEST(UpDownRules, HalfState) {
    struct Row {
        const char* context;
        SpinHalfInput in;
        int state;
    };
    const Row rows[] = {
        {"disabled wins over everything", {true, true, true, true}, 3},
        {"the cursor elsewhere: normal, even pressed and hot", {false, false, true, true}, 1},
        {"pressed in the half", {false, true, true, true}, 2},
        {"hot in the half", {false, true, false, true}, 4},
        {"in the half without the mouse-over flag", {false, true, false, false}, 1},
    };
    for (const Row& r : rows) EXPECT_EQ(SpinHalfState(r.in), r.state) << r.context;
}

// The frame is the state for Up and Left and the state plus 4 for Down and Right, so Down at 3 is
// 7 and Right at 1 is 5. Here the direction comes first among the arguments.
TEST(UpDownRules, HalfFrame) {
    struct Row {
        SpinDirection direction;
        int state, frame;
    };
    const Row rows[] = {
        {SpinDirection::Up, 1, 1},    {SpinDirection::Up, 4, 4},    {SpinDirection::Down, 1, 5},
        {SpinDirection::Down, 3, 7},  {SpinDirection::Left, 2, 2},  {SpinDirection::Right, 1, 5},
        {SpinDirection::Right, 4, 8},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SpinHalfFrame(r.direction, r.state), r.frame)
            << "direction " << static_cast<int>(r.direction) << " state " << r.state;
}

} // namespace
} // namespace qm
