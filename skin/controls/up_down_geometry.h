#pragma once
// The two halves of a skinned up-down control and the frame each shows:
// vertical controls split their height (up, down), horizontal ones their
// width (left, right). Each direction owns four frames of its strip.
#include "skin/paint/slice_geometry.h"

namespace qm {

enum class UpDownDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

struct UpDownHalf {
    SliceRect rect;
    UpDownDirection direction;
};

// First the up or left half, then the down or right one (which takes the
// odd pixel).
UpDownHalf FirstUpDownHalf(int width, int height, bool horizontal);
UpDownHalf SecondUpDownHalf(int width, int height, bool horizontal);

// A half's state: 3 when the control is disabled; else 1 unless the cursor
// is in that half, where it is 2 while pressed, 4 while hot, 1 otherwise.
int UpDownHalfState(bool disabled, bool cursorInHalf, bool pressed, bool hot);
// Its frame in the direction's strip: up and left 1 to 4, down and right 5 to 8.
int UpDownFrame(int state, UpDownDirection direction);

} // namespace qm
