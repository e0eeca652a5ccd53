/*
 * Tests GraphSeries, the object built from one SeriesSettings entry of the current graph, using
 * GraphFixture's add and useGraph. The tests check the label each kind produces, the settings a
 * series reports back, and the plot area and scale values it stores once they are set.
 */
#include "graphs/graph_series.h"

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "graph_fixture.h"
#include "support/graph_records.h"

namespace quotarium {
namespace {

class GraphSeriesTest : public testing::GraphFixture {};

// The label depends on the kind alone for most series; a moving average adds its option, as in MA
// 20, and an overlay takes its extra as the label.
TEST_F(GraphSeriesTest, Labels) {
    struct {
        int kind;
        int option;
        const char* extra;
        const char* label;
    } cases[] = {
        {kSeriesMidPrice, 0, "", "Mid Price"},        {kSeriesBidPrice, 0, "", "Bid Price"},
        {kSeriesOfferPrice, 0, "", "Offer Price"},    {kSeriesSpread, 0, "", "Price Spread"},
        {kSeriesChange, 0, "", "Price Change"},       {kSeriesVolume, 0, "", "Volume"},
        {kSeriesStopLoss, 0, "", "Stop Loss"},        {kSeriesStartRise, 0, "", "Start Rise"},
        {kSeriesMovingAverage, 20, "", "MA 20"},      {kSeriesMovingAverage, 5, "", "MA 5"},
        {kSeriesVolumeDifference, 0, "", "Vol Diff"}, {kSeriesOverlay, 0, "BARC", "BARC"},
    };
    useGraph(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        GraphSeries& series = add(c.kind, c.option, c.extra);
        EXPECT_EQ(series.label(), c.label);
        EXPECT_EQ(series.kind(), c.kind);
    }
}

TEST_F(GraphSeriesTest, ReportsTheSettingsItWasBuiltFrom) {
    useGraph(0);
    // Every switch kind is built with option 7, so isFiltered is true exactly for the kinds listed
    // with a switch and false for the rest. Only an overlay keeps BARC as its extra.
    for (const auto& c : testing::kSeriesKindSwitches) {
        SCOPED_TRACE(c.kind);
        GraphSeries& series = add(c.kind, 7, "BARC");
        EXPECT_EQ(series.settings(), graphs().series().back());
        EXPECT_EQ(series.kind(), c.kind);
        EXPECT_EQ(series.option(), 7);
        EXPECT_EQ(series.isFiltered(), c.hasSwitch);
        EXPECT_EQ(series.colourIndex(), graphs().series().back().colourIndex);
        EXPECT_EQ(series.extra(), c.kind == kSeriesOverlay ? "BARC" : "");
    }
}

TEST_F(GraphSeriesTest, KeepsItsPlotAreaAndScale) {
    GraphSeries& mid = useGraph(0);
    mid.prepare(640, 480);
    // The four arguments come back in order through xScale, yScale, xOrigin and minimum.
    mid.setScale(2.5, 0.75, 30, 95.5);
    mid.setValueRange(96, 120);
    mid.setDayMap(
        std::make_shared<const std::map<Date, int>>(std::map<Date, int>{{testing::day(2), 40}}));
    EXPECT_EQ(mid.plotWidth(), 640);
    EXPECT_EQ(mid.plotHeight(), 480);
    EXPECT_EQ(mid.xScale(), 2.5);
    EXPECT_EQ(mid.yScale(), 0.75);
    EXPECT_EQ(mid.xOrigin(), 30);
    EXPECT_EQ(mid.minimum(), 95.5);
    EXPECT_EQ(mid.minValue(), 96);
    EXPECT_EQ(mid.maxValue(), 120);
    EXPECT_EQ(mid.dayMap().at(testing::day(2)), 40);
}

}  // namespace
}  // namespace quotarium
