#pragma once

#include "graphs/graph_series.h"

namespace quotarium {

// The mid, bid or offer price (kinds 0-2), optionally through the spike filter.
//
// The filter hides a single bad quote: a price more than kSpikeLimit away from
// the last plotted one is replaced by that last value when, within the next
// kLookAhead newer Snapshots of the history, the mid price comes back to
// within kSpikeLimit of it. Daily entries are plotted as they are, being
// closing prices rather than single quotes. The look-ahead reads the history
// by position and never moves the stock's Snapshot cursor.
class PriceSeries : public GraphSeries {
public:
    static constexpr double kSpikeLimit = 0.02;
    static constexpr int kLookAhead = 3;

    PriceSeries(Graph& graph, SeriesSettings settings);

    // Forgets the last plotted value.
    void reset() override;
    double value(const Snapshot& snapshot) override;

private:
    double rawPrice(const Snapshot& snapshot) const;
    // Whether a mid price among the Snapshots just newer than `snapshot` lies
    // strictly within kSpikeLimit of the last plotted value.
    bool priceReturns(const Snapshot& snapshot);
    // The position of `snapshot` in the history of `owner`, or -1.
    int positionOf(const Stock& owner, const Snapshot& snapshot);

    double m_lastValue = 0;
    int m_lastPosition = -1;  // where the previous look-up found its Snapshot
};

}  // namespace quotarium
