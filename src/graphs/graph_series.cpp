/*
 * Holds the state shared by every kind of graph series and creates the right subclass for a kind.
 * A GraphSeries keeps its settings, its stock and graph, and the plot size, scale, centring, value
 * range and day map that layout stores through its setters and drawing reads back. makeGraphSeries
 * maps each kind to PriceSeries, FieldSeries, MovingAverageSeries, VolumeDifferenceSeries or
 * OverlaySeries. A moving average needs the primary it averages.
 */
#include "graphs/graph_series.h"

#include <array>
#include <utility>

#include "graphs/field_series.h"
#include "graphs/graph.h"
#include "graphs/moving_average_series.h"
#include "graphs/overlay_series.h"
#include "graphs/price_series.h"
#include "graphs/volume_difference_series.h"

namespace quotarium {

namespace {

// The legend of each SeriesKind. The moving average's and the overlay's labels
// are built from their option and EPIC instead.
constexpr std::array<const char*, kSeriesKindCount> kLabels = {
    "Mid Price",     // kSeriesMidPrice
    "Bid Price",     // kSeriesBidPrice
    "Offer Price",   // kSeriesOfferPrice
    "Price Spread",  // kSeriesSpread
    "Price Change",  // kSeriesChange
    "Volume",        // kSeriesVolume
    "Stop Loss",     // kSeriesStopLoss
    "Start Rise",    // kSeriesStartRise
    "MA",            // kSeriesMovingAverage
    "Vol Diff",      // kSeriesVolumeDifference
    "",              // kSeriesOverlay
};

// The day map of a series not yet drawn.
const std::shared_ptr<const std::map<Date, int>>& noDays() {
    // One shared empty map, so that dayMap() can always dereference m_dayMap before layout sets a
    // map or after it is given null.
    static const auto kNoDays = std::make_shared<const std::map<Date, int>>();
    return kNoDays;
}

}  // namespace

// m_stock starts as the graph's owner; stock() is virtual, so a subclass can report another stock.
GraphSeries::GraphSeries(Graph& graph, SeriesSettings settings)
    : m_settings(std::move(settings)),
      m_stock(&graph.owner()),
      m_graph(&graph),
      m_dayMap(noDays()) {}

GraphSeries::~GraphSeries() = default;

std::string GraphSeries::label() const {
    // Indexes kLabels by kind, so the table's order must follow the kind numbering. An invalid
    // kind gives an empty label.
    return isSeriesKind(kind()) ? kLabels[static_cast<std::size_t>(kind())] : "";
}

void GraphSeries::prepare(int plotWidth, int plotHeight) {
    m_plotWidth = plotWidth;
    m_plotHeight = plotHeight;
}

void GraphSeries::setScale(double xScale, double yScale, int xOrigin, double minimum) {
    m_xScale = xScale;
    m_yScale = yScale;
    m_xOrigin = xOrigin;
    m_minimum = minimum;
}

void GraphSeries::setCentred(bool alongX, bool alongY) {
    m_centredX = alongX;
    m_centredY = alongY;
}

void GraphSeries::setValueRange(double minValue, double maxValue) {
    m_minValue = minValue;
    m_maxValue = maxValue;
}

void GraphSeries::setDayMap(std::shared_ptr<const std::map<Date, int>> dayMap) {
    // A null map falls back to the shared empty one rather than leaving m_dayMap empty.
    m_dayMap = dayMap ? std::move(dayMap) : noDays();
}

std::unique_ptr<GraphSeries> makeGraphSeries(Graph& graph, const SeriesSettings& settings,
                                             GraphSeries* primary) {
    switch (settings.kind) {
        case kSeriesMidPrice:
        case kSeriesBidPrice:
        case kSeriesOfferPrice:
            return std::make_unique<PriceSeries>(graph, settings);
        case kSeriesSpread:
        case kSeriesChange:
        case kSeriesVolume:
        case kSeriesStopLoss:
        case kSeriesStartRise:
            return std::make_unique<FieldSeries>(graph, settings);
        case kSeriesMovingAverage:
            // A moving average without a primary cannot be built, so the caller gets nullptr just
            // as for an invalid kind.
            if (!primary) {
                return nullptr;
            }
            return std::make_unique<MovingAverageSeries>(graph, settings, *primary);
        case kSeriesVolumeDifference:
            return std::make_unique<VolumeDifferenceSeries>(graph, settings);
        case kSeriesOverlay:
            return std::make_unique<OverlaySeries>(graph, settings);
        default:
            return nullptr;
    }
}

}  // namespace quotarium
