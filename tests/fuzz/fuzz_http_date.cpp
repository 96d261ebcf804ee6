// Dates of HTTP headers as any server could send them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "upgrader/util/http_date.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const qm::TDateTime utc = qm::ParseHTTPDate(text, 0);
    if (!std::isfinite(utc)) __builtin_trap();
    // A valid result lies within the years 1 to 9999, moved by at most a
    // zone of 99:99 hours.
    if (utc < -693600 || utc > 2958472) __builtin_trap();
    const qm::TDateTime local = qm::ParseHTTPDate(text, qm::BiasToDays(-120));
    if (utc != 0 && std::fabs(local - utc - 120 / 1440.0) > 1e-6) __builtin_trap();
    return 0;
}
