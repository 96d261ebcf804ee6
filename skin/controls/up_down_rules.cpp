/*
 * Uses the same half-state rule; directions 2 and 3 fold onto 0 and 1, so left takes up's frames
 * and right takes down's.
 */
#include "skin/controls/up_down_rules.h"

namespace qm {

int SpinHalfState(const SpinHalfInput& in) {
    if (in.disabled) return 3;
    if (!in.cursorInHalf) return 1;
    if (in.pressed) return 2;
    return in.hot ? 4 : 1;
}

int SpinHalfFrame(SpinDirection direction, int state) {
    const int d = static_cast<int>(direction);
    return state + 4 * (d >= 2 ? d - 2 : d);
}

} // namespace qm
