/*
 * Computes a * b / c in 64 bits, rounding halves away from zero and clamping the result to the int
 * range.
 */
#include "skin/controls/control_scale.h"

#include <climits>

namespace qm {

int ScaleRounded(int a, int b, int c) {
    if (c == 0) return 0;
    const int64_t n = static_cast<int64_t>(a) * b;
    const int64_t d = c;
    const int64_t absN = n < 0 ? -n : n, absD = d < 0 ? -d : d;
    // Example: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 gives -4.
    int64_t q = (absN + absD / 2) / absD;
    if ((n < 0) != (d < 0)) q = -q;
    if (q > INT_MAX) return INT_MAX;
    if (q < INT_MIN) return INT_MIN;
    return static_cast<int>(q);
}

} // namespace qm
