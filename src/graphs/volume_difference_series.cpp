#include "graphs/volume_difference_series.h"

#include "model/snapshot.h"

namespace quotarium {

VolumeDifferenceSeries::VolumeDifferenceSeries(GraphSet& graphSet, int option, int colourIndex)
    : GraphSeries(graphSet, kSeriesVolumeDifference, option, colourIndex) {}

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
