/** @file LxCalendar.h
 ** Seconds since 1970 as a UTC date and time of day, by calendar arithmetic alone. **/
#pragma once

#include <cstdint>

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
