/*
 * Checks the market clock and the helpers that write page text. sessionAt maps a moment to
 * pre-market, open or closed, and resolveSession consults it only for kAuto. lastClosingDay and
 * pricesMoment derive the moment whose prices a page shows. parseMoment accepts only real calendar
 * moments. The text helpers fix how prices, signed changes, volumes, dates and time zones appear
 * on the pages.
 */
#include "market_clock.h"

#include <string>

#include <gtest/gtest.h>

#include "page_text.h"

namespace quotarium::service {
namespace {

// The market opens at 08:00 and is closed from 16:35 onward, and weekends are closed. The last
// closing day is the previous weekday until the close, so a Monday morning reports the Friday
// before and a Monday after 16:35 reports that Monday. Stepping back crosses a month and a year
// end.
TEST(MarketClockTest, SessionsFollowTheLondonDay) {
    struct {
        QuoteMoment moment;
        MarketSession session;
        std::string closingDay;
    } cases[] = {
        {{2026, 12, 14, 7, 59}, MarketSession::kPreMarket, "11/12/26"},  // Monday before 08:00
        {{2026, 12, 14, 8, 0}, MarketSession::kOpen, "11/12/26"},
        {{2026, 12, 14, 16, 34}, MarketSession::kOpen, "11/12/26"},
        {{2026, 12, 14, 16, 35}, MarketSession::kClosed, "14/12/26"},
        {{2026, 12, 12, 12, 0}, MarketSession::kClosed, "11/12/26"},  // Saturday
        {{2026, 12, 13, 12, 0}, MarketSession::kClosed, "11/12/26"},  // Sunday
        {{2027, 1, 1, 9, 0}, MarketSession::kOpen, "31/12/26"},       // across the year end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shortDate(c.moment) + " " + hoursMinutes(c.moment));
        EXPECT_EQ(sessionAt(c.moment), c.session);
        EXPECT_EQ(resolveSession(MarketSession::kAuto, c.moment), c.session);
        // An explicit session overrides the clock at every moment.
        EXPECT_EQ(resolveSession(MarketSession::kOpen, c.moment), MarketSession::kOpen);
        EXPECT_EQ(shortDate(lastClosingDay(c.moment)), c.closingDay);
    }
}

TEST(MarketClockTest, MomentsAreReadOnlyWhenReal) {
    // Seconds are optional and default to zero.
    EXPECT_EQ(parseMoment("2026-12-09 12:05"), (QuoteMoment{2026, 12, 9, 12, 5, 0}));
    EXPECT_EQ(parseMoment("2024-02-29 23:59:58"), (QuoteMoment{2024, 2, 29, 23, 59, 58}));
    EXPECT_EQ(parseMoment("2000-02-29 09:00"), (QuoteMoment{2000, 2, 29, 9, 0, 0}));
    // Each of these is rejected: 29 February in a non-leap year, including a century year not
    // divisible by 400 (one divisible by 400 is accepted above), a 31st in a 30-day month, day
    // zero, month 13, a missing time, hour 24, slashes as separators, and a one-digit minute.
    for (const char* bad : {"2026-02-29 12:00", "2100-02-29 12:00", "2026-04-31 12:00",
                            "2026-12-00 12:00", "2026-12-09", "2026-12-09 24:00",
                            "2026/12/09 12:00", "2026-12-09 12:5", "2026-13-01 12:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseMoment(bad).has_value());
    }
    // Weeks count from Sunday as 0, so a Wednesday is 3.
    EXPECT_EQ((QuoteMoment{2026, 12, 9}).dayOfWeek(), 3);
    EXPECT_EQ((QuoteMoment{2024, 3, 1}).previousDay(), (QuoteMoment{2024, 2, 29}));
    // previousDay keeps the time of day and steps across leap days and year ends.
    EXPECT_EQ((QuoteMoment{2027, 1, 1, 8, 30}).previousDay(), (QuoteMoment{2026, 12, 31, 8, 30}));
}

// While open, or under kAuto at an open moment, prices stand at now. Closed and pre-market both
// fall back to the previous weekday's close at 16:35:00, here the Tuesday before the Wednesday
// noon.
TEST(MarketClockTest, PricesStandAtNowOnlyWhileOpen) {
    const QuoteMoment wednesdayNoon{2026, 12, 9, 12, 5, 30};
    struct {
        MarketSession session;
        QuoteMoment at;
    } cases[] = {
        {MarketSession::kOpen, wednesdayNoon},
        {MarketSession::kAuto, wednesdayNoon},
        {MarketSession::kClosed, {2026, 12, 8, 16, 35, 0}},
        {MarketSession::kPreMarket, {2026, 12, 8, 16, 35, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(sessionName(c.session)));
        EXPECT_EQ(pricesMoment(c.session, wednesdayNoon), c.at);
    }
    const QuoteMoment monday{2026, 3, 2, 9, 7, 5};
    // isoDate, fullDate and clockTime pad every field with zeros to two digits, and the year to
    // four.
    EXPECT_EQ(isoDate(monday), "2026-03-02");
    EXPECT_EQ(fullDate(monday), "02/03/2026");
    EXPECT_EQ(clockTime(monday), "09:07:05");
}

// shortPrice drops trailing zeros. signedDecimals always writes a sign and two decimals, so zero
// reads +0.00. groupedThousands puts a comma every three digits from the right. padded fills on
// the right with blanks up to the width. htmlEscaped replaces <, >, " and &. ukZone already gives
// the new zone on each switch day and keeps the old one on the day before.
TEST(PageTextTest, NumbersAreWrittenAsThePagesShowThem) {
    struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {shortPrice(71.75), "71.75"},
        {shortPrice(71.5), "71.5"},
        {shortPrice(11482), "11482"},
        {shortPrice(0.25), "0.25"},
        {signedDecimals(1.25), "+1.25"},
        {signedDecimals(-0.5), "-0.50"},
        {signedDecimals(0), "+0.00"},
        {groupedThousands(999), "999"},
        {groupedThousands(1234567), "1,234,567"},
        {groupedThousands(999999999), "999,999,999"},
        {padded("12:05", 8), "12:05   "},
        {std::string(monthName(11)), "November"},
        {htmlEscaped("<a href=\"x\">&</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;"},
        {std::string(ukZone({2026, 3, 28})), "GMT"},
        {std::string(ukZone({2026, 3, 29})), "BST"},
        {std::string(ukZone({2026, 10, 24})), "BST"},
        {std::string(ukZone({2026, 10, 25})), "GMT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.text, c.expected);
    }
}

}  // namespace
}  // namespace quotarium::service
