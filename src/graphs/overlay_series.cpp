/*
 * Draws another stock's mid price: stock() finds the overlay by the EPIC in extra() on each call,
 * and value() reads the given Snapshot's mid price.
 */
#include "graphs/overlay_series.h"

#include <utility>

#include "graphs/graph.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"

namespace quotarium {

OverlaySeries::OverlaySeries(Graph& graph, SeriesSettings settings)
    : GraphSeries(graph, std::move(settings)) {}

Stock* OverlaySeries::stock() const {
    return graph().owner().stockwatch().findByEpic(extra());
}

double OverlaySeries::value(const Snapshot& snapshot) {
    return snapshot.midPrice;
}

}  // namespace quotarium
