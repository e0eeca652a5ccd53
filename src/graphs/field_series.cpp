#include "graphs/field_series.h"

#include "model/snapshot.h"

namespace quotarium {

FieldSeries::FieldSeries(GraphSet& graphSet, int kind, int option, int colourIndex)
    : GraphSeries(graphSet, kind, option, colourIndex) {}

double FieldSeries::value(const Snapshot& snapshot) {
    switch (kind()) {
        case kSeriesSpread:
            return snapshot.spreadPercent();
        case kSeriesChange:
            return snapshot.change();
        case kSeriesVolume:
            return snapshot.volume;
        case kSeriesStopLoss:
            return snapshot.stopLossLevel();
        case kSeriesStartRise:
            return snapshot.startRiseLevel();
        default:
            return 0;
    }
}

}  // namespace quotarium
