/** @file LxCalendar.cpp
 ** Seconds since 1970 as a UTC date and time of day. **/
#include "LxCalendar.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Days from 0000-03-01 to 1970-01-01: counting years from March puts the leap day last.
constexpr int64_t kEpochDayFromMarchZero = 719468;
constexpr int64_t kDaysPer400Years = 146097;

int64_t FloorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

LxUtcTime LxUtcTimeOf(int64_t secondsSinceEpoch) {
    const int64_t days = FloorDivide(secondsSinceEpoch, kSecondsPerDay);
    const int64_t secondOfDay = secondsSinceEpoch - days * kSecondsPerDay;

    // The day's place in its 400-year era, then in the era's year (March to February).
    const int64_t shifted = days + kEpochDayFromMarchZero;
    const int64_t era = FloorDivide(shifted, kDaysPer400Years);
    const int64_t dayOfEra = shifted - era * kDaysPer400Years;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;

    LxUtcTime time;
    time.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    time.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    time.year = yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0);
    time.hour = static_cast<int>(secondOfDay / 3600);
    time.minute = static_cast<int>(secondOfDay / 60 % 60);
    time.second = static_cast<int>(secondOfDay % 60);
    return time;
}
