#pragma once

#include "graphs/graph_series.h"

namespace quotarium {

// A figure read straight from each Snapshot: the spread in percent, the change,
// the volume, the stop-loss level or the start-rise level (kinds 3-7).
class FieldSeries : public GraphSeries {
public:
    FieldSeries(Graph& graph, SeriesSettings settings);

    double value(const Snapshot& snapshot) override;
};

}  // namespace quotarium
