#pragma once

namespace quotarium {

// What a series of a graph plots. The values are stored in the watch-list file.
enum SeriesKind : int {
    kSeriesMidPrice = 0,
    kSeriesBidPrice = 1,
    kSeriesOfferPrice = 2,
    kSeriesSpread = 3,  // (offer - bid) / bid in percent
    kSeriesChange = 4,
    kSeriesVolume = 5,
    kSeriesStopLoss = 6,
    kSeriesStartRise = 7,
    kSeriesMovingAverage = 8,     // of the graph's primary series
    kSeriesVolumeDifference = 9,  // volume traded since the previous point
    kSeriesOverlay = 10,          // another stock's mid price
};
constexpr int kSeriesKindCount = 11;

// Whether `kind` is one of the kinds above (values come from files).
bool isSeriesKind(int kind);
// Whether the option of `kind` is an on/off switch: the spike filter for the
// three prices, drawing in the lower third of the graph for spread, change,
// volume, volume difference and overlay. The levels have no option and a
// moving average's option is its window.
bool hasSwitchOption(int kind);
// The colour index a secondary series of `kind` is drawn in, or -1 for an
// invalid kind. Moving averages take the first of a run of colours (see
// GraphSettings::addSeries); a primary series is always drawn in colour 0.
int secondaryColour(int kind);

}  // namespace quotarium
