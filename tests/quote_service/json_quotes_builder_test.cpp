/*
 * Checks buildJsonQuotes, which turns a SymbolQuotes (index, asked symbols with their quotes, and
 * the moment) into a JSON array with one object per recognised symbol, in the order asked. Stock
 * objects carry bid, ask, price and the day's range, with currency "GBp". The index object has no
 * bid or ask and a null currency. Symbols that are neither a stock nor the index are left out. The
 * same array can be wrapped in an object under "quotes", names are escaped so they parse back
 * intact, and a change of minus zero is written as 0.
 */
#include "json_quotes_builder.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "symbol_quote_samples.h"

namespace quotarium::service {
namespace {

using nlohmann::json;

// Four symbols are asked, but the one with no quote and no index form yields no entry, so three
// objects come back with the index second.
const SymbolQuotes kAsked{kFtse,
                          {quotedAs("VOD.L", kVodafone), askedFor("SAP.DE"), askedFor("^FTSE"),
                           quotedAs("lon:azn", kAstra)},
                          kWednesdayNoon};

TEST(JsonQuotesBuilderTest, TheExampleQuoteIsWrittenExactly) {
    EXPECT_EQ(buildJsonQuotes({kFtse, {quotedAs("VOD.L", kVodafone)}, kWednesdayNoon}),
              R"([{"symbol":"VOD.L","name":"Vodafone Group","bid":71.5,"ask":72,"price":71.75,)"
              R"("change":-0.25,"changePercent":-0.35,"high":72.25,"low":70.75,"open":71,)"
              R"("volume":1234567,"date":"2026-12-09","time":"12:05:00","currency":"GBp"}])");
}

TEST(JsonQuotesBuilderTest, ReadsBackAsTheKnownQuotesInTheOrderAsked) {
    const json quotes = json::parse(buildJsonQuotes(kAsked));
    ASSERT_TRUE(quotes.is_array());
    ASSERT_EQ(quotes.size(), 3u);

    struct {
        std::string symbol;
        const StockQuote* stock;
    } expected[] = {{"VOD.L", &kVodafone}, {"^FTSE", nullptr}, {"lon:azn", &kAstra}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].symbol);
        const json& quote = quotes[i];
        ASSERT_TRUE(quote.is_object());
        EXPECT_EQ(quote.at("symbol"), expected[i].symbol);
        EXPECT_EQ(quote.at("date"), "2026-12-09");
        EXPECT_EQ(quote.at("time"), "12:05:00");
        // A null stock pointer marks the index entry, which is checked against kFtse instead of a
        // stock quote.
        if (const StockQuote* stock = expected[i].stock) {
            EXPECT_EQ(quote.at("name"), stock->name);
            EXPECT_DOUBLE_EQ(quote.at("bid").get<double>(), stock->bid);
            // The quote's offer is written under the key ask.
            EXPECT_DOUBLE_EQ(quote.at("ask").get<double>(), stock->offer);
            EXPECT_DOUBLE_EQ(quote.at("price").get<double>(), stock->mid);
            EXPECT_DOUBLE_EQ(quote.at("change").get<double>(), stock->change);
            EXPECT_DOUBLE_EQ(quote.at("high").get<double>(), stock->high);
            EXPECT_DOUBLE_EQ(quote.at("low").get<double>(), stock->low);
            EXPECT_DOUBLE_EQ(quote.at("open").get<double>(), stock->open);
            EXPECT_EQ(quote.at("volume").get<std::uint64_t>(), stock->volume);
            EXPECT_EQ(quote.at("currency"), "GBp");
        } else {
            EXPECT_EQ(quote.at("name"), "FTSE 100");
            EXPECT_DOUBLE_EQ(quote.at("price").get<double>(), kFtse.value);
            EXPECT_DOUBLE_EQ(quote.at("change").get<double>(), kFtse.change);
            EXPECT_DOUBLE_EQ(quote.at("open").get<double>(), kFtse.open);
            EXPECT_FALSE(quote.contains("bid"));
            EXPECT_FALSE(quote.contains("ask"));
            EXPECT_TRUE(quote.at("currency").is_null());
        }
    }
    // +64 on a previous close of 11,418; +32.25 on 9,680.
    EXPECT_DOUBLE_EQ(quotes[2].at("changePercent").get<double>(), 0.56);
    EXPECT_DOUBLE_EQ(quotes[1].at("changePercent").get<double>(), 0.33);
}

TEST(JsonQuotesBuilderTest, TheWrappedFormHoldsTheSameArray) {
    const json wrapped = json::parse(buildJsonQuotes(kAsked, JsonWrapping::kQuotesObject));
    ASSERT_TRUE(wrapped.is_object());
    ASSERT_EQ(wrapped.size(), 1u);
    // The wrapped object holds exactly one key, and its array equals the bare form.
    EXPECT_EQ(wrapped.at("quotes"), json::parse(buildJsonQuotes(kAsked)));
    // When only unknown symbols are asked, the answer is an empty array, "[]" bare or
    // {"quotes":[]} wrapped.
    EXPECT_EQ(buildJsonQuotes({kFtse, {askedFor("AAPL.US")}, kWednesdayNoon}), "[]");
    EXPECT_EQ(buildJsonQuotes({kFtse, {askedFor("AAPL.US")}, kWednesdayNoon},
                              JsonWrapping::kQuotesObject),
              R"({"quotes":[]})");
}

TEST(JsonQuotesBuilderTest, TextsAreEscaped) {
    StockQuote odd = kVodafone;
    // The name holds a double quote, a backslash, a newline, a tab and the control byte 0x01; each
    // must be escaped for the text to parse back to the same string.
    odd.name = "Smith \"Q\" \\ Co\n\t\x01 End";
    const json quotes =
        json::parse(buildJsonQuotes({kFtse, {quotedAs("VOD", odd)}, kWednesdayNoon}));
    ASSERT_EQ(quotes.size(), 1u);
    EXPECT_EQ(quotes[0].at("name"), odd.name);
}

TEST(JsonQuotesBuilderTest, NoChangeIsZeroNotMinusZero) {
    StockQuote flat = kVodafone;
    // Minus zero compares equal to 0, so only the written text shows the sign; both the change and
    // the percent derived from it must print as plain 0.
    flat.change = -0.0;
    const std::string text = buildJsonQuotes({kFtse, {quotedAs("VOD", flat)}, kWednesdayNoon});
    EXPECT_NE(text.find(R"("change":0,"changePercent":0,)"), std::string::npos) << text;
}

}  // namespace
}  // namespace quotarium::service
