#pragma once

#include <map>
#include <memory>
#include <string>

#include "model/date.h"

namespace quotarium {

class GraphSet;
class Stock;
struct Snapshot;

// What a series plots. The values are stored in the watch-list file.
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
// GraphSet::addSeries); a primary series is always drawn in colour 0.
int secondaryColour(int kind);

// One line of a graph: how a stock's Snapshots become plotted values, and where
// the series is drawn.
//
// A drawing pass over a series is reset() followed by value() for each of the
// shown Snapshots of the stock it reads (stock(); the window is
// GraphSet::shownRange), oldest first. Some
// kinds carry state from one value to the next within a pass, so a pass must
// not skip or repeat Snapshots; distinct series never share state.
class GraphSeries {
public:
    virtual ~GraphSeries();
    GraphSeries(const GraphSeries&) = delete;
    GraphSeries& operator=(const GraphSeries&) = delete;

    int kind() const { return m_kind; }
    // The name shown in the graph's legend.
    virtual std::string label() const;
    // 0/1 for a switch option (see hasSwitchOption), a moving average's window;
    // kept as given so that the stored form reads back unchanged.
    int option() const { return m_option; }
    // The overlay's EPIC; empty for the other kinds.
    const std::string& extra() const { return m_extra; }
    // Whether the switch option is on; false for kinds without one.
    bool isFiltered() const;
    // Turns the switch option on or off; does nothing for kinds without one.
    void setFiltered(bool on);

    int colourIndex() const { return m_colourIndex; }
    // The stock whose Snapshots are read: the graphed stock, or for an overlay
    // the overlay stock (nullptr while no stock of its EPIC is in the list).
    virtual Stock* stock() const { return m_stock; }
    GraphSet* graphSet() const { return m_graphSet; }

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

    // The x offset at which each day starts, filled by drawing.
    std::map<Date, int>& dayMap() { return m_dayMap; }
    const std::map<Date, int>& dayMap() const { return m_dayMap; }

protected:
    GraphSeries(GraphSet& graphSet, int kind, int option, int colourIndex, std::string extra = {});

private:
    int m_kind;
    int m_option;
    std::string m_extra;
    int m_colourIndex;
    Stock* m_stock;
    GraphSet* m_graphSet;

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
    std::map<Date, int> m_dayMap;
};

// A new series of `kind` for the graph set's stock, or nullptr when `kind` is
// invalid or a moving average is asked for without a `primary` to average.
// `extra` is used by the overlay only.
std::unique_ptr<GraphSeries> makeGraphSeries(GraphSet& graphSet, int kind, int option,
                                             int colourIndex, GraphSeries* primary = nullptr,
                                             const std::string& extra = {});

}  // namespace quotarium
