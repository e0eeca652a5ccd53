#include "quote/yahoo_page.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>

#include "model/date.h"
#include "model/ftse_index.h"
#include "model/preferences.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "model/time.h"
#include "persistence/file_io.h"
#include "quote/closing_rule.h"
#include "quote/page_file.h"
#include "quote/quote_scanner.h"

namespace quotarium {

namespace {

constexpr std::string_view kQuoteMarker = "London Stock Exchange";
constexpr std::string_view kQuoteMarkerEnd = "</h2";
constexpr std::string_view kIndexMarker = "Personalise";
constexpr const char* kEpicNotFound = "EPIC not found";
constexpr const char* kPageEnding = ".tmp";
constexpr std::size_t kFieldLimit = 100;
constexpr std::size_t kIndexFieldLimit = 40;
constexpr std::size_t kNameLength = 22;
// The quote pages are stamped with the time they were served; their prices
// are that much older.
constexpr long kQuoteDelayMinutes = 20;
// A price in pounds is held to a millionth of a penny.
constexpr double kPenceFraction = 1e6;
// Between the number of trades and the volume: a blank and one separator.
constexpr std::size_t kTradesToVolume = 2;

constexpr std::string_view kMonths[] = {"January",   "February", "March",   "April",
                                        "May",       "June",     "July",    "August",
                                        "September", "October",  "November"};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipBlanks(std::string_view text, std::size_t position) {
    while (position < text.size() && isBlank(text[position])) {
        ++position;
    }
    return position;
}

// The text after the first ">" of `text` (the end of the tag before a
// figure), or all of it when it has none.
std::string_view afterFirstTag(std::string_view text) {
    std::size_t tagEnd = text.find('>');
    return tagEnd == std::string_view::npos ? text : text.substr(tagEnd + 1);
}

// The price at the start of `text`, as a price the page quotes: a value too
// large for any price counts as not known.
double priceOf(std::string_view text) {
    std::size_t position = 0;
    return sanePrice(parsePrice(text, position));
}

// The change as the page writes it. A signed figure ("-2.25", "+2.25",
// "-&pound;0.02") keeps its sign, so that a fall does not read as a rise or as
// no change; anything else, a lone "-" included, is read as a price.
double changeOf(std::string_view text) {
    std::size_t position = skipBlanks(text, 0);
    if (position + 1 < text.size() && (text[position] == '-' || text[position] == '+') &&
        (isDigit(text[position + 1]) || text[position + 1] == '.' || text[position + 1] == '&')) {
        bool falling = text[position] == '-';
        ++position;
        double magnitude = sanePrice(parsePrice(text, position));
        return falling ? -magnitude : magnitude;
    }
    return priceOf(text);
}

int toInt(long long value) {
    constexpr long long kMin = std::numeric_limits<int>::min();
    constexpr long long kMax = std::numeric_limits<int>::max();
    return static_cast<int>(value < kMin ? kMin : value > kMax ? kMax : value);
}

// "7 March 2005": day, anything up to a blank (as in "7th "), month, year. A
// date that Date rejects is the empty date.
Date readPageDate(QuoteScanner& scanner) {
    long long day = scanner.readInteger();
    scanner.skipTo(" ");
    int month = monthNumber(scanner.readWord());
    long long year = scanner.readInteger();
    return Date::fromParts(toInt(day), month, toInt(year));
}

// The Snapshot the page of `stock` gives it: the index from the home page for
// "UKX", otherwise the stock's quote page, which names an unnamed stock. When
// there is no such page the stock is named as not found and repeats its
// newest Snapshot (nullptr when it has none).
std::unique_ptr<Snapshot> readStockPage(Stock& stock, const std::filesystem::path& folder) {
    const Snapshot* previous = stock.newest();
    std::filesystem::path path = yahooPagePath(folder, stock.epic);
    std::ifstream file;
    if (!path.empty() && openPage(path, file)) {
        QuoteScanner scanner(file);
        if (stock.epic == kFtseEpic) {
            return readYahooIndex(scanner);
        }
        std::string name;
        if (std::unique_ptr<Snapshot> snapshot = readYahooQuote(scanner, previous, name)) {
            // A name lost to "EPIC not found" by an earlier failed page comes
            // back with the next good one, as the ESI update does; otherwise a
            // single bad page would rename the stock for good.
            if (stock.name.empty() || stock.name == kEpicNotFound) {
                stock.name = name;
            }
            return snapshot;
        }
    }
    stock.name = kEpicNotFound;
    return previous ? std::make_unique<Snapshot>(&stock, *previous) : nullptr;
}

}  // namespace

int monthNumber(std::string_view word) {
    for (std::size_t i = 0; i < std::size(kMonths); ++i) {
        if (word == kMonths[i]) {
            return static_cast<int>(i) + 1;
        }
    }
    return 12;
}

double parsePrice(std::string_view text, std::size_t& position) {
    std::size_t at = position < text.size() ? position : text.size();
    while (at < text.size() && (isBlank(text[at]) || text[at] == 'p')) {
        ++at;
    }
    bool inPounds = false;
    if (at < text.size() && text[at] == '&') {
        inPounds = at + 1 < text.size() && text[at + 1] == 'p';
        std::size_t entityEnd = text.find(';', at);
        // Blanks after the entity belong to the number, as they would before
        // it, so that the position moves past the number.
        at = entityEnd == std::string_view::npos ? text.size() : skipBlanks(text, entityEnd + 1);
    }
    if (at < text.size() && text[at] == '-') {
        position = at + 1;
        return 0;
    }
    double price = parseNumber(text.substr(at));
    std::size_t end = at;
    while (end < text.size() && !isBlank(text[end])) {
        ++end;
    }
    position = end;
    // Pounds times 100 is often a hair off the whole pence ("0.02" gives
    // 2.0000000000000004), which the quarter-penny truncation of the stored
    // prices would turn into a quarter penny more or less.
    return inPounds ? std::round(price * 100 * kPenceFraction) / kPenceFraction : price;
}

std::unique_ptr<Snapshot> readYahooQuote(QuoteScanner& scanner, const Snapshot* previous,
                                         std::string& name) {
    scanner.skipTo(kQuoteMarker);
    if (scanner.readUntil(">", kFieldLimit) != kQuoteMarkerEnd) {
        return nullptr;
    }
    Quote quote;
    quote.date = readPageDate(scanner);
    quote.time = Time::parse(scanner.readWord()).subtractMinutes(kQuoteDelayMinutes);

    scanner.skipTo("<strong>");
    name = scanner.readUntil("</strong>", kFieldLimit);
    if (name.size() > kNameLength) {
        name.resize(kNameLength);
    }

    scanner.skipTo("Volume");
    scanner.skipTo("<strong>");
    double last = priceOf(scanner.readUntil("</strong>", kFieldLimit));
    double change = changeOf(afterFirstTag(scanner.readUntil("%", kFieldLimit)));

    // "1,024 / 1,234,567": the number of trades, then the volume.
    std::string counts = scanner.readUntil("D", kFieldLimit);
    std::string_view afterTag = afterFirstTag(counts);
    std::size_t position = 0;
    parsePrice(afterTag, position);
    position += kTradesToVolume;
    quote.volume =
        clampToVolume(position < afterTag.size() ? parseNumber(afterTag.substr(position)) : 0);

    scanner.skipTo("Open");
    quote.low = priceOf(scanner.readUntil("-", kFieldLimit));
    // "125.00  144.50  146.00  143.00": high, bid, offer and open in turn.
    std::string range = scanner.readUntil("</pre>", kFieldLimit);
    position = 0;
    double* const rangeFields[] = {&quote.high, &quote.bid, &quote.offer, &quote.open};
    for (double* field : rangeFields) {
        *field = sanePrice(parsePrice(range, position));
    }
    if (scanner.failed()) {
        return nullptr;
    }

    if (previous) {
        quote.open = quote.open == 0 ? previous->open() : quote.open;
        quote.bid = quote.bid == 0 ? previous->bid() : quote.bid;
        quote.offer = quote.offer == 0 ? previous->offer() : quote.offer;
    }
    double mid = quote.bid != 0 && quote.offer != 0
                     ? std::trunc((quote.bid + quote.offer) * 2) * 0.25
                     : last;
    quote.mid = std::floor(mid * 100 + 0.5) * 0.01;

    auto snapshot = std::make_unique<Snapshot>(quote);
    if (last != 0) {
        // The change is held as the previous close in quarter pence, so that
        // it reads as the mid less that close whatever the mid's rounding.
        // Both prices are within kMaxPrice, so the count fits.
        double previousClose = last - change;
        snapshot->changeDelta = static_cast<std::int32_t>(std::trunc(previousClose * 4));
    }
    return snapshot;
}

std::unique_ptr<Snapshot> readYahooIndex(QuoteScanner& scanner) {
    Quote quote;
    scanner.skipTo(kIndexMarker);
    scanner.skipTo("<small>");
    quote.date = readPageDate(scanner);
    quote.time = Time::parse(scanner.readWord());
    scanner.skipTo("FTSE 100");
    scanner.skipTo("<small><strong>");
    quote.mid = parseNumber(scanner.readUntil("</strong>", kIndexFieldLimit));
    scanner.skipTo("<small>");
    quote.change = scanFloat(afterFirstTag(scanner.readUntil("%", kIndexFieldLimit)));
    return std::make_unique<Snapshot>(quote);
}

std::filesystem::path yahooPagePath(const std::filesystem::path& folder, const std::string& epic) {
    if (!isPlainFileName(epic)) {
        return {};
    }
    return folder / (epic + kPageEnding);
}

void applyYahooPages(Stockwatch& stockwatch, const Preferences& preferences,
                     const std::filesystem::path& folder) {
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        Stock& stock = *stockwatch.stockAt(i);
        std::unique_ptr<Snapshot> snapshot = readStockPage(stock, folder);
        if (!snapshot) {
            continue;
        }
        // Applied before adding, so that the history's one-per-day thinning
        // sees the trading day the Snapshot ends up on, not a weekend.
        applyClosingRule(*snapshot, preferences);
        stock.addSnapshot(std::move(snapshot), stockwatch.intraDayHistory(),
                          stockwatch.dailyHistoryDays());
    }
    stockwatch.sortStocks();
}

}  // namespace quotarium
