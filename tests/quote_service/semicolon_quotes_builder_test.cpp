/*
 * Tests buildSemicolonQuotes, which renders SymbolQuotes as semicolon-separated rows ending in
 * CRLF under a fixed nine-column header. Numbers use a decimal comma and dots between thousands
 * groups, dates read dd/mm/yyyy and times hh:mm. Unknown symbols produce no row, and the index row
 * leaves bid, ask and volume empty. A name holding the separator is wrapped in quotes with its
 * inner quotes doubled.
 */
#include "semicolon_quotes_builder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "delimited_rows.h"
#include "symbol_quote_samples.h"

namespace quotarium::service {
namespace {

const char* const kHeader = "Symbol;Name;Bid (p);Ask (p);Last (p);Net Change (p);Volume;Date;Time";

TEST(SemicolonQuotesBuilderTest, KnownSymbolsInTheOrderAsked) {
    // Rows follow the order asked and keep the symbol as asked. NASDAQ:AAPL has no quote and gets
    // no row, and the seconds of the moment are dropped, giving 16:35.
    const SymbolQuotes quotes{kFtse,
                              {quotedAs("VOD.L", kVodafone), askedFor("NASDAQ:AAPL"),
                               askedFor("UKX.L"), quotedAs("AZN.L", kAstra)},
                              QuoteMoment{2026, 12, 8, 16, 35, 0}};
    const std::vector<std::string> expected = {
        kHeader,
        "VOD.L;Vodafone Group;71,50;72,00;71,75;-0,25;1.234.567;08/12/2026;16:35",
        "UKX.L;FTSE 100;;;9.712,25;+32,25;;08/12/2026;16:35",
        "AZN.L;AstraZeneca;11.474,00;11.490,00;11.482,00;+64,00;500.000;08/12/2026;16:35",
    };
    EXPECT_EQ(crlfLines(buildSemicolonQuotes(quotes)), expected);
}

TEST(SemicolonQuotesBuilderTest, NumbersHaveADecimalCommaAndPointGroups) {
    struct {
        double price;
        double change;
        std::uint32_t volume;
        std::string priceText;
        std::string changeText;
        std::string volumeText;
    } cases[] = {
        {999, 0, 999, "999,00", "0,00", "999"},
        {1000, 0.001, 1000, "1.000,00", "0,00", "1.000"},
        {11474.5, -0.25, 1234567, "11.474,50", "-0,25", "1.234.567"},
        {0.25, 1064.75, 0, "0,25", "+1.064,75", "0"},
        {1234567.75, -1000, 999999999, "1.234.567,75", "-1.000,00", "999.999.999"},
    };
    // The change gets an explicit + or - sign, but 0.001 rounds to 0,00 with no sign. A zero
    // volume still prints 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.priceText);
        StockQuote quote = kVodafone;
        quote.mid = c.price;
        quote.change = c.change;
        quote.volume = c.volume;
        const std::vector<std::string> lines =
            crlfLines(buildSemicolonQuotes({kFtse, {quotedAs("VOD", quote)}, kWednesdayNoon}));
        ASSERT_EQ(lines.size(), 2u);
        const std::vector<std::string> fields = splitFields(lines[1], ';');
        ASSERT_EQ(fields.size(), 9u) << lines[1];
        EXPECT_EQ(fields[4], c.priceText);
        EXPECT_EQ(fields[5], c.changeText);
        EXPECT_EQ(fields[6], c.volumeText);
        // Parsing each field back must give the number that was formatted. The change is compared
        // only to within half a penny, because 0.001 was rounded away.
        EXPECT_DOUBLE_EQ(continentalNumber(fields[4]), c.price);
        EXPECT_NEAR(continentalNumber(fields[5]), c.change, 0.005);
        EXPECT_DOUBLE_EQ(continentalNumber(fields[6]), c.volume);
        EXPECT_EQ(fields[7], "09/12/2026");
        EXPECT_EQ(fields[8], "12:05");
    }
}

TEST(SemicolonQuotesBuilderTest, NamesHoldingTheSeparatorAreQuoted) {
    StockQuote odd = kVodafone;
    odd.name = "Smith; \"Jones\" & Co";
    const std::string text =
        buildSemicolonQuotes({kFtse, {quotedAs("ODD.L", odd)}, kWednesdayNoon});
    const std::vector<std::string> lines = crlfLines(text);
    ASSERT_EQ(lines.size(), 2u);
    // splitFields undoes the quoting, so the row still splits into nine fields and the name comes
    // back unchanged.
    EXPECT_TRUE(lines[1].starts_with("ODD.L;\"Smith; \"\"Jones\"\" & Co\";71,50;")) << lines[1];
    const std::vector<std::string> fields = splitFields(lines[1], ';');
    ASSERT_EQ(fields.size(), 9u);
    EXPECT_EQ(fields[1], odd.name);
    EXPECT_EQ(fields[2], "71,50");
}

}  // namespace
}  // namespace quotarium::service
