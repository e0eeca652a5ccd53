#pragma once

#include <memory>

#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"

namespace quotarium::testing {

// A Snapshot with the given prices; the mid is halfway between bid and offer
// unless given.
inline std::unique_ptr<Snapshot> quoteAt(Date date, Time time, double bid, double offer,
                                         double mid = -1) {
    Quote quote;
    quote.bid = bid;
    quote.offer = offer;
    quote.mid = mid < 0 ? (bid + offer) / 2 : mid;
    quote.date = date;
    quote.time = time;
    return std::make_unique<Snapshot>(quote);
}

// Adds a Snapshot to `stock` under its Stockwatch's limits.
inline void addQuote(Stock& stock, Date date, Time time, double bid, double offer,
                     double mid = -1) {
    stock.addSnapshot(quoteAt(date, time, bid, offer, mid), stock.stockwatch().intraDayHistory(),
                      stock.stockwatch().dailyHistoryDays());
}

inline Date day(int dayOfMonth, int month = 3, int year = 2026) {
    return Date::fromParts(dayOfMonth, month, year);
}

}  // namespace quotarium::testing
