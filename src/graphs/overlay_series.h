#pragma once

#include <string>

#include "graphs/graph_series.h"

namespace quotarium {

struct Snapshot;

// Another stock's mid price drawn over the graph (kind 10); `extra` is its EPIC
// and the label.
//
// The overlay stock is looked up by EPIC in the graphed stock's Stockwatch on
// every use, never kept: the stock may be deleted, added again, or be missing
// in a copy of the graphed stock; while it is missing the series draws
// nothing. The series reads the overlay stock's own Snapshots in the graph's
// window (seriesSnapshots in graph_layout.h), on their own time axis and
// value range.
class OverlaySeries : public GraphSeries {
public:
    OverlaySeries(Graph& graph, SeriesSettings settings);

    std::string label() const override { return extra(); }
    Stock* stock() const override;

    // The mid price of `snapshot`, a Snapshot of the overlay stock.
    double value(const Snapshot& snapshot) override;
};

}  // namespace quotarium
