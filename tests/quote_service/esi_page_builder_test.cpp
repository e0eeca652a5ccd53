/*
 * Checks that buildEsiPage renders an EsiPage (title, index value and change, session, moment and
 * rows) as an HTML page that PageReader::applyEsi parses back to the same quotes. openPage gives
 * an open-market page at 12:05 on 9 December 2026, and each test changes the rows, session or
 * moment it needs. The tests cover read-back prices and markers, how closed rows and closed
 * markets are dated, the fixed layout of the row and header text, and the scan for watched epics
 * missing from a page.
 */
#include "esi_page_builder.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/date.h"
#include "model/time.h"
#include "parsed_pages.h"
#include "random_walk.h"

namespace quotarium::service {
namespace {

// No seconds are given, so the times read back as 12:05:00.
const QuoteMoment kWednesdayNoon{2026, 12, 9, 12, 5};

// The index is 9712.75 up 32.25; the page shows it in whole points, so it reads back as 9712.
EsiPage openPage(std::vector<EsiRow> rows) {
    return {"Silver service, page 1",
            {9712.75, 32.25},
            MarketSession::kOpen,
            kWednesdayNoon,
            std::move(rows)};
}

// Formats with all fields, seconds included, for comparison with strings such as "12:05:00".
std::string format(Time time) {
    return time.format(Time::kAll);
}

TEST(EsiPageBuilderTest, RowsReadBackAsTheQuotedPrices) {
    struct {
        StockQuote quote;
        bool marked;
    } cases[] = {{kLloyds, false}, {kAstra, true}, {kExchange, false}, {kBt, true}};
    std::vector<EsiRow> rows;
    for (const auto& c : cases) {
        // The middle field leaves the row open; the last sets its marker.
        rows.push_back({c.quote, false, c.marked});
    }
    PageReader reader;
    ASSERT_TRUE(reader.applyEsi(buildEsiPage(openPage(rows))));

    // Four stocks plus the index UKX.
    EXPECT_EQ(reader.watch.stockCount(), 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quote.epic);
        // Names are compared after esiStockName, which is the form the page carries.
        EXPECT_EQ(reader.stock(c.quote.epic).name, esiStockName(c.quote.name));
        const Snapshot& snapshot = reader.newest(c.quote.epic);
        expectPrices(snapshot, c.quote);
        EXPECT_FALSE(snapshot.isClose);
        EXPECT_EQ(snapshot.marker, c.marked);
        EXPECT_EQ(format(snapshot.time), "12:05:00");
        EXPECT_EQ(snapshot.date, Date::fromParts(9, 12, 2026));
    }
    const Snapshot& index = reader.newest("UKX");
    EXPECT_EQ(reader.stock("UKX").name, "FTSE 100");
    EXPECT_DOUBLE_EQ(index.midPrice, 9712);  // the page gives whole points
    EXPECT_DOUBLE_EQ(index.change(), 32.25);
    EXPECT_FALSE(index.isClose);
    EXPECT_EQ(format(index.time), "12:05:00");
    EXPECT_EQ(index.date, Date::fromParts(9, 12, 2026));
}

// A walk seeded with 7 moves three epics of unusual shape, one holding a dot; all 60 pages go to
// one reader, so each step must replace the newest snapshot exactly.
TEST(EsiPageBuilderTest, EveryStepOfTheWalkReadsBackExactly) {
    RandomWalk walk(7);
    for (const char* epic : {"ZZZ", "Q1", "AB.C"}) {
        walk.add(epic);
    }
    PageReader reader;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        walk.step();
        std::vector<EsiRow> rows;
        for (const StockQuote& quote : walk.quotes()) {
            rows.push_back({quote, false, false});
        }
        EsiPage page = openPage(rows);
        page.index = walk.index();
        ASSERT_TRUE(reader.applyEsi(buildEsiPage(page)));
        for (const StockQuote& quote : walk.quotes()) {
            SCOPED_TRACE(quote.epic);
            expectPrices(reader.newest(quote.epic), quote);
        }
        // The page shows the index in whole points, so only its floor reads back, while the change
        // is exact.
        EXPECT_DOUBLE_EQ(reader.newest("UKX").midPrice, std::floor(page.index.value));
        EXPECT_DOUBLE_EQ(reader.newest("UKX").change(), page.index.change);
    }
}

TEST(EsiPageBuilderTest, ClosedRowsAreQuotedAsClose) {
    PageReader reader;
    // The first page gives LLOY a snapshot before it is closed on the second.
    ASSERT_TRUE(reader.applyEsi(buildEsiPage(openPage({{kLloyds, false, false}}))));
    ASSERT_TRUE(
        reader.applyEsi(buildEsiPage(openPage({{kLloyds, true, true}, {kAstra, true, false}}))));

    // A closed stock with history takes its newest date at the trading end; one without takes
    // the page date at the trading start.
    EXPECT_TRUE(reader.newest("LLOY").isClose);
    EXPECT_TRUE(reader.newest("LLOY").marker);
    // 17:30 is the trading end used for a stock with history.
    EXPECT_EQ(format(reader.newest("LLOY").time), "17:30:00");
    EXPECT_TRUE(reader.newest("AZN").isClose);
    EXPECT_FALSE(reader.newest("AZN").marker);
    // 08:00 is the trading start used for a stock without history.
    EXPECT_EQ(format(reader.newest("AZN").time), "08:00:00");
    EXPECT_EQ(reader.newest("AZN").date, Date::fromParts(9, 12, 2026));
    expectPrices(reader.newest("AZN"), kAstra);
    EXPECT_FALSE(reader.newest("UKX").isClose);
}

// A closed market is dated at its last trading day: a Saturday maps back to Friday, a weekday
// evening to the same day.
TEST(EsiPageBuilderTest, AClosedMarketIsQuotedOnItsLastClosingDay) {
    struct {
        QuoteMoment now;
        Date closingDay;
    } cases[] = {
        {{2026, 12, 12, 10, 0}, Date::fromParts(11, 12, 2026)},  // Saturday: Friday's close
        {{2026, 12, 14, 18, 0}, Date::fromParts(14, 12, 2026)},  // Monday evening: today's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closingDay.format());
        PageReader reader;
        EsiPage page = openPage({{kLloyds, false, true}});
        page.session = MarketSession::kClosed;
        page.moment = c.now;
        const std::string text = buildEsiPage(page);
        // The header must name the closing day.
        EXPECT_NE(text.find("</font> Closed on " + c.closingDay.format() + "</font>"),
                  std::string::npos);
        ASSERT_TRUE(reader.applyEsi(text));

        EXPECT_TRUE(reader.newest("UKX").isClose);
        EXPECT_EQ(reader.newest("UKX").date, c.closingDay);
        EXPECT_EQ(format(reader.newest("UKX").time), "17:30:00");
        // The index change is kept on a closed page.
        EXPECT_DOUBLE_EQ(reader.newest("UKX").change(), 32.25);
        EXPECT_TRUE(reader.newest("LLOY").isClose);
        EXPECT_TRUE(reader.newest("LLOY").marker);
        EXPECT_EQ(reader.newest("LLOY").date, c.closingDay);
        expectPrices(reader.newest("LLOY"), kLloyds);
    }
}

// A Friday page is applied first so that the Monday pre-market page has a previous close to fall
// back on.
TEST(EsiPageBuilderTest, BeforeTheOpeningTheHeaderIsPreMarket) {
    PageReader reader;
    EsiPage friday = openPage({{kLloyds, false, false}});
    friday.moment = {2026, 12, 11, 16, 0};
    ASSERT_TRUE(reader.applyEsi(buildEsiPage(friday)));

    EsiPage monday = openPage({{kLloyds, false, false}});
    monday.session = MarketSession::kPreMarket;
    monday.moment = {2026, 12, 14, 7, 30};
    const std::string text = buildEsiPage(monday);
    // Before the opening the header shows PRE_MQP in place of a signed change.
    EXPECT_NE(text.find("FTSE 100: <font size=+1>9712 PRE_MQP</font>"), std::string::npos);
    ASSERT_TRUE(reader.applyEsi(text));

    const Snapshot& index = reader.newest("UKX");
    EXPECT_TRUE(index.isClose);
    EXPECT_DOUBLE_EQ(index.midPrice, 9712);
    // The pre-market index reads back as Friday's 17:30 close with no change.
    EXPECT_DOUBLE_EQ(index.change(), 0);
    EXPECT_EQ(index.date, Date::fromParts(11, 12, 2026));
    EXPECT_EQ(format(index.time), "17:30:00");
    EXPECT_TRUE(reader.newest("LLOY").isClose);
    EXPECT_EQ(reader.newest("LLOY").date, Date::fromParts(11, 12, 2026));
}

// A rise is shown green with a plus sign and a fall red; volumes carry commas between thousands,
// and the closed, marked row ends in "CLOSE A" where the open row shows its 12:05 time.
TEST(EsiPageBuilderTest, FieldsStandAtTheirFixedWidths) {
    struct {
        EsiRow row;
        std::string text;
    } cases[] = {
        {{kAstra, false, false},
         "<tr><td><b><a href=stock.cgi/AZN>AstraZeneca (AZN)</a></b></td>11474 11490     "
         "<td><b>11482</b></td><td><font color=green><b>+64.00</b></font>11551 11402     "
         "11420   500,000     12:05 </td></tr>\n"},
        {{kLloyds, true, true},
         "<tr><td><b><a href=stock.cgi/LLOY>Lloyds Banking Group (LLOY)</a></b></td>74.5 75   "
         "      <td><b>74.75</b></td><td><font color=red><b>-0.25</b></font>75.5 74.25      "
         "75      123,456,789 CLOSE A</td></tr>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.quote.epic);
        EXPECT_NE(buildEsiPage(openPage({c.row})).find(c.text), std::string::npos)
            << buildEsiPage(openPage({c.row}));
    }
    // With no rows the page still carries the index header, dated 09/12/26.
    EXPECT_NE(buildEsiPage(openPage({}))
                  .find("<font size=2>FTSE 100: <font size=+1>9712 +32.25</font> at 12:05 on "
                        "09/12/26</font>"),
              std::string::npos);
}

TEST(EsiPageBuilderTest, TheMissingStockScanFindsEveryRow) {
    PageReader reader;
    for (const char* epic : {"LLOY", "BT.A", "XYZ", "AZN"}) {
        // XYZ is watched but never put on the page.
        reader.watch.appendStock(epic);
    }
    // The page is written to a file because collectMissingEpics reads it from a path.
    const std::string path = reader.folder.write(
        "page.htm", buildEsiPage(openPage(
                        {{kLloyds, false, false}, {kBt, true, true}, {kAstra, false, false}})));
    // Only XYZ is missing; the other three watched epics each have a row.
    EXPECT_EQ(collectMissingEpics(reader.watch, path), std::vector<std::string>{"XYZ"});
}

}  // namespace
}  // namespace quotarium::service
