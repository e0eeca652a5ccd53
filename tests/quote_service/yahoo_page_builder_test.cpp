/*
 * Checks the Yahoo page builders against the readers that parse such pages. Each built quote page
 * or home page must read back to the same prices, name, date and time, both for fixed quotes and
 * for every step of a seeded random walk. Exact HTML fragments that the reader searches for are
 * pinned, as is the not-found page. The last test covers how applyYahooPages dates pages fetched
 * outside trading hours as closes of the last trading day.
 */
#include "yahoo_page_builder.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "model/date.h"
#include "model/time.h"
#include "parsed_pages.h"
#include "random_walk.h"

namespace quotarium::service {
namespace {

// A weekday moment inside trading hours, used wherever a quote should be live.
const QuoteMoment kWednesdayNoon{2026, 12, 9, 12, 5};

// Formats a Time with every component, giving hh:mm:ss text for the comparisons.
std::string format(Time time) {
    return time.format(Time::kAll);
}

TEST(YahooPageBuilderTest, QuotePagesReadBackAsTheQuotedPrices) {
    for (const StockQuote& quote : {kLloyds, kAstra, kExchange, kBt}) {
        SCOPED_TRACE(quote.epic);
        std::string name;
        const std::unique_ptr<Snapshot> snapshot =
            readYahooQuoteText(buildYahooQuotePage(quote, kWednesdayNoon), name);
        ASSERT_NE(snapshot, nullptr);
        // The reader returns the name cut to its first 22 characters, so long company names
        // compare by that prefix.
        EXPECT_EQ(name, quote.name.substr(0, 22));
        expectPrices(*snapshot, quote);
        EXPECT_EQ(snapshot->date, Date::fromParts(9, 12, 2026));
        EXPECT_EQ(format(snapshot->time), "11:45:00");  // the quotes are 20 minutes old
        EXPECT_FALSE(snapshot->isClose);
    }
}

TEST(YahooPageBuilderTest, EveryStepOfTheWalkReadsBackExactly) {
    // Seed 11 makes the walk repeatable. Adding ZZZ puts an epic outside the fixed samples into
    // it, and 60 steps produce many price combinations, each of which must survive formatting and
    // reading back.
    RandomWalk walk(11);
    walk.add("ZZZ");
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        walk.step();
        for (const StockQuote& quote : walk.quotes()) {
            SCOPED_TRACE(quote.epic);
            std::string name;
            const std::unique_ptr<Snapshot> snapshot =
                readYahooQuoteText(buildYahooQuotePage(quote, kWednesdayNoon), name);
            ASSERT_NE(snapshot, nullptr);
            expectPrices(*snapshot, quote);
        }
        const std::unique_ptr<Snapshot> index =
            readYahooIndexText(buildYahooHomePage(walk.index(), kWednesdayNoon));
        // The page text must carry enough digits for the index value and change to read back as
        // the same doubles, within EXPECT_DOUBLE_EQ's few units of rounding.
        EXPECT_DOUBLE_EQ(index->midPrice, walk.index().value);
        EXPECT_DOUBLE_EQ(index->change(), walk.index().change);
    }
}

TEST(YahooPageBuilderTest, TheHomePageGivesTheFtse) {
    // Each case pairs an index with its expected HTML: thousands separators, two decimals, green
    // for a rise and red for a fall. The percentage is change over the previous value: 32.25 /
    // 9680.00 gives +0.33%, and -128.75 / 10141.25 gives -1.27%.
    struct {
        IndexQuote index;
        QuoteMoment now;
        std::string figures;
    } cases[] = {
        {{9712.25, 32.25},
         kWednesdayNoon,
         "9,712.25</strong></small></td><td><small>"
         "<font color=green>+32.25 (+0.33%)"},
        {{10012.5, -128.75},
         {2026, 6, 30, 8, 1},
         "10,012.50</strong></small></td><td><small>"
         "<font color=red>-128.75 (-1.27%)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.figures);
        const std::string page = buildYahooHomePage(c.index, c.now);
        EXPECT_NE(page.find(c.figures), std::string::npos) << page;
        const std::unique_ptr<Snapshot> index = readYahooIndexText(page);
        EXPECT_DOUBLE_EQ(index->midPrice, c.index.value);
        EXPECT_DOUBLE_EQ(index->change(), c.index.change);
        EXPECT_EQ(index->date, Date::fromParts(c.now.day, c.now.month, c.now.year));
        EXPECT_EQ(index->time, Time(c.now.hour, c.now.minute));  // the index is not delayed
    }
}

TEST(YahooPageBuilderTest, MarkersStandWhereTheReaderLooks) {
    // Each fragment is searched for as literal text, so the builder's spacing, entities and column
    // padding must match exactly what the reader looks for.
    const std::string page = buildYahooQuotePage(kAstra, kWednesdayNoon);
    for (const char* text : {
             "<h2>AZN.L on the London Stock Exchange</h2>\n9 December 2026 12:05 GMT ",
             "<p><strong>AstraZeneca</strong> (AZN.L)</p>\n<p>Last Trade, Change, Trades / Volume",
             "<strong>&pound;114.82</strong> 64.00 (0.56%)<br>11,482 / 500,000<br>",
             "<pre>Day's Range                     Bid             Offer           Open\n"
             "&pound;114.02 - &pound;115.51   &pound;114.74   &pound;114.90   &pound;114.20\n"
             "</pre>",
         }) {
        EXPECT_NE(page.find(text), std::string::npos) << text << "\nin\n" << page;
    }
    EXPECT_NE(buildYahooQuotePage(kLloyds, kWednesdayNoon)
                  .find("<strong>74.75</strong> -0.25 (-0.33%)<br>"),
              std::string::npos);
    // The zone label follows the season of the moment: a summer moment is labelled BST, where the
    // winter one above is GMT.
    EXPECT_NE(buildYahooQuotePage(kLloyds, {2026, 6, 30, 14, 0}).find("30 June 2026 14:00 BST "),
              std::string::npos);
}

TEST(YahooPageBuilderTest, AnUnknownSymbolGivesNoQuote) {
    std::string name;
    // The not-found page must make the reader return null rather than a partial snapshot.
    EXPECT_EQ(readYahooQuoteText(buildYahooSymbolNotFoundPage("NOPE*L"), name), nullptr);
}

TEST(YahooPageBuilderTest, PagesOutsideTradingCloseOnTheLastTradingDay) {
    // Pages are written into the reader's folder as <epic>.tmp files and then applied together;
    // UKX is the index, read from a home page.
    PageReader reader;
    reader.watch.appendStock("LLOY");
    reader.watch.appendStock("NOPE");
    // A Saturday is outside trading, so both snapshots are expected as closes dated the Friday
    // before, at 17:30.
    const QuoteMoment saturday{2026, 12, 12, 10, 0};
    reader.folder.write("LLOY.tmp", buildYahooQuotePage(kLloyds, saturday));
    reader.folder.write("UKX.tmp", buildYahooHomePage({9712.25, 32.25}, saturday));
    reader.folder.write("NOPE.tmp", buildYahooSymbolNotFoundPage("NOPE*L"));
    applyYahooPages(reader.watch, reader.preferences, reader.folder.path());

    for (const char* epic : {"LLOY", "UKX"}) {
        SCOPED_TRACE(epic);
        EXPECT_TRUE(reader.newest(epic).isClose);
        EXPECT_EQ(reader.newest(epic).date, Date::fromParts(11, 12, 2026));
        EXPECT_EQ(format(reader.newest(epic).time), "17:30:00");
    }
    EXPECT_EQ(reader.stock("LLOY").name, "Lloyds Banking Group");
    expectPrices(reader.newest("LLOY"), kLloyds);
    EXPECT_DOUBLE_EQ(reader.newest("UKX").midPrice, 9712.25);
    // The stock whose page reports an unknown symbol gets the name EPIC not found and no snapshot.
    EXPECT_EQ(reader.stock("NOPE").name, "EPIC not found");
    EXPECT_EQ(reader.stock("NOPE").newest(), nullptr);
}

}  // namespace
}  // namespace quotarium::service
