#pragma once

#include <map>
#include <memory>
#include <vector>

#include "graphs/trading_axis.h"

namespace quotarium {

class Graph;
class GraphSeries;
struct Snapshot;

// A point of a series in plot coordinates: pixels from the left of the plot
// and upwards from its bottom.
struct PlotPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// The smallest and largest value a series spans.
struct ValueRange {
    double minimum = 0;
    double maximum = 0;
};

// The Snapshots `graph` shows, oldest first (see Graph::shownRange). Every
// series of the graph's own stock makes its passes over these; an overlay over
// its own stock's (seriesSnapshots).
std::vector<const Snapshot*> shownSnapshots(const Graph& graph);

// The Snapshots `series` reads, oldest first, given the `shown` Snapshots of
// its graph's stock: `shown` itself for a series of that stock; for an
// overlay, its own stock's Snapshots in the same window (pointsOffset,
// pointsShown), none while that stock is missing from the watch list.
std::vector<const Snapshot*> seriesSnapshots(const GraphSeries& series,
                                             const std::vector<const Snapshot*>& shown);

// Whether `series` reads the Snapshots of its graph's own stock (every
// series but an overlay of another stock).
bool readsGraphsStock(const GraphSeries& series);

// Whether a value of 0 means "nothing to plot" for `kind`: the stop-loss and
// start-rise levels before they are set, a moving average before its window
// fills. Such values take no part in the range and get no point.
bool zeroIsNothing(int kind);

// Below, `shown` is always the graphed stock's shown Snapshots; a series reads
// its own (seriesSnapshots).

// The range `series` spans over `shown`, in one drawing pass, with the margins
// that keep its line off the frame: a fifth of a percent outwards at either
// end. A series drawn in the lower third (its switch option on) reserves twice
// its height again above itself. Both ends are 0 without any shown Snapshot.
ValueRange seriesRange(GraphSeries& series, const std::vector<const Snapshot*>& shown);

// Computes the range, time axis and scale of `series` alone for a plot of
// `plotWidth` by `plotHeight` pixels: the oldest shown Snapshot at the left
// edge, the newest at the right, the range from bottom to top. An axis with no
// extent is centred instead (see GraphSeries::setCentred).
// `shownDays`, when given, is the day map of `shown` (buildDayOffsets), made
// once and shared by every series of the graph's own stock.
void prepareSeries(GraphSeries& series, const std::vector<const Snapshot*>& shown,
                   const TradingHours& hours, int plotWidth, int plotHeight,
                   const std::shared_ptr<const std::map<Date, int>>& shownDays = nullptr);

// Lays out `graph` for a plot of the given size:
// the primary fixes the axes; on a price graph the other prices, the levels
// and the averages share them, widening the primary's range to take them in;
// every other secondary gets axes of its own over the whole plot.
void layoutGraph(Graph& graph, const std::vector<const Snapshot*>& shown, const TradingHours& hours,
                 int plotWidth, int plotHeight);

// Whether a secondary of `kind` on the graph in `slot` shares the primary's axes.
bool sharesPrimaryAxes(int slot, int kind);

// The plot position of time key `key` and of value `value` on the axes of
// `series`; far beyond any canvas they are held at a large finite bound.
int plotX(const GraphSeries& series, long long key);
int plotY(const GraphSeries& series, double value);

// The points of a laid-out `series` over `shown`, in one drawing pass, oldest
// first; values that mean nothing (see zeroIsNothing) are left out.
// `shownKeys`, when given, holds the axis key of each of `shown` (see
// axisKeysOf), found once for every series of the graph's own stock.
std::vector<PlotPoint> pointsOf(GraphSeries& series, const std::vector<const Snapshot*>& shown,
                                const TradingHours& hours,
                                const std::vector<long long>* shownKeys = nullptr);

// The key of each of `shown` on the time axis of `series`.
std::vector<long long> axisKeysOf(const GraphSeries& series,
                                  const std::vector<const Snapshot*>& shown,
                                  const TradingHours& hours);

// A plot or screen coordinate from a computed one: truncated towards zero,
// NaN as 0, and held within +-kCoordinateLimit so that it converts safely.
int toCoordinate(double value);
inline constexpr int kCoordinateLimit = 1 << 28;

}  // namespace quotarium
