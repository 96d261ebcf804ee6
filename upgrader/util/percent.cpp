#include "upgrader/util/percent.h"

#include <cmath>

namespace qm {

uint8_t PercentOf(long double done, long double total) {
    if (total == 0) return 0;
    const long double quotient = done * 100 / total;
    if (!std::isfinite(quotient) || std::fabs(quotient) >= 9.2e18L) return 0;
    // Rounded by hand rather than through the floating-point environment,
    // whose rounding mode a host DLL may have changed.
    long double whole = std::floor(quotient);
    const long double fraction = quotient - whole;
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(whole, 2.0L) != 0)) whole += 1;
    const long long rounded = static_cast<long long>(whole);
    return static_cast<uint8_t>(static_cast<unsigned long long>(rounded) & 0xFF);
}

} // namespace qm
