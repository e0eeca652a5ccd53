/*
 * Checks the calendar arithmetic behind dates: day numbers counted from 1 January 1970, leap years
 * and month lengths, and days or months out of range running on into later months. It also covers
 * daysBetween, daysSince and addDays over the dates a Date can hold, 1990 to 2090. The empty Date
 * counts as no distance, and moves that leave the range give the empty Date.
 */
#include "model/calendar_days.h"

#include <string>

#include <gtest/gtest.h>

#include "model/date.h"
#include "platform/clock.h"

namespace quotarium {
namespace {

// Takes day, month, year, as Date does, while dayNumber() takes year, month, day.
Date on(int day, int month, int year) {
    return Date::fromParts(day, month, year);
}

TEST(CalendarDays, EveryDateTheProgramHoldsIsOneDayAfterTheLastOne) {
    // Starts from the last day of 1989, so the check on 1 January 1990 is against previous + 1.
    long previous = dayNumber(1989, 12, 31);
    int checked = 0;
    for (int year = 1990; year <= 2090; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                // Date refuses days that don't exist, such as 31 April or 29 February 2025; these
                // come back empty and are skipped.
                if (on(day, month, year).isEmpty()) {
                    continue;  // no such day
                }
                ASSERT_EQ(dayNumber(year, month, day), previous + 1)
                    << day << "/" << month << "/" << year;
                previous = dayNumber(year, month, day);
                ++checked;
            }
        }
    }
    // 1990 to 2089 are 100 years holding 25 leap days, 100 × 365 + 25 = 36525, and 2090 adds 365.
    EXPECT_EQ(checked, 36525 + 365) << "101 years, 25 of them leap years";
}

TEST(CalendarDays, LeapYearsAndMonthLengthsFollowTheGregorianRule) {
    struct {
        int year;
        bool leap;
    } years[] = {{2024, true},  {2025, false}, {2000, true},
                 {1900, false}, {2100, false}, {2400, true}};
    for (const auto& c : years) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(isLeapYear(c.year), c.leap);
        EXPECT_EQ(daysInMonth(2, c.year), c.leap ? 29 : 28);
    }
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(daysInMonth(month, 2026), lengths[month - 1]);
    }
}

// A damaged file can hold a day or month out of range; it still gets a day
// number, running on into the next months.
TEST(CalendarDays, DatesOutOfRangeRunOnIntoTheNextMonths) {
    // February 2026 has 28 days, so day 31 is 3 days past its end, which is 3 March.
    EXPECT_EQ(dayNumber(2026, 2, 31), dayNumber(2026, 3, 3));
    EXPECT_EQ(dayNumber(2025, 13, 1), dayNumber(2026, 1, 1));
    EXPECT_EQ(dayNumber(2026, 0, 1), dayNumber(2025, 12, 1));
    // Day 0 is the last day of the month before, and month 0 is December of the year before.
    EXPECT_EQ(dayNumber(2026, 3, 0), dayNumber(2026, 2, 28));
    EXPECT_EQ(dayNumber(1970, 1, 1), 0) << "day numbers count from 1 January 1970";
}

TEST(CalendarDays, DaysBetweenCountsCalendarDaysEitherWay) {
    struct {
        Date from, to;
        long days;
    } cases[] = {
        {on(1, 3, 2026), on(31, 3, 2026), 30},
        {on(31, 3, 2026), on(1, 3, 2026), -30},
        {on(28, 2, 2024), on(1, 3, 2024), 2},  // leap year
        {on(28, 2, 2023), on(1, 3, 2023), 1},
        {on(28, 2, 2000), on(1, 3, 2000), 2},  // divisible by 400
        {on(31, 12, 2025), on(1, 1, 2026), 1},
        {on(7, 12, 1999), on(7, 12, 1999), 0},
        {on(1, 1, 1990), on(1, 1, 2090), 36525},
        {Date(), on(1, 1, 2026), 0},
        {on(1, 1, 2026), Date(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.format() + " to " + c.to.format());
        EXPECT_EQ(daysBetween(c.from, c.to), c.days);
    }
}

TEST(CalendarDays, DaysSinceCountsToTodayAndIgnoresTheEmptyDate) {
    // Today is 31 March; 1 March lies 30 days back, and a date after today gives a negative count,
    // 2 April giving -2.
    LocalDateTime today{2026, 3, 31, 12, 0, 0, 2};
    EXPECT_EQ(daysSince(on(1, 3, 2026), today), 30);
    EXPECT_EQ(daysSince(on(2, 4, 2026), today), -2);
    EXPECT_EQ(daysSince(Date(), today), 0);
}

TEST(CalendarDays, AddDaysMovesEitherWayAcrossMonthsAndYears) {
    struct {
        Date from;
        long days;
        Date expected;
    } cases[] = {
        {on(1, 1, 2026), 5, on(6, 1, 2026)},
        {on(28, 2, 2024), 1, on(29, 2, 2024)},
        {on(1, 3, 2024), -1, on(29, 2, 2024)},
        {on(31, 12, 1999), 1, on(1, 1, 2000)},
        {on(11, 1, 2026), -5, on(6, 1, 2026)},
        {on(15, 6, 2026), 0, on(15, 6, 2026)},
        {Date(), 10, Date()},
        {on(31, 12, 2090), 1, Date()},  // past the last date a Date holds
        {on(1, 1, 1990), -1, Date()},
        {on(1, 1, 2026), 65536L * 365, Date()},  // beyond the years std::chrono counts
        {on(1, 1, 2026), -65536L * 365, Date()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.format(Date::kDayMonthYear, true) + " + " + std::to_string(c.days));
        EXPECT_EQ(addDays(c.from, c.days), c.expected);
    }
}

TEST(CalendarDays, AddDaysUndoesDaysBetween) {
    const Date start = on(17, 5, 1995);
    // The steps include a leap year's 366 and a four-year 1461, and all of them stay within 1990
    // to 2090 from 17 May 1995.
    for (long days : {-1900L, -365L, -1L, 1L, 59L, 366L, 1461L, 30000L}) {
        SCOPED_TRACE(days);
        const Date moved = addDays(start, days);
        ASSERT_FALSE(moved.isEmpty());
        EXPECT_EQ(daysBetween(start, moved), days);
    }
}

}  // namespace
}  // namespace quotarium
