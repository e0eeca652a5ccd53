/*
 * Tests how a graph is placed in a 720 by 400 plot: which Snapshots are shown, the value range
 * each series spans, which secondaries reuse the primary's scales, where points land, and how
 * values become integer coordinates. The fixture builds quotes and graphs; layOut runs layoutGraph
 * over the shown Snapshots, which sets each series' range and scales, and points() then converts a
 * series to PlotPoints over the same Snapshots and hours. Ranges carry a margin of 0.2% on each
 * side, written out in the expectations as 0.998 and 1.002.
 */
#include "graphs/graph_layout.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph_fixture.h"

namespace quotarium {
namespace {

using testing::day;

// Expected coordinates derive from this size, such as the lower third at 400 / 3, 133.
constexpr int kPlotWidth = 720;
constexpr int kPlotHeight = 400;

class GraphLayoutTest : public testing::GraphFixture {
protected:
    // Adds a quote at price `mid` with a stop-loss level.
    Snapshot& addWithStopLoss(double mid, double level) {
        Snapshot& snapshot = addMid(mid);
        snapshot.setStopLossLevel(level);
        return snapshot;
    }

    Snapshot& addChange(double change) {
        Snapshot& snapshot = addMid(100);
        snapshot.setChange(change);
        return snapshot;
    }

    // Must run before a series' range, scales or centring are checked, since layoutGraph sets
    // them; it and points() share the shownSnapshots window.
    void layOut() { layoutGraph(graph(), shownSnapshots(graph()), hours, kPlotWidth, kPlotHeight); }

    std::vector<PlotPoint> points(GraphSeries& series) {
        return pointsOf(series, shownSnapshots(graph()), hours);
    }

    // Range of one series over the shown window with margins, needing no layout first.
    ValueRange range(GraphSeries& series) { return seriesRange(series, shownSnapshots(graph())); }

    TradingHours hours;
};

// snapshotAt(0) is the newest quote. With six quotes, an offset of 1 skips the newest and 3 shown
// keeps positions 3, 2 and 1, returned oldest first.
TEST_F(GraphLayoutTest, ShownSnapshotsAreTheWindowOldestFirst) {
    for (double mid : {100, 101, 102, 103, 104, 105}) {
        addMid(mid);
    }
    graphs().pointsShown = 3;
    graphs().pointsOffset = 1;
    std::vector<const Snapshot*> shown = shownSnapshots(graph());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], stock.snapshotAt(3));
    EXPECT_EQ(shown[2], stock.snapshotAt(1));
}

// Each case starts from an empty history; slot 4 graphs changes. Levels treat 0 as unset, the
// lower-third option raises the maximum of a change, and the same option on a price primary does
// not.
TEST_F(GraphLayoutTest, RangeOfASeriesWithItsExceptions) {
    struct {
        const char* why;
        int slot;
        int kind;  // -1: the primary
        int option;
        std::vector<double> values;
        double minimum;  // before the margins
        double maximum;
    } cases[] = {
        {"a price spans its values", 0, -1, 0, {100, 104, 98, 101}, 98, 104},
        {"a price of 0 counts", 0, -1, 0, {100, 0, 101}, 0, 101},
        {"a level ignores 0", 0, kSeriesStopLoss, 0, {0, 95, 0, 90, 0}, 90, 95},
        {"a start-rise level too", 0, kSeriesStartRise, 0, {120, 0, 125}, 120, 125},
        {"a level never set spans 0 alone", 0, kSeriesStopLoss, 0, {0, 0}, 0, 0},
        {"a change in the lower third", 4, -1, 1, {1, 3, 2}, 1, 9},
        {"a change without the option", 4, -1, 0, {1, 3, 2}, 1, 3},
        {"negative changes keep the lower third", 4, -1, 1, {-3, -1, -2}, -3, 3},
        {"a filtered price is not drawn lower", 0, -1, 1, {100, 101, 100.5}, 100, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        clearHistory();
        // The option goes to the primary only when the case tests the primary; a secondary gets
        // its own option below.
        GraphSeries* series = &useGraph(c.slot, c.kind < 0 ? c.option : 0);
        for (double value : c.values) {
            // Change and level cases keep a price of 100 and store the tested value elsewhere.
            Snapshot& snapshot = addMid(c.slot == 4 ? 100 : (c.kind < 0 ? value : 100));
            if (c.slot == 4) {
                snapshot.setChange(value);
            } else if (c.kind < 0) {
                snapshot.midPrice = static_cast<float>(value);  // a 0 would be filled in
            } else if (c.kind == kSeriesStopLoss) {
                snapshot.setStopLossLevel(value);
            } else if (c.kind == kSeriesStartRise) {
                snapshot.setStartRiseLevel(value);
            }
        }
        // add() rebuilds the graph, so the series from useGraph is replaced by the new secondary.
        if (c.kind >= 0) {
            series = &add(c.kind, c.option);
        }
        ValueRange spanned = range(*series);
        // The margin always widens outward: 98 becomes 97.804 and -3 becomes -3.006.
        EXPECT_DOUBLE_EQ(spanned.minimum, c.minimum * (c.minimum >= 0 ? 0.998 : 1.002));
        EXPECT_DOUBLE_EQ(spanned.maximum, c.maximum * (c.maximum >= 0 ? 1.002 : 0.998));
    }
}

// A window of 2 over 10, 20, 30, 40 gives 0, 15, 25, 35; the leading 0 is left out of the range
// and the points, so the first of three points sits at the x of the primary's second quote.
TEST_F(GraphLayoutTest, AnAverageStartsItsRangeAtItsFirstValue) {
    useGraph(0);
    for (double value : {10, 20, 30, 40}) {
        addMid(value);
    }
    GraphSeries& average = add(kSeriesMovingAverage, 2);
    GraphSeries& mid = primary();
    // Values 0 (window not full), 15, 25, 35: the 0 gives way to the first
    // positive value.
    ValueRange spanned = range(average);
    EXPECT_DOUBLE_EQ(spanned.minimum, 15 * 0.998);
    EXPECT_DOUBLE_EQ(spanned.maximum, 35 * 1.002);
    layOut();
    std::vector<PlotPoint> averagePoints = points(average);
    ASSERT_EQ(averagePoints.size(), 3u);
    EXPECT_EQ(averagePoints.front().x, points(mid)[1].x);
}

// The stop-loss at 90 lies below every mid of 100 to 110, so the shared range runs from 89.82 to
// 110.22 and the y scale is 400 / 20.4, about 19.6 pixels per unit.
TEST_F(GraphLayoutTest, PriceSecondariesShareThePrimarysAxes) {
    useGraph(0);
    for (int i = 0; i <= 10; ++i) {
        addWithStopLoss(100 + i, 90);
    }
    GraphSeries& stopLoss = add(kSeriesStopLoss);
    GraphSeries& mid = primary();
    layOut();
    EXPECT_DOUBLE_EQ(mid.minValue(), 90 * 0.998);
    EXPECT_DOUBLE_EQ(mid.maxValue(), 110 * 1.002);
    EXPECT_DOUBLE_EQ(mid.yScale(), kPlotHeight / (110 * 1.002 - 90 * 0.998));
    EXPECT_EQ(stopLoss.yScale(), mid.yScale());
    EXPECT_EQ(stopLoss.xScale(), mid.xScale());
    EXPECT_EQ(stopLoss.minimum(), mid.minimum());
    for (const PlotPoint& point : points(stopLoss)) {
        // y counts up from the range minimum: (90 - 89.82) times about 19.6 is about 3.5,
        // truncated to 3.
        EXPECT_EQ(point.y, static_cast<int>((90 - 90 * 0.998) * mid.yScale()));
    }
    EXPECT_EQ(points(mid).back().y, static_cast<int>((110 - 90 * 0.998) * mid.yScale()));
}

// Price-like kinds share on slots 0, 1 and 2 but not on 3, 4 or 6; spread, change, volume and
// overlay do not share even on slot 0.
TEST_F(GraphLayoutTest, WhichSecondariesShareTheAxes) {
    struct {
        int slot;
        int kind;
        bool shares;
    } cases[] = {
        {0, kSeriesBidPrice, true},  {1, kSeriesOfferPrice, true},
        {2, kSeriesMidPrice, true},  {0, kSeriesStopLoss, true},
        {0, kSeriesStartRise, true}, {0, kSeriesMovingAverage, true},
        {0, kSeriesSpread, false},   {0, kSeriesChange, false},
        {0, kSeriesVolume, false},   {0, kSeriesVolumeDifference, false},
        {0, kSeriesOverlay, false},  {3, kSeriesStopLoss, false},
        {4, kSeriesMidPrice, false}, {6, kSeriesMovingAverage, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + " kind " + std::to_string(c.kind));
        EXPECT_EQ(sharesPrimaryAxes(c.slot, c.kind), c.shares);
    }
}

// Slot 4's primary is the change, 1 to 5, so a stop-loss at 90 gets its own range, 89.82 to 90.18,
// and its own y scale.
TEST_F(GraphLayoutTest, ASecondaryOfAnotherGraphKeepsItsOwnAxes) {
    useGraph(4);
    for (int i = 0; i <= 4; ++i) {
        addWithStopLoss(100, 90).setChange(i + 1);
    }
    GraphSeries& stopLoss = add(kSeriesStopLoss);
    GraphSeries& change = primary();
    layOut();
    EXPECT_DOUBLE_EQ(change.minValue(), 1 * 0.998);
    EXPECT_DOUBLE_EQ(stopLoss.minValue(), 90 * 0.998);
    EXPECT_DOUBLE_EQ(stopLoss.maxValue(), 90 * 1.002);
    EXPECT_NE(stopLoss.yScale(), change.yScale());
}

// Volumes 0 to 10000 with the lower-third option raise the maximum to 30060, so the 10000 point
// lands at about 133, inside 400 / 3 and above 400 / 4.
TEST_F(GraphLayoutTest, ALowerThirdSeriesStaysInTheLowerThird) {
    for (int i = 0; i <= 10; ++i) {
        addVolume(static_cast<std::uint32_t>(i * 1000));
    }
    useGraph(0);
    GraphSeries& volume = add(kSeriesVolume, 1);
    layOut();
    EXPECT_DOUBLE_EQ(volume.maxValue(), 10000 * 3 * 1.002);
    int highest = 0;
    for (const PlotPoint& point : points(volume)) {
        highest = std::max(highest, point.y);
    }
    EXPECT_LE(highest, kPlotHeight / 3);
    EXPECT_GT(highest, kPlotHeight / 4);
}

// Changes of -3 to -1 must stay between 0 and the plot top with either option, and within about a
// third of it with the lower-third option.
TEST_F(GraphLayoutTest, NegativeValuesStayInsideThePlot) {
    for (double change : {-3.0, -1.0, -2.5, -1.5}) {
        addChange(change);
    }
    for (int option : {0, 1}) {
        SCOPED_TRACE(option);
        GraphSeries& change = useGraph(4, option);
        layOut();
        EXPECT_LE(change.minValue(), -3);
        EXPECT_GE(change.maxValue(), -1);
        for (const PlotPoint& point : points(change)) {
            EXPECT_GE(point.y, 0);
            EXPECT_LE(point.y, option ? kPlotHeight / 3 + 1 : kPlotHeight);
        }
    }
}

// One Snapshot, or several at one minute, has no time extent and is centred in x; equal values of
// 0 are centred in y only. An empty window reports both while having no points.
TEST_F(GraphLayoutTest, AxesWithoutExtentAreCentred) {
    struct {
        const char* why;
        std::vector<double> mids;
        bool sameInstant;
        bool centredX;
        bool centredY;
    } cases[] = {
        {"one Snapshot", {100}, false, true, false},
        {"one instant", {100, 101, 102}, true, true, false},
        {"one value of 0", {0, 0, 0}, false, false, true},
        {"nothing shown", {}, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        clearHistory();
        for (double mid : c.mids) {
            // A minute of 5 puts every quote of the case at the same time; -1 takes the next
            // minute.
            addTo(stock, mid, mid, mid, day(2), c.sameInstant ? 5 : -1);
        }
        GraphSeries& mid = useGraph(0);
        layOut();
        EXPECT_EQ(mid.centredX(), c.centredX);
        EXPECT_EQ(mid.centredY(), c.centredY);
        for (const PlotPoint& point : points(mid)) {
            if (c.centredX) {
                EXPECT_EQ(point.x, kPlotWidth / 2);
            }
            if (c.centredY) {
                EXPECT_EQ(point.y, kPlotHeight / 2);
            }
        }
    }
}

// toCoordinate truncates toward zero, clamps huge and infinite values to plus or minus
// kCoordinateLimit, and maps NaN to 0.
TEST(Coordinates, ConversionsAreTruncatedAndBounded) {
    struct {
        double value;
        int coordinate;
    } cases[] = {
        {12.9, 12},
        {-12.9, -12},
        {0, 0},
        {1e300, kCoordinateLimit},
        {-1e300, -kCoordinateLimit},
        {std::numeric_limits<double>::infinity(), kCoordinateLimit},
        {-std::numeric_limits<double>::infinity(), -kCoordinateLimit},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toCoordinate(c.value), c.coordinate);
    }
}

}  // namespace
}  // namespace quotarium
