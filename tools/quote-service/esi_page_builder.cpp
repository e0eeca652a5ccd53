/*
 * Builds an HTML quote page: the caption, an FTSE 100 header line, then a table row per stock. The
 * session decides both the header wording and whether rows show a time or CLOSE, and kAuto is
 * treated as open in both places. Column widths and the link length come from the kEsi constants.
 */
#include "esi_page_builder.h"

#include <cmath>

#include "page_text.h"

namespace quotarium::service {

namespace {

std::string header(const EsiPage& page) {
    // Points are floored, so 9712.75 shows as 9712.
    const std::string points = std::to_string(static_cast<long long>(std::floor(page.index.value)));
    std::string figures;
    // Pre-market shows no change, only PRE_MQP and the last closing day. Closed adds the change,
    // and open shows the change with today's time and date. Each wording closes the inner size +1
    // font.
    switch (page.session) {
        case MarketSession::kPreMarket:
            figures =
                points + " PRE_MQP</font> Closed on " + shortDate(lastClosingDay(page.moment));
            break;
        case MarketSession::kClosed:
            figures = points + " " + signedDecimals(page.index.change) + "</font> Closed on " +
                      shortDate(lastClosingDay(page.moment));
            break;
        case MarketSession::kAuto:
        case MarketSession::kOpen:
            figures = points + " " + signedDecimals(page.index.change) + "</font> at " +
                      hoursMinutes(page.moment) + " on " + shortDate(page.moment);
            break;
    }
    return "<p><font size=2>FTSE 100: <font size=+1>" + figures + "</font></p>\n";
}

std::string row(const EsiRow& row, bool marketOpen, const QuoteMoment& moment) {
    const StockQuote& quote = row.quote;
    // The link text is read up to a limit; a name too long for it is shortened.
    const std::string suffix = " (" + quote.epic + ")";
    // The EPIC suffix is always kept whole, and the name gets whatever room remains. For AZN the
    // suffix " (AZN)" takes 6 characters, so the name is cut to kEsiLinkLimit − 6. If the limit is
    // no longer than the suffix, the link is only the suffix.
    const std::size_t room = kEsiLinkLimit > suffix.size() ? kEsiLinkLimit - suffix.size() : 0;
    const std::string link = quote.name.substr(0, room) + suffix;
    // A change of zero counts as green.
    const char* colour = quote.change < 0 ? "red" : "green";
    // A row shows CLOSE if it is closed itself or the market is not open. Otherwise it shows the
    // page's time, and a marked row adds " A" where others add a single space.
    const bool closed = row.closed || !marketOpen;
    return "<tr><td><b><a href=stock.cgi/" + quote.epic + ">" + link + "</a></b></td>" +
           padded(shortPrice(quote.bid) + " " + shortPrice(quote.offer), kEsiBidOfferWidth) +
           "<td><b>" + shortPrice(quote.mid) + "</b></td><td><font color=" + colour + "><b>" +
           signedDecimals(quote.change) + "</b></font>" +
           padded(shortPrice(quote.high) + " " + shortPrice(quote.low), kEsiHighLowWidth) +
           padded(shortPrice(quote.open), kEsiOpenWidth) +
           padded(groupedThousands(quote.volume), kEsiVolumeWidth) +
           (closed ? std::string("CLOSE") : hoursMinutes(moment)) + (row.marked ? " A" : " ") +
           "</td></tr>\n";
}

}  // namespace

std::string buildEsiPage(const EsiPage& page) {
    // Worked out once and passed to every row, so the rows and the header agree about kAuto.
    const bool open = page.session == MarketSession::kOpen || page.session == MarketSession::kAuto;
    std::string text =
        "<html><head><title>ESI Stockwatch</title></head><body>\n"
        "<p><b>ESI Stockwatch</b> - " +
        page.caption + "</p>\n" + header(page) +
        "<table>\n<tr><th>Stock</th><th>Bid Offer</th><th>Mid</th><th>Change</th>"
        "<th>High Low Open Volume Time</th></tr>\n";
    for (const EsiRow& each : page.rows) {
        text += row(each, open, page.moment);
    }
    text += "</table>\n<p><small>Prices in pence. CLOSE: not trading.</small></p></body></html>\n";
    return text;
}

}  // namespace quotarium::service
