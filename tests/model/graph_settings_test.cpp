/*
 * Checks how a stock's graph settings hold a list of series for each of the slots 0 to 6. Each
 * list starts with a primary of the slot's fixed kind. The tests cover choosing a current graph,
 * adding, filtering and removing secondaries, and writing the settings to and rebuilding them from
 * a GraphSetRecord. The fixture adds one stock to its own Stockwatch and reaches the settings
 * through that stock, so every test starts with no graphs. Most tests create and select a slot,
 * add secondaries to it and compare the resulting list of kinds. One test checks the free function
 * shownRange, which picks the window of history a graph shows.
 */
#include "model/graph_settings.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/stock.h"
#include "model/stockwatch.h"
#include "support/graph_records.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

// The graph settings of TSCO in a watch list of its own.
class GraphSettingsTest : public ::testing::Test {
protected:
    // The stock reference is bound to the entry that addStock returns, so stockwatch must be
    // declared before stock. Members are initialised in declaration order.
    GraphSettingsTest() : stock(stockwatch.addStock("TSCO")) {}

    GraphSettings& graphs() { return stock.graph(); }

    // Makes `slot` the current graph, with a fresh primary of option `filter`.
    void useGraph(int slot, int filter = 0) {
        // These are EXPECT rather than ASSERT checks, so a failed create or select is reported but
        // the test goes on.
        EXPECT_TRUE(graphs().createGraph(slot, filter));
        // Creating a graph leaves the current graph as it was, so the new slot is selected
        // explicitly.
        EXPECT_TRUE(graphs().select(slot));
    }

    // Adds a secondary to the current graph and returns its settings.
    const SeriesSettings& add(int kind, int option = 0, const std::string& extra = {}) {
        EXPECT_TRUE(graphs().addSeries(kind, option, extra));
        return graphs().series().back();
    }

    // The kinds of the current graph's series, primary first.
    std::vector<int> kinds() {
        std::vector<int> out;
        for (const SeriesSettings& series : graphs().series()) {
            out.push_back(series.kind);
        }
        return out;
    }

    Stockwatch stockwatch;
    Stock& stock;
};

TEST_F(GraphSettingsTest, NewSettingsHaveNoGraphs) {
    for (int slot = 0; slot < GraphSettings::kSlotCount; ++slot) {
        EXPECT_FALSE(graphs().hasGraph(slot));
    }
    EXPECT_EQ(graphs().currentGraph(), 0);
    EXPECT_EQ(graphs().primary(), nullptr);
    EXPECT_TRUE(graphs().series().empty());
    EXPECT_EQ(&graphs().owner(), &stock);
    // Unused settings write a default record whose pointsShown is the watch list's total capacity.
    GraphSetRecord empty;
    empty.pointsShown = stockwatch.totalCapacity();
    EXPECT_EQ(graphs().toRecord(), empty);
}

TEST_F(GraphSettingsTest, EachSlotHasItsPrimaryKind) {
    struct {
        int slot;
        int kind;
    } cases[] = {
        {0, kSeriesMidPrice},         {1, kSeriesBidPrice}, {2, kSeriesOfferPrice},
        {3, kSeriesSpread},           {4, kSeriesChange},   {5, kSeriesVolume},
        {6, kSeriesVolumeDifference},
    };
    // Each slot's primary takes the slot's fixed kind, colour index 0 and the option passed to
    // createGraph, here 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(GraphSettings::primaryKindOf(c.slot), c.kind);
        ASSERT_TRUE(graphs().createGraph(c.slot, 1));
        ASSERT_EQ(graphs().seriesOf(c.slot).size(), 1u);
        const SeriesSettings& primary = graphs().seriesOf(c.slot).front();
        EXPECT_EQ(primary.kind, c.kind);
        EXPECT_EQ(primary.colourIndex, 0);
        EXPECT_EQ(primary.option, 1);
    }
}

TEST_F(GraphSettingsTest, SelectsOnlyAGraphThatExists) {
    ASSERT_TRUE(graphs().createGraph(4, 0));
    EXPECT_EQ(graphs().currentGraph(), 0);  // creating does not select
    EXPECT_FALSE(graphs().select(2));
    EXPECT_EQ(graphs().currentGraph(), 0);
    EXPECT_TRUE(graphs().select(4));
    EXPECT_EQ(graphs().currentGraph(), 4);
    // The change kind is slot 4's fixed primary kind, as listed in EachSlotHasItsPrimaryKind.
    EXPECT_EQ(graphs().primary()->kind, kSeriesChange);
    // These slots lie outside 0 to 6, and include both int extremes. Every accessor refuses them,
    // primaryKindOf gives -1, and the current graph stays at 4.
    for (int slot : {-1, 7, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(graphs().select(slot));
        EXPECT_FALSE(graphs().createGraph(slot, 0));
        EXPECT_FALSE(graphs().hasGraph(slot));
        EXPECT_TRUE(graphs().seriesOf(slot).empty());
        EXPECT_EQ(GraphSettings::primaryKindOf(slot), -1);
        EXPECT_EQ(graphs().currentGraph(), 4);
    }
}

TEST_F(GraphSettingsTest, CreatingAGraphAgainDiscardsTheOldOne) {
    useGraph(0, 1);
    add(kSeriesBidPrice);
    add(kSeriesMovingAverage, 10);
    ASSERT_EQ(kinds().size(), 3u);
    // Recreating slot 0 with option 0 drops both secondaries and the old option 1, leaving one
    // mid-price primary.
    ASSERT_TRUE(graphs().createGraph(0, 0));
    EXPECT_EQ(kinds(), std::vector<int>{kSeriesMidPrice});
    EXPECT_EQ(graphs().primary()->option, 0);
}

TEST_F(GraphSettingsTest, AddsSecondariesInTheirColours) {
    struct {
        int kind;
        int colour;
    } cases[] = {
        {kSeriesMidPrice, 4}, {kSeriesBidPrice, 1},  {kSeriesOfferPrice, 3},
        {kSeriesSpread, 4},   {kSeriesChange, 4},    {kSeriesVolume, 4},
        {kSeriesStopLoss, 3}, {kSeriesStartRise, 2}, {kSeriesVolumeDifference, 0},
        {kSeriesOverlay, 4},
    };
    // Every add passes the same extra text, but only an overlay keeps it. Each of these kinds gets
    // the colour listed for it, even when the graph already holds many series. A mid-price
    // secondary, for example, takes colour 4 even though the primary is also mid price.
    useGraph(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::size_t before = graphs().series().size();
        const SeriesSettings& series = add(c.kind, 0, "BARC");
        EXPECT_EQ(series.kind, c.kind);
        EXPECT_EQ(series.colourIndex, c.colour);
        EXPECT_EQ(graphs().series().size(), before + 1);
        // Only an overlay keeps the EPIC it is given.
        EXPECT_EQ(series.extra, c.kind == kSeriesOverlay ? "BARC" : "");
    }
}

TEST_F(GraphSettingsTest, SuccessiveMovingAveragesTakeSuccessiveColours) {
    useGraph(2);
    // Moving averages have no fixed colour: the n-th on a graph takes colour n. Periods 10, 20 and
    // 50 get 1, 2 and 3, and the volume secondary between them does not advance the count.
    EXPECT_EQ(add(kSeriesMovingAverage, 10).colourIndex, 1);
    add(kSeriesVolume);
    EXPECT_EQ(add(kSeriesMovingAverage, 20).colourIndex, 2);
    EXPECT_EQ(add(kSeriesMovingAverage, 50).colourIndex, 3);

    useGraph(1);  // counted per graph
    EXPECT_EQ(add(kSeriesMovingAverage, 10).colourIndex, 1);
}

TEST_F(GraphSettingsTest, AddingNeedsACurrentGraphAndAValidKind) {
    EXPECT_FALSE(graphs().addSeries(kSeriesBidPrice, 0));  // slot 0 is empty
    useGraph(0);
    // The kinds tried are just below the valid range, just past it, and INT_MAX. Each add is
    // refused and leaves the list as it was.
    for (int kind : {-1, kSeriesKindCount, INT_MAX}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(graphs().addSeries(kind, 0));
    }
    EXPECT_EQ(kinds(), std::vector<int>{kSeriesMidPrice});
}

TEST_F(GraphSettingsTest, OnlySwitchOptionsCanBeFiltered) {
    useGraph(0);
    // kSeriesKindSwitches pairs each kind with whether it has a switch option. A secondary added
    // with option 7 reads as filtered only for switch kinds. For those kinds setFiltered rewrites
    // the option to 0 or 1; for the rest it leaves 7 alone.
    for (const auto& c : testing::kSeriesKindSwitches) {
        SCOPED_TRACE(c.kind);
        add(c.kind, 7, "BARC");
        // This is the position of the secondary just added, counted in the current graph with the
        // primary at 0.
        const int index = static_cast<int>(graphs().series().size()) - 1;
        const SeriesSettings& series = graphs().series().back();
        EXPECT_EQ(series.isFiltered(), c.hasSwitch);
        graphs().setFiltered(index, false);
        EXPECT_FALSE(series.isFiltered());
        EXPECT_EQ(series.option, c.hasSwitch ? 0 : 7);
        graphs().setFiltered(index, true);
        EXPECT_EQ(series.isFiltered(), c.hasSwitch);
        EXPECT_EQ(series.option, c.hasSwitch ? 1 : 7);
    }
}

TEST_F(GraphSettingsTest, FilteringTouchesOneSeriesOfTheCurrentGraph) {
    graphs().setFiltered(0, true);  // no graph yet: nothing to change
    EXPECT_FALSE(graphs().hasGraph(0));

    // Slot 1 is created before slot 0 is made current, to show that filtering index 0 changes slot
    // 0's primary alone.
    useGraph(1);
    useGraph(0);
    add(kSeriesBidPrice);
    graphs().setFiltered(0, true);
    EXPECT_EQ(graphs().series()[0].option, 1);
    EXPECT_EQ(graphs().series()[1].option, 0);
    EXPECT_EQ(graphs().seriesOf(1).front().option, 0);
    // The current graph has two series, so these indices lie outside 0 to 1. They include both int
    // extremes, and all of them are ignored, so the primary's option stays 1.
    for (int index : {-1, 2, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(index);
        graphs().setFiltered(index, false);
        EXPECT_EQ(graphs().series()[0].option, 1);
    }
}

TEST_F(GraphSettingsTest, RemovesSecondaries) {
    useGraph(0);
    add(kSeriesMidPrice);
    add(kSeriesMovingAverage, 5);
    add(kSeriesBidPrice);
    add(kSeriesMovingAverage, 10);
    add(kSeriesOverlay, 0, "BARC");

    // removeKind takes out every secondary of the kind, here both moving averages, and keeps the
    // others in their order.
    graphs().removeKind(kSeriesMovingAverage);
    EXPECT_EQ(kinds(), (std::vector<int>{kSeriesMidPrice, kSeriesMidPrice, kSeriesBidPrice,
                                         kSeriesOverlay}));
    graphs().removeKind(kSeriesMidPrice);  // the primary stays
    EXPECT_EQ(kinds(), (std::vector<int>{kSeriesMidPrice, kSeriesBidPrice, kSeriesOverlay}));
    // Kinds outside the valid range change nothing.
    graphs().removeKind(-1);
    graphs().removeKind(kSeriesKindCount);
    EXPECT_EQ(kinds().size(), 3u);
    graphs().removeSecondaries();
    EXPECT_EQ(kinds(), std::vector<int>{kSeriesMidPrice});
    // A second removeSecondaries, on a graph holding only its primary, leaves it unchanged.
    graphs().removeSecondaries();
    EXPECT_EQ(kinds(), std::vector<int>{kSeriesMidPrice});
}

TEST_F(GraphSettingsTest, RemovingTouchesOnlyTheCurrentGraph) {
    useGraph(1);
    add(kSeriesStopLoss);
    useGraph(2);
    add(kSeriesStopLoss);
    // Slot 2 is current, so both removals act on slot 2 alone. Slot 1 keeps its primary and
    // stop-loss secondary, while slot 2 is cut back to its primary.
    graphs().removeKind(kSeriesStopLoss);
    EXPECT_EQ(graphs().seriesOf(1).size(), 2u);
    graphs().removeSecondaries();
    EXPECT_EQ(graphs().seriesOf(1).size(), 2u);
    EXPECT_EQ(graphs().seriesOf(2).size(), 1u);
}

TEST_F(GraphSettingsTest, RemovingWithoutAGraphDoesNothing) {
    // The current slot 0 has no graph, so neither call creates one.
    graphs().removeSecondaries();
    graphs().removeKind(kSeriesMidPrice);
    EXPECT_FALSE(graphs().hasGraph(0));
}

// A ShownRange is {first, last} with last at or above the offset and first = last + shown - 1,
// held to count - 1. For example, count 10, offset 2 and shown 5 give {6, 2}. A negative offset
// counts as 0, so -3 with 5 shown gives {4, 0}. The range is empty when nothing is shown, the
// history is empty, or the offset reaches the count. INT_MAX for shown or offset does not
// overflow.
TEST(ShownRange, ShowsTheChosenPartOfTheHistory) {
    struct {
        int count;
        int offset;
        int shown;
        ShownRange range;
    } cases[] = {
        {10, 0, 300, {9, 0}},  // fewer than shown: all of them
        {10, 0, 10, {9, 0}},
        {10, 0, 4, {3, 0}},
        {10, 2, 5, {6, 2}},
        {10, 8, 5, {9, 8}},
        {10, 9, 1, {9, 9}},
        {10, 10, 5, {}},  // everything left out
        {0, 0, 5, {}},
        {10, 0, 0, {}},
        {10, 0, -3, {}},
        {10, -3, 5, {4, 0}},
        {10, 0, INT_MAX, {9, 0}},
        {10, 5, INT_MAX, {9, 5}},
        {10, INT_MAX, INT_MAX, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " " << c.offset << " " << c.shown);
        ShownRange range = shownRange(c.count, c.offset, c.shown);
        EXPECT_EQ(range, c.range);
        // count() is the inclusive length first - last + 1, and 0 for an empty range.
        EXPECT_EQ(range.count(), c.range.isEmpty() ? 0 : c.range.first - c.range.last + 1);
    }
    EXPECT_TRUE(ShownRange{}.isEmpty());
    EXPECT_EQ(ShownRange{}.count(), 0);
}

TEST_F(GraphSettingsTest, ShownRangeOfTheOwnersHistory) {
    // Six quotes give a history of six. With 3 shown and offset 1 this matches shownRange(6, 1,
    // 3), which is {3, 1}.
    for (int i = 0; i < 6; ++i) {
        double mid = 100 + i;
        testing::addQuote(stock, testing::day(2), Time(9, i), mid, mid, mid);
    }
    graphs().pointsShown = 3;
    graphs().pointsOffset = 1;
    EXPECT_EQ(graphs().shownRange(), (ShownRange{3, 1}));
}

TEST_F(GraphSettingsTest, RecordRoundTrip) {
    GraphSetRecord record = testing::richGraphRecord();
    // The rich record round-trips unchanged and restores current graph 3. Its slot 0 holds five
    // series, with colours 1 and 2 at positions 2 and 4.
    graphs().fromRecord(record);
    EXPECT_EQ(graphs().toRecord(), record);
    EXPECT_EQ(graphs().currentGraph(), 3);
    EXPECT_EQ(graphs().pointsOffset, 4);
    EXPECT_EQ(graphs().pointsShown, 50);

    ASSERT_TRUE(graphs().select(0));
    const auto& series = graphs().series();
    ASSERT_EQ(series.size(), 5u);
    EXPECT_EQ(series[2].colourIndex, 1);
    EXPECT_EQ(series[4].colourIndex, 2);
}

TEST_F(GraphSettingsTest, RebuildingReplacesEveryGraph) {
    useGraph(2);
    add(kSeriesVolume);
    GraphSetRecord record;
    // The record holds only slot 5, whose list has one change secondary. Slot 5's primary is
    // volume by slot, so the current graph reads volume, then change.
    record.graphs[5] = GraphSetRecord::Graph{0, {{kSeriesChange, 0, ""}}};
    record.currentGraph = 5;
    record.pointsShown = 20;
    graphs().fromRecord(record);
    // Slot 2, which the record leaves empty, is cleared by fromRecord.
    EXPECT_FALSE(graphs().hasGraph(2));
    EXPECT_EQ(kinds(), (std::vector<int>{kSeriesVolume, kSeriesChange}));
    EXPECT_EQ(graphs().toRecord(), record);
}

TEST_F(GraphSettingsTest, InvalidRecordContentIsSkipped) {
    GraphSetRecord record;
    record.graphs[0] = GraphSetRecord::Graph{
        0, {{-1, 0, ""}, {kSeriesBidPrice, 0, ""}, {kSeriesKindCount, 3, "X"}, {INT_MIN, 0, ""}}};
    record.graphs[6] = GraphSetRecord::Graph{0, {{kSeriesMovingAverage, 0, ""}}};
    record.pointsShown = 10;
    struct {
        int stored;
        int current;
    } cases[] = {{99, 6}, {-4, 0}, {INT_MIN, 0}, {INT_MAX, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        record.currentGraph = c.stored;
        graphs().fromRecord(record);
        EXPECT_EQ(graphs().currentGraph(), c.current);
        GraphSetRecord stored = graphs().toRecord();
        ASSERT_TRUE(stored.graphs[0].has_value());
        EXPECT_EQ(stored.graphs[0]->secondaries,
                  (std::vector<GraphSetRecord::Secondary>{{kSeriesBidPrice, 0, ""}}));
        EXPECT_EQ(stored.graphs[6], record.graphs[6]);
    }
}

TEST_F(GraphSettingsTest, ACopyOfTheStockHasTheSameSettings) {
    graphs().fromRecord(testing::richGraphRecord());
    Stockwatch other;
    // The copy's settings equal the source's, but they are owned by the copy.
    Stock& copy = other.addStockCopy(stock);

    EXPECT_EQ(copy.graph().toRecord(), graphs().toRecord());
    EXPECT_EQ(&copy.graph().owner(), &copy);
    for (int slot = 0; slot < GraphSettings::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(copy.graph().seriesOf(slot), graphs().seriesOf(slot));
    }
    // The copy's settings are its own.
    copy.graph().removeSecondaries();
    copy.graph().pointsOffset = 9;
    // The source's record is still exactly the loaded one after the copy's secondaries and offset
    // change.
    EXPECT_EQ(graphs().toRecord(), testing::richGraphRecord());
}

}  // namespace
}  // namespace quotarium
