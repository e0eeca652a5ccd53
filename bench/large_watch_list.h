#pragma once

#include <memory>
#include <string>

#include "display/table_view_state.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"

namespace quotarium {

// The watch list the desktop benchmarks open: by default 500 stocks of 300
// Snapshots each (the intra-day ones over the last days and 100 daily ones
// before them), held to limits that keep them all, saved to show the Mid
// history table with the range at History > Full Set (every Snapshot a
// column).
inline constexpr int kLargeStocks = 500;
inline constexpr int kLargeSnapshots = 300;
inline constexpr int kLargeDailySnapshots = 100;

inline std::unique_ptr<Stockwatch> largeWatchList(int stocks = kLargeStocks,
                                                  int snapshots = kLargeSnapshots) {
    auto stockwatch = std::make_unique<Stockwatch>();
    stockwatch->setDailyHistoryDays(kLargeDailySnapshots);
    stockwatch->setIntraDayHistory(snapshots - kLargeDailySnapshots);
    stockwatch->stockAt(0)->name = "FTSE 100";
    for (int s = 1; s < stocks; ++s) {
        Stock& stock = stockwatch->appendStock("S" + std::to_string(s));
        stock.name = "Stock number " + std::to_string(s);
    }
    for (int s = 0; s < stocks; ++s) {
        Stock& stock = *stockwatch->stockAt(s);
        for (int i = 0; i < snapshots; ++i) {
            Quote quote;
            quote.mid = s == 0 ? 6000 + i : 100 + s + (i % 7) * 0.25 - (i % 3) * 0.5;
            quote.bid = quote.mid - 0.5;
            quote.offer = quote.mid + 0.5;
            quote.change = (i % 5) - 2;
            quote.volume = 1000u * static_cast<unsigned>(i);
            // One Snapshot a day for the daily part, then twenty a day.
            const int dayIndex = i < kLargeDailySnapshots
                                     ? i
                                     : kLargeDailySnapshots + (i - kLargeDailySnapshots) / 20;
            quote.date = Date::fromParts(1 + dayIndex % 28, 1 + (dayIndex / 28) % 12, 2025);
            quote.time = Time(9 + i % 8, i % 60);
            stock.addSnapshot(std::make_unique<Snapshot>(quote), stockwatch->intraDayHistory(),
                              stockwatch->dailyHistoryDays());
        }
    }
    stockwatch->displayMode = kDisplayHistory;
    stockwatch->historyField = kHistoryMid;
    stockwatch->rangeSize = stockwatch->totalCapacity();  // History > Full Set
    return stockwatch;
}

}  // namespace quotarium
