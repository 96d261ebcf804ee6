/*
 * Supplies the platform's current time zone bias to the portable HTTP date parser and its UTC
 * conversion, read afresh at each call.
 */
#include <windows.h>

#include "upgrader/util/http_date.h"

namespace qm {

TDateTime LocalTimeBias() {
    TIME_ZONE_INFORMATION zone{};
    const DWORD mode = GetTimeZoneInformation(&zone);
    LONG bias = zone.Bias;
    // The daylight or standard adjustment is added only for the period the platform reports as in
    // force.
    if (mode == TIME_ZONE_ID_DAYLIGHT) {
        bias += zone.DaylightBias;
    } else if (mode == TIME_ZONE_ID_STANDARD) {
        bias += zone.StandardBias;
    }
    return BiasToDays(bias);
}

TDateTime UTCToLocal(TDateTime utc) { return UTCToLocal(utc, LocalTimeBias()); }

TDateTime ParseHTTPDate(const std::string& text) { return ParseHTTPDate(text, LocalTimeBias()); }

} // namespace qm
