/*
 * Gives each snapshot's own spread, change, volume, stop-loss or start-rise figure as the series
 * value, with the figure chosen by the series kind.
 */
#include "graphs/field_series.h"

#include <utility>

#include "model/snapshot.h"

namespace quotarium {

FieldSeries::FieldSeries(Graph& graph, SeriesSettings settings)
    : GraphSeries(graph, std::move(settings)) {}

double FieldSeries::value(const Snapshot& snapshot) {
    switch (kind()) {
        case kSeriesSpread:
            return snapshot.spreadPercent();
        case kSeriesChange:
            return snapshot.change();
        case kSeriesVolume:
            return snapshot.volume;
        // These two kinds are in zeroIsNothing, so a level of 0 is treated as unset and is not
        // plotted.
        case kSeriesStopLoss:
            return snapshot.stopLossLevel();
        case kSeriesStartRise:
            return snapshot.startRiseLevel();
        // Any other kind plots as 0.
        default:
            return 0;
    }
}

}  // namespace quotarium
