#include "graphs/overlay_series.h"

#include <cstdlib>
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

const Snapshot* OverlaySeries::match(const Snapshot& snapshot) const {
    const Stock* overlay = stock();
    if (!overlay) {
        return nullptr;
    }
    const Snapshot* best = nullptr;
    long bestDistance = 0;
    for (int position = 0; position < overlay->snapshotCount(); ++position) {
        const Snapshot* candidate = overlay->snapshotAt(position);
        if (candidate->date != snapshot.date) {
            continue;
        }
        long distance = std::labs(candidate->time.secondsOfDay() - snapshot.time.secondsOfDay());
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

double OverlaySeries::value(const Snapshot& snapshot) {
    const Snapshot* matched = match(snapshot);
    return matched ? matched->midPrice : 0.0;
}

}  // namespace quotarium
