/*
 * Checks that FixedClock derives the day of the week, 0 for Sunday to 6 for Saturday, from the
 * date it is set to, including on a leap day, and that it passes the hour, minute and second
 * through. SystemClock is checked only for plausible ranges, since its moment changes.
 */
#include "scripted/fixed_clock.h"

#include <gtest/gtest.h>

#include "scripted/system_clock.h"

namespace quotarium {
namespace {

TEST(FixedClock, DayOfWeekFollowsTheDate) {
    struct {
        int year, month, day, dayOfWeek;
    } cases[] = {
        {1999, 12, 7, 2},   // Tuesday
        {2000, 2, 29, 2},   // Tuesday, leap day
        {2026, 12, 12, 6},  // Saturday
        {2027, 1, 3, 0},    // Sunday
        {2024, 3, 1, 5},    // Friday
    };
    // One clock is set again for each case, so each call to set must replace the whole moment.
    FixedClock clock;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day);
        clock.set(c.year, c.month, c.day, 14, 5, 9);
        LocalDateTime now = clock.now();
        EXPECT_EQ(now.dayOfWeek, c.dayOfWeek);
        EXPECT_EQ(now.hour, 14);
        EXPECT_EQ(now.minute, 5);
        EXPECT_EQ(now.second, 9);
    }
}

TEST(SystemClock, GivesAPlausibleLocalMoment) {
    LocalDateTime now = SystemClock().now();
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.dayOfWeek, 0);
    EXPECT_LE(now.dayOfWeek, 6);
}

}  // namespace
}  // namespace quotarium
