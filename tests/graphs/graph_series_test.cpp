#include "graphs/graph_series.h"

#include <string>

#include <gtest/gtest.h>

#include "graph_fixture.h"

namespace quotarium {
namespace {

class GraphSeriesTest : public testing::GraphFixture {};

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

TEST_F(GraphSeriesTest, OnlySwitchOptionsCanBeFiltered) {
    struct {
        int kind;
        bool hasSwitch;
    } cases[] = {
        {kSeriesMidPrice, true},         {kSeriesBidPrice, true},   {kSeriesOfferPrice, true},
        {kSeriesSpread, true},           {kSeriesChange, true},     {kSeriesVolume, true},
        {kSeriesStopLoss, false},        {kSeriesStartRise, false}, {kSeriesMovingAverage, false},
        {kSeriesVolumeDifference, true}, {kSeriesOverlay, true},
    };
    useGraph(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        GraphSeries& series = add(c.kind, 7, "BARC");
        EXPECT_EQ(series.isFiltered(), c.hasSwitch);
        series.setFiltered(false);
        EXPECT_FALSE(series.isFiltered());
        EXPECT_EQ(series.option(), c.hasSwitch ? 0 : 7);
        series.setFiltered(true);
        EXPECT_EQ(series.isFiltered(), c.hasSwitch);
        EXPECT_EQ(series.option(), c.hasSwitch ? 1 : 7);
    }
}

TEST_F(GraphSeriesTest, KeepsItsPlotAreaAndScale) {
    GraphSeries& mid = useGraph(0);
    mid.prepare(640, 480);
    mid.setScale(2.5, 0.75, 30, 95.5);
    mid.setValueRange(96, 120);
    mid.dayMap()[testing::day(2)] = 40;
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

TEST(SeriesKinds, InvalidKindsAreRecognised) {
    for (int kind : {-1, kSeriesKindCount, 1000}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(isSeriesKind(kind));
        EXPECT_FALSE(hasSwitchOption(kind));
        EXPECT_EQ(secondaryColour(kind), -1);
    }
}

}  // namespace
}  // namespace quotarium
