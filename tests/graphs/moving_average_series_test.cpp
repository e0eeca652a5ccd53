/*
 * Tests MovingAverageSeries, which averages the last window values of its graph's primary and
 * plots 0 until the window fills. The tests use history before the first shown point, leave out
 * newer Snapshots, use windows of 0 or less, follow the primary's spike filter, and call value
 * directly in step with the primary.
 */
#include "graphs/moving_average_series.h"

#include <vector>

#include <gtest/gtest.h>

#include "graph_fixture.h"

namespace quotarium {
namespace {

class MovingAverageTest : public testing::GraphFixture {};

TEST_F(MovingAverageTest, AveragesTheLastWindowOfPoints) {
    struct {
        const char* why;
        std::vector<float> mids;
        int pointsShown;
        int pointsOffset;
        int window;
        std::vector<double> plotted;
    } cases[] = {
        {"no older history: the window fills on the shown points",
         {1, 2, 3, 4},
         4,
         0,
         3,
         {0, 0, (1 + 2 + 3) / 3.0, (2 + 3 + 4) / 3.0}},
        {"older history fills the window before the first shown point",
         {10, 20, 1, 2, 3},
         3,
         0,
         2,
         {(20 + 1) / 2.0, (1 + 2) / 2.0, (2 + 3) / 2.0}},
        {"older history too short to fill the window",
         {10, 1, 2, 3, 4},
         4,
         0,
         3,
         {0, (10 + 1 + 2) / 3.0, (1 + 2 + 3) / 3.0, (2 + 3 + 4) / 3.0}},
        {"newer Snapshots left out are not averaged",
         {1, 2, 3, 4, 50},
         4,
         1,
         3,
         {0, 0, (1 + 2 + 3) / 3.0, (2 + 3 + 4) / 3.0}},
        {"a window of one is the primary itself", {7, 8, 9}, 3, 0, 1, {7, 8, 9}},
        {"a window longer than the history never fills", {1, 2, 3}, 3, 0, 4, {0, 0, 0}},
        {"a window of 0 never fills", {1, 2, 3}, 3, 0, 0, {0, 0, 0}},
        {"a negative window never fills", {1, 2, 3}, 3, 0, -2, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // History is cleared and useGraph called again on each pass, so no case sees the Snapshots
        // or series of the one before.
        clearHistory();
        for (float mid : c.mids) {
            addMid(mid);
        }
        graphs().pointsShown = c.pointsShown;
        graphs().pointsOffset = c.pointsOffset;
        useGraph(0);
        EXPECT_EQ(plot(add(kSeriesMovingAverage, c.window)), c.plotted);
    }
}

TEST_F(MovingAverageTest, AveragesTheGraphsPrimary) {
    addPrices(100, 110, 105);
    addPrices(120, 130, 125);
    addPrices(90, 100, 95);
    // Slot 1's primary is the bid, so bids 100, 120 and 90 give 0, then 110, then 105; the mid and
    // offer take no part.
    useGraph(1);  // bid
    auto& average = static_cast<MovingAverageSeries&>(add(kSeriesMovingAverage, 2));
    EXPECT_EQ(average.primary(), &primary());
    EXPECT_EQ(plot(average), (std::vector<double>{0, (100 + 120) / 2.0, (120 + 90) / 2.0}));
}

TEST_F(MovingAverageTest, AveragesTheFilteredPrices) {
    for (float mid : {100.0f, 100.5f, 110.0f, 100.8f}) {
        addMid(mid);
    }
    // Option 1 turns on the primary's spike filter, and the average takes the filtered values: 110
    // counts as 100.5.
    useGraph(0, 1);
    // The filter plots 100, 100.5, 100.5, 100.8.
    expectNear(plot(add(kSeriesMovingAverage, 2)),
               {0, (100 + 100.5) / 2, (100.5 + 100.5) / 2, (100.5 + 100.8) / 2});
}

TEST_F(MovingAverageTest, FilterRunsOnThroughTheOlderSnapshots) {
    addMid(100);  // not shown, but fills the window
    addMid(110);
    addMid(100.5);
    graphs().pointsShown = 2;
    GraphSeries& mid = useGraph(0, 1);
    // Drawn alone, the primary has no value before 110 to take it for a spike;
    // the average has, and sees 100 in its place.
    EXPECT_EQ(plot(mid), widened({110, 100.5}));
    // The first point averages the older 100 with the filtered 100, not 110, which gives 100.
    EXPECT_EQ(plot(add(kSeriesMovingAverage, 2)), (std::vector<double>{100, (100 + 100.5) / 2}));
}

TEST_F(MovingAverageTest, FollowsAChangeOfThePrimarysFilter) {
    for (float mid : {100.0f, 110.0f, 100.5f}) {
        addMid(mid);
    }
    useGraph(0, 0);
    EXPECT_EQ(plot(add(kSeriesMovingAverage, 1)), widened({100, 110, 100.5}));
    // The average is only built from new settings on rebuild, which is why series(1) is fetched
    // again after it.
    graphs().setFiltered(0, true);  // the primary's
    rebuild();
    EXPECT_EQ(plot(series(1)), widened({100, 100, 100.5}));
}

TEST_F(MovingAverageTest, DrawnInterleavedWithItsPrimary) {
    for (std::uint32_t volume : {1000u, 1500u, 1700u, 2000u}) {
        addVolume(volume);
    }
    useGraph(6);
    // Slot 6's primary is a volume difference, whose first value is 0 because nothing older comes
    // before it.
    GraphSeries& average = add(kSeriesMovingAverage, 2);
    GraphSeries& difference = primary();
    difference.reset();
    average.reset();
    std::vector<double> differences;
    std::vector<double> averages;
    // Positions run from the last index down to 0, oldest first, and the primary is asked for each
    // Snapshot before the average is: 250 = (0+500)/2, 350 = (500+200)/2, 250 = (200+300)/2.
    for (int position = stock.snapshotCount() - 1; position >= 0; --position) {
        differences.push_back(difference.value(*stock.snapshotAt(position)));
        averages.push_back(average.value(*stock.snapshotAt(position)));
    }
    EXPECT_EQ(differences, (std::vector<double>{0, 500, 200, 300}));
    EXPECT_EQ(averages, (std::vector<double>{0, 250, 350, 250}));
}

}  // namespace
}  // namespace quotarium
