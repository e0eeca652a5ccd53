#pragma once

#include <deque>
#include <memory>
#include <string>

#include "graphs/graph_series.h"

namespace quotarium {

// The average of the last `window` values of the graph's primary series
// (kind 8; the option is the window, in Snapshots). The average is defined from
// the first shown point on: reset() fills the window from the Snapshots just
// older than the shown range, as far as the history reaches. Until the window
// is full the series plots 0 (nothing); a window of 0 or less never fills.
//
// The primary's values are taken from a private series of the primary's kind
// and option, run through its own pass, so the primary's own pass and the
// average's can be drawn in any order, even interleaved.
class MovingAverageSeries : public GraphSeries {
public:
    MovingAverageSeries(Graph& graph, SeriesSettings settings, GraphSeries& primary);
    ~MovingAverageSeries() override;

    std::string label() const override;
    GraphSeries* primary() const { return m_primary; }
    int window() const { return option(); }

    void reset() override;
    double value(const Snapshot& snapshot) override;

private:
    // Starts a new pass of the private copy of the primary.
    void restartSource();
    // Adds `value` as the newest of the window, dropping the oldest when full.
    void push(float value);

    GraphSeries* m_primary;  // the graph's primary; not owned
    std::unique_ptr<GraphSeries> m_source;
    std::deque<float> m_window;
    float m_windowSum = 0;
};

}  // namespace quotarium
