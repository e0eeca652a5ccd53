/*
 * Renders the HTML pages of the Yahoo quote server from quotes already worked out: a stock's
 * detailed quote page, the home page with the FTSE 100, and a lookup page for unknown symbols. The
 * helpers format prices, changes, trade counts and the date line. pageStart opens the quote and
 * lookup pages with a shared header, and each builder adds its body and closes the page itself.
 */
#include "yahoo_page_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "page_text.h"

namespace quotarium::service {

namespace {

// Prices of £100 and more are written in pounds.
constexpr double kPoundsFrom = 10000;
constexpr std::size_t kPreColumnWidth = 16;
constexpr double kPencePerTrade = 500000;

// 11480p reaches kPoundsFrom and is written "&pound;114.80", while 9530p stays in pence with two
// decimals.
std::string price(double pence) {
    return pence >= kPoundsFrom ? "&pound;" + fixedDecimals(pence / 100, 2)
                                : fixedDecimals(pence, 2);
}

// A rise has no sign, a fall a "-" (and no change is never "-0.00").
std::string changeText(double value) {
    return value == 0 ? "0.00" : fixedDecimals(value, 2);
}

// The number of bargains behind a volume, at about £5,000 a bargain.
std::uint64_t tradesOf(const StockQuote& quote) {
    // For 1,000,000 shares at 71.75p, 71,750,000 / 500,000 = 143.5, which rounds to 144. A zero
    // volume still gives 1.
    const double trades = static_cast<double>(quote.volume) * quote.mid / kPencePerTrade;
    return static_cast<std::uint64_t>(std::max(1.0, std::round(trades)));
}

std::string dateAndTime(const QuoteMoment& now) {
    return std::to_string(now.day) + " " + std::string(monthName(now.month)) + " " +
           std::to_string(now.year) + " " + hoursMinutes(now) + " " + std::string(ukZone(now));
}

// The title goes in unescaped, so callers pass text already written with entities such as "&amp;".
std::string pageStart(std::string_view title) {
    return "<html><head><title>" + std::string(title) +
           "</title></head><body>\n"
           "<p><a href=\"/\">Yahoo! UK &amp; Ireland</a> - <a href=\"/finance\">Finance</a></p>\n";
}

}  // namespace

std::string buildYahooQuotePage(const StockQuote& quote, const QuoteMoment& now) {
    const std::string symbol = quote.epic + ".L";
    std::string text = pageStart("Yahoo! UK &amp; Ireland Finance - " + symbol);
    text += "<h2>" + symbol + " on the London Stock Exchange</h2>\n";
    text += dateAndTime(now) + " - prices delayed by 20 minutes\n";
    text += "<p><strong>" + quote.name + "</strong> (" + symbol + ")</p>\n";
    text += "<p>Last Trade, Change, Trades / Volume<br>\n";
    // The percentage is taken of the previous close and is 0 when there is no positive close,
    // which avoids a division by zero.
    text += "<strong>" + price(quote.mid) + "</strong> " + changeText(quote.change) + " (" +
            changeText(quote.previousClose > 0 ? quote.change / quote.previousClose * 100 : 0) +
            "%)<br>" + groupedThousands(tradesOf(quote)) + " / " + groupedThousands(quote.volume) +
            "<br>\n</p>\n";
    // The range heading and the range take two columns because the range holds two prices. Open
    // comes last and is not padded.
    text += "<pre>" + padded("Day's Range", 2 * kPreColumnWidth) + padded("Bid", kPreColumnWidth) +
            padded("Offer", kPreColumnWidth) + "Open\n";
    text += padded(price(quote.low) + " - " + price(quote.high), 2 * kPreColumnWidth) +
            padded(price(quote.bid), kPreColumnWidth) +
            padded(price(quote.offer), kPreColumnWidth) + price(quote.open) + "\n</pre>\n";
    text +=
        "<p><small>Quotes delayed 20 minutes. Prices in pence unless marked &pound;.</small>"
        "</p>\n</body></html>\n";
    return text;
}

std::string buildYahooHomePage(const IndexQuote& index, const QuoteMoment& now) {
    // The previous close is worked out from the value and its change, because IndexQuote does not
    // hold it.
    const double previousClose = index.value - index.change;
    // Only the whole points are grouped. For 9712.25 this gives 9712 and "0.25", whose leading "0"
    // is dropped so the text reads "9,712.25".
    const auto whole = static_cast<std::uint64_t>(std::floor(index.value));
    const std::string fraction = fixedDecimals(index.value - static_cast<double>(whole), 2);
    // A zero change shows green, the same as a rise.
    const char* colour = index.change < 0 ? "red" : "green";
    std::string text =
        "<html><head><title>Yahoo! UK &amp; Ireland</title></head><body>\n"
        "<table width=\"100%\"><tr><td><b>Yahoo! UK &amp; Ireland</b></td>\n"
        "<td align=right><a href=\"/personalise\">Personalise</a> - "
        "<a href=\"/help\">Help</a></td></tr>\n";
    text += "<tr><td colspan=2><small>" + dateAndTime(now) + "</small></td></tr></table>\n";
    text += "<table border=0 cellpadding=2>\n<tr><th colspan=3><small>Markets</small></th></tr>\n";
    text += "<tr><td><small>FTSE 100</small></td><td><small><strong>" + groupedThousands(whole) +
            fraction.substr(1) + "</strong></small></td><td><small><font color=" + colour + ">" +
            signedDecimals(index.change) + " (" +
            signedDecimals(previousClose > 0 ? index.change / previousClose * 100 : 0) +
            "%)</font></small></td></tr>\n</table>\n";
    text +=
        "<p><a href=\"/finance\">Finance</a> - <a href=\"/news\">News</a></p>\n</body></html>\n";
    return text;
}

std::string buildYahooSymbolNotFoundPage(const std::string& symbol) {
    // The symbol comes from the request, so it is escaped before it goes into the page.
    return pageStart("Yahoo! UK &amp; Ireland Finance - Symbol Lookup") +
           "<h2>Symbol Lookup</h2>\n<p>No such ticker symbol: " + htmlEscaped(symbol) +
           "</p>\n<p>Try a symbol such as VOD.L.</p>\n</body></html>\n";
}

}  // namespace quotarium::service
