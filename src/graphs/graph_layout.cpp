/*
 * Lays out the series of a Graph over a plot. For each series it picks the snapshots read, gives
 * them day offsets, finds the value range and sets the x and y scales. layoutGraph then widens the
 * primary's value range to take in the secondaries that share its axes, and copies the primary's
 * scales to those secondaries. plotX and plotY turn keys and values into plot coordinates clamped
 * to kCoordinateLimit, and pointsOf walks the snapshots again to make the points. series.reset()
 * comes before each walk over values, so both walks start from the same state.
 */
#include "graphs/graph_layout.h"

#include <cmath>
#include <utility>

#include "graphs/graph.h"
#include "graphs/graph_series.h"
#include "model/snapshot.h"
#include "model/stock.h"

namespace quotarium {

namespace {

// A fifth of a percent of room beyond each end of a range.
constexpr double kShrink = 0.998;
constexpr double kGrow = 1.002;

// Whether the switch option of `kind` draws the series in the lower third.
bool hasThirdHeight(int kind) {
    switch (kind) {
        case kSeriesSpread:
        case kSeriesChange:
        case kSeriesVolume:
        case kSeriesVolumeDifference:
        case kSeriesOverlay:
            return true;
        default:
            return false;
    }
}

// Sets the value scale of `series` for its value range over the plot height,
// centring the value axis when the range is empty.
void scaleValues(GraphSeries& series) {
    double span = series.maxValue() - series.minValue();
    double yScale = span > 0 ? series.plotHeight() / span : 0;
    // An empty span, or one so small that the scale is not finite, sets yScale to 0 and centres
    // the series on the middle of the plot height.
    bool centred = !(span > 0) || !std::isfinite(yScale);
    // The x scale and origin stay as prepareSeries set them; the y origin is the range minimum.
    series.setScale(series.xScale(), centred ? 0 : yScale, series.xOrigin(), series.minValue());
    series.setCentred(series.centredX(), centred);
}

}  // namespace

std::vector<const Snapshot*> shownSnapshots(const Graph& graph) {
    std::vector<const Snapshot*> shown;
    ShownRange range = graph.shownRange();
    const Stock& owner = graph.owner();
    shown.reserve(static_cast<std::size_t>(range.count()));
    // Positions run downwards from range.first to range.last, both included.
    for (int position = range.first; position >= range.last; --position) {
        shown.push_back(owner.snapshotAt(position));
    }
    return shown;
}

std::vector<const Snapshot*> seriesSnapshots(const GraphSeries& series,
                                             const std::vector<const Snapshot*>& shown) {
    const Stock* stock = series.stock();
    // A series of the graph's own stock reads exactly the graph's shown snapshots.
    if (readsGraphsStock(series)) {
        return shown;
    }
    std::vector<const Snapshot*> own;
    // A series with no stock reads nothing, so it later gets no points.
    if (stock == nullptr) {
        return own;
    }
    const GraphSettings& settings = series.graph().settings();
    // Another stock gets the same offset and count of points from the graph settings, applied to
    // its own snapshot count.
    ShownRange range =
        shownRange(stock->snapshotCount(), settings.pointsOffset, settings.pointsShown);
    own.reserve(static_cast<std::size_t>(range.count()));
    for (int position = range.first; position >= range.last; --position) {
        own.push_back(stock->snapshotAt(position));
    }
    return own;
}

bool zeroIsNothing(int kind) {
    return kind == kSeriesStopLoss || kind == kSeriesStartRise || kind == kSeriesMovingAverage;
}

ValueRange seriesRange(GraphSeries& series, const std::vector<const Snapshot*>& graphShown) {
    const std::vector<const Snapshot*> shown = seriesSnapshots(series, graphShown);
    series.reset();
    bool skipsZero = zeroIsNothing(series.kind());
    bool started = false;
    ValueRange range;
    for (const Snapshot* snapshot : shown) {
        // Values that are not finite are left out of the range.
        double value = series.value(*snapshot);
        if (!std::isfinite(value)) {
            continue;
        }
        if (!started) {
            // The first finite value sets both ends; if there is none, the default ValueRange is
            // what gets widened and returned.
            range = {value, value};
            started = true;
            continue;
        }
        // A 0 that came from an unset first value is replaced by the first positive value: levels
        // 0, 0, 120, 110 give a minimum of 110 and a maximum of 120.
        if (skipsZero && range.minimum == 0 && value > 0) {
            range.minimum = value;
        } else if (value < range.minimum && !(skipsZero && value == 0)) {
            range.minimum = value;
        }
        if (value > range.maximum) {
            range.maximum = value;
        }
    }
    // The data then fills only the lower third of the plot: a range of 10 to 40 becomes 10 to 120,
    // and -40 to -10 becomes -40 to 50.
    if (series.isFiltered() && hasThirdHeight(series.kind())) {
        // Three times the span from the bottom; for a series that is
        // negative throughout, tripling the top would put it below the line.
        range.maximum = range.maximum > 0 ? range.maximum * 3
                                          : range.maximum + 2 * (range.maximum - range.minimum);
    }
    // The margins widen the range outwards, whatever the sign of its ends.
    range.minimum *= range.minimum >= 0 ? kShrink : kGrow;
    // For example, 100 to 200 becomes 99.8 to 200.4, and -50 to -10 becomes -50.1 to -9.98.
    range.maximum *= range.maximum >= 0 ? kGrow : kShrink;
    return range;
}

bool readsGraphsStock(const GraphSeries& series) {
    // This compares addresses, so only the very Stock object that owns the graph counts.
    return series.stock() == &series.graph().owner();
}

void prepareSeries(GraphSeries& series, const std::vector<const Snapshot*>& graphShown,
                   const TradingHours& hours, int plotWidth, int plotHeight,
                   const std::shared_ptr<const std::map<Date, int>>& shownDays) {
    const std::vector<const Snapshot*> shown = seriesSnapshots(series, graphShown);
    series.prepare(plotWidth, plotHeight);
    // Own-stock series share the one day map that layoutGraph built; others build their own from
    // the snapshots they read.
    if (shownDays != nullptr && readsGraphsStock(series)) {
        series.setDayMap(shownDays);
    } else {
        auto days = std::make_shared<std::map<Date, int>>();
        buildDayOffsets(shown, hours, *days);
        series.setDayMap(std::move(days));
    }
    ValueRange range = seriesRange(series, graphShown);
    series.setValueRange(range.minimum, range.maximum);

    // The extent is the width of the time axis in keys, from the trading start to the key of the
    // last snapshot read; an extent of 1000 over a 330-wide plot gives xScale 0.33.
    long long extent =
        shown.empty() ? 0 : axisKey(series.dayMap(), *shown.back(), hours) - hours.start;
    double xScale = extent > 0 ? static_cast<double>(plotWidth) / static_cast<double>(extent) : 0;
    series.setScale(xScale, 0, static_cast<int>(hours.start), range.minimum);
    // A zero extent (a single instant, or no snapshots) centres x; y is settled by scaleValues
    // just after.
    series.setCentred(extent <= 0, false);
    scaleValues(series);
}

bool sharesPrimaryAxes(int slot, int kind) {
    // Slots 0-2 are price graphs, and only in them do price-like kinds share the primary's axes.
    bool priceGraph = slot >= 0 && slot <= 2;
    switch (kind) {
        case kSeriesMidPrice:
        case kSeriesBidPrice:
        case kSeriesOfferPrice:
        case kSeriesStopLoss:
        case kSeriesStartRise:
        case kSeriesMovingAverage:
            return priceGraph;
        default:
            return false;
    }
}

void layoutGraph(Graph& graph, const std::vector<const Snapshot*>& shown, const TradingHours& hours,
                 int plotWidth, int plotHeight) {
    const Graph::SeriesList& list = graph.series();
    // A graph without series is left without a layout.
    if (list.empty()) {
        return;
    }
    // The graph's own stock's days are laid out once for all its series.
    auto days = std::make_shared<std::map<Date, int>>();
    buildDayOffsets(shown, hours, *days);
    // The map is shared as const, so no series can change the days the others read.
    const std::shared_ptr<const std::map<Date, int>> shownDays = std::move(days);
    GraphSeries& primary = *list.front();
    prepareSeries(primary, shown, hours, plotWidth, plotHeight, shownDays);

    int slot = graph.slot();
    double minimum = primary.minValue();
    double maximum = primary.maxValue();
    for (auto series = list.begin() + 1; series != list.end(); ++series) {
        GraphSeries& secondary = **series;
        prepareSeries(secondary, shown, hours, plotWidth, plotHeight, shownDays);
        if (!sharesPrimaryAxes(slot, secondary.kind())) {
            continue;
        }
        // A level or average that is never set spans 0 and must not drag the
        // axis down to it.
        if (secondary.minValue() != 0 && secondary.minValue() < minimum) {
            minimum = secondary.minValue();
        }
        if (secondary.maxValue() > maximum) {
            maximum = secondary.maxValue();
        }
    }
    // The widened range is spread over the same plot height.
    primary.setValueRange(minimum, maximum);
    scaleValues(primary);

    for (auto series = list.begin() + 1; series != list.end(); ++series) {
        GraphSeries& secondary = **series;
        if (sharesPrimaryAxes(slot, secondary.kind())) {
            // Sharing series take the primary's widened range and all its scales, so a value plots
            // at the same height in each of them.
            secondary.setValueRange(primary.minValue(), primary.maxValue());
            secondary.setScale(primary.xScale(), primary.yScale(), primary.xOrigin(),
                               primary.minimum());
            secondary.setCentred(primary.centredX(), primary.centredY());
        }
    }
}

int toCoordinate(double value) {
    // NaN becomes 0 and anything beyond kCoordinateLimit either way is clamped, so the int cast
    // stays in range.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kCoordinateLimit) {
        return kCoordinateLimit;
    }
    if (value <= -kCoordinateLimit) {
        return -kCoordinateLimit;
    }
    // The cast truncates towards zero; it does not round.
    return static_cast<int>(value);
}

int plotX(const GraphSeries& series, long long key) {
    if (series.centredX()) {
        // A centred axis puts every point in the middle of the plot width.
        return series.plotWidth() / 2;
    }
    return toCoordinate(static_cast<double>(key - series.xOrigin()) * series.xScale());
}

int plotY(const GraphSeries& series, double value) {
    if (series.centredY()) {
        return series.plotHeight() / 2;
    }
    return toCoordinate((value - series.minimum()) * series.yScale());
}

std::vector<PlotPoint> pointsOf(GraphSeries& series, const std::vector<const Snapshot*>& graphShown,
                                const TradingHours& hours,
                                const std::vector<long long>* shownKeys) {
    const std::vector<const Snapshot*> shown = seriesSnapshots(series, graphShown);
    // Shared keys are used only when they were found for exactly these snapshots; otherwise each
    // key is found again.
    const bool sharedKeys =
        shownKeys != nullptr && readsGraphsStock(series) && shownKeys->size() == shown.size();
    std::vector<PlotPoint> points;
    points.reserve(shown.size());
    bool skipsZero = zeroIsNothing(series.kind());
    series.reset();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Snapshot& snapshot = *shown[i];
        double value = series.value(snapshot);
        // A skipped value leaves no point, so the line joins straight across it.
        if (!std::isfinite(value) || (skipsZero && value == 0)) {
            continue;
        }
        const long long key =
            sharedKeys ? (*shownKeys)[i] : axisKey(series.dayMap(), snapshot, hours);
        points.push_back({plotX(series, key), plotY(series, value)});
    }
    return points;
}

std::vector<long long> axisKeysOf(const GraphSeries& series,
                                  const std::vector<const Snapshot*>& shown,
                                  const TradingHours& hours) {
    std::vector<long long> keys;
    keys.reserve(shown.size());
    for (const Snapshot* snapshot : shown) {
        // Keys stay in the order of `shown`, which pointsOf relies on when it reads them by index.
        keys.push_back(axisKey(series.dayMap(), *snapshot, hours));
    }
    return keys;
}

}  // namespace quotarium
