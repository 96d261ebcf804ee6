#pragma once
// The integer arithmetic the control painters share: spans along an axis,
// scaling a length by a ratio with rounding as the platform's MulDiv does,
// and centring a piece in a span with the offset rounded toward zero.
#include <cstdint>

namespace qm {

// A piece of an axis: [start, end).
struct AxisSpan {
    int start = 0;
    int end = 0;
    int Length() const { return end - start; }
    bool Contains(int p) const { return p >= start && p < end; }
    friend bool operator==(const AxisSpan&, const AxisSpan&) = default;
};

// a * b / c with a 64-bit intermediate, rounded half away from zero. A zero
// divisor gives 0: callers use the result as a length, where the platform's
// -1 would draw outside the control.
int ScaleRounded(int a, int b, int c);

// The offset that centres a piece of `part` in `whole`, rounded toward zero
// (negative when the piece is the larger).
constexpr int CentreOffset(int whole, int part) { return (whole - part) / 2; }

} // namespace qm
