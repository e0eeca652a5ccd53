#include "graphs/overlay_series.h"

#include <utility>

#include "graphs/graph_set.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"

namespace quotarium {

OverlaySeries::OverlaySeries(GraphSet& graphSet, int option, int colourIndex, std::string epic)
    : GraphSeries(graphSet, kSeriesOverlay, option, colourIndex, std::move(epic)) {}

Stock* OverlaySeries::stock() const {
    return graphSet()->owner().stockwatch().findByEpic(extra());
}

double OverlaySeries::value(const Snapshot& snapshot) {
    return snapshot.midPrice;
}

}  // namespace quotarium
