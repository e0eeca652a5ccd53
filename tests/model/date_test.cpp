/*
 * Checks Date: building one from parts and refusing impossible days or years outside 1990 to 2090,
 * and reading two-digit years 0 to 50 as 20xx and 51 to 99 as 19xx. It also covers the packed
 * value whose order follows the calendar, parsing day/month/year text, formatting chosen parts,
 * and taking today from a clock. The all-zero date is the empty date, accepted everywhere.
 */
#include "model/date.h"

#include <gtest/gtest.h>

#include "scripted/fixed_clock.h"

namespace quotarium {
namespace {

TEST(Date, BuildsFromPartsOrRejects) {
    struct {
        int day, month, year;
        bool accepted;
        const char* formatted;  // four-digit year
    } cases[] = {
        {31, 2, 1999, false, ""},       {29, 2, 2000, true, "29/02/2000"},
        {29, 2, 1900, false, ""},       {29, 2, 2024, true, "29/02/2024"},
        {29, 2, 2100, false, ""},       {7, 3, 98, true, "07/03/1998"},
        {1, 1, 50, true, "01/01/2050"}, {1, 1, 51, false, ""},  // 1951, before the range
        {1, 1, 95, true, "01/01/1995"}, {31, 12, 2090, true, "31/12/2090"},
        {1, 1, 2091, false, ""},        {31, 12, 1989, false, ""},
        {1, 13, 2000, false, ""},       {0, 1, 2000, false, ""},
        {31, 4, 2001, false, ""},       {0, 0, 0, true, "00/00/0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.day << "/" << c.month << "/" << c.year);
        // Starts from a known date, so a refused set() can be shown to leave the value unchanged.
        Date date = Date::fromParts(5, 6, 2007);
        EXPECT_EQ(date.set(c.day, c.month, c.year), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(date.format(Date::kDayMonthYear, true), c.formatted);
        } else {
            EXPECT_EQ(date, Date::fromParts(5, 6, 2007)) << "a rejected date leaves the value";
        }
    }
}

TEST(Date, EmptyDateIsZeroAndFormatsAsZeros) {
    EXPECT_EQ(Date().value(), 0);
    EXPECT_TRUE(Date::fromParts(0, 0, 0).isEmpty());
    EXPECT_EQ(Date().format(), "00/00/00");
}

TEST(Date, PackedValuesOrderByCalendar) {
    EXPECT_LT(Date::fromParts(31, 12, 1999), Date::fromParts(1, 1, 2000));
    EXPECT_LT(Date::fromParts(30, 1, 2005), Date::fromParts(1, 2, 2005));
    EXPECT_LT(Date(), Date::fromParts(1, 1, 1990));
    // The day fills the low 5 bits, the month the next 4 bits, and the year's offset from 1990
    // sits above them: 1999 gives 9, so 7 + 384 + 4608 = 4999. With the year highest, comparing
    // values orders dates by calendar.
    EXPECT_EQ(Date::fromParts(7, 12, 1999).value(), 7 | (12 << 5) | (9 << 9));
}

TEST(Date, ParsesDayMonthYearText) {
    struct {
        const char* text;
        bool accepted;
        const char* formatted;
    } cases[] = {
        {"  7/3/98", true, "07/03/98"},
        {"\t\n07/12/99", true, "07/12/99"},
        {"00/00/00", true, "00/00/00"},
        {"", true, "00/00/00"},
        {"31/2/1999", false, ""},
        {"1/1", true, "01/01/00"},  // a missing year is 0, which means 2000
        {"x/1/2000", false, ""},    // 'x' counts as 72: no such day
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A refused parse must leave this date, shown as "02/02/02".
        Date date = Date::fromParts(2, 2, 2002);
        bool accepted = date.parse(c.text);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(date.format(), c.accepted ? c.formatted : "02/02/02");
    }
}

TEST(Date, FormatsChosenParts) {
    Date date = Date::fromParts(5, 9, 2003);
    EXPECT_EQ(date.format(), "05/09/03");
    EXPECT_EQ(date.format(Date::kDay | Date::kMonth), "05/09");
    EXPECT_EQ(date.format(Date::kMonth | Date::kYear, true), "09/2003");
    // The default format writes the year with two digits, so 1990 shows as "90".
    EXPECT_EQ(Date::fromParts(1, 1, 1990).format(), "01/01/90");
}

TEST(Date, TodayComesFromTheClock) {
    FixedClock clock;
    clock.set(2026, 12, 12, 15, 0);
    EXPECT_EQ(Date::today(clock), Date::fromParts(12, 12, 2026));
}

}  // namespace
}  // namespace quotarium
