#pragma once
// The up-down button's two halves and the strip frame each shows.

namespace qm {

// Directions of the halves: up and down of a vertical control, left and
// right of a horizontal one.
enum class SpinDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

// The state of a half: 1 normal, 2 pressed, 3 disabled, 4 hot.
struct SpinHalfInput {
    bool disabled = false;
    bool cursorInHalf = false;
    bool pressed = false;
    bool hot = false;
};
int SpinHalfState(const SpinHalfInput& in);

// The frame (from 1) of the direction's group of four in its 8-frame strip:
// up 1 to 4, down 5 to 8; left 1 to 4, right 5 to 8.
int SpinHalfFrame(SpinDirection direction, int state);

} // namespace qm
