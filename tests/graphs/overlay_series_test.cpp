/*
 * Tests OverlaySeries, which plots a second stock, found by the epic in its extra, on top of the
 * graphed stock. It reads that stock's Snapshots at the positions the graph shows, not at the same
 * dates or times. It lays them out on an x axis and value range of their own, and finds its stock
 * again by epic when the stock is deleted and added back. The fixture adds BARC as the overlay
 * stock.
 */
#include "graphs/overlay_series.h"

#include <vector>

#include <gtest/gtest.h>

#include "graph_fixture.h"
#include "graphs/graph_layout.h"

namespace quotarium {
namespace {

using testing::day;

constexpr int kPlotWidth = 720;
constexpr int kPlotHeight = 400;

// TSCO is graphed; BARC is the overlay, with a history of its own.
class OverlayTest : public testing::GraphFixture {
protected:
    OverlayTest() : barclays(stockwatch.addStock("BARC")) {}

    // Bid, offer and mid are all set to mid, so every price kind reads the same value.
    void addAt(Stock& target, int atMinute, double mid, Date date = day(2)) {
        addTo(target, mid, mid, mid, date, atMinute);
    }

    std::vector<const Snapshot*> read(const GraphSeries& series) {
        return seriesSnapshots(series, shownSnapshots(graph()));
    }
    std::vector<double> values(GraphSeries& series) {
        std::vector<double> plotted;
        series.reset();
        for (const Snapshot* snapshot : read(series)) {
            plotted.push_back(series.value(*snapshot));
        }
        return plotted;
    }
    // The layout runs before the points are read because pointsOf uses the scale and origins that
    // layoutGraph stores on each series.
    std::vector<PlotPoint> points(GraphSeries& series) {
        layoutGraph(graph(), shownSnapshots(graph()), hours, kPlotWidth, kPlotHeight);
        return pointsOf(series, shownSnapshots(graph()), hours);
    }

    Stock& barclays;
    TradingHours hours;
};

TEST_F(OverlayTest, ReadsTheOverlayStocksOwnSnapshotsInTheGraphsWindow) {
    for (int i = 0; i < 5; ++i) {
        addAt(stock, i, 100 + i);
    }
    // More Snapshots than the graphed stock, on other days and times.
    for (int i = 0; i < 7; ++i) {
        addAt(barclays, 30 + i, 150 + i, day(3 + i / 3));
    }
    useGraph(0);
    // With 5 TSCO Snapshots, showing 3 with offset 1 skips the newest. BARC is read at the same
    // positions 3, 2 and 1, where position 0 is the newest of its 7, which gives 153, 154 and 155.
    graphs().pointsShown = 3;
    graphs().pointsOffset = 1;
    GraphSeries& overlay = add(kSeriesOverlay, 0, "BARC");
    EXPECT_EQ(overlay.stock(), &barclays);
    EXPECT_EQ(read(overlay),
              (std::vector<const Snapshot*>{barclays.snapshotAt(3), barclays.snapshotAt(2),
                                            barclays.snapshotAt(1)}));
    EXPECT_EQ(values(overlay), (std::vector<double>{153, 154, 155}));
    EXPECT_EQ(read(primary()), shownSnapshots(graph()));
}

TEST_F(OverlayTest, HasItsOwnTimeAxisAndValueRange) {
    // The graphed stock's quotes span one morning; the overlay's a later day.
    for (int i = 0; i < 3; ++i) {
        addAt(stock, i, 100 + i);
    }
    addAt(barclays, 60, 150, day(3));
    addAt(barclays, 90, 170, day(3));
    addAt(barclays, 120, 160, day(3));
    useGraph(0);
    GraphSeries& overlay = add(kSeriesOverlay, 0, "BARC");
    std::vector<PlotPoint> plotted = points(overlay);
    ASSERT_EQ(plotted.size(), 3u);
    EXPECT_EQ(plotted.front().x, 0);
    // The overlay's times are 60, 90 and 120 minutes on a day of their own, so they spread across
    // the full width: 0, 360 and 720.
    EXPECT_EQ(plotted[1].x, kPlotWidth / 2);
    EXPECT_EQ(plotted.back().x, kPlotWidth);
    // The range is widened 0.2 % on each side of the lowest and highest values.
    EXPECT_DOUBLE_EQ(overlay.minValue(), 150 * 0.998);
    EXPECT_DOUBLE_EQ(overlay.maxValue(), 170 * 1.002);
    // A higher y means a higher value: 170 lies above 160, which lies above 150, and y is (value −
    // minimum) × yScale cut to an int.
    EXPECT_GT(plotted[1].y, plotted[2].y);
    EXPECT_GT(plotted[2].y, plotted[0].y);
    EXPECT_EQ(plotted[0].y, static_cast<int>((150 - overlay.minValue()) * overlay.yScale()));
}

TEST_F(OverlayTest, AMidPriceOfZeroIsPlotted) {
    addAt(stock, 0, 100);
    addAt(stock, 1, 101);
    addAt(barclays, 0, 0);
    addAt(barclays, 1, 150);
    useGraph(0);
    GraphSeries& overlay = add(kSeriesOverlay, 0, "BARC");
    std::vector<PlotPoint> plotted = points(overlay);
    ASSERT_EQ(plotted.size(), 2u);
    // A mid of 0 is plotted rather than skipped, so it sets the minimum to 0 and gets y 0.
    EXPECT_DOUBLE_EQ(overlay.minValue(), 0);
    EXPECT_EQ(plotted.front().y, 0);
}

TEST_F(OverlayTest, FollowsTheOverlayStockAwayAndBack) {
    addAt(stock, 0, 100);
    addAt(barclays, 0, 150);
    useGraph(0);
    GraphSeries& overlay = add(kSeriesOverlay, 0, "BARC");
    ASSERT_EQ(values(overlay), (std::vector<double>{150}));

    for (int position = 0; position < stockwatch.stockCount(); ++position) {
        if (stockwatch.stockAt(position)->epic == "BARC") {
            ASSERT_TRUE(stockwatch.deleteStockAt(position));
        }
    }
    // Once BARC is deleted, the series keeps its epic and label but has no stock, nothing to read
    // and no points to draw.
    EXPECT_EQ(overlay.stock(), nullptr);
    EXPECT_EQ(overlay.label(), "BARC");
    EXPECT_TRUE(read(overlay).empty());
    EXPECT_TRUE(points(overlay).empty());

    Stock& again = stockwatch.addStock("BARC");
    addAt(again, 0, 155);
    // The same series finds the BARC added later, with no rebuild.
    EXPECT_EQ(overlay.stock(), &again);
    EXPECT_EQ(values(overlay), (std::vector<double>{155}));
}

TEST_F(OverlayTest, AnEpicNotInTheListIsKeptAndDrawsNothing) {
    addAt(stock, 0, 100);
    useGraph(0);
    GraphSeries& overlay = add(kSeriesOverlay, 1, "NONE");
    EXPECT_EQ(overlay.stock(), nullptr);
    EXPECT_EQ(overlay.extra(), "NONE");
    EXPECT_TRUE(points(overlay).empty());
    // A series with no stock spans 0 to 0.
    ValueRange spanned = seriesRange(overlay, shownSnapshots(graph()));
    EXPECT_EQ(spanned.minimum, 0);
    EXPECT_EQ(spanned.maximum, 0);
}

}  // namespace
}  // namespace quotarium
