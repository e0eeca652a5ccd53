#pragma once

#include <map>
#include <memory>
#include <string>

#include "model/date.h"
#include "model/graph_settings.h"

namespace quotarium {

class Graph;
class Stock;
struct Snapshot;

// One line of a graph: how a stock's Snapshots become plotted values, and where
// the series is drawn.
//
// A drawing pass over a series is reset() followed by value() for each of the
// shown Snapshots of the stock it reads (stock(); the window is
// Graph::shownRange), oldest first. Some kinds carry state from one value to
// the next within a pass, so a pass must not skip or repeat Snapshots;
// distinct series never share that state.
class GraphSeries {
public:
    virtual ~GraphSeries();
    GraphSeries(const GraphSeries&) = delete;
    GraphSeries& operator=(const GraphSeries&) = delete;

    // The settings the series was built from (see SeriesSettings).
    const SeriesSettings& settings() const { return m_settings; }
    int kind() const { return m_settings.kind; }
    int option() const { return m_settings.option; }
    const std::string& extra() const { return m_settings.extra; }
    bool isFiltered() const { return m_settings.isFiltered(); }
    int colourIndex() const { return m_settings.colourIndex; }
    // The name shown in the graph's legend.
    virtual std::string label() const;

    // The stock whose Snapshots are read: the graphed stock, or for an overlay
    // the overlay stock (nullptr while no stock of its EPIC is in the list).
    virtual Stock* stock() const { return m_stock; }
    // The graph the series belongs to.
    Graph& graph() const { return *m_graph; }

    // Starts a drawing pass.
    virtual void reset() {}
    // The value plotted for `snapshot`, a Snapshot of stock() (see the pass
    // contract above). A moving average gives 0 when it has nothing to plot
    // there.
    virtual double value(const Snapshot& snapshot) = 0;

    // The size of the plot area in pixels, kept for drawing.
    void prepare(int plotWidth, int plotHeight);
    // Pixels per second of trading time and per unit of value, the time key
    // at the left edge of the plot and the value at its bottom, kept for
    // drawing.
    void setScale(double xScale, double yScale, int xOrigin, double minimum);
    // Whether the time axis or the value axis has no extent (one instant, one
    // constant value). Scaling it would divide by zero, so drawing places
    // everything in the middle of the plot along that axis instead.
    void setCentred(bool alongX, bool alongY);

    int plotWidth() const { return m_plotWidth; }
    int plotHeight() const { return m_plotHeight; }
    double xScale() const { return m_xScale; }
    double yScale() const { return m_yScale; }
    int xOrigin() const { return m_xOrigin; }
    double minimum() const { return m_minimum; }
    bool centredX() const { return m_centredX; }
    bool centredY() const { return m_centredY; }

    // The smallest and largest value the series plots, found by drawing.
    double minValue() const { return m_minValue; }
    double maxValue() const { return m_maxValue; }
    void setValueRange(double minValue, double maxValue);

    // The x offset at which each day starts (see buildDayOffsets), set by
    // drawing; the series of the graph's own stock share one.
    const std::map<Date, int>& dayMap() const { return *m_dayMap; }
    void setDayMap(std::shared_ptr<const std::map<Date, int>> dayMap);

protected:
    GraphSeries(Graph& graph, SeriesSettings settings);

private:
    SeriesSettings m_settings;
    Stock* m_stock;
    Graph* m_graph;

    int m_plotWidth = 0;
    int m_plotHeight = 0;
    double m_xScale = 0;
    double m_yScale = 0;
    int m_xOrigin = 0;
    double m_minimum = 0;
    bool m_centredX = false;
    bool m_centredY = false;
    double m_minValue = 0;
    double m_maxValue = 0;
    std::shared_ptr<const std::map<Date, int>> m_dayMap;
};

// A new series of `graph` as `settings` describe it, or nullptr when their
// kind is invalid or a moving average is asked for without a `primary` to
// average.
std::unique_ptr<GraphSeries> makeGraphSeries(Graph& graph, const SeriesSettings& settings,
                                             GraphSeries* primary = nullptr);

}  // namespace quotarium
