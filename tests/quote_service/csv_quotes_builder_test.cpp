/*
 * Checks that buildCsvQuotes writes a CsvQuotes (index value and change, stock quotes, market
 * session and moment) as CSV text that PageReader::applyCsv reads back as the same quotes. Each
 * test builds the text, applies it to a fresh PageReader, and compares the newest snapshot of each
 * epic with the quote it came from.
 */
#include "csv_quotes_builder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/date.h"
#include "model/time.h"
#include "parsed_pages.h"

namespace quotarium::service {
namespace {

const QuoteMoment kWednesdayNoon{2026, 12, 9, 12, 5, 30};

TEST(CsvQuotesBuilderTest, ReadsBackAsTheQuotes) {
    CsvQuotes quotes{
        {9712.25, -32.5}, {kLloyds, kAstra, kExchange, kBt}, MarketSession::kOpen, kWednesdayNoon};
    const std::string text = buildCsvQuotes(quotes);
    // rfind from position 0 returns 0 only when the text starts with this header and index row, so
    // this is a prefix check; the index row leaves every field but mid, change, date and time
    // empty.
    EXPECT_EQ(text.rfind("EPIC,Name,Bid,Offer,Mid,Change,High,Low,Open,Volume,Date,Time,"
                         "Currency\r\nUKX,FTSE 100,,,9712.25,-32.5,,,,,2026-12-09,12:05:30,\r\n",
                         0),
              0u)
        << text;
    PageReader reader;
    // The clock is set a day after the file's moment, so the dates checked below come from the
    // text.
    reader.clock.set(2026, 12, 10, 9, 0);
    ASSERT_TRUE(reader.applyCsv(text));
    for (const StockQuote& quote : quotes.quotes) {
        SCOPED_TRACE(quote.epic);
        expectPrices(reader.newest(quote.epic), quote);
        // Names read back are cut to their first 22 characters.
        EXPECT_EQ(reader.stock(quote.epic).name, quote.name.substr(0, 22));
        EXPECT_EQ(reader.newest(quote.epic).date, Date::fromParts(9, 12, 2026));
        EXPECT_EQ(reader.newest(quote.epic).time, Time(12, 5, 30));
    }
    // 9712.25 is exact as a float, so an exact comparison holds.
    EXPECT_EQ(reader.newest("UKX").midPrice, 9712.25f);
    EXPECT_EQ(reader.newest("UKX").change(), -32.5);
}

// At 08:10 on 9 December, a closed or pre-market session gives the previous day's 16:35 close.
TEST(CsvQuotesBuilderTest, AClosedMarketGivesTheLastClose) {
    struct {
        MarketSession session;
        Date date;
    } cases[] = {
        {MarketSession::kClosed, Date::fromParts(8, 12, 2026)},
        {MarketSession::kPreMarket, Date::fromParts(8, 12, 2026)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(sessionName(c.session)));
        PageReader reader;
        ASSERT_TRUE(reader.applyCsv(
            buildCsvQuotes({{9700, 0}, {kAstra}, c.session, QuoteMoment{2026, 12, 9, 8, 10}})));
        EXPECT_EQ(reader.newest("AZN").date, c.date);
        EXPECT_EQ(reader.newest("AZN").time, Time(16, 35));
    }
}

// The name holds a comma and double quotes, so it only reads back whole if the CSV field is quoted
// and its quotes are doubled.
TEST(CsvQuotesBuilderTest, NamesWithQuotesAndCommasStayWhole) {
    StockQuote odd = kBt;
    odd.epic = "ODD";
    odd.name = "Smith, \"Jones\" & Co";
    PageReader reader;
    ASSERT_TRUE(
        reader.applyCsv(buildCsvQuotes({{9700, 0}, {odd}, MarketSession::kOpen, kWednesdayNoon})));
    EXPECT_EQ(reader.stock("ODD").name, "Smith, \"Jones\" & Co");
}

}  // namespace
}  // namespace quotarium::service
