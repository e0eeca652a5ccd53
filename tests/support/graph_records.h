#pragma once

#include <array>

#include "model/graph_settings.h"
#include "model/series_kind.h"

namespace quotarium::testing {

// The stored graphs of a stock that uses every slot but one, every secondary
// kind, two moving averages and an overlay.
inline GraphSetRecord richGraphRecord() {
    GraphSetRecord record;
    record.graphs[0] = GraphSetRecord::Graph{1,
                                             {{kSeriesBidPrice, 0, ""},
                                              {kSeriesMovingAverage, 20, ""},
                                              {kSeriesOverlay, 1, "BARC"},
                                              {kSeriesMovingAverage, 5, ""}}};
    record.graphs[1] = GraphSetRecord::Graph{0, {}};
    record.graphs[3] = GraphSetRecord::Graph{
        1, {{kSeriesStopLoss, 0, ""}, {kSeriesStartRise, 0, ""}, {kSeriesOfferPrice, 1, ""}}};
    record.graphs[4] = GraphSetRecord::Graph{0, {{kSeriesChange, 1, ""}}};
    record.graphs[5] = GraphSetRecord::Graph{1, {{kSeriesVolumeDifference, 1, ""}}};
    record.graphs[6] = GraphSetRecord::Graph{
        0, {{kSeriesMidPrice, 1, ""}, {kSeriesSpread, 0, ""}, {kSeriesOverlay, 0, "NONE"}}};
    record.currentGraph = 3;
    record.pointsOffset = 4;
    record.pointsShown = 50;
    return record;
}

// Every series kind, and whether it has an on/off switch option.
struct SeriesKindSwitch {
    int kind;
    bool hasSwitch;
};
inline constexpr std::array<SeriesKindSwitch, kSeriesKindCount> kSeriesKindSwitches{{
    {kSeriesMidPrice, true},
    {kSeriesBidPrice, true},
    {kSeriesOfferPrice, true},
    {kSeriesSpread, true},
    {kSeriesChange, true},
    {kSeriesVolume, true},
    {kSeriesStopLoss, false},
    {kSeriesStartRise, false},
    {kSeriesMovingAverage, false},
    {kSeriesVolumeDifference, true},
    {kSeriesOverlay, true},
}};

}  // namespace quotarium::testing
