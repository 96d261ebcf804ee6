#pragma once
// Progress as a whole percentage.
#include <cstdint>

namespace qm {

// done × 100 / total rounded to the nearest integer, halves to even, kept to
// its low 8 bits as the progress events carry it; 0 when total is 0 or the
// quotient is not a finite number of integer range.
uint8_t PercentOf(long double done, long double total);

} // namespace qm
