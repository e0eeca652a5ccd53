/*
 * Plots the bid, offer or mid price, and when filtered replaces a lone spike with the last plotted
 * value. value() compares each price with m_lastValue, and priceReturns() checks up to kLookAhead
 * newer Snapshots. It finds them by position through positionOf(), whose cached position usually
 * saves a full scan.
 */
#include "graphs/price_series.h"

#include <utility>

#include "model/snapshot.h"
#include "model/stock.h"

namespace quotarium {

PriceSeries::PriceSeries(Graph& graph, SeriesSettings settings)
    : GraphSeries(graph, std::move(settings)) {}

void PriceSeries::reset() {
    m_lastValue = 0;
}

double PriceSeries::rawPrice(const Snapshot& snapshot) const {
    switch (kind()) {
        case kSeriesBidPrice:
            return snapshot.bid();
        case kSeriesOfferPrice:
            return snapshot.offer();
        default:
            return snapshot.midPrice;
    }
}

double PriceSeries::value(const Snapshot& snapshot) {
    double price = rawPrice(snapshot);
    double plotted = price;
    // A last value of 0 means nothing has been plotted since reset(), and it also keeps the
    // division from being by zero.
    if (!snapshot.isDaily && isFiltered() && m_lastValue != 0) {
        double move = (price - m_lastValue) / m_lastValue;
        // With a last value of 100 and a price of 103, the move is 0.03; if a newer mid is 101,
        // 100 is plotted again.
        if ((move < -kSpikeLimit || move > kSpikeLimit) && priceReturns(snapshot)) {
            plotted = m_lastValue;
        }
    }
    m_lastValue = plotted;
    return plotted;
}

bool PriceSeries::priceReturns(const Snapshot& snapshot) {
    // A Snapshot that names its stock is searched in that stock, otherwise in the series' stock().
    const Stock* owner = snapshot.stock ? snapshot.stock : stock();
    if (!owner) {
        return false;
    }
    int position = positionOf(*owner, snapshot);
    if (position < 0) {
        return false;
    }
    // Newer Snapshots sit at lower positions, so the look-ahead walks down from position - 1 and
    // stops at position 0.
    for (int step = 1; step <= kLookAhead && position - step >= 0; ++step) {
        double mid = owner->snapshotAt(position - step)->midPrice;
        double move = (mid - m_lastValue) / m_lastValue;
        if (move > -kSpikeLimit && move < kSpikeLimit) {
            return true;
        }
    }
    return false;
}

int PriceSeries::positionOf(const Stock& owner, const Snapshot& snapshot) {
    // A pass walks towards the newest, so the Snapshot is usually one position
    // newer than the one looked up before.
    for (int guess : {m_lastPosition - 1, m_lastPosition}) {
        if (owner.snapshotAt(guess) == &snapshot) {
            return m_lastPosition = guess;
        }
    }
    // When neither guess hits, the whole history is scanned and the hit is cached for the next
    // call.
    for (int position = 0; position < owner.snapshotCount(); ++position) {
        if (owner.snapshotAt(position) == &snapshot) {
            return m_lastPosition = position;
        }
    }
    return -1;
}

}  // namespace quotarium
