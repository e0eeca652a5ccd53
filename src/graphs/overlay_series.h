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
// in a copy of the graphed stock; while it is missing the series plots 0
// (nothing).
//
// A Snapshot of the graphed stock is matched with the overlay's Snapshot of the
// same date nearest to it in time (the newer on a tie); a date the overlay has
// no Snapshot of plots 0. Matching by time rather than by history position
// keeps the two lines aligned when the stocks' histories differ in length or
// content (a stock added later, a quote missing from one update), and quotes
// of one update round carry close but not always equal times.
class OverlaySeries : public GraphSeries {
public:
    OverlaySeries(GraphSet& graphSet, int option, int colourIndex, std::string epic);

    std::string label() const override { return extra(); }
    Stock* stock() const override;

    double value(const Snapshot& snapshot) override;

    // The overlay's Snapshot matched with `snapshot`, or nullptr.
    const Snapshot* match(const Snapshot& snapshot) const;
};

}  // namespace quotarium
