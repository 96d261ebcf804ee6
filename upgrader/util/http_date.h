#pragma once
// Dates of HTTP headers (Last-Modified and the like) in the three forms that
// servers send:
//   Sun, 06 Nov 1994 08:49:37 GMT      Sunday, 06-Nov-94 08:49:37 GMT
//   Sun Nov  6 08:49:37 1994
#include <string>

#include "base/date_time.h"

namespace qm {

// The moment as a local date-time, converted from UTC with the given bias
// (see LocalTimeBias); 0 when the text is empty or holds an impossible date
// or time.
TDateTime ParseHTTPDate(const std::string& text, TDateTime localTimeBias);

// The same with the platform's current time zone bias.
TDateTime ParseHTTPDate(const std::string& text);
// The platform's time zone bias (daylight or standard as now in force), in days.
TDateTime LocalTimeBias();
TDateTime UTCToLocal(TDateTime utc);

} // namespace qm
