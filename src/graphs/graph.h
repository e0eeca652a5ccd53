#pragma once

#include <memory>
#include <vector>

#include "graphs/graph_series.h"
#include "model/graph_settings.h"

namespace quotarium {

class Stock;

// One graph of a stock made ready to lay out and draw: a series for each of
// the series the stock's graph settings hold in one slot, primary first. The
// series are built when the Graph is made, for one drawing or one look at the
// graph, and the settings stay the only record of what a graph holds: edits go
// to them, and a Graph made before an edit does not show it. The window
// (pointsOffset, pointsShown) is read from the settings whenever it is used.
class Graph {
public:
    using SeriesList = std::vector<std::unique_ptr<GraphSeries>>;

    // The current graph of `owner`.
    explicit Graph(Stock& owner);
    // The graph in `slot` of `owner`; without series when the slot holds no
    // graph or lies outside 0-6.
    Graph(Stock& owner, int slot);
    ~Graph();
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    Stock& owner() const { return *m_owner; }
    const GraphSettings& settings() const;
    int slot() const { return m_slot; }

    // The series, primary first; empty without a graph in the slot.
    const SeriesList& series() const { return m_series; }
    // The primary series, or nullptr.
    GraphSeries* primary() const { return m_series.empty() ? nullptr : m_series.front().get(); }

    // The part of the owner's history the graph shows.
    ShownRange shownRange() const { return settings().shownRange(); }

private:
    Stock* m_owner;
    int m_slot;
    SeriesList m_series;
};

}  // namespace quotarium
