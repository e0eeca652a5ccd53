#pragma once

#include <string>

#include "market_clock.h"
#include "stock_quote.h"

namespace quotarium::service {

// The Yahoo detailed quote page of one stock, at the time `now` (quotes are 20 minutes old,
// the page says so). In order, the page gives: the heading "... London Stock Exchange</h2>";
// right after it the date "9 December 2026" and the time "12:20"; the company name as the
// first <strong> text; "Volume" in the labels of the figures; the last trade as the next
// <strong> text, followed by the change and its percentage up to "%"; after one tag, the
// number of trades, " / " and the volume; then a <pre> block whose headings start with
// "Day's Range" and end in "Open", with the range "low - high", the bid, the offer and the
// open.
//
// Prices are pence with two decimals, or from 10,000p up pounds after a "&pound;" entity.
// A rise has no sign and a fall a "-".
std::string buildYahooQuotePage(const StockQuote& quote, const QuoteMoment& now);

// The Yahoo home page at `now`: after the "Personalise" link the date and time in <small>,
// then the markets table where "FTSE 100" is followed by the index, grouped in thousands with
// two decimals, in <small><strong>, and in the next <small> its signed change and percentage.
std::string buildYahooHomePage(const IndexQuote& index, const QuoteMoment& now);

// What Yahoo answers for a symbol it does not know: a page without a quote.
std::string buildYahooSymbolNotFoundPage(const std::string& symbol);

}  // namespace quotarium::service
