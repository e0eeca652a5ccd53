#include "graphs/graph_series.h"

#include <array>
#include <utility>

#include "graphs/field_series.h"
#include "graphs/graph_set.h"
#include "graphs/moving_average_series.h"
#include "graphs/overlay_series.h"
#include "graphs/price_series.h"
#include "graphs/volume_difference_series.h"

namespace quotarium {

namespace {

struct KindInfo {
    const char* label;
    int secondaryColour;
    bool hasSwitch;
};

// Indexed by SeriesKind. The moving average's and the overlay's labels are
// built from their option and EPIC instead.
constexpr std::array<KindInfo, kSeriesKindCount> kKinds = {{
    {"Mid Price", 4, true},
    {"Bid Price", 1, true},
    {"Offer Price", 3, true},
    {"Price Spread", 4, true},
    {"Price Change", 4, true},
    {"Volume", 4, true},
    {"Stop Loss", 3, false},
    {"Start Rise", 2, false},
    {"MA", 1, false},
    {"Vol Diff", 0, true},
    {"", 4, true},
}};

}  // namespace

bool isSeriesKind(int kind) {
    return kind >= 0 && kind < kSeriesKindCount;
}

bool hasSwitchOption(int kind) {
    return isSeriesKind(kind) && kKinds[static_cast<std::size_t>(kind)].hasSwitch;
}

int secondaryColour(int kind) {
    return isSeriesKind(kind) ? kKinds[static_cast<std::size_t>(kind)].secondaryColour : -1;
}

GraphSeries::GraphSeries(GraphSet& graphSet, int kind, int option, int colourIndex,
                         std::string extra)
    : m_kind(kind),
      m_option(option),
      m_extra(std::move(extra)),
      m_colourIndex(colourIndex),
      m_stock(&graphSet.owner()),
      m_graphSet(&graphSet) {}

GraphSeries::~GraphSeries() = default;

std::string GraphSeries::label() const {
    return isSeriesKind(m_kind) ? kKinds[static_cast<std::size_t>(m_kind)].label : "";
}

bool GraphSeries::isFiltered() const {
    return hasSwitchOption(m_kind) && m_option != 0;
}

void GraphSeries::setFiltered(bool on) {
    if (hasSwitchOption(m_kind)) {
        m_option = on ? 1 : 0;
    }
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

std::unique_ptr<GraphSeries> makeGraphSeries(GraphSet& graphSet, int kind, int option,
                                             int colourIndex, GraphSeries* primary,
                                             const std::string& extra) {
    switch (kind) {
        case kSeriesMidPrice:
        case kSeriesBidPrice:
        case kSeriesOfferPrice:
            return std::make_unique<PriceSeries>(graphSet, kind, option, colourIndex);
        case kSeriesSpread:
        case kSeriesChange:
        case kSeriesVolume:
        case kSeriesStopLoss:
        case kSeriesStartRise:
            return std::make_unique<FieldSeries>(graphSet, kind, option, colourIndex);
        case kSeriesMovingAverage:
            if (!primary) {
                return nullptr;
            }
            return std::make_unique<MovingAverageSeries>(graphSet, option, colourIndex, *primary);
        case kSeriesVolumeDifference:
            return std::make_unique<VolumeDifferenceSeries>(graphSet, option, colourIndex);
        case kSeriesOverlay:
            return std::make_unique<OverlaySeries>(graphSet, option, colourIndex, extra);
        default:
            return nullptr;
    }
}

}  // namespace quotarium
