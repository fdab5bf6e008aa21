/** @file LxCalendarTest.cpp
 ** Seconds since 1970 as UTC dates, against the C library's gmtime_r; date arithmetic and the
 ** English date text. **/
#include <gtest/gtest.h>
#include <time.h>

#include <string>

#include "CLxString.h"
#include "LxCalendar.h"

namespace {

std::string Format(const LxUtcTime& t) {
    char text[64];
    // The year goes through long long, so large and negative years print in full, and the other
    // fields are zero-padded to two digits.
    snprintf(text, sizeof text, "%lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(t.year),
             t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

std::string FromLibrary(int64_t seconds) {
    const time_t t = static_cast<time_t>(seconds);
    struct tm utc;
    if (gmtime_r(&t, &utc) == nullptr) return "?";
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted to match LxUtcTime; if
    // gmtime_r fails, "?" never equals a formatted date, so the test fails.
    LxUtcTime time{utc.tm_year + 1900LL, utc.tm_mon + 1, utc.tm_mday,
                   utc.tm_hour,          utc.tm_min,     utc.tm_sec};
    return Format(time);
}

TEST(CalendarTest, KnownMoments) {
    // -1 checks rounding below zero, and 4294967295 is 2^32 - 1.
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
        // -25567 is 1 January 1900, 70 years of 365 days plus 17 leap days before 1970; for days
        // below zero, % gives a negative remainder, so the moment falls on the day before.
        const int64_t seconds = day * 86400 + (day * 7919) % 86400;
        ASSERT_EQ(FromLibrary(seconds), Format(LxUtcTimeOf(seconds))) << seconds;
    }
}

TEST(CalendarTest, DaysInEachMonth) {
    const int common[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(common[month - 1], LxDaysInMonth(2001, month));
        EXPECT_EQ(month == 2 ? 29 : common[month - 1], LxDaysInMonth(2004, month));
    }
    EXPECT_EQ(29, LxDaysInMonth(2000, 2));  // divisible by 400
    EXPECT_EQ(28, LxDaysInMonth(1900, 2));  // by 100 only
    // Months outside 1 to 12 give 0 days.
    EXPECT_EQ(0, LxDaysInMonth(2000, 0));
    EXPECT_EQ(0, LxDaysInMonth(2000, 13));
}

TEST(CalendarTest, DaysBetweenDatesAndTheDateAfter) {
    struct Case {
        const char* label;
        LxDate from;
        LxDate to;
        int64_t days;
    };
    // 2023-06-15 to 2024-06-15 spans 29 February 2024, giving 366; 1970 to 2000 is 30 times 365
    // plus 7 leap days, which is 10957; 146097 is the length of 400 Gregorian years.
    const Case cases[] = {
        {"2000-02-28 is followed by 2000-02-29", {2000, 2, 28}, {2000, 2, 29}, 1},
        {"1900 has no February 29", {1900, 2, 28}, {1900, 3, 1}, 1},
        {"2100 neither", {2100, 2, 28}, {2100, 3, 1}, 1},
        {"a year", {2023, 6, 15}, {2024, 6, 15}, 366},
        {"backwards", {2024, 1, 1}, {2023, 12, 25}, -7},
        {"the same day", {1999, 12, 31}, {1999, 12, 31}, 0},
        {"from the epoch", {1970, 1, 1}, {2000, 1, 1}, 10957},
        {"before the epoch", {1969, 12, 31}, {1970, 1, 1}, 1},
        {"four centuries", {1600, 3, 1}, {2000, 3, 1}, 146097},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.days, LxDaysBetween(c.from, c.to));
        // Each case is also checked reversed, and against LxDateAfter, so the two functions must
        // undo each other.
        EXPECT_EQ(-c.days, LxDaysBetween(c.to, c.from));
        EXPECT_TRUE(c.to == LxDateAfter(c.from, c.days));
    }
    // Walking day by day through 1999 to 2001 agrees with the month lengths.
    LxDate date{1999, 1, 1};
    // 1098 steps from 1 January 1999 cover all of 1999 and 2000 and most of 2001, crossing the
    // 2000 leap day and two year ends.
    for (int i = 0; i < 3 * 366; ++i) {
        const LxDate next = LxDateAfter(date, 1);
        if (date.day < LxDaysInMonth(date.year, date.month)) {
            ASSERT_TRUE((next == LxDate{date.year, date.month, uint8_t(date.day + 1)}));
        } else {
            ASSERT_EQ(1, next.day);
            // After the last day of December the month wraps to 1.
            ASSERT_EQ(date.month == 12 ? 1 : date.month + 1, next.month);
        }
        date = next;
    }
}

TEST(CalendarTest, DatesAsEnglishText) {
    // Month names are written out, and neither the day nor the year is zero-padded, so year 999
    // prints as three digits.
    EXPECT_STREQ("February 29, 2000", LxFormatDate({2000, 2, 29}).Narrow());
    EXPECT_STREQ("January 1, 1970", LxFormatDate({1970, 1, 1}).Narrow());
    EXPECT_STREQ("December 31, 2106", LxFormatDate({2106, 12, 31}).Narrow());
    EXPECT_STREQ("September 9, 999", LxFormatDate({999, 9, 9}).Narrow());
}

}  // namespace
