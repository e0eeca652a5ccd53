/*
 * Keeps a running window of values from a private copy of the primary series and plots their mean.
 * The constructor and reset() start that copy's own pass, and reset() preloads the window from
 * Snapshots older than the shown range. Each value() call then pushes the copy's next value and
 * divides the kept sum by the window. push() changes the deque and m_windowSum together, so the
 * sum stays equal to the window's contents.
 */
#include "graphs/moving_average_series.h"

#include <algorithm>
#include <utility>

#include "graphs/graph.h"
#include "model/snapshot.h"
#include "model/stock.h"

namespace quotarium {

MovingAverageSeries::MovingAverageSeries(Graph& graph, SeriesSettings settings,
                                         GraphSeries& primary)
    : GraphSeries(graph, std::move(settings)), m_primary(&primary) {
    restartSource();
}

MovingAverageSeries::~MovingAverageSeries() = default;

std::string MovingAverageSeries::label() const {
    return "MA " + std::to_string(window());
}

void MovingAverageSeries::restartSource() {
    // A new series of the primary's kind and option, with no extra and colour 0, so its pass state
    // is kept apart from the primary's; it can be null, which reset() and value() check.
    m_source = makeGraphSeries(graph(), {m_primary->kind(), m_primary->option(), {}, 0});
    if (m_source) {
        m_source->reset();
    }
}

void MovingAverageSeries::reset() {
    m_window.clear();
    m_windowSum = 0;
    restartSource();
    if (window() <= 0 || !m_source) {
        return;
    }
    ShownRange range = graph().shownRange();
    const Stock& owner = graph().owner();
    if (range.isEmpty()) {
        return;
    }
    // Higher positions are older, so this preloads the `window` Snapshots just older than the
    // first shown one, oldest first. With range.first 10 and window 5, positions 15 down to 11 are
    // pushed; with only 13 Snapshots, just 12 and 11 are pushed.
    int oldest = static_cast<int>(std::min<long long>(
        static_cast<long long>(range.first) + window(), owner.snapshotCount() - 1));
    for (int position = oldest; position > range.first; --position) {
        push(static_cast<float>(m_source->value(*owner.snapshotAt(position))));
    }
}

void MovingAverageSeries::push(float value) {
    // A full window loses its oldest value before the new one enters, so it never holds more than
    // `window` values.
    if (!m_window.empty() && static_cast<long long>(m_window.size()) >= window()) {
        m_windowSum -= m_window.front();
        m_window.pop_front();
    }
    m_windowSum += value;
    m_window.push_back(value);
}

double MovingAverageSeries::value(const Snapshot& snapshot) {
    if (window() <= 0 || !m_source) {
        return 0;
    }
    push(static_cast<float>(m_source->value(snapshot)));
    // With window 5 and two values preloaded, the first two calls give 0 and the third gives the
    // mean.
    if (static_cast<long long>(m_window.size()) < window()) {
        return 0;
    }
    return static_cast<double>(m_windowSum) / window();
}

}  // namespace quotarium
