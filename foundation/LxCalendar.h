/** @file LxCalendar.h
 ** Seconds since 1970 as a UTC date and time of day, and dates of the Gregorian calendar, by
 ** calendar arithmetic alone. **/
#pragma once

#include <cstdint>

class CLxString;

struct LxUtcTime {
    int64_t year;
    int month;  // 1 to 12
    int day;    // 1 to 31
    int hour;
    int minute;
    int second;
};

// The proleptic Gregorian calendar without leap seconds, as POSIX counts time; negative
// seconds are before 1970.
LxUtcTime LxUtcTimeOf(int64_t secondsSinceEpoch);

// A date as the framework keeps it.
struct LxDate {
    uint16_t year = 0;
    uint8_t month = 0;  // 1 to 12
    uint8_t day = 0;    // 1 to 31
    bool operator==(const LxDate&) const = default;
};

bool LxIsLeapYear(int64_t year);
// 28 to 31; 0 for a month outside 1 to 12.
int LxDaysInMonth(int64_t year, int month);
// Days from `from` to `to`: positive when `to` is later, negative when it is earlier.
int64_t LxDaysBetween(const LxDate& from, const LxDate& to);
// The date `days` after `date` (before it when negative).
LxDate LxDateAfter(const LxDate& date, int64_t days);
// "February 29, 2000": the English month name, the day and the year.
CLxString LxFormatDate(const LxDate& date);
