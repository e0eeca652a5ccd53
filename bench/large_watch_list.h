#pragma once

#include <memory>
#include <string>

#include "display/table_view_state.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"

namespace quotarium {

// The watch list the desktop benchmarks open: 500 stocks of 300 Snapshots
// each (200 intra-day over the last days and 100 daily ones before them),
// saved to show the Mid history table.
inline constexpr int kLargeStocks = 500;
inline constexpr int kLargeSnapshots = 300;

inline std::unique_ptr<Stockwatch> largeWatchList() {
    auto stockwatch = std::make_unique<Stockwatch>();
    stockwatch->stockAt(0)->name = "FTSE 100";
    for (int s = 1; s < kLargeStocks; ++s) {
        Stock& stock = stockwatch->appendStock("S" + std::to_string(s));
        stock.name = "Stock number " + std::to_string(s);
    }
    for (int s = 0; s < kLargeStocks; ++s) {
        Stock& stock = *stockwatch->stockAt(s);
        for (int i = 0; i < kLargeSnapshots; ++i) {
            Quote quote;
            quote.mid = s == 0 ? 6000 + i : 100 + s + (i % 7) * 0.25 - (i % 3) * 0.5;
            quote.bid = quote.mid - 0.5;
            quote.offer = quote.mid + 0.5;
            quote.change = (i % 5) - 2;
            quote.volume = 1000u * static_cast<unsigned>(i);
            int dayIndex = i < 100 ? i : 100 + (i - 100) / 20;
            quote.date = Date::fromParts(1 + dayIndex % 28, 1 + (dayIndex / 28) % 12, 2025);
            quote.time = Time(9 + i % 8, i % 60);
            stock.addSnapshot(std::make_unique<Snapshot>(quote), stockwatch->intraDayHistory(),
                              stockwatch->dailyHistoryDays());
        }
    }
    stockwatch->displayMode = kDisplayHistory;
    stockwatch->historyField = kHistoryMid;
    return stockwatch;
}

}  // namespace quotarium
