#pragma once

#include <string>

#include "symbol_quotes.h"

namespace quotarium::service {

// The quotes as a continental spreadsheet saves them: semicolons between fields, a decimal
// comma and "." between thousands, lines ending in CR LF:
//
//     Symbol;Name;Bid (p);Ask (p);Last (p);Net Change (p);Volume;Date;Time
//     AZN.L;AstraZeneca;11.474,00;11.490,00;11.482,00;+64,00;500.000;09/12/2026;12:05
//
// One row per known symbol in the order asked, the symbol as asked; unknown symbols are left
// out. Prices are pence in two decimals, the change signed ("0,00" when none). The FTSE 100
// has no bid, ask or volume and its level in points as the last price.
std::string buildSemicolonQuotes(const SymbolQuotes& quotes);

}  // namespace quotarium::service
