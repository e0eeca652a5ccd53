#include "graphs/overlay_series.h"

#include <vector>

#include <gtest/gtest.h>

#include "graph_fixture.h"

namespace quotarium {
namespace {

using testing::day;

class OverlayTest : public testing::GraphFixture {
protected:
    OverlayTest() : barclays(stockwatch.addStock("BARC")) {}

    void addAt(Stock& target, int atMinute, float mid, Date date = day(2)) {
        addTo(target, mid, mid, mid, date, atMinute);
    }

    Stock& barclays;
};

TEST_F(OverlayTest, PlotsTheOverlaysMidPriceNearestInTime) {
    addAt(barclays, 1, 150);
    addAt(barclays, 12, 160);
    addAt(barclays, 14, 170);
    addAt(stock, 0, 100);
    addAt(stock, 10, 101);
    addAt(stock, 20, 102);
    useGraph(0);
    GraphSeries& overlay = add(kSeriesOverlay, 0, "BARC");
    EXPECT_EQ(overlay.stock(), &barclays);
    EXPECT_EQ(plot(overlay), (std::vector<double>{150, 160, 170}));
}

TEST_F(OverlayTest, EqualDistanceTakesTheNewer) {
    addAt(barclays, 8, 150);
    addAt(barclays, 12, 160);
    addAt(stock, 10, 100);
    useGraph(0);
    EXPECT_EQ(plot(add(kSeriesOverlay, 0, "BARC")), (std::vector<double>{160}));
}

TEST_F(OverlayTest, ADayTheOverlayHasNoQuoteOfPlotsNothing) {
    addAt(stock, 0, 100, day(2));
    addAt(barclays, 0, 150, day(3));
    addAt(stock, 0, 101, day(3));
    useGraph(0);
    EXPECT_EQ(plot(add(kSeriesOverlay, 0, "BARC")), (std::vector<double>{0, 150}));
}

TEST_F(OverlayTest, FollowsTheOverlayStockAwayAndBack) {
    addAt(stock, 0, 100);
    addAt(barclays, 0, 150);
    useGraph(0);
    GraphSeries& overlay = add(kSeriesOverlay, 0, "BARC");
    ASSERT_EQ(plot(overlay), (std::vector<double>{150}));

    for (int position = 0; position < stockwatch.stockCount(); ++position) {
        if (stockwatch.stockAt(position)->epic == "BARC") {
            ASSERT_TRUE(stockwatch.deleteStockAt(position));
        }
    }
    EXPECT_EQ(overlay.stock(), nullptr);
    EXPECT_EQ(overlay.label(), "BARC");
    EXPECT_EQ(plot(overlay), (std::vector<double>{0}));

    Stock& again = stockwatch.addStock("BARC");
    addAt(again, 0, 155);
    EXPECT_EQ(overlay.stock(), &again);
    EXPECT_EQ(plot(overlay), (std::vector<double>{155}));
}

TEST_F(OverlayTest, AnEpicNotInTheListIsKeptAndPlotsNothing) {
    addAt(stock, 0, 100);
    useGraph(0);
    GraphSeries& overlay = add(kSeriesOverlay, 1, "NONE");
    EXPECT_EQ(overlay.stock(), nullptr);
    EXPECT_EQ(overlay.extra(), "NONE");
    EXPECT_EQ(plot(overlay), (std::vector<double>{0}));
}

}  // namespace
}  // namespace quotarium
