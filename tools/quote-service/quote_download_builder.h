#pragma once

#include <string>

#include "symbol_quotes.h"

namespace quotarium::service {

// The quotes as the download of a free quote site, lines ending in CR LF:
//
//     Symbol,Date,Time,Open,High,Low,Close,Volume
//     VOD.UK,2026-12-09,12:05:00,71.5,72.25,70.75,71.75,1234567
//     AAPL.US,N/D,N/D,N/D,N/D,N/D,N/D,N/D
//
// One row per symbol in the order asked, the symbol as asked. Prices are pence (the index in
// points) in at most two decimals, the close is the mid price; a symbol that is not known
// gets "N/D" in every other field.
std::string buildQuoteDownload(const SymbolQuotes& quotes);

}  // namespace quotarium::service
