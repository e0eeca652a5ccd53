/*
 * Checks buildQuoteDownload, which writes one CRLF-ended CSV line per asked symbol, in the order
 * asked, under a fixed header. Each symbol is echoed as asked, case included. A symbol that is
 * neither a stock nor the index gets N/D in every other field. The index row carries volume 0, and
 * Close holds the mid price.
 */
#include "quote_download_builder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "delimited_rows.h"
#include "symbol_quote_samples.h"

namespace quotarium::service {
namespace {

const char* const kHeader = "Symbol,Date,Time,Open,High,Low,Close,Volume";

// At most two decimals and no trailing zeros: "71.5", "11482", never "71.50" or "11482.0".
bool isShortNumber(const std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
        return true;
    }
    // This counts the digits after the point. "71.5" has its point at index 2, giving 4 - 2 - 1 =
    // 1 decimal; "71.50" fails on its trailing zero and "0.125" on its three decimals. Text with
    // no point, the empty string included, passes.
    const std::size_t decimals = text.size() - point - 1;
    return decimals >= 1 && decimals <= 2 && text.back() != '0';
}

TEST(QuoteDownloadBuilderTest, OneRowPerSymbolInTheOrderAsked) {
    StockQuote vodafone = kVodafone;
    // The open is changed so that the row shows a half-penny open rather than the sample's.
    vodafone.open = 71.5;
    const SymbolQuotes quotes{kFtse,
                              {quotedAs("VOD.UK", vodafone), askedFor("AAPL.US"), askedFor("^FTSE"),
                               quotedAs("azn.l", kAstra)},
                              kWednesdayNoon};
    const std::vector<std::string> expected = {
        kHeader,
        "VOD.UK,2026-12-09,12:05:00,71.5,72.25,70.75,71.75,1234567",
        "AAPL.US,N/D,N/D,N/D,N/D,N/D,N/D,N/D",
        "^FTSE,2026-12-09,12:05:00,9680.5,9720,9675.25,9712.25,0",
        "azn.l,2026-12-09,12:05:00,11420,11551,11402,11482,500000",
    };
    EXPECT_EQ(crlfLines(buildQuoteDownload(quotes)), expected);
}

TEST(QuoteDownloadBuilderTest, PricesReadBackAsPlainNumbers) {
    struct {
        double price;
        std::string text;
    } cases[] = {
        {0.25, "0.25"}, {71.5, "71.5"}, {999, "999"}, {1000, "1000"}, {11474.5, "11474.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        StockQuote quote = kVodafone;
        // Each case puts the price in Open and Low and derives the rest. For 999, High is 1000 and
        // Close 999.75, all written without a thousands separator.
        quote.open = quote.low = c.price;
        quote.mid = c.price + 0.75;
        quote.high = c.price + 1;
        const std::vector<std::string> lines =
            crlfLines(buildQuoteDownload({kFtse, {quotedAs("VOD.L", quote)}, kWednesdayNoon}));
        ASSERT_EQ(lines.size(), 2u);
        const std::vector<std::string> fields = splitFields(lines[1], ',');
        ASSERT_EQ(fields.size(), 8u) << lines[1];
        EXPECT_EQ(fields[3], c.text);
        EXPECT_DOUBLE_EQ(plainNumber(fields[3]), quote.open);
        EXPECT_DOUBLE_EQ(plainNumber(fields[4]), quote.high);
        EXPECT_DOUBLE_EQ(plainNumber(fields[5]), quote.low);
        EXPECT_DOUBLE_EQ(plainNumber(fields[6]), quote.mid);
        EXPECT_EQ(fields[7], "1234567");
        for (std::size_t i = 3; i < 7; ++i) {
            EXPECT_TRUE(isShortNumber(fields[i])) << fields[i];
        }
    }
}

TEST(QuoteDownloadBuilderTest, NoSymbolsGiveTheHeaderAlone) {
    // With no symbols there is only the header and its CRLF.
    EXPECT_EQ(buildQuoteDownload({kFtse, {}, kWednesdayNoon}), std::string(kHeader) + "\r\n");
}

}  // namespace
}  // namespace quotarium::service
