/** @file LxCalendarTest.cpp
 ** Seconds since 1970 as UTC dates, against the C library's gmtime_r. **/
#include <gtest/gtest.h>
#include <time.h>

#include <string>

#include "LxCalendar.h"

namespace {

std::string Format(const LxUtcTime& t) {
    char text[64];
    snprintf(text, sizeof text, "%lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(t.year),
             t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

std::string FromLibrary(int64_t seconds) {
    const time_t t = static_cast<time_t>(seconds);
    struct tm utc;
    if (gmtime_r(&t, &utc) == nullptr) return "?";
    LxUtcTime time{utc.tm_year + 1900LL, utc.tm_mon + 1, utc.tm_mday,
                   utc.tm_hour,          utc.tm_min,     utc.tm_sec};
    return Format(time);
}

TEST(CalendarTest, KnownMoments) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "1970-01-01 00:00:00"},
        {-1, "1969-12-31 23:59:59"},
        {951782400, "2000-02-29 00:00:00"},   // 2000 is a leap year
        {4107542399, "2100-02-28 23:59:59"},  // 2100 is not
        {4107542400, "2100-03-01 00:00:00"},
        {4294967295, "2106-02-07 06:28:15"},  // the largest 32-bit time a book holds
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(text, Format(LxUtcTimeOf(seconds))) << seconds;
    }
}

TEST(CalendarTest, AgreesWithTheLibraryDayByDay) {
    // Every day from 1900 to 2200, each at a different time of day.
    for (int64_t day = -25567; day <= 84000; ++day) {
        const int64_t seconds = day * 86400 + (day * 7919) % 86400;
        ASSERT_EQ(FromLibrary(seconds), Format(LxUtcTimeOf(seconds))) << seconds;
    }
}

}  // namespace
