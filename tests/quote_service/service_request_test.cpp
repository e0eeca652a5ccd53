/*
 * Checks the request-target parsers of the quote service. Each parser gives an empty optional for
 * a path that is not its own, and otherwise pulls out the fields that path carries. ESI share
 * pages give a level, a page and an added stock, and Yahoo quote paths give the symbol. The
 * quotes.csv, quotes.json and history.csv paths give epic or symbol lists, a layout, or a clamped
 * day count. Basic Authorization headers and single query values are decoded too, with percent
 * escapes and '+' handled by the shared decoder.
 */
#include "service_request.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quotarium::service {
namespace {

TEST(ServiceRequestTest, EsiTargetsGiveLevelPageAndStock) {
    // The level comes from the first path segment, the page from the Page value and addStock from
    // the percent-decoded AddStocks value. A missing Page or AddStocks gives an empty string
    // rather than a refusal.
    struct {
        std::string target;
        EsiLevel level;
        std::string page;
        std::string addStock;
    } cases[] = {
        {"/silver/shares.cgi?Page=12&TextOnly=yes", EsiLevel::kSilver, "12", ""},
        {"/bronze/shares.cgi?Page=3&TextOnly=yes", EsiLevel::kBronze, "3", ""},
        // Without a page number the query follows the path with no "?".
        {"/free/shares.cgi&TextOnly=yes", EsiLevel::kFree, "", ""},
        {"/silver/shares.cgi&TextOnly=yes", EsiLevel::kSilver, "", ""},
        {"/free/shares.cgi", EsiLevel::kFree, "", ""},
        {"/bronze/shares.cgi?Page=12&AddStocks=VOD&Add=Add", EsiLevel::kBronze, "12", "VOD"},
        {"/silver/shares.cgi?Page=1&AddStocks=BT.A&Add=Add", EsiLevel::kSilver, "1", "BT.A"},
        {"/silver/shares.cgi?Page=1&AddStocks=BT%2EA&Add=Add", EsiLevel::kSilver, "1", "BT.A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::optional<EsiRequest> request = parseEsiTarget(c.target);
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->level, c.level);
        EXPECT_EQ(request->page, c.page);
        EXPECT_EQ(request->addStock, c.addStock);
    }
    // Refused targets: the bare root, an unknown level such as gold, a script name with extra
    // letters or without .cgi, and a Yahoo path. So the whole script name must match.
    for (const char* other : {"/", "/gold/shares.cgi?Page=1", "/silver/shares.cgix",
                              "/silver/shares", "/quotes/ukie/quote?symbols=VOD*L"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(parseEsiTarget(other).has_value());
    }
}

TEST(ServiceRequestTest, YahooTargetsGiveTheSymbol) {
    // The symbols value is returned up to the next '&'. A quote path with no query gives an empty
    // symbol rather than nothing, while a different last segment such as quotes gives nothing.
    EXPECT_EQ(parseYahooQuoteTarget("/quotes/ukie/quote?symbols=VOD*L&detailed=t&options=t"),
              "VOD*L");
    EXPECT_EQ(parseYahooQuoteTarget("/quotes/ukie/quote?symbols=BT.A*L&detailed=t&options=t"),
              "BT.A*L");
    EXPECT_EQ(parseYahooQuoteTarget("/quotes/ukie/quote"), "");
    EXPECT_FALSE(parseYahooQuoteTarget("/quotes/ukie/quotes?symbols=VOD*L").has_value());
    // epicOfYahooSymbol removes a '*L' suffix and gives an empty string for any other form, so
    // VOD.L does not map to VOD.
    EXPECT_EQ(epicOfYahooSymbol("VOD*L"), "VOD");
    EXPECT_EQ(epicOfYahooSymbol("VOD.L"), "");
    // The home target is the root path, with or without a query; any other path, even index.html,
    // is not it.
    EXPECT_TRUE(isYahooHomeTarget("/"));
    EXPECT_TRUE(isYahooHomeTarget("/?lang=en"));
    EXPECT_FALSE(isYahooHomeTarget("/index.html"));
}

TEST(ServiceRequestTest, CsvTargetsGiveTheEpics) {
    using Epics = std::vector<std::string>;
    // An engaged optional with no epics means the path matched but asked for none; nullopt means
    // the path is not quotes.csv at all.
    struct {
        const char* target;
        std::optional<Epics> epics;
    } cases[] = {
        {"/quotes.csv?epics=AZN,VOD", Epics{"AZN", "VOD"}},
        {"/quotes.csv?epics=azn%2Cbt.a,,", Epics{"AZN", "BT.A"}},
        {"/quotes.csv", Epics{}},
        {"/quotes.csv?other=1", Epics{}},
        {"/quotes.csvx", std::nullopt},
        {"/quotes.txt?epics=AZN", std::nullopt},
    };
    // Epics here are upper-cased, split on commas (including a percent-encoded one) and stripped
    // of empty items: azn%2Cbt.a,, gives AZN and BT.A.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(parseCsvQuotesTarget(c.target), c.epics);
    }
}

TEST(ServiceRequestTest, QuotesTargetsGiveLayoutAndSymbolsAsAsked) {
    using Symbols = std::vector<std::string>;
    // Unlike parseCsvQuotesTarget, this parser keeps symbols as typed: azn stays lowercase and
    // LON:AZN keeps its colon. It still decodes escapes and drops empty items. The layout comes
    // from the extension, plus layout= for CSV or wrap=quotes for JSON.
    struct {
        const char* target;
        QuotesLayout layout;
        Symbols symbols;
    } cases[] = {
        {"/quotes.csv?epics=azn,VOD", QuotesLayout::kCsv, {"azn", "VOD"}},
        {"/quotes.csv?epics=VOD.L,%5EFTSE,LON%3AAZN,,&layout=download",
         QuotesLayout::kDownload,
         {"VOD.L", "^FTSE", "LON:AZN"}},
        {"/quotes.csv?layout=semicolon&epics=vod.uk", QuotesLayout::kSemicolon, {"vod.uk"}},
        {"/quotes.csv?layout=download", QuotesLayout::kDownload, {}},
        {"/quotes.json?epics=NASDAQ:AAPL,VOD.L",
         QuotesLayout::kJsonArray,
         {"NASDAQ:AAPL", "VOD.L"}},
        {"/quotes.json?epics=VOD.L&wrap=quotes", QuotesLayout::kJsonObject, {"VOD.L"}},
        {"/quotes.json?wrap=other", QuotesLayout::kJsonArray, {}},
    };
    // An unrecognised wrap value falls back to the JSON array layout instead of refusing the
    // target.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::optional<QuotesRequest> request = parseQuotesTarget(c.target);
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->layout, c.layout);
        EXPECT_EQ(request->symbols, c.symbols);
    }
    // An unknown CSV layout is refused, unlike an unknown wrap. Other extensions and history paths
    // are not quotes targets.
    for (const char* other : {"/quotes.csv?layout=xml", "/quotes.jsonp?epics=VOD", "/quotes.csvx",
                              "/history.csv?symbol=VOD"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(parseQuotesTarget(other).has_value());
    }
}

TEST(ServiceRequestTest, HistoryTargetsGiveSymbolAndDays) {
    // days is clamped. Anything above kMostHistoryDays goes to that limit, including a number too
    // large for an int; 5000 passes unchanged while 5001 is clamped, so the limit is 5000. Zero or
    // negative values become 1, and non-numeric or missing values give kDefaultHistoryDays.
    struct {
        const char* target;
        std::string symbol;
        int days;
    } cases[] = {
        {"/history.csv?symbol=VOD.L&days=20", "VOD.L", 20},
        {"/history.csv?symbol=%5EFTSE", "^FTSE", kDefaultHistoryDays},
        {"/history.csv?days=5000", "", 5000},
        {"/history.csv?symbol=VOD&days=5001", "VOD", kMostHistoryDays},
        {"/history.csv?symbol=VOD&days=99999999999", "VOD", kMostHistoryDays},
        {"/history.csv?symbol=VOD&days=0", "VOD", 1},
        {"/history.csv?symbol=VOD&days=-3", "VOD", 1},
        {"/history.csv?symbol=VOD&days=ten", "VOD", kDefaultHistoryDays},
        {"/history.csv", "", kDefaultHistoryDays},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::optional<HistoryRequest> request = parseHistoryTarget(c.target);
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->symbol, c.symbol);
        EXPECT_EQ(request->days, c.days);
    }
    // The path must be exactly history.csv; a longer extension or another path gives nothing.
    EXPECT_FALSE(parseHistoryTarget("/history.csvx?symbol=VOD").has_value());
    EXPECT_FALSE(parseHistoryTarget("/quotes.csv?epics=VOD").has_value());
}

TEST(ServiceRequestTest, BasicLoginsAreDecoded) {
    // Credentials come only from the Basic scheme when the decoded text holds a colon. The user is
    // the text before the first colon, possibly empty, and the password is the rest, colons
    // included. Bad encoding, another scheme or an empty header give no credentials.
    struct {
        std::string header;
        std::optional<std::string> user;
        std::string password;
    } cases[] = {
        {"Basic aW52ZXN0b3I6c2VjcmV0", "investor", "secret"},  // investor:secret
        {"Basic dTpwOnE=", "u", "p:q"},                        // u:p:q
        {"Basic OnNlY3JldA==", "", "secret"},                  // :secret
        {"Basic aW52ZXN0b3I=", std::nullopt, ""},              // no colon
        {"Basic ***", std::nullopt, ""},
        {"Bearer aW52ZXN0b3I6c2VjcmV0", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const std::optional<Credentials> credentials = parseBasicAuthorization(c.header);
        // Presence is compared first, so a wrongly empty result fails here instead of being
        // dereferenced below.
        ASSERT_EQ(credentials.has_value(), c.user.has_value());
        if (credentials) {
            EXPECT_EQ(credentials->user, *c.user);
            EXPECT_EQ(credentials->password, c.password);
        }
    }
}

TEST(ServiceRequestTest, QueryValuesAreDecoded) {
    // queryValue skips a leading '?', returns the first match of a repeated key in decoded form,
    // and gives nullopt for an absent key. percentDecoded turns %41 into A, %2c into a comma and
    // '+' into a space, and leaves a '%' not followed by two hex digits as it is.
    EXPECT_EQ(queryValue("?mode=close-mid-body", "mode"), "close-mid-body");
    EXPECT_EQ(queryValue("a=1&b=x%20y&b=2", "b"), "x y");
    EXPECT_EQ(queryValue("a=1", "b"), std::nullopt);
    EXPECT_EQ(percentDecoded("%41%2c+%zz"), "A, %zz");
}

}  // namespace
}  // namespace quotarium::service
