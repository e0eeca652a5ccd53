/*
 * Turns each Snapshot's cumulative day volume into the volume since the previous plotted one,
 * keeping the previous volume between value() calls until reset().
 */
#include "graphs/volume_difference_series.h"

#include <utility>

#include "model/snapshot.h"

namespace quotarium {

VolumeDifferenceSeries::VolumeDifferenceSeries(Graph& graph, SeriesSettings settings)
    : GraphSeries(graph, std::move(settings)) {}

void VolumeDifferenceSeries::reset() {
    m_hasLast = false;
    m_lastVolume = 0;
}

double VolumeDifferenceSeries::value(const Snapshot& snapshot) {
    double plotted = 0;
    if (snapshot.isDaily) {
        plotted = snapshot.volume;
    } else if (m_hasLast && snapshot.volume >= m_lastVolume) {
        plotted = static_cast<double>(snapshot.volume - m_lastVolume);
    }
    m_hasLast = true;
    m_lastVolume = snapshot.volume;
    return plotted;
}

}  // namespace quotarium
