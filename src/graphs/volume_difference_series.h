#pragma once

#include <cstdint>

#include "graphs/graph_series.h"

namespace quotarium {

// The volume traded between two plotted Snapshots (kind 9). Quote pages give
// the day's volume so far, so the difference of successive intra-day volumes
// is what was traded in between; a fall means a new trading day began, and
// since the volume before the first point is unknown that point plots 0. A
// daily entry stands for a whole day and plots its whole volume.
class VolumeDifferenceSeries : public GraphSeries {
public:
    VolumeDifferenceSeries(Graph& graph, SeriesSettings settings);

    // Forgets the previous volume.
    void reset() override;
    double value(const Snapshot& snapshot) override;

private:
    bool m_hasLast = false;
    std::uint32_t m_lastVolume = 0;
};

}  // namespace quotarium
