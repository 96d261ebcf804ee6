/*
 * Splits an up-down control into its two halves and numbers their frames; the direction's parity
 * picks the group, so Left (2) uses frames 1 to 4 and Right (3) uses 5 to 8.
 */
#include "skin/controls/up_down_geometry.h"

namespace qm {

UpDownHalf FirstUpDownHalf(int width, int height, bool horizontal) {
    if (horizontal) return {{0, 0, width / 2, height}, UpDownDirection::Left};
    return {{0, 0, width, height / 2}, UpDownDirection::Up};
}

UpDownHalf SecondUpDownHalf(int width, int height, bool horizontal) {
    if (horizontal) return {{width / 2, 0, width, height}, UpDownDirection::Right};
    return {{0, height / 2, width, height}, UpDownDirection::Down};
}

int UpDownHalfState(bool disabled, bool cursorInHalf, bool pressed, bool hot) {
    // Disabled wins over every other input.
    if (disabled) return 3;
    if (!cursorInHalf) return 1;
    if (pressed) return 2;
    return hot ? 4 : 1;
}

int UpDownFrame(int state, UpDownDirection direction) {
    return state + 4 * (static_cast<int>(direction) % 2);
}

} // namespace qm
