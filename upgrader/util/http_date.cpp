#include "upgrader/util/http_date.h"

#include "base/strings.h"

namespace qm {
namespace {

// A field ends at the separator; what follows is trimmed on the left.
std::string CutField(std::string& text, const std::string& separator) {
    std::string field = CutToken(text, separator, true);
    text = TrimLeft(text);
    return field;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "+hhmm" or "-hhmm" as a fraction of a day; anything else is no offset.
TDateTime ZoneOffset(const std::string& zone) {
    if (zone.size() <= 4) return 0;
    const char sign = zone[0];
    if (sign != '+' && sign != '-') return 0;
    for (size_t i = 1; i < 5; ++i)
        if (!IsDigit(zone[i])) return 0;
    const int hours = (zone[1] - '0') * 10 + (zone[2] - '0');
    const int minutes = (zone[3] - '0') * 10 + (zone[4] - '0');
    const TDateTime offset = (hours * 60.0 + minutes) / kMinutesPerDay;
    return sign == '-' ? -offset : offset;
}

} // namespace

TDateTime ParseHTTPDate(const std::string& input, TDateTime localTimeBias) {
    std::string text = Trim(input);
    if (text.empty()) return 0;

    if (DayOfWeekIndex(text.substr(0, 3)) > 0) {
        CutToken(text, " ", true);
        text = TrimLeft(text);
    }

    // "06-Nov-94" separates its fields by "-", the other forms by blanks. A
    // text without a blank still counts its first "-" as coming first.
    const size_t dash = text.find('-');
    const size_t blank = text.find(' ');
    const std::string separator = (dash != std::string::npos && dash > 0 && dash < blank) ? "-" : " ";

    int day = 1;
    int month = 0;
    std::string first = text.substr(0, text.find(separator));
    if (MonthIndex(first) > 0) {
        month = MonthIndex(CutField(text, separator));
        day = StrToIntDef(CutField(text, separator), 1);
    } else {
        day = StrToIntDef(CutField(text, separator), 1);
        month = MonthIndex(CutField(text, separator));
    }

    std::string field = CutField(text, " ");
    int year = StrToIntDef(field, 1900);
    if (year == 1900) {
        // The asctime form puts the time before the year.
        year = StrToIntDef(text, 1900);
        text = field;
    }
    if (year < 80) {
        year += 2000;
    } else if (year < 100) {
        year += 1900;
    }

    TDateTime result = 0;
    if (!TryEncodeDate(year, month, day, result)) return 0;

    if (text.find(':') != std::string::npos) {
        std::string time = CutField(text, " ");
        const int hours = StrToIntDef(CutToken(time, ":", true), 0);
        const int minutes = StrToIntDef(CutToken(time, ":", true), 0);
        const int seconds = StrToIntDef(CutToken(time, " ", true), 0);
        TDateTime timeOfDay = 0;
        if (!TryEncodeTime(hours, minutes, seconds, 0, timeOfDay)) return 0;
        result += timeOfDay;
    }

    result -= ZoneOffset(TrimLeft(text));
    return UTCToLocal(result, localTimeBias);
}

} // namespace qm
