#pragma once

#include <vector>

#include "market_clock.h"
#include "quote_symbol.h"
#include "stock_quote.h"

namespace quotarium::service {

// The quote of one symbol as asked for: a stock's quote, the index or nothing known.
struct SymbolQuote {
    QuoteSymbol symbol;
    StockQuote stock;  // for a stock only
};

// What the quote layouts that echo the symbols asked for hold, one entry per symbol in the
// order asked.
struct SymbolQuotes {
    IndexQuote index;
    std::vector<SymbolQuote> quotes;
    QuoteMoment at;  // the moment the prices stand at (see pricesMoment)
};

}  // namespace quotarium::service
