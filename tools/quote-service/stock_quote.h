#pragma once

#include <cstdint>
#include <string>

namespace quotarium::service {

// One stock's quote as the service serves it. Prices are pence, each a whole number of
// quarter pence (the program keeps prices to the quarter penny); from 1,000p up they are
// whole pence, as a market quotes large prices and so that two fit a narrow column.
struct StockQuote {
    std::string epic;
    std::string name;
    double bid = 0;
    double offer = 0;
    double mid = 0;     // also the last trade
    double change = 0;  // mid - previousClose
    double high = 0;
    double low = 0;
    double open = 0;
    double previousClose = 0;
    std::uint32_t volume = 0;
};

// The FTSE 100, in index points to the quarter point.
struct IndexQuote {
    double value = 0;
    double change = 0;  // value - previous close
    double open = 0;
    double high = 0;
    double low = 0;
};

}  // namespace quotarium::service
