/*
 * Tests PriceSeries with the spike filter on or off. When the filter is on, a price that moves
 * more than 2 % from the value plotted last is replaced by that value, provided one of the next
 * three newer Snapshots comes back to within 2 % of it. For bid and offer series, the look-ahead
 * checks the mid price. Daily entries are never filtered, each plot starts afresh, and the
 * look-ahead can see past the shown window without moving the stock's cursor.
 */
#include "graphs/price_series.h"

#include <vector>

#include <gtest/gtest.h>

#include "graph_fixture.h"
#include "model/cursor.h"

namespace quotarium {
namespace {

using testing::day;

class PriceSeriesTest : public testing::GraphFixture {
protected:
    void addMids(const std::vector<float>& mids) {
        for (float mid : mids) {
            addMid(mid);
        }
    }
};

TEST_F(PriceSeriesTest, SpikeFilterOnMidPrices) {
    struct {
        const char* why;
        std::vector<float> mids;
        std::vector<float> plotted;
    } cases[] = {
        {"a spike that returns is replaced by the last plotted value",
         {100, 100.5, 110, 100.8f},
         {100, 100.5, 100.5, 100.8f}},
        {"a move that holds is plotted", {100, 110, 111, 112}, {100, 110, 111, 112}},
        {"a fall that returns is a spike too", {100, 80, 99}, {100, 100, 99}},
        {"a move of exactly 2 % is plotted", {100, 102, 100}, {100, 102, 100}},
        {"a return to exactly 2 % away does not count", {100, 110, 102}, {100, 110, 102}},
        {"a return to just within 2 % counts", {100, 110, 101.5}, {100, 100, 101.5}},
        {"the third newer Snapshot is looked at",
         {100, 110, 111, 112, 100},
         {100, 100, 100, 100, 100}},
        {"the fourth newer Snapshot is not",
         {100, 110, 111, 112, 113, 100},
         {100, 110, 111, 112, 113, 100}},
        {"the newest has nothing to look ahead to", {100, 110}, {100, 110}},
        {"after a spike the filter compares with the value plotted",
         {100, 110, 110, 100},
         {100, 100, 100, 100}},
    };
    // The series is built once and plots the cleared and refilled history on every pass.
    GraphSeries& mid = useGraph(0, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        clearHistory();
        addMids(c.mids);
        EXPECT_EQ(plot(mid), widened(c.plotted));
    }
}

TEST_F(PriceSeriesTest, WithoutTheFilterEveryPriceIsPlotted) {
    addMids({100, 100.5, 110, 100.8f});
    EXPECT_EQ(plot(useGraph(0, 0)), widened({100, 100.5, 110, 100.8f}));
}

TEST_F(PriceSeriesTest, DailyEntriesArePlottedAsTheyAre) {
    addMid(100);
    markDaily();
    addMid(110);
    markDaily();
    addMid(100.5);
    GraphSeries& mid = useGraph(0, 1);
    EXPECT_EQ(plot(mid), widened({100, 110, 100.5}));

    // Position 0 is the newest, so position 1 is the 110; once it is no longer daily it is
    // filtered to 100.
    stock.snapshotAt(1)->isDaily = false;
    EXPECT_EQ(plot(mid), widened({100, 100, 100.5}));
}

TEST_F(PriceSeriesTest, BidAndOfferLookAheadAtTheMidPrice) {
    struct {
        const char* why;
        int slot;
        float laterPrice;  // the third quote's bid or offer
        float laterMid;
        // The second quote moves from 100 to 110. Whether it is plotted depends only on whether
        // the third quote's mid comes back within 2 % of 100: a mid of 101 gives 100, and a mid of
        // 105 gives 110, whatever the bid or offer does.
        float plotted;  // for the second quote
    } cases[] = {
        {"bid: the mid returns, the bid does not", 1, 90, 101, 100},
        {"bid: the bid returns, the mid does not", 1, 100.5, 105, 110},
        {"offer: the mid returns, the offer does not", 2, 120, 101, 100},
        {"offer: the offer returns, the mid does not", 2, 100.5, 105, 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        clearHistory();
        GraphSeries& price = useGraph(c.slot, 1);
        addPrices(100, 100, 100);
        addPrices(110, 110, 110);
        if (c.slot == 1) {
            addPrices(c.laterPrice, 130, c.laterMid);
        } else {
            addPrices(80, c.laterPrice, c.laterMid);
        }
        EXPECT_EQ(plot(price), widened({100, c.plotted, c.laterPrice}));
    }
}

TEST_F(PriceSeriesTest, EveryPassStartsAfresh) {
    addMids({100, 110, 111, 112});
    GraphSeries& mid = useGraph(0, 1);
    std::vector<double> first = plot(mid);
    // Without a fresh start, 100 would be compared with the 112 plotted last
    // and, 110 being near 112, be taken for a spike.
    EXPECT_EQ(plot(mid), first);
    EXPECT_EQ(first, widened({100, 110, 111, 112}));
}

TEST_F(PriceSeriesTest, LookAheadReachesPastTheShownSnapshots) {
    addMids({100, 110, 100.5});
    graphs().pointsOffset = 1;  // 100.5 is not shown
    // The hidden 100.5 still counts as a return, so the shown 110 is plotted as 100.
    EXPECT_EQ(plot(useGraph(0, 1)), widened({100, 100}));
}

TEST_F(PriceSeriesTest, LookAheadLeavesTheCursorAlone) {
    addMids({100, 110, 100.5, 101, 102});
    stock.snapshotCursor(kCursorLast);
    stock.snapshotCursor(kCursorPrevious);
    Snapshot* before = stock.snapshotCursor(kCursorPrevious);  // the third oldest
    ASSERT_NE(before, nullptr);
    plot(useGraph(0, 1));
    // Plotting must leave the cursor on the same Snapshot it pointed to before.
    EXPECT_EQ(stock.snapshotCursor(kCursorCurrent), before);
}

}  // namespace
}  // namespace quotarium
