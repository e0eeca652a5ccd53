#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "market_clock.h"

namespace quotarium::service {

// One trading day of a daily price history, in pence (the index in points).
struct HistoryDay {
    QuoteMoment date;
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    std::uint64_t volume = 0;
};

// A daily history asked for.
struct HistoryQuery {
    std::string epic;  // a stock's EPIC, or kIndexEpic for the FTSE 100
    std::uint64_t seed = 1;
    QuoteMoment lastDay;  // the newest day; a weekend stands for the Friday before
    int days = 250;
};

// The `days` weekdays ending at the last day, oldest first. The prices are fixed by the seed
// and the EPIC alone, on a generator of their own, so that a history never moves the live
// prices; they end at the listing's level (where the live prices start) and keep to the
// live prices' ticks.
std::vector<HistoryDay> dailyHistory(const HistoryQuery& query);

// The history as a price-history download, lines ending in CR LF:
//
//     Date,Open,High,Low,Close,Adj Close,Volume
//     2026-12-08,71.5,72.25,70.75,71.75,71.75,41816201
//
// Prices in at most two decimals; the adjusted close is the close.
std::string buildHistoryCsv(const std::vector<HistoryDay>& days);

}  // namespace quotarium::service
