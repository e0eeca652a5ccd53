/*
 * Turns a stock's graph into one sentence per series for readers who cannot see it.
 * graphDescription builds a Graph from the stock and takes its shown snapshots. For each series,
 * endsOf runs a full pass of values and keeps the first and last that are plotted. seriesSentence
 * then picks one of three wordings: no values, a single value, or "goes from … to …".
 */
#include "display/graph_description.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/cell_format.h"
#include "graphs/graph.h"
#include "graphs/graph_layout.h"
#include "graphs/graph_series.h"
#include "model/snapshot.h"
#include "model/stock.h"

namespace quotarium {

namespace {

// One plotted value together with the snapshot that gave it, so its moment can be written.
struct PlottedValue {
    double value = 0;
    const Snapshot* snapshot = nullptr;
};

// Both ends stay empty when nothing is plotted. Once first is set, last is set too, which
// seriesSentence relies on when it reads ends.last.
struct SeriesEnds {
    std::optional<PlottedValue> first;
    std::optional<PlottedValue> last;
};

// The first and last values `series` plots over `shown`, in one whole pass:
// some kinds carry state from one value to the next.
SeriesEnds endsOf(GraphSeries& series, const std::vector<const Snapshot*>& shown) {
    SeriesEnds ends;
    const bool skipsZero = zeroIsNothing(series.kind());
    // Each pass starts from a reset series, so state carried by an earlier pass or by drawing
    // cannot shift these values.
    series.reset();
    for (const Snapshot* snapshot : seriesSnapshots(series, shown)) {
        const double value = series.value(*snapshot);
        // A skipped zero still went through value(), so any state the series carries still
        // advances past it.
        if (skipsZero && value == 0) {
            continue;
        }
        if (!ends.first) {
            ends.first = PlottedValue{value, snapshot};
        }
        // last is overwritten at every plotted value, so it ends on the final one.
        ends.last = PlottedValue{value, snapshot};
    }
    return ends;
}

std::string seriesName(const GraphSeries& series) {
    if (series.kind() == kSeriesOverlay) {
        return series.label() + " overlay";
    }
    return series.label();
}

std::string valueText(int kind, double value) {
    switch (kind) {
        case kSeriesVolume:
        case kSeriesVolumeDifference:
            // A volume is truncated and grouped, so 1234567.8 shows as "1,234,567".
            return wholeText(truncateToWhole(value), true);
        case kSeriesSpread:
            return decimalText(value) + "%";
        default:
            return decimalText(value);
    }
}

// When a value was quoted: the date, and the time of day unless the snapshot
// stands for a whole day.
std::string momentText(const Snapshot& snapshot) {
    std::string moment = snapshot.date.format();
    if (snapshot.isDaily) {
        return moment;
    }
    // A closing quote reads as the date followed by " close"; any other reads as the date and the
    // time of day.
    return moment + (snapshot.isClose ? " close" : " " + snapshot.time.format());
}

std::string pointText(int kind, const PlottedValue& point) {
    return valueText(kind, point.value) + " (" + momentText(*point.snapshot) + ")";
}

std::string seriesSentence(GraphSeries& series, const std::vector<const Snapshot*>& shown) {
    const SeriesEnds ends = endsOf(series, shown);
    const std::string name = seriesName(series);
    if (!ends.first) {
        return name + " has no values shown.";
    }
    // When both ends come from one snapshot, only one value was plotted, and the sentence uses
    // "is" instead of a range.
    if (ends.first->snapshot == ends.last->snapshot) {
        return name + " is " + pointText(series.kind(), *ends.first) + ".";
    }
    return name + " goes from " + pointText(series.kind(), *ends.first) + " to " +
           pointText(series.kind(), *ends.last) + ".";
}

}  // namespace

std::string graphDescription(Stock& stock) {
    std::string text = "Graph of " + stock.title();
    if (stock.alerted) {
        text += ", which has alerted";
    }
    const Graph graph(stock);
    // A graph with no series ends the text with ": no series." in place of the full stop.
    if (graph.series().empty()) {
        return text + ": no series.";
    }
    text += ".";
    const std::vector<const Snapshot*> shown = shownSnapshots(graph);
    for (const std::unique_ptr<GraphSeries>& series : graph.series()) {
        text += " " + seriesSentence(*series, shown);
    }
    return text;
}

}  // namespace quotarium
