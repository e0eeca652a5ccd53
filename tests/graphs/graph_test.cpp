/*
 * Tests Graph, which builds one GraphSeries per settings entry of a stock's graph slot, and by
 * default uses the slot currently selected. The tests cover slots with nothing set or out of
 * range, the primary each slot builds, and the way a moving average links to the primary. They
 * also check that a Graph keeps the settings as they were when it was built, and that a copied
 * stock builds its own series and resolves its overlays against the Stockwatch holding the copy.
 */
#include "graphs/graph.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/graph_records.h"

#include "graph_fixture.h"
#include "graphs/moving_average_series.h"

namespace quotarium {
namespace {

class GraphTest : public testing::GraphFixture {};

TEST_F(GraphTest, AnEmptySlotHasNoSeries) {
    // Slots 0 and 6 exist but have nothing set, and the other values lie out of range; all of them
    // build a Graph with no series and a null primary, without failing.
    for (int slot : {0, 6, -1, 7, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(slot);
        Graph empty(stock, slot);
        EXPECT_TRUE(empty.series().empty());
        EXPECT_EQ(empty.primary(), nullptr);
        EXPECT_EQ(&empty.owner(), &stock);
        EXPECT_EQ(empty.slot(), slot);
    }
}

TEST_F(GraphTest, EachSlotsPrimaryIsBuiltForTheStock) {
    for (int slot = 0; slot < GraphSettings::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        // Each slot built with option 1 holds a single primary with that slot's primary kind,
        // colour index 0 and option 1, owned by this Graph.
        ASSERT_TRUE(graphs().createGraph(slot, 1));
        Graph built(stock, slot);
        ASSERT_EQ(built.series().size(), 1u);
        const GraphSeries& primary = *built.primary();
        EXPECT_EQ(primary.kind(), GraphSettings::primaryKindOf(slot));
        EXPECT_EQ(primary.colourIndex(), 0);
        EXPECT_EQ(primary.option(), 1);
        EXPECT_EQ(primary.stock(), &stock);
        EXPECT_EQ(&primary.graph(), &built);
    }
}

TEST_F(GraphTest, TheCurrentGraphByDefault) {
    useGraph(4);
    useGraph(2);
    // Without a slot argument, the Graph takes the slot selected last, here 2, whose primary is an
    // offer price.
    Graph current(stock);
    EXPECT_EQ(current.slot(), 2);
    ASSERT_NE(current.primary(), nullptr);
    EXPECT_EQ(current.primary()->kind(), kSeriesOfferPrice);
}

TEST_F(GraphTest, MovingAverageAveragesTheCurrentPrimary) {
    useGraph(0);
    useGraph(5);
    // The average is added after the switch to slot 5, so it averages that slot's volume primary
    // rather than slot 0's mid price.
    auto& average = static_cast<MovingAverageSeries&>(add(kSeriesMovingAverage, 3));
    EXPECT_EQ(average.primary(), &primary());
    EXPECT_EQ(average.primary()->kind(), kSeriesVolume);
    EXPECT_EQ(average.window(), 3);
}

TEST_F(GraphTest, ShowsTheSettingsAsTheyWereWhenBuilt) {
    useGraph(0);
    add(kSeriesBidPrice);
    // Neither the stop loss nor the filter change reaches before, which still has two series and
    // an unfiltered primary; only after, built later, sees them.
    Graph before(stock);
    graphs().addSeries(kSeriesStopLoss, 0);
    graphs().setFiltered(0, true);
    EXPECT_EQ(before.series().size(), 2u);
    EXPECT_FALSE(before.primary()->isFiltered());
    Graph after(stock);
    ASSERT_EQ(after.series().size(), 3u);
    EXPECT_TRUE(after.primary()->isFiltered());
    EXPECT_EQ(after.series().back()->kind(), kSeriesStopLoss);
}

TEST_F(GraphTest, ReadsTheWindowFromTheSettings) {
    for (int i = 0; i < 6; ++i) {
        addMid(100 + i);
    }
    useGraph(0);
    // The range is read from the settings each time shownRange is called, so changing only
    // pointsOffset changes the result.
    graphs().pointsShown = 3;
    graphs().pointsOffset = 1;
    EXPECT_EQ(graph().shownRange(), (ShownRange{3, 1}));
    graphs().pointsOffset = 0;
    EXPECT_EQ(graph().shownRange(), (ShownRange{2, 0}));
}

TEST_F(GraphTest, BuiltFromARecord) {
    graphs().fromRecord(testing::richGraphRecord());
    ASSERT_TRUE(graphs().select(0));
    const auto& series = rebuild().series();
    ASSERT_EQ(series.size(), 5u);
    EXPECT_EQ(series[2]->label(), "MA 20");
    EXPECT_EQ(series[2]->colourIndex(), 1);
    EXPECT_EQ(series[3]->label(), "BARC");
    EXPECT_EQ(series[4]->colourIndex(), 2);
    // The second average links to series 0, the primary, rather than to the average at index 2.
    EXPECT_EQ(static_cast<MovingAverageSeries&>(*series[4]).primary(), series[0].get());
}

TEST_F(GraphTest, AWindowOfZeroPlotsNothing) {
    GraphSetRecord record;
    // Slot 6 holds only a moving average with window 0; it becomes series 1, after the slot's
    // primary.
    record.graphs[6] = GraphSetRecord::Graph{0, {{kSeriesMovingAverage, 0, ""}}};
    record.pointsShown = 10;
    graphs().fromRecord(record);
    // The window-0 average plots nothing and does not divide by zero.
    addVolume(1000);
    addVolume(1500);
    ASSERT_TRUE(graphs().select(6));
    rebuild();
    EXPECT_EQ(plot(series(1)), (std::vector<double>{0, 0}));
}

TEST_F(GraphTest, ACopyOfTheStockBuildsItsOwnSeries) {
    addMid(100);
    addMid(101);
    graphs().fromRecord(testing::richGraphRecord());
    Stockwatch other;
    Stock& barclays = other.addStock("BARC");
    // The copy lives in another Stockwatch, which already holds its own BARC, so overlays must
    // resolve there and not in the original's list.
    Stock& copy = other.addStockCopy(stock);

    for (int slot = 0; slot < GraphSettings::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        Graph original(stock, slot);
        Graph copied(copy, slot);
        ASSERT_EQ(copied.series().size(), original.series().size());
        for (std::size_t i = 0; i < copied.series().size(); ++i) {
            const GraphSeries& series = *copied.series()[i];
            EXPECT_EQ(series.settings(), original.series()[i]->settings());
            EXPECT_EQ(&series.graph(), &copied);
            // The settings are equal to the original's, but the stock each series points to is the
            // copy, the other list's BARC for an overlay, and the copied primary for an average.
            if (series.kind() == kSeriesOverlay) {
                EXPECT_EQ(series.stock(), other.findByEpic(series.extra()));
            } else {
                EXPECT_EQ(series.stock(), &copy);
            }
            if (series.kind() == kSeriesMovingAverage) {
                EXPECT_EQ(static_cast<const MovingAverageSeries&>(series).primary(),
                          copied.primary());
            }
        }
    }
    EXPECT_EQ(Graph(copy, 0).series()[3]->stock(), &barclays);  // found in the copy's list
}

}  // namespace
}  // namespace quotarium
