/*
 * Tests reading saved finance pages and applying them to a watch list. The helpers are parsePrice
 * and monthNumber. readYahooQuote reads a London quote page, readYahooIndex reads the home page's
 * index, and applyClosingRule moves quotes taken outside trading hours. yahooPagePath names a
 * stock's page file, and applyYahooPages reads each stock's page from a folder and adds a snapshot
 * per stock. Pages come from sample files or from templates whose varying parts sit between fixed
 * markers. The apply tests check names, snapshot counts, and the order in which the closing rule
 * runs relative to history thinning.
 */
#include "quote/yahoo_page.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "support/test_data.h"

#include "model/date.h"
#include "model/preferences.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stock_order.h"
#include "model/stockwatch.h"
#include "model/time.h"
#include "quote/closing_rule.h"
#include "quote/quote_scanner.h"

namespace quotarium {
namespace {

using namespace std::string_literals;

// The sample pages in tests/data/yahoo, whose layout the readers document.
std::string readSample(const std::string& name) {
    // Names are relative to the yahoo folder of the test data.
    return testing::readTestData("yahoo/" + name);
}

// The parts of a quote page that vary; each is what stands between two
// markers.
struct QuotePage {
    // Each default yields a complete page that reads cleanly, so a test overrides only the part it
    // probes, using designated initialisers.
    std::string dateTime = "7 March 2005 16:25 GMT";
    std::string name = "VODAFONE GROUP";
    std::string last = "145.25";
    std::string change = " -2.25 (-1.53";  // up to the "%"
    std::string counts = "1,024 / 1,234,567";
    std::string range = "120.50 - 125.00  144.50  146.00  143.00";  // low - high, bid, offer, open
};

std::string quotePage(const QuotePage& page = {}) {
    // The heading ending "London Stock Exchange</h2>", the date, the "<strong>" name, the last
    // price, the change up to "%)", the counts and the "<pre>" block of range and prices appear in
    // that order. Tests below cut or alter the page at these markers.
    return "<html><body>\n<h2>Vodafone Group - London Stock Exchange</h2>" + page.dateTime +
           "\n<p><strong>" + page.name +
           "</strong> (VOD.L)</p>\n<p>Last Trade, Change, Trades / Volume</p>\n<p><strong>" +
           page.last + "</strong>" + page.change + "%)<br>" + page.counts +
           "<br></p>\n<pre>\nDay's Range  Bid  Offer  Open\n" + page.range +
           "\n</pre>\n</body></html>\n";
}

struct HomePage {
    std::string dateTime = "7 March 2005 16:35 GMT";
    std::string value = "5,012.30";
    std::string change = "<font color=red>-12.50 (-0.25";  // up to the "%"
};

std::string homePage(const HomePage& page = {}) {
    // The home page follows the same pattern: date and time in "<small>" after the "Personalise"
    // link, the index value in "<strong>", and the change up to "%)".
    return "<html><body>\n<p><a href=\"/personalise\">Personalise</a> <small>" + page.dateTime +
           "</small></p>\n<table><tr><td>FTSE 100</td><td><small><strong>" + page.value +
           "</strong></small></td>\n<td><small>" + page.change + "%)</small></td></tr></table>\n";
}

std::string format(Time time) {
    // Time::kAll gives hours, minutes and seconds, as in "16:05:00".
    return time.format(Time::kAll);
}

std::string binaryJunk(std::size_t size) {
    // Pseudo-random bytes from a fixed seed, each the top byte of one step of a linear
    // congruential sequence, so the binary cases are identical on every run.
    std::string junk(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : junk) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    return junk;
}

std::unique_ptr<Snapshot> snapshotOf(Date date, Time time, double mid, double bid = 0,
                                     double offer = 0, double open = 0) {
    // Prices not passed default to 0, which readers and the closing rule treat as missing.
    Quote quote;
    quote.mid = mid;
    quote.bid = bid;
    quote.offer = offer;
    quote.open = open;
    quote.date = date;
    quote.time = time;
    return std::make_unique<Snapshot>(quote);
}

// Each constant falls on the weekday its name gives, as the dayOfWeek cases confirm.
const Date kMonday = Date::fromParts(7, 3, 2005);
const Date kFriday = Date::fromParts(4, 3, 2005);
const Date kSaturday = Date::fromParts(5, 3, 2005);
const Date kSunday = Date::fromParts(6, 3, 2005);
const Date kThursday = Date::fromParts(3, 3, 2005);

TEST(ParsePriceTest, ReadsOnePriceAndWhereItEnds) {
    // parsePrice reads from position and moves it past what it consumed. Leading white space and a
    // "p" are skipped, and a trailing "p" is taken. "&pound;" multiplies by a hundred, so
    // "&pound;1.25" gives 125 pence and ends at 11, and a blank may sit between entity and digits.
    // A dash, "n/a" or a signed figure gives 0 but is still consumed, so the next price reads on
    // from there. A start past the end is moved to the end.
    struct {
        std::string text;
        std::size_t start;
        double price;
        std::size_t end;
    } cases[] = {
        {"145.25", 0, 145.25, 6},
        {" \t\np145.25 rest", 0, 145.25, 10},
        {"12.5p 13", 0, 12.5, 5},
        {"1,234.5\t9", 0, 1234.5, 7},
        {"12 34", 2, 34, 5},
        {"&pound;1.25 x", 0, 125, 11},
        {"p&pound;1.25", 0, 125, 12},
        {"&pound; 1.25 2", 0, 125, 12},  // the blank after the entity is not the end
        {"&#163;1.25", 0, 1.25, 10},     // an entity not starting with "p": pence
        {"&pound", 0, 0, 6},             // an entity never closed
        {"- 146.00", 0, 0, 1},
        {"&pound;-", 0, 0, 8},
        {"n/a 5", 0, 0, 3},
        {"+3", 0, 0, 2},  // no sign is read
        {"", 0, 0, 0},
        {"  ", 0, 0, 2},
        {"12", 10, 0, 2},  // starting past the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::size_t position = c.start;
        EXPECT_DOUBLE_EQ(parsePrice(c.text, position), c.price);
        EXPECT_EQ(position, c.end);
    }
}

TEST(ParsePriceTest, ReadsPricesOneAfterAnother) {
    const std::string text = "125.00    144.50\t&pound;1.46\n- 7";
    std::size_t position = 0;
    // The positions chain from one call to the next: "- " reads as 0, the final 7 follows, and the
    // position ends at the end of the text.
    for (double expected : {125.0, 144.5, 146.0, 0.0, 7.0}) {
        SCOPED_TRACE(expected);
        EXPECT_DOUBLE_EQ(parsePrice(text, position), expected);
    }
    EXPECT_EQ(position, text.size());
}

TEST(MonthNumberTest, ElevenNamesAndDecemberForAnythingElse) {
    // Only the full, capitalised names of the first eleven months are recognised. Every other
    // text, including abbreviations and "March,", falls to 12, so a page with a short month name
    // reads as December.
    const char* names[] = {"January", "February", "March",     "April",   "May",     "June",
                           "July",    "August",   "September", "October", "November"};
    for (int month = 1; month <= 11; ++month) {
        SCOPED_TRACE(names[month - 1]);
        EXPECT_EQ(monthNumber(names[month - 1]), month);
    }
    for (const char* other : {"December", "Mar", "march", "MARCH", "March,", ""}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(monthNumber(other), 12);
    }
}

// Built like the scanner fixture, plus name, which readYahooQuote fills with the stock name from
// the page.
class YahooReaderTest : public ::testing::Test {
protected:
    QuoteScanner& scan(const std::string& text) {
        m_scanner.reset();
        m_input = std::make_unique<std::istringstream>(text);
        m_scanner = std::make_unique<QuoteScanner>(*m_input);
        return *m_scanner;
    }
    std::unique_ptr<Snapshot> readQuote(const std::string& page,
                                        const Snapshot* previous = nullptr) {
        return readYahooQuote(scan(page), previous, name);
    }
    std::unique_ptr<Snapshot> readIndex(const std::string& page) {
        return readYahooIndex(scan(page));
    }

    std::string name;

private:
    std::unique_ptr<std::istringstream> m_input;
    std::unique_ptr<QuoteScanner> m_scanner;
};

TEST_F(YahooReaderTest, ReadsEveryFigureOfTheSampleQuotePage) {
    // A freshly read snapshot is neither the close nor marked, and stock stays null until
    // applyYahooPages attaches it.
    std::unique_ptr<Snapshot> quote = readQuote(readSample("quote_page.html"));
    ASSERT_NE(quote, nullptr);
    EXPECT_EQ(name, "VODAFONE GROUP PLC ORD");  // cut to 22 characters
    EXPECT_EQ(quote->date, kMonday);
    EXPECT_EQ(format(quote->time), "16:05:00");
    EXPECT_DOUBLE_EQ(quote->midPrice, 145.25);
    EXPECT_DOUBLE_EQ(quote->bid(), 144.5);
    EXPECT_DOUBLE_EQ(quote->offer(), 146);
    EXPECT_DOUBLE_EQ(quote->change(), -2.25);
    EXPECT_DOUBLE_EQ(quote->high(), 125);
    EXPECT_DOUBLE_EQ(quote->low(), 120.5);
    EXPECT_DOUBLE_EQ(quote->open(), 143);
    EXPECT_EQ(quote->volume, 1234567u);
    EXPECT_FALSE(quote->isClose);
    EXPECT_FALSE(quote->marker);
    EXPECT_EQ(quote->stock, nullptr);
}

TEST_F(YahooReaderTest, PageDateAndTimeTwentyMinutesEarlier) {
    struct {
        // The page time is moved back twenty minutes, wrapping past midnight without changing the
        // date, so 00:10 becomes 23:50 on the same day. Seconds are kept, and an ordinal suffix or
        // a two-digit year is accepted. An impossible day, a year before 1990 or huge numbers
        // leave the date empty, while the time is still read.
        std::string dateTime;
        Date date;
        std::string time;
    } cases[] = {
        {"7 March 2005 16:05", kMonday, "15:45:00"},
        {"7 March 2005 00:10", kMonday, "23:50:00"},  // the date is not moved
        {"7 March 2005 09:30:15", kMonday, "09:10:15"},
        {"7th March 2005 16:25", kMonday, "16:05:00"},
        {"31 December 05 16:25", Date::fromParts(31, 12, 2005), "16:05:00"},
        {"7 Mar 2005 16:25", Date::fromParts(7, 12, 2005), "16:05:00"},
        {"7 march 2005 16:25", Date::fromParts(7, 12, 2005), "16:05:00"},
        {"31 February 2005 16:25", Date(), "16:05:00"},
        {"7 March 1989 16:25", Date(), "16:05:00"},
        {"99999999999 March 99999999999 16:25", Date(), "16:05:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dateTime);
        std::unique_ptr<Snapshot> quote = readQuote(quotePage({.dateTime = c.dateTime}));
        ASSERT_NE(quote, nullptr);
        EXPECT_EQ(quote->date.format(), c.date.format());
        EXPECT_EQ(format(quote->time), c.time);
    }
}

TEST_F(YahooReaderTest, MidIsTheQuarterPennyAverageOrTheLastPrice) {
    const auto previous = snapshotOf(kFriday, Time(16, 0), 141, 140, 142, 139);
    // Prices are held in quarter pence. The mid is the average of bid and offer, rounded down to a
    // quarter: 100.3 and 100.6 average 100.45, which becomes 100.25. Without an offer the mid is
    // the last price, rounded to two decimals, so 123.456 becomes 123.46. When bid, offer and open
    // are all missing, a previous snapshot supplies them and its mid as well. The mid is compared
    // at float precision.
    struct {
        std::string what;
        std::string last;
        std::string range;
        bool withPrevious;
        double mid, bid, offer, open;
    } cases[] = {
        {"bid and offer", "145.25", "120 - 125 144.50 146.00 143", false, 145.25, 144.5, 146, 143},
        {"half way", "1", "120 - 125 100 101.5 143", false, 100.75, 100, 101.5, 143},
        {"rounded down", "1", "120 - 125 100.3 100.6 143", false, 100.25, 100.25, 100.5, 143},
        {"no offer", "145.25", "120 - 125 100 - 143", false, 145.25, 100, 0, 143},
        {"two decimals", "123.456", "120 - 125 - - -", false, 123.46, 0, 0, 0},
        {"gaps filled", "145.25", "120 - 125 - - -", true, 141, 140, 142, 139},
        {"no gaps", "145.25", "120 - 125 144.50 146.00 143", true, 145.25, 144.5, 146, 143},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Snapshot> quote = readQuote(quotePage({.last = c.last, .range = c.range}),
                                                    c.withPrevious ? previous.get() : nullptr);
        ASSERT_NE(quote, nullptr);
        EXPECT_FLOAT_EQ(quote->midPrice, static_cast<float>(c.mid));
        EXPECT_NEAR(quote->bid(), c.bid, 0.25);
        EXPECT_NEAR(quote->offer(), c.offer, 0.25);
        EXPECT_NEAR(quote->open(), c.open, 0.25);
        // Held in whole quarter pence below the mid, so within a quarter penny.
        EXPECT_NEAR(quote->high(), 125, 0.25);
        EXPECT_NEAR(quote->low(), 120, 0.25);
    }
}

TEST_F(YahooReaderTest, ChangeReadsAsTheMidLessThePreviousClose) {
    // The mid is 145.25 throughout (bid 144.50, offer 146.00).
    struct {
        std::string what;
        std::string last;
        std::string change;
        double expected;
    } cases[] = {
        {"falling", "145.25", " -2.25 (-1.53", -2.25},
        {"rising", "145.25", " +2.25 (+1.53", 2.25},
        {"after a tag", "145.25", " <small>2.25 (1.53", 2.25},
        {"in pounds", "145.25", " &pound;0.02 (1.53", 2},
        {"falling in pounds", "145.25", " -&pound;0.02 (-1.53", -2},
        // 100 - 36 in pence, though 0.36 x 100 is a hair over 36.
        {"close in pounds", "&pound;1.00", " &pound;0.36 (26", 145.25 - 64},
        {"no figure", "145.25", " - (0", 0},
        {"last price off the mid", "145.00", " 1.00 (0.7", 1.25},
        {"no last price", "-", " 2.25 (1.53", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Snapshot> quote =
            readQuote(quotePage({.last = c.last, .change = c.change}));
        ASSERT_NE(quote, nullptr);
        EXPECT_DOUBLE_EQ(quote->midPrice, 145.25);
        EXPECT_DOUBLE_EQ(quote->change(), c.expected);
    }
}

TEST_F(YahooReaderTest, PricesInPoundsAreReadInPence) {
    // Every "&pound;" figure is multiplied by a hundred: £12.50 becomes 1250, and the mid of 1240
    // and 1260 is 1250.
    std::unique_ptr<Snapshot> quote = readQuote(
        quotePage({.last = "&pound;12.50",
                   .change = " &pound;0.10 (0.8",
                   .range = "&pound;12.00 - &pound;12.60 &pound;12.40 &pound;12.60 &pound;12.20"}));
    ASSERT_NE(quote, nullptr);
    EXPECT_DOUBLE_EQ(quote->midPrice, 1250);
    EXPECT_DOUBLE_EQ(quote->bid(), 1240);
    EXPECT_DOUBLE_EQ(quote->offer(), 1260);
    EXPECT_DOUBLE_EQ(quote->low(), 1200);
    EXPECT_DOUBLE_EQ(quote->high(), 1260);
    EXPECT_DOUBLE_EQ(quote->open(), 1220);
    EXPECT_DOUBLE_EQ(quote->change(), 10);
}

TEST_F(YahooReaderTest, VolumeIsTheNumberAfterTheTrades) {
    // The volume is the figure after the slash; the trades count before it is ignored even when it
    // reads "n/a". A volume beyond 32 bits clamps to 4294967295, and without a slash the volume is
    // 0.
    struct {
        std::string counts;
        std::uint32_t volume;
    } cases[] = {
        {"1,024 / 1,234,567", 1234567},
        {"n/a / 5,000", 5000},
        {"1 / 99,999,999,999", 4294967295u},
        {"1,024", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counts);
        std::unique_ptr<Snapshot> quote = readQuote(quotePage({.counts = c.counts}));
        ASSERT_NE(quote, nullptr);
        EXPECT_EQ(quote->volume, c.volume);
    }
}

TEST_F(YahooReaderTest, APageThatIsNotALondonQuotePageGivesNothing) {
    std::string page = quotePage();
    std::string otherHeading = page;
    otherHeading.replace(otherHeading.find("</h2>"), 5, "</h3>");
    // The last page puts "London Stock Exchange" and, 200 blanks later, "</h2>" ahead of a
    // complete page, and still nothing is read from it.
    for (const std::string& other :
         {""s, "<html>Service unavailable</html>"s, otherHeading, binaryJunk(1 << 16),
          "London Stock Exchange"s + std::string(200, ' ') + "</h2>" + page}) {
        SCOPED_TRACE(other.substr(0, 80));
        name = "before";
        EXPECT_EQ(readQuote(other), nullptr);
    }
}

TEST_F(YahooReaderTest, APageCutShortAnywhereGivesNothing) {
    const std::string page = quotePage();
    // The page is read up to the end of its "</pre>".
    const std::size_t complete = page.find("</pre>") + 6;
    // Every prefix shorter than the page through "</pre>" gives no snapshot, while that full
    // length gives one, so each marker and figure up to that point must be present.
    for (std::size_t length = 0; length < complete; ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(readQuote(page.substr(0, length)), nullptr);
    }
    EXPECT_NE(readQuote(page.substr(0, complete)), nullptr);
}

TEST_F(YahooReaderTest, ReadsTheIndexFromTheSampleHomePage) {
    // Unlike a quote's time, the index time is kept as the page gives it. An index has no bid,
    // offer or volume, and its change is compared within a quarter penny.
    std::unique_ptr<Snapshot> index = readIndex(readSample("home_page.html"));
    ASSERT_NE(index, nullptr);
    EXPECT_FLOAT_EQ(index->midPrice, 5012.3f);
    EXPECT_NEAR(index->change(), -12.5, 0.25);
    EXPECT_EQ(index->date, kMonday);
    EXPECT_EQ(format(index->time), "16:35:00");  // not moved back
    EXPECT_FALSE(index->isClose);
    EXPECT_EQ(index->bid(), 0);
    EXPECT_EQ(index->offer(), 0);
    EXPECT_EQ(index->volume, 0u);
}

TEST_F(YahooReaderTest, AHomePageWithoutItsMarkersGivesAnEmptyIndex) {
    // readYahooIndex always returns a snapshot. A marker it cannot find leaves its figure at zero
    // or its date empty, and the parts after it are still read where their own markers appear.
    struct {
        std::string what;
        std::string page;
        double mid;
        double change;
        Date date;
        std::string time;
    } cases[] = {
        {"empty", "", 0, 0, Date(), "00:00:00"},
        {"other page", "<html>Service unavailable</html>", 0, 0, Date(), "00:00:00"},
        {"binary", binaryJunk(1 << 16), 0, 0, Date(), "00:00:00"},
        {"no index", "Personalise <small>7 March 2005 16:35 GMT</small> FTSE 250", 0, 0, kMonday,
         "16:35:00"},
        {"no change", homePage().substr(0, homePage().find("<td><small><font")), 5012.3, 0, kMonday,
         "16:35:00"},
        // Forty characters of nines are no index value; the change is still read.
        {"index text too long", homePage({.value = std::string(50, '9')}), 0, -12.5, kMonday,
         "16:35:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Snapshot> index = readIndex(c.page);
        ASSERT_NE(index, nullptr);
        EXPECT_FLOAT_EQ(index->midPrice, static_cast<float>(c.mid));
        EXPECT_DOUBLE_EQ(index->change(), c.change);
        EXPECT_EQ(index->date.format(), c.date.format());
        EXPECT_EQ(format(index->time), c.time);
    }
}

TEST(ClosingRuleTest, WeekdaysAndGoingBackThroughTheCalendar) {
    // dayOfWeek counts Sunday as 0 through Saturday as 6, and gives -1 for an empty or damaged
    // date. daysBefore steps back across month ends and leap days, with 2000 a leap year and 2090
    // not, and steps forward for a negative count. It gives an empty date before 1990, or for a
    // count that would leave the calendar's years.
    struct {
        Date date;
        int weekday;
    } weekdays[] = {
        {kMonday, 1},
        {kFriday, 5},
        {kSaturday, 6},
        {kSunday, 0},
        {Date::fromParts(29, 2, 2000), 2},
        {Date::fromParts(1, 1, 1990), 1},
        {Date::fromParts(31, 12, 2090), 0},
        {Date(), -1},
        {Date::fromValue(15 << 5 | 1), -1},  // month 15: damaged
    };
    for (const auto& c : weekdays) {
        SCOPED_TRACE(c.date.format(Date::kDayMonthYear, true));
        EXPECT_EQ(dayOfWeek(c.date), c.weekday);
    }
    struct {
        Date date;
        int days;
        Date before;
    } steps[] = {
        {Date::fromParts(1, 3, 2004), 1, Date::fromParts(29, 2, 2004)},
        {Date::fromParts(1, 3, 2005), 1, Date::fromParts(28, 2, 2005)},
        {Date::fromParts(1, 3, 2000), 1, Date::fromParts(29, 2, 2000)},
        {Date::fromParts(1, 3, 2090), 1, Date::fromParts(28, 2, 2090)},
        {Date::fromParts(1, 1, 2005), 2, Date::fromParts(30, 12, 2004)},
        {kMonday, 0, kMonday},
        {kMonday, 3, kFriday},
        {Date(), 1, Date()},
        {Date::fromParts(1, 1, 1990), 1, Date()},  // before the first year a Date holds
        {kMonday, -3, Date::fromParts(10, 3, 2005)},
        {kMonday, 65536 * 365, Date()},  // no wrap of the calendar's year
    };
    for (const auto& c : steps) {
        SCOPED_TRACE(c.date.format(Date::kDayMonthYear, true) + " less " + std::to_string(c.days));
        EXPECT_EQ(daysBefore(c.date, c.days).format(Date::kDayMonthYear, true),
                  c.before.format(Date::kDayMonthYear, true));
    }
}

TEST(ClosingRuleTest, QuotesOutsideTradingBecomeTheClose) {
    // Default preferences trade from 08:00 to 17:30. A weekend quote becomes the previous Friday's
    // close at the end time, even across a new year. On a weekday, a time at or after the end
    // becomes the end, and one at or before the start, midnight included, becomes the start; both
    // are marked as the close. A time strictly inside the hours keeps its time and clears an
    // earlier close flag. The mid of 100 is unchanged in every case.
    const Preferences standard;
    Preferences custom;
    custom.tradingStartTime = Time(8, 15);
    custom.tradingEndTime = Time(16, 30, 45);
    struct {
        std::string what;
        const Preferences& preferences;
        Date date;
        Time time;
        bool wasClose;
        Date closeDate;
        std::string closeTime;
        bool isClose;
    } cases[] = {
        {"Saturday", standard, kSaturday, Time(12, 0), false, kFriday, "17:30:00", true},
        {"Sunday", standard, kSunday, Time(9, 0), false, kFriday, "17:30:00", true},
        {"Saturday at new year", standard, Date::fromParts(1, 1, 2005), Time(12, 0), false,
         Date::fromParts(31, 12, 2004), "17:30:00", true},
        {"Sunday at new year", standard, Date::fromParts(2, 1, 2005), Time(12, 0), false,
         Date::fromParts(31, 12, 2004), "17:30:00", true},
        {"at the end", standard, kMonday, Time(17, 30), false, kMonday, "17:30:00", true},
        {"after the end", standard, kMonday, Time(23, 50), false, kMonday, "17:30:00", true},
        {"just before the end", standard, kMonday, Time(17, 29, 59), false, kMonday, "17:29:59",
         false},
        {"at the start", standard, kMonday, Time(8, 0), false, kMonday, "08:00:00", true},
        {"just after the start", standard, kMonday, Time(8, 1), false, kMonday, "08:01:00", false},
        {"midnight", standard, kMonday, Time(), false, kMonday, "08:00:00", true},
        {"undated midnight", standard, Date(), Time(), false, Date(), "08:00:00", true},
        {"undated midday", standard, Date(), Time(12, 0), true, Date(), "12:00:00", false},
        {"closed before, in hours now", standard, kMonday, Time(12, 0), true, kMonday, "12:00:00",
         false},
        {"own start", custom, kMonday, Time(8, 10), false, kMonday, "08:15:00", true},
        {"own end", custom, kMonday, Time(16, 31), false, kMonday, "16:30:45", true},
        {"own end at the weekend", custom, kSunday, Time(12, 0), false, kFriday, "16:30:45", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Snapshot> snapshot = snapshotOf(c.date, c.time, 100);
        snapshot->isClose = c.wasClose;
        applyClosingRule(*snapshot, c.preferences);
        EXPECT_EQ(snapshot->date.format(), c.closeDate.format());
        EXPECT_EQ(format(snapshot->time), c.closeTime);
        EXPECT_EQ(snapshot->isClose, c.isClose);
        EXPECT_DOUBLE_EQ(snapshot->midPrice, 100);
    }
}

TEST(YahooPagePathTest, NamesTheEpicsFileInTheFolder) {
    // The path is the folder joined with the epic and ".tmp". An epic holding a slash, a backslash
    // or a NUL gives an empty path, while ".." is allowed because it becomes the plain name
    // "...tmp".
    struct {
        std::string folder;
        std::string epic;
        std::string path;
    } cases[] = {
        {"pages", "VOD", "pages/VOD.tmp"},
        {"", "VOD", "VOD.tmp"},
        {"pages", "BT.A", "pages/BT.A.tmp"},
        {"pages", "..", "pages/...tmp"},
        {"pages", "", "pages/.tmp"},
        {"pages", "../VOD", ""},
        {"pages", "/etc/VOD", ""},
        {"pages", "a\\b", ""},
        {"pages", "VOD\0x"s, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.epic);
        EXPECT_EQ(yahooPagePath(c.folder, c.epic).generic_string(), c.path);
    }
}

// Each test gets a fresh watch list, default preferences and a temporary folder for page files. A
// new Stockwatch already holds the index UKX first: stockCount is 3 after two stocks are added,
// and the clearing loops delete from position 1 to keep it.
class YahooPagesTest : public ::testing::Test {
protected:
    Stock& addStock(const std::string& epic, const std::string& name = "") {
        Stock& stock = watch.appendStock(epic);
        stock.name = name;
        return stock;
    }
    void addHistory(Stock& stock, Date date, Time time, double mid = 100) {
        // History is added under the watch's own intra-day and daily limits, as an update would
        // add it; bid and offer lie one either side of mid.
        stock.addSnapshot(snapshotOf(date, time, mid, mid - 1, mid + 1), watch.intraDayHistory(),
                          watch.dailyHistoryDays());
    }
    void writePage(const std::string& epic, const std::string& text) {
        std::ofstream file(folder / (epic + ".tmp"), std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        ASSERT_TRUE(file.good());
    }
    void removePage(const std::string& epic) {
        // remove_all also clears a directory left by an earlier case.
        std::filesystem::remove_all(folder / (epic + ".tmp"));
    }
    void applyPages() { applyYahooPages(watch, preferences, folder); }

    Stock& stock(const std::string& epic) {
        // When the epic is missing, the failure is recorded and a placeholder stock is added so a
        // reference can still be returned.
        Stock* found = watch.findByEpic(epic);
        if (!found) {
            ADD_FAILURE() << "no stock " << epic;
            return addStock("missing " + epic);
        }
        return *found;
    }
    const Snapshot& newest(const std::string& epic) {
        // A static empty snapshot lets a failing check carry on instead of dereferencing null.
        static const Snapshot none;
        if (!stock(epic).newest()) {
            ADD_FAILURE() << "no Snapshot for " << epic;
            return none;
        }
        return *stock(epic).newest();
    }

    Stockwatch watch;
    Preferences preferences;
    testing::TempFolder temp;
    // folder refers into temp, so temp must be declared first; members are initialised in
    // declaration order.
    const std::filesystem::path& folder = temp.path();
};

TEST_F(YahooPagesTest, AppliesThePageOfEveryStock) {
    // The index is read from the home page under UKX, and each stock from the page named by its
    // epic. BARC's page time of 16:40 reads as 16:20, its mid is the average of 540 and 541,
    // 540.5, and its own non-empty name is kept.
    addStock("VOD");
    addStock("BARC", "Barclays");
    writePage("UKX", readSample("home_page.html"));
    writePage("VOD", readSample("quote_page.html"));
    writePage("BARC", quotePage({.dateTime = "7 March 2005 16:40 GMT",
                                 .name = "BARCLAYS",
                                 .last = "540.25",
                                 .range = "530 - 545 540 541 535"}));
    applyPages();

    ASSERT_EQ(watch.stockCount(), 3);
    EXPECT_EQ(stock("UKX").name, "") << "the index is never named by this source";
    ASSERT_EQ(stock("UKX").snapshotCount(), 1);
    EXPECT_FLOAT_EQ(newest("UKX").midPrice, 5012.3f);
    EXPECT_EQ(newest("UKX").date, kMonday);
    EXPECT_EQ(format(newest("UKX").time), "16:35:00");
    EXPECT_FALSE(newest("UKX").isClose);

    EXPECT_EQ(stock("VOD").name, "VODAFONE GROUP PLC ORD");
    ASSERT_EQ(stock("VOD").snapshotCount(), 1);
    EXPECT_DOUBLE_EQ(newest("VOD").midPrice, 145.25);
    EXPECT_DOUBLE_EQ(newest("VOD").change(), -2.25);
    EXPECT_EQ(newest("VOD").volume, 1234567u);
    EXPECT_EQ(newest("VOD").date, kMonday);
    EXPECT_EQ(format(newest("VOD").time), "16:05:00");
    EXPECT_EQ(newest("VOD").stock, &stock("VOD"));

    EXPECT_EQ(stock("BARC").name, "Barclays");
    EXPECT_DOUBLE_EQ(newest("BARC").midPrice, 540.5);
    EXPECT_EQ(format(newest("BARC").time), "16:20:00");
}

TEST_F(YahooPagesTest, TheDefaultFolderIsTheCurrentDirectory) {
    // With no folder given, pages are looked up in the current directory, which the test restores
    // afterwards. No home page is there, so the index is named "EPIC not found".
    addStock("VOD");
    writePage("VOD", quotePage());
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    applyYahooPages(watch, preferences);
    std::filesystem::current_path(previous);
    EXPECT_EQ(stock("VOD").name, "VODAFONE GROUP");
    EXPECT_EQ(stock("VOD").snapshotCount(), 1);
    EXPECT_EQ(stock("UKX").name, "EPIC not found") << "no home page in the folder";
}

TEST_F(YahooPagesTest, AStockWithoutAUsablePageIsNotFoundAndRepeatsItsNewest) {
    // Each unusable page (missing, a directory, empty, foreign, or cut before "</pre>") marks the
    // stock not found. A stock with history gets a repeat of its newest snapshot, which the
    // closing rule moves from Friday 18:00 to the 17:30 close. A stock without history gets
    // nothing.
    struct {
        std::string what;
        std::optional<std::string> page;  // none: no file
        bool asDirectory;
    } cases[] = {
        {"no file", std::nullopt, false},
        {"a directory", std::nullopt, true},
        {"empty", "", false},
        {"not a quote page", "<html>No such symbol</html>", false},
        {"cut short", quotePage().substr(0, quotePage().find("</pre>")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        while (watch.deleteStockAt(1)) {
        }
        // The newest was taken after the close on a Friday; its repeat is closed.
        Quote late;
        late.mid = 124;
        late.bid = 123;
        late.offer = 125;
        late.date = kFriday;
        late.time = Time(18, 0);
        addStock("VOD", "Vodafone")
            .addSnapshot(std::make_unique<Snapshot>(late), watch.intraDayHistory(),
                         watch.dailyHistoryDays());
        addStock("BARC", "Barclays");
        removePage("VOD");
        removePage("BARC");
        if (c.asDirectory) {
            std::filesystem::create_directory(folder / "VOD.tmp");
            std::filesystem::create_directory(folder / "BARC.tmp");
        } else if (c.page) {
            writePage("VOD", *c.page);
            writePage("BARC", *c.page);
        }
        applyPages();

        EXPECT_EQ(stock("VOD").name, "EPIC not found");
        ASSERT_EQ(stock("VOD").snapshotCount(), 2);
        EXPECT_DOUBLE_EQ(newest("VOD").midPrice, 124);
        EXPECT_DOUBLE_EQ(newest("VOD").bid(), 123);
        EXPECT_EQ(newest("VOD").date, kFriday);
        EXPECT_EQ(format(newest("VOD").time), "17:30:00");
        EXPECT_TRUE(newest("VOD").isClose);
        EXPECT_EQ(stock("BARC").name, "EPIC not found");
        EXPECT_EQ(stock("BARC").snapshotCount(), 0);
    }
}

TEST_F(YahooPagesTest, TheIndexWithoutAHomePageIsNotFound) {
    // The index without a home page is treated like a stock without a page: it is not found and
    // repeats its newest snapshot.
    addHistory(stock("UKX"), kFriday, Time(16, 35), 5000);
    applyPages();
    EXPECT_EQ(stock("UKX").name, "EPIC not found");
    ASSERT_EQ(stock("UKX").snapshotCount(), 2);
    EXPECT_DOUBLE_EQ(newest("UKX").midPrice, 5000);
    EXPECT_EQ(newest("UKX").date, kFriday);
}

TEST_F(YahooPagesTest, AHomePageWithoutMarkersStillGivesTheIndexASnapshot) {
    // A home page without markers still gives a snapshot. Its mid comes from the previous
    // snapshot, its empty date and midnight time are moved by the closing rule to 08:00 as the
    // close, and the user's name for the index is kept.
    stock("UKX").name = "FTSE 100";
    addHistory(stock("UKX"), kFriday, Time(16, 35), 5000);
    writePage("UKX", "<html>Service unavailable</html>");
    applyPages();
    EXPECT_EQ(stock("UKX").name, "FTSE 100");
    ASSERT_EQ(stock("UKX").snapshotCount(), 2);
    EXPECT_DOUBLE_EQ(newest("UKX").midPrice, 5000) << "taken from the previous Snapshot";
    EXPECT_TRUE(newest("UKX").date.isEmpty());
    EXPECT_EQ(format(newest("UKX").time), "08:00:00");
    EXPECT_TRUE(newest("UKX").isClose);
}

TEST_F(YahooPagesTest, OnlyAnEmptyOrNotFoundNameIsReplaced) {
    // A page name replaces only an empty name or "EPIC not found", so a name of the user's own
    // stays. The index is never named.
    addStock("VOD");
    addStock("BARC", "EPIC not found");
    addStock("TSCO", "My Tesco");
    for (const char* epic : {"VOD", "BARC", "TSCO"}) {
        writePage(epic, quotePage({.name = std::string("Page name ") + epic}));
    }
    writePage("UKX", homePage());
    applyPages();
    EXPECT_EQ(stock("VOD").name, "Page name VOD");
    EXPECT_EQ(stock("BARC").name, "Page name BARC") << "restored by a successful update";
    EXPECT_EQ(stock("TSCO").name, "My Tesco");
    EXPECT_EQ(stock("UKX").name, "");
    for (const char* epic : {"VOD", "BARC", "TSCO"}) {
        SCOPED_TRACE(epic);
        EXPECT_EQ(stock(epic).snapshotCount(), 1);
    }
}

TEST_F(YahooPagesTest, WeekendPagesGiveTheFridayClose) {
    // A page dated Saturday or Sunday becomes the Friday 17:30 close, for the index as for a
    // stock.
    for (const char* day : {"5 March 2005", "6 March 2005"}) {
        SCOPED_TRACE(day);
        while (watch.deleteStockAt(1)) {
        }
        addStock("VOD");
        writePage("UKX", homePage({.dateTime = std::string(day) + " 11:00"}));
        writePage("VOD", quotePage({.dateTime = std::string(day) + " 11:00"}));
        applyPages();
        for (const char* epic : {"UKX", "VOD"}) {
            SCOPED_TRACE(epic);
            EXPECT_EQ(newest(epic).date, kFriday);
            EXPECT_EQ(format(newest(epic).time), "17:30:00");
            EXPECT_TRUE(newest(epic).isClose);
        }
    }
}

TEST_F(YahooPagesTest, WeekendUpdatesKeepOneSnapshotOfTheFriday) {
    // With one intra-day Snapshot each update thins the one before it by day;
    // the closing rule has to have moved the new one to Friday by then.
    watch.setIntraDayHistory(1);
    Stock& vodafone = addStock("VOD", "Vodafone");
    addHistory(vodafone, kThursday, Time(16, 0));
    writePage("VOD", quotePage({.dateTime = "5 March 2005 11:00"}));
    // Three updates with the same Saturday page must leave the history the same each time.
    for (int update = 0; update < 3; ++update) {
        SCOPED_TRACE(update);
        applyPages();
        ASSERT_EQ(vodafone.snapshotCount(), 2);
        EXPECT_EQ(vodafone.snapshotAt(0)->date, kFriday);
        EXPECT_EQ(vodafone.snapshotAt(1)->date, kThursday);
    }
}

TEST_F(YahooPagesTest, UpdatesThroughAWeekendKeepTheDailyHistoryBeforeIt) {
    // An auto-update cycling through the weekend: every page is dated Saturday.
    // Were the closing rule applied after adding, each update would first keep
    // the Friday close before it as one more daily Snapshot, and with room for
    // three Snapshots the Wednesday and Thursday would be gone by the third.
    watch.setIntraDayHistory(1);
    watch.setDailyHistoryDays(2);
    Stock& vodafone = addStock("VOD", "Vodafone");
    const Date wednesday = Date::fromParts(2, 3, 2005);
    addHistory(vodafone, wednesday, Time(16, 0), 90);
    addHistory(vodafone, kThursday, Time(16, 0), 95);
    addHistory(vodafone, kFriday, Time(16, 0), 99);
    writePage("VOD", quotePage({.dateTime = "5 March 2005 11:00"}));
    // After each update the Friday close is newest, and the Thursday and Wednesday snapshots are
    // still kept.
    for (int update = 0; update < 3; ++update) {
        SCOPED_TRACE(update);
        applyPages();
        ASSERT_EQ(vodafone.snapshotCount(), 3);
        EXPECT_EQ(vodafone.snapshotAt(0)->date, kFriday);
        EXPECT_TRUE(vodafone.snapshotAt(0)->isClose);
        EXPECT_EQ(vodafone.snapshotAt(1)->date, kThursday);
        EXPECT_EQ(vodafone.snapshotAt(2)->date, wednesday);
    }
}

TEST_F(YahooPagesTest, AnEpicThatIsNoPlainFileNameFindsNoPage) {
    // The page for VOD lies in the parent of the folder searched. yahooPagePath gives no path for
    // "../VOD", so that page is never read and the stock is not found.
    std::filesystem::create_directory(folder / "inner");
    writePage("VOD", quotePage());
    Stock& escaping = addStock("../VOD", "Escaping");
    applyYahooPages(watch, preferences, folder / "inner");
    EXPECT_EQ(escaping.name, "EPIC not found");
    EXPECT_EQ(escaping.snapshotCount(), 0);
}

TEST_F(YahooPagesTest, BadPagesApplyWithoutHarm) {
    // Each bad page is written for both the index and VOD. The index gains exactly one snapshot
    // per update, whatever the page. An unusable page repeats VOD's Friday snapshot, while endless
    // or huge figures still count as a found page, with the mid kept within Snapshot::kMaxPrice.
    // The four-megabyte run of marker pieces is never read as a page.
    std::string fragments;
    while (fragments.size() < 4'000'000) {
        fragments += "London Stock Exchange</h2><strong>Volume";
    }
    const std::string page = quotePage();
    const std::string afterName = page.substr(page.find("</strong>"));
    const std::string beforeName = page.substr(0, page.find("<strong>") + 8);
    struct {
        std::string what;
        std::string page;
        bool found;
    } cases[] = {
        {"empty", "", false},
        {"binary", binaryJunk(1 << 16), false},
        {"binary after the marker", page.substr(0, page.find("7 March")) + binaryJunk(1 << 16),
         false},
        {"marker fragments", fragments, false},
        {"endless name", beforeName + std::string(3'000'000, 'x') + afterName, true},
        {"endless time word",
         quotePage({.dateTime = "7 March 2005 " + std::string(2'000'000, '1')}), true},
        // The figures' texts are cut at their limits; past them the page reads on.
        {"endless figures", quotePage({.last = std::string(2'000'000, '9')}), true},
        {"huge figures",
         quotePage({.last = std::string(90, '9'),
                    .change = " " + std::string(90, '9'),
                    .counts = "1 / " + std::string(90, '9'),
                    .range = std::string(20, '9') + " - " + std::string(20, '9') + " " +
                             std::string(20, '9') + " " + std::string(20, '9')}),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        while (watch.deleteStockAt(1)) {
        }
        int indexHistory = stock("UKX").snapshotCount();
        addHistory(addStock("VOD", "Vodafone"), kFriday, Time(16, 35), 124);
        writePage("UKX", c.page);
        writePage("VOD", c.page);
        applyPages();
        EXPECT_EQ(watch.stockCount(), 2);
        EXPECT_EQ(stock("UKX").snapshotCount(), indexHistory + 1);
        EXPECT_EQ(stock("VOD").name, c.found ? "Vodafone" : "EPIC not found");
        ASSERT_EQ(stock("VOD").snapshotCount(), 2);
        EXPECT_LE(newest("VOD").midPrice, Snapshot::kMaxPrice);
        if (!c.found) {
            EXPECT_EQ(newest("VOD").date, kFriday);
        }
    }
}

TEST_F(YahooPagesTest, StocksAreSortedAfterTheUpdate) {
    // The index stays first, and the others are sorted by the names their pages give: Alpha Mining
    // (ZETA), then Tesco (TSCO), then Zulu Holdings (ABC).
    watch.sortCriterion = kSortByName;
    // Named by their pages: the order by name differs from both the order
    // added and the order by EPIC.
    const std::pair<const char*, const char*> stocks[] = {
        {"ABC", "Zulu Holdings"}, {"TSCO", "Tesco"}, {"ZETA", "Alpha Mining"}};
    for (const auto& [epic, name] : stocks) {
        addStock(epic);
        writePage(epic, quotePage({.name = name}));
    }
    applyPages();
    ASSERT_EQ(watch.stockCount(), 4);
    EXPECT_EQ(watch.stockAt(0)->epic, "UKX");
    EXPECT_EQ(watch.stockAt(1)->epic, "ZETA");
    EXPECT_EQ(watch.stockAt(2)->epic, "TSCO");
    EXPECT_EQ(watch.stockAt(3)->epic, "ABC");
}

}  // namespace
}  // namespace quotarium
