#pragma once

// Quotes of the symbol layouts' examples, for the builders' tests.

#include <string>
#include <utility>

#include "market_clock.h"
#include "parsed_pages.h"
#include "quote_symbol.h"
#include "stock_quote.h"
#include "symbol_quotes.h"

namespace quotarium::service {

inline const QuoteMoment kWednesdayNoon{2026, 12, 9, 12, 5, 0};
inline const IndexQuote kFtse{9712.25, 32.25, 9680.5, 9720, 9675.25};
inline const StockQuote kVodafone =
    quoteOf("VOD", "Vodafone Group", 71.5, 72, 71.75, -0.25, 72.25, 70.75, 71, 1234567);

// `stock` as quoted for the symbol `asked`.
inline SymbolQuote quotedAs(std::string asked, StockQuote stock) {
    return {parseQuoteSymbol(asked), std::move(stock)};
}

// `asked` with no stock quote: the index or an unknown symbol.
inline SymbolQuote askedFor(std::string asked) {
    return {parseQuoteSymbol(asked), {}};
}

}  // namespace quotarium::service
