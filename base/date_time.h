#pragma once
// Dates and times as the upgrader stores them: a double counting days since
// 30 December 1899, the fraction being the time of day. The info file, the
// HTTP headers and the file times all meet in this one form.
#include <cstdint>

namespace qm {

using TDateTime = double;

constexpr double kMinutesPerDay = 1440.0;
constexpr double kSecondsPerDay = 86400.0;

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct CivilTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// False (and value untouched) for a date outside 1/1/1 to 31/12/9999 or an
// impossible day; the range is that of the stored form, so years are taken as
// written ("22" is the year 22).
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& value);
// Calendar date and time of day of a value (negative values count backwards
// from 1899 with a positive time fraction, as the stored form defines).
CivilDate DecodeDate(TDateTime value);
CivilTime DecodeTime(TDateTime value);

// The local calendar date of this moment, time of day 0.
TDateTime Today();

// DOS date and time: two-second steps, years 1980 to 2107. False when the
// value lies outside that range.
bool DateTimeToDosDateTime(TDateTime value, uint16_t& dosDate, uint16_t& dosTime);
TDateTime DosDateTimeToDateTime(uint16_t dosDate, uint16_t dosTime);

// The platform's time zone bias in minutes (UTC = local + bias) as a fraction
// of a day, and the conversion of a UTC value with it.
TDateTime BiasToDays(int32_t biasMinutes);
TDateTime UTCToLocal(TDateTime utc, TDateTime localTimeBias);

} // namespace qm
