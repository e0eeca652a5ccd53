#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quotarium::service {

// The three levels of the ESI service, each under its own path.
enum class EsiLevel { kSilver, kBronze, kFree };

// A request to the ESI service: a page download, or adding a stock to a page.
struct EsiRequest {
    EsiLevel level = EsiLevel::kSilver;
    std::string page;      // the "Page" number; empty when the request has none
    std::string addStock;  // the "AddStocks" EPIC; empty for a download
};

// The ESI request of a raw request target such as "/silver/shares.cgi?Page=12&TextOnly=yes",
// or none when the target is not one of the three ESI paths. A request without a page number
// has no "?": its query follows the path straight away ("/free/shares.cgi&TextOnly=yes"), so
// "?" and "&" both separate the query's items here.
std::optional<EsiRequest> parseEsiTarget(std::string_view target);

// The symbol of a Yahoo quote target "/quotes/ukie/quote?symbols=VOD*L&detailed=t&options=t"
// ("VOD*L"), or none when the target is not the quote path.
std::optional<std::string> parseYahooQuoteTarget(std::string_view target);
// The EPIC of a London symbol "VOD*L", or an empty text when the symbol is not one.
std::string epicOfYahooSymbol(std::string_view symbol);
// The Yahoo home page: "/" with or without a query.
bool isYahooHomeTarget(std::string_view target);

// The path of the CSV quote file, which any quote source of the program's local update can
// stand for.
inline constexpr std::string_view kCsvQuotesPath = "/quotes.csv";
// The EPICs asked for by a CSV quote target "/quotes.csv?epics=AZN,VOD" (in upper case, in
// the order given, empty items left out; empty when the target names none), or none when the
// target is not the CSV path.
std::optional<std::vector<std::string>> parseCsvQuotesTarget(std::string_view target);

// The path of the JSON quotes.
inline constexpr std::string_view kJsonQuotesPath = "/quotes.json";

// The layouts of the quotes targets: "/quotes.csv" in the program's CSV quote file layout, or
// with "&layout=download" or "&layout=semicolon", and "/quotes.json", bare or with
// "&wrap=quotes".
enum class QuotesLayout { kCsv, kDownload, kSemicolon, kJsonArray, kJsonObject };

// A request for quotes.
struct QuotesRequest {
    QuotesLayout layout = QuotesLayout::kCsv;
    // The "epics" items, decoded and exactly as given, empty items left out; empty when the
    // target names none.
    std::vector<std::string> symbols;
};

// The request of a quotes target such as "/quotes.csv?epics=VOD.L,%5EFTSE&layout=download",
// or none when the target is neither quotes path or names a layout that there is not.
std::optional<QuotesRequest> parseQuotesTarget(std::string_view target);

// The path of the daily price history.
inline constexpr std::string_view kHistoryPath = "/history.csv";
inline constexpr int kDefaultHistoryDays = 250;
inline constexpr int kMostHistoryDays = 5000;

// A request for a daily price history.
struct HistoryRequest {
    std::string symbol;  // decoded, as given; empty when the target names none
    int days = kDefaultHistoryDays;
};

// The request of a history target "/history.csv?symbol=VOD.L&days=20", or none when the target
// is not the history path. A "days" that is no number gives the default; any other is kept
// between 1 and kMostHistoryDays.
std::optional<HistoryRequest> parseHistoryTarget(std::string_view target);

struct Credentials {
    std::string user;
    std::string password;
};

// The user name and password of an "Authorization" header value "Basic <base64>", or none
// when the header is missing or is not a well-formed basic login.
std::optional<Credentials> parseBasicAuthorization(std::string_view header);

// `text` with "%XX" escapes and "+" decoded.
std::string percentDecoded(std::string_view text);
// The decoded value of `key` among the "key=value" items of `query` (after an optional "?",
// separated by "&"); none when the key is absent.
std::optional<std::string> queryValue(std::string_view query, std::string_view key);

}  // namespace quotarium::service
