#pragma once

#include <string>
#include <vector>

#include "market_clock.h"
#include "stock_quote.h"

namespace quotarium::service {

// What a CSV quote file of the service holds.
struct CsvQuotes {
    IndexQuote index;
    std::vector<StockQuote> quotes;
    MarketSession session = MarketSession::kOpen;  // kAuto reads as open
    QuoteMoment moment;                            // now
};

// The quotes as a CSV file of the kind brokers and vendors publish, lines ending in CR LF:
//
//     EPIC,Name,Bid,Offer,Mid,Change,High,Low,Open,Volume,Date,Time,Currency
//     UKX,FTSE 100,,,9712.25,+32.25,,,,,2026-12-09,12:05:00,
//     AZN,"AstraZeneca",11474,11490,11482,+64,11551,11402,11420,500000,2026-12-09,12:05:00,GBX
//
// The FTSE 100 comes first, in index points; then one row per stock in pence (GBX), names
// in double quotes. While the market is open the date and time are now; otherwise they are
// the last closing day at 16:35.
std::string buildCsvQuotes(const CsvQuotes& quotes);

}  // namespace quotarium::service
