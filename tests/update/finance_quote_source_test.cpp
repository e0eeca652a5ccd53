/*
 * Tests reading "finance-quote:" source text into a method, a symbol suffix, an index symbol and a
 * key, with defaults chosen by method, and the reasons given when text is refused. They also check
 * that financeQuoteRequestFor builds the symbol list from a Stockwatch and that a request survives
 * being turned into an address and read back.
 */
#include "update/finance_quote_source.h"

#include <gtest/gtest.h>

#include "model/stockwatch.h"

namespace quotarium {
namespace {

// The scheme and method are matched without regard to case or surrounding spaces, and the method
// is lower-cased. Each method brings its own default suffix and index (".L" and "^FTSE" for
// yahoo_json, ".LON" and none for alphavantage, none at all for ukfunds). Option values are
// percent-decoded, so "AB%20C" gives "AB C", and an empty value such as "suffix=" overrides the
// default.
TEST(FinanceQuoteSource, ReadsTheMethodAndItsLondonSymbols) {
    struct Case {
        const char* text;
        const char* method;
        const char* suffix;
        const char* index;
        const char* key;
    } cases[] = {
        {"finance-quote:yahoo_json", "yahoo_json", ".L", "^FTSE", ""},
        {"  Finance-Quote:YAHOO_JSON  ", "yahoo_json", ".L", "^FTSE", ""},
        {"finance-quote:alphavantage?key=AB%20C", "alphavantage", ".LON", "", "AB C"},
        {"finance-quote:bloomberg", "bloomberg", ":LN", "UKX:IND", ""},
        {"finance-quote:yahoo_json?suffix=&index=", "yahoo_json", "", "", ""},
        {"finance-quote:tradeville?suffix=.LSE&index=UKX&key=k", "tradeville", ".LSE", "UKX", "k"},
        {"finance-quote:ukfunds", "ukfunds", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string problem;
        const auto source = readFinanceQuoteSource(c.text, problem);
        // A refusal prints its problem text, so a failing case says why.
        ASSERT_TRUE(source) << problem;
        EXPECT_TRUE(isFinanceQuoteAddress(c.text));
        EXPECT_EQ(source->method, c.method);
        EXPECT_EQ(source->suffix, c.suffix);
        EXPECT_EQ(source->indexSymbol, c.index);
        EXPECT_EQ(source->key, c.key);
    }
}

// A method with a space, or with slashes and dots like a relative path, is refused. Unknown
// options are named along with the known ones, and a "%" not followed by two hex digits is
// refused.
TEST(FinanceQuoteSource, RefusesWhatItCannotReadWithTheReason) {
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {"finance-quote:", "it names no Finance::Quote method (finance-quote:yahoo_json)"},
        {"finance-quote:?suffix=.L",
         "it names no Finance::Quote method (finance-quote:yahoo_json)"},
        {"finance-quote:yahoo json", "\"yahoo json\" is no Finance::Quote method name"},
        {"finance-quote:../../bin/sh", "\"../../bin/sh\" is no Finance::Quote method name"},
        {"finance-quote:yahoo_json?sufix=.L",
         "it has no option \"sufix\" (suffix, index and key are known)"},
        {"finance-quote:yahoo_json?key=50%", "the option key holds a \"%\" that is no %XX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string problem;
        EXPECT_FALSE(readFinanceQuoteSource(c.text, problem));
        EXPECT_EQ(problem, c.problem);
    }
    // The scheme counts only at the start of the text, not inside a file path or web address.
    EXPECT_FALSE(isFinanceQuoteAddress("/home/investor/finance-quote:yahoo_json.csv"));
    EXPECT_FALSE(isFinanceQuoteAddress("http://quotes.example/finance-quote:x"));
}

// For yahoo_json the index comes first with epic UKX, then each stock in order with the suffix
// added and "." in its epic turned into "-", so BT.A gives BT-A.L. alphavantage has no index and
// keeps the dot, giving BT.A.LON.
TEST(FinanceQuoteSource, AsksForEveryStockAndTheIndexOnlyWhenTheMethodNamesIt) {
    Stockwatch stockwatch;
    stockwatch.appendStock("VOD");
    stockwatch.appendStock("BT.A");
    std::string problem;
    const auto yahoo = readFinanceQuoteSource("finance-quote:yahoo_json", problem);
    ASSERT_TRUE(yahoo);
    const FinanceQuoteRequest request = financeQuoteRequestFor(*yahoo, stockwatch);
    ASSERT_EQ(request.symbols.size(), 3u);
    EXPECT_EQ(request.symbols[0].epic, "UKX");
    EXPECT_EQ(request.symbols[0].symbol, "^FTSE");
    EXPECT_EQ(request.symbols[1].symbol, "VOD.L");
    EXPECT_EQ(request.symbols[2].epic, "BT.A");
    EXPECT_EQ(request.symbols[2].symbol, "BT-A.L");

    const auto alpha = readFinanceQuoteSource("finance-quote:alphavantage?key=k", problem);
    ASSERT_TRUE(alpha);
    const FinanceQuoteRequest withoutIndex = financeQuoteRequestFor(*alpha, stockwatch);
    ASSERT_EQ(withoutIndex.symbols.size(), 2u);
    EXPECT_EQ(withoutIndex.symbols[0].symbol, "VOD.LON");
    EXPECT_EQ(withoutIndex.symbols[1].symbol, "BT.A.LON");
    // The source's key is carried into the request.
    EXPECT_EQ(withoutIndex.key, "k");
}

// A key and symbols holding "&", "=", ",", "%" and spaces must come back exactly, so the address
// encoding has to escape every one of them.
TEST(FinanceQuoteSource, ARequestSurvivesItsAddressWhateverItHolds) {
    FinanceQuoteRequest request;
    request.method = "yahoo_json";
    request.key = "a&b=c,d%e f";
    request.symbols = {{"UKX", "^FTSE"}, {"BT.A", "BT-A.L"}, {"X,Y", "odd=sym&bol"}};
    const auto read = readFinanceQuoteRequestAddress(financeQuoteRequestAddress(request));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->method, request.method);
    EXPECT_EQ(read->key, request.key);
    ASSERT_EQ(read->symbols.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read->symbols[i].epic, request.symbols[i].epic);
        EXPECT_EQ(read->symbols[i].symbol, request.symbols[i].symbol);
    }
    // Reading back fails for an address without the scheme, for a symbols list that is not in the
    // encoded form, and for a method name with a space.
    EXPECT_FALSE(readFinanceQuoteRequestAddress("http://quotes.example/"));
    EXPECT_FALSE(readFinanceQuoteRequestAddress("finance-quote:yahoo_json?symbols=VOD"));
    EXPECT_FALSE(readFinanceQuoteRequestAddress("finance-quote:no way?symbols="));
}

}  // namespace
}  // namespace quotarium
