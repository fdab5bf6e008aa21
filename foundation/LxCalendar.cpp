/** @file LxCalendar.cpp
 ** Seconds since 1970 as a UTC date and time of day, and dates of the Gregorian calendar. **/
#include "LxCalendar.h"

#include <cstdio>

#include "CLxString.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Days from 0000-03-01 to 1970-01-01: counting years from March puts the leap day last.
constexpr int64_t kEpochDayFromMarchZero = 719468;
constexpr int64_t kDaysPer400Years = 146097;

// Rounds toward minus infinity where / truncates: FloorDivide(-1, 86400) is 0 - 1 = -1, since the
// remainder is non-zero and the signs differ.
int64_t FloorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Days from 1970-01-01 to a date, the inverse of the walk in LxUtcTimeOf.
int64_t DayNumber(int64_t year, int64_t month, int64_t day) {
    // January and February count as months 10 and 11 of the previous year, so the leap day falls
    // at the end of the March-based year.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = FloorDivide(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    // Day offset of a month's first day from March 1: 0 for March, (153 + 2) / 5 = 31 for April,
    // 337 for February.
    const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Example: 1970-01-01 becomes year 1969, month 10, era 4, yearOfEra 369, dayOfYear 306,
    // dayOfEra 135080; 4 x 146097 + 135080 - 719468 = 0.
    return era * kDaysPer400Years + dayOfEra - kEpochDayFromMarchZero;
}

}  // namespace

LxUtcTime LxUtcTimeOf(int64_t secondsSinceEpoch) {
    const int64_t days = FloorDivide(secondsSinceEpoch, kSecondsPerDay);
    // Always 0 to 86399: -1 second gives day -1 and second 86399, that is 23:59:59 on 1969-12-31.
    const int64_t secondOfDay = secondsSinceEpoch - days * kSecondsPerDay;

    // The day's place in its 400-year era, then in the era's year (March to February).
    const int64_t shifted = days + kEpochDayFromMarchZero;
    const int64_t era = FloorDivide(shifted, kDaysPer400Years);
    const int64_t dayOfEra = shifted - era * kDaysPer400Years;
    // Taking out the leap days (one per 1460 days, one back per 36524, one out per 146096) leaves
    // a count that divides by 365; the last term keeps day 146096 in year 399.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;

    LxUtcTime time;
    time.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    time.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // The era's year counts from March, so January and February belong to the next calendar year.
    time.year = yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0);
    time.hour = static_cast<int>(secondOfDay / 3600);
    time.minute = static_cast<int>(secondOfDay / 60 % 60);
    time.second = static_cast<int>(secondOfDay % 60);
    return time;
}

bool LxIsLeapYear(int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int LxDaysInMonth(int64_t year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && LxIsLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t LxDaysBetween(const LxDate& from, const LxDate& to) {
    return DayNumber(to.year, to.month, to.day) - DayNumber(from.year, from.month, from.day);
}

LxDate LxDateAfter(const LxDate& date, int64_t days) {
    const LxUtcTime time =
        LxUtcTimeOf((DayNumber(date.year, date.month, date.day) + days) * kSecondsPerDay);
    return {static_cast<uint16_t>(time.year), static_cast<uint8_t>(time.month),
            static_cast<uint8_t>(time.day)};
}

CLxString LxFormatDate(const LxDate& date) {
    static constexpr const char* kMonths[12] = {"January", "February", "March",     "April",
                                                "May",     "June",     "July",      "August",
                                                "September", "October", "November", "December"};
    // A month outside 1 to 12 leaves the name empty, so month 0 of day 5, 2000 gives " 5, 2000".
    const char* month = date.month >= 1 && date.month <= 12 ? kMonths[date.month - 1] : "";
    char text[48];
    std::snprintf(text, sizeof(text), "%s %u, %u", month, unsigned(date.day), unsigned(date.year));
    return CLxString::FromNarrow(text);
}
