/*
 * Reads an HTML quote page by scanning for marker texts and fixed-width fields with QuoteScanner,
 * turning the header and each row into a Snapshot. applyEsiPage reads the header first and takes
 * its date, or today's from the clock, as the page date. It then alternates PageApplication::apply
 * and readEsiRow until a row read fails, and calls finish last. The name and EPIC variables
 * persist from row to row. collectMissingEpics scans only the row links to report stocks the page
 * does not name.
 */
#include "quote/esi_page.h"

#include <fstream>
#include <string_view>

#include "model/date.h"
#include "model/ftse_index.h"
#include "model/preferences.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "model/time.h"
#include "quote/page_application.h"
#include "quote/page_file.h"
#include "quote/quote_scanner.h"

namespace quotarium {

namespace {

constexpr std::string_view kHeaderMarker = "FTSE 100: <font size=+1>";
constexpr std::string_view kRowMarker = "<a href=stock.cgi/";
constexpr std::string_view kPreMarket = "PRE_MQP";
constexpr std::size_t kLinkLimit = 50;
constexpr std::size_t kNameLength = 22;

// A row after its link: a gap, then fields of fixed width, two of them after
// bold marks and the rest after the change's closing font tag.
constexpr std::size_t kGapAfterLink = 5;
constexpr std::size_t kBidOfferWidth = 16;
constexpr std::size_t kHighLowWidth = 16;
constexpr std::size_t kOpenWidth = 8;
constexpr std::size_t kVolumeWidth = 12;
constexpr std::size_t kMarkerLimit = 4;

// The link text of the next row, as far as the page has one.
std::string readLinkText(QuoteScanner& scanner) {
    // The scanner first moves to the next row link and then past the '>' of its opening tag, so
    // the link text is read next.
    scanner.skipTo(kRowMarker);
    scanner.skipTo(">");
    return scanner.readUntil("</a></b>", kLinkLimit);
}

}  // namespace

std::unique_ptr<Snapshot> readEsiHeader(QuoteScanner& scanner, std::string& name, std::string& epic,
                                        const Preferences& preferences) {
    Quote quote;
    scanner.skipTo(kHeaderMarker);
    // Five characters at most: "6012.3 " gives "6012.", losing the "3".
    quote.mid = scanFloat(scanner.readUntil(" ", 5));
    std::string afterValue = scanner.readUntil("</font>", 10);
    // Only a text from its first 'P' to its end that equals "PRE_MQP" marks pre-market; "+12.3"
    // has no 'P' and is read as the change.
    std::size_t preMarket = afterValue.find('P');
    if (preMarket != std::string::npos && afterValue.substr(preMarket) == kPreMarket) {
        quote.isClose = true;
        quote.time = preferences.tradingEndTime.withoutSeconds();
    } else {
        quote.change = scanFloat(afterValue);
        std::string when = scanner.readUntil(" on", 10);  // " at 16:35" or " Closed"
        // " Closed" has 'C' at index 1; " at 16:35" cut past its first four characters leaves
        // "16:35", and a shorter text parses as empty.
        if (when.size() > 1 && when[1] == 'C') {
            quote.isClose = true;
            quote.time = preferences.tradingEndTime.withoutSeconds();
        } else {
            quote.time = Time::parse(when.size() > 4 ? std::string_view(when).substr(4) : "");
        }
        // The date is read only outside pre-market, so a pre-market header stays undated and the
        // page falls back to today.
        quote.date.parse(scanner.readUntil("<", 10));
    }
    name = kFtseName;
    epic = kFtseEpic;
    return std::make_unique<Snapshot>(quote);
}

std::unique_ptr<Snapshot> readEsiRow(QuoteScanner& scanner, std::string& name, std::string& epic) {
    splitNameAndEpic(readLinkText(scanner), name, epic);
    // A name longer than kNameLength is cut to that length.
    if (name.size() > kNameLength) {
        name.resize(kNameLength);
    }
    scanner.skipChars(kGapAfterLink);
    Quote quote;
    double pair[2];
    scanFloats(scanner.readChars(kBidOfferWidth), pair);
    quote.bid = pair[0];
    quote.offer = pair[1];
    scanner.skipTo("<b>");
    quote.mid = scanner.readFloat();
    scanner.skipTo("<b>");
    quote.change = scanner.readFloat();
    scanner.skipTo("</font>");
    scanFloats(scanner.readChars(kHighLowWidth), pair);
    quote.high = pair[0];
    quote.low = pair[1];
    quote.open = scanFloat(scanner.readChars(kOpenWidth));
    quote.volume = clampToVolume(parseNumber(scanner.readChars(kVolumeWidth)));
    std::string when = scanner.readWord();
    if (when == "CLOSE") {
        quote.isClose = true;
    } else {
        quote.time = Time::parse(when);
    }
    std::string marker = scanner.readUntil("<", kMarkerLimit);
    // Failure is checked once, after every field, so a row that fails anywhere is dropped whole
    // and ends the loop in applyEsiPage.
    if (scanner.failed()) {
        return nullptr;
    }
    auto snapshot = std::make_unique<Snapshot>(quote);
    // The flag is set only when the marker text's second character is 'A'.
    snapshot->marker = marker.size() > 1 && marker[1] == 'A';
    return snapshot;
}

bool applyEsiPage(Stockwatch& stockwatch, const std::string& path, const Preferences& preferences,
                  const Clock& clock) {
    std::ifstream file;
    if (!openPage(path, file)) {
        return false;
    }
    applyEsiPage(stockwatch, file, preferences, clock);
    return true;
}

void applyEsiPage(Stockwatch& stockwatch, std::istream& page, const Preferences& preferences,
                  const Clock& clock) {
    QuoteScanner scanner(page);
    std::string name;
    std::string epic;
    std::unique_ptr<Snapshot> snapshot = readEsiHeader(scanner, name, epic, preferences);
    // readEsiHeader always returns a Snapshot, so the dereference holds; an undated header uses
    // today's date from the clock.
    Date pageDate = snapshot->date.isEmpty() ? Date::today(clock) : snapshot->date;

    PageApplication application(stockwatch, pageDate, preferences);
    // The header is applied first as the FTSE 100 row, then each row in turn until readEsiRow
    // returns null.
    while (snapshot) {
        application.apply(*snapshot, name, epic);
        snapshot = readEsiRow(scanner, name, epic);
    }
    // finish runs once, after the last row, to deal with the stocks still waiting.
    application.finish();
}

std::vector<std::string> collectMissingEpics(const Stockwatch& stockwatch,
                                             const std::string& path) {
    std::ifstream file;
    if (!openPage(path, file)) {
        return {};
    }
    // Only the stocks' EPICs are held, however many links the page has.
    std::vector<std::string> missing;
    // UKX is left out because the page gives it in the header, not in a row link.
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        const std::string& epic = stockwatch.stockAt(i)->epic;
        if (epic != kFtseEpic) {
            missing.push_back(epic);
        }
    }
    std::vector<bool> found(missing.size(), false);
    QuoteScanner scanner(file);
    // Each pass reads one link and marks every stock whose EPIC it names, so a stock listed twice
    // gets both of its flags set.
    while (!scanner.failed()) {
        std::string name;
        std::string epic;
        splitNameAndEpic(readLinkText(scanner), name, epic);
        for (std::size_t i = 0; i < missing.size(); ++i) {
            found[i] = found[i] || missing[i] == epic;
        }
    }
    std::vector<std::string> result;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        if (!found[i]) {
            result.push_back(missing[i]);
        }
    }
    return result;
}

}  // namespace quotarium
