/*
 * Converts between calendar dates and the day count, using 400-year eras of 146097 days with years
 * counted from March so the leap day falls last. Time of day is added as a fraction of 86400
 * seconds. Values also map to and from DOS date and time fields and to the local date of this
 * moment.
 */
#include "base/date_time.h"

#include <cmath>
#include <ctime>

namespace qm {
namespace {

// Days between 1 March of year 0 and 30 December 1899 in the proleptic
// Gregorian calendar, the origin of the stored form.
constexpr int64_t kDaysToOrigin = 693899;

int64_t DaysFromCivil(int year, int month, int day) {
    // January and February count in the previous year. The origin itself gives era 4, yoe 299, doy
    // 304 and doe 109511, and 584388 + 109511 - 693899 = 0.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - kDaysToOrigin;
}

CivilDate CivilFromDays(int64_t days) {
    const int64_t z = days + kDaysToOrigin;
    // Negative counts round the era toward minus infinity, so doe stays within 0 to 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    CivilDate d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

} // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    if (day < 1 || day > DaysInMonth(year, month)) return false;
    value = static_cast<TDateTime>(DaysFromCivil(year, month, day));
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& value) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        return false;
    const double ms = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond;
    // For example, 6:00:00.000 is 21600000 ms, which gives 0.25 of a day.
    value = ms / (kSecondsPerDay * 1000.0);
    return true;
}

CivilDate DecodeDate(TDateTime value) {
    // Non-finite or very large values give the all-zero date, which the DOS range check rejects.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return CivilDate{};
    return CivilFromDays(static_cast<int64_t>(std::trunc(value)));
}

CivilTime DecodeTime(TDateTime value) {
    CivilTime t;
    if (!std::isfinite(value)) return t;
    // Rounded to the millisecond so that encoded times read back exactly.
    int64_t ms = std::llround(std::fabs(value - std::trunc(value)) * kSecondsPerDay * 1000.0);
    // A fraction just below 1 can round to a full day, so it is held at 23:59:59.999 to keep the
    // hour below 24.
    if (ms >= 86400000) ms = 86399999;
    t.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    t.second = static_cast<int>(ms % 60);
    ms /= 60;
    t.minute = static_cast<int>(ms % 60);
    t.hour = static_cast<int>(ms / 60);
    return t;
}

TDateTime Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    TDateTime value = 0;
    // If the encoding fails, the result stays 0.
    TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, value);
    return value;
}

bool DateTimeToDosDateTime(TDateTime value, uint16_t& dosDate, uint16_t& dosTime) {
    if (!std::isfinite(value)) return false;
    const CivilDate d = DecodeDate(value);
    if (d.year < 1980 || d.year > 2107) return false;
    const CivilTime t = DecodeTime(value);
    dosDate = static_cast<uint16_t>(((d.year - 1980) << 9) | (d.month << 5) | d.day);
    // Seconds are halved and truncated: 13:45:31 packs as (13<<11)|(45<<5)|15 = 28079 and reads
    // back as 13:45:30.
    dosTime = static_cast<uint16_t>((t.hour << 11) | (t.minute << 5) | (t.second / 2));
    return true;
}

TDateTime DosDateTimeToDateTime(uint16_t dosDate, uint16_t dosTime) {
    TDateTime date = 0;
    TDateTime time = 0;
    // A zero month or day, or a seconds field over 29 (more than 59 seconds), makes the result 0.
    if (!TryEncodeDate(1980 + (dosDate >> 9), (dosDate >> 5) & 0x0F, dosDate & 0x1F, date)) return 0;
    if (!TryEncodeTime(dosTime >> 11, (dosTime >> 5) & 0x3F, (dosTime & 0x1F) * 2, 0, time)) return 0;
    return date + time;
}

// The division is by a double, so -60 gives -1/24 of a day rather than being cut to 0.
TDateTime BiasToDays(int32_t biasMinutes) { return biasMinutes / kMinutesPerDay; }

TDateTime UTCToLocal(TDateTime utc, TDateTime localTimeBias) { return utc - localTimeBias; }

} // namespace qm
