/*
 * Checks the volume-difference graph series through GraphFixture. Volumes are added, some entries
 * are marked daily, and the plotted values are compared. The first point of each trading day and
 * of each plotting pass shows 0, later points show the rise on the point before, and daily entries
 * show their whole volume.
 */
#include "graphs/volume_difference_series.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "graph_fixture.h"

namespace quotarium {
namespace {

using testing::day;

class VolumeDifferenceTest : public testing::GraphFixture {};

TEST_F(VolumeDifferenceTest, PlotsTheVolumeTradedSinceThePreviousPoint) {
    addVolume(1000, day(2));
    addVolume(1500, day(2));
    addVolume(400, day(3));  // a new trading day: the count starts again
    addVolume(900, day(3));
    // Each day's first point plots 0 and later points plot the rise: 1500 - 1000 = 500 and 900 -
    // 400 = 500.
    EXPECT_EQ(plot(useGraph(6)), (std::vector<double>{0, 500, 0, 500}));
}

TEST_F(VolumeDifferenceTest, UnchangedVolumeIsNoTrade) {
    addVolume(1000);
    addVolume(1000);
    addVolume(1200);
    EXPECT_EQ(plot(useGraph(6)), (std::vector<double>{0, 0, 200}));
}

TEST_F(VolumeDifferenceTest, DailyEntryPlotsItsWholeVolume) {
    addVolume(5000, day(1));
    markDaily();
    addVolume(7000, day(2));
    markDaily();
    addVolume(1000, day(3));  // below the daily volume before it
    addVolume(1600, day(3));
    // Daily entries plot 5000 and 7000 whole. The first point of day 3 plots 0 even though 1000 is
    // below 7000, and 1600 - 1000 gives 600.
    EXPECT_EQ(plot(useGraph(6)), (std::vector<double>{5000, 7000, 0, 600}));
}

TEST_F(VolumeDifferenceTest, EveryPassStartsWithZero) {
    addVolume(1000);
    addVolume(1500);
    addVolume(2500);
    // Only the last two points, 1500 and 2500, are shown. The first of them plots 0 rather than
    // 500, and plotting twice gives the same values.
    graphs().pointsShown = 2;
    GraphSeries& difference = useGraph(6);
    EXPECT_EQ(plot(difference), (std::vector<double>{0, 1000}));
    EXPECT_EQ(plot(difference), (std::vector<double>{0, 1000}));
}

TEST_F(VolumeDifferenceTest, AsASecondarySeries) {
    addVolume(1000);
    addVolume(1800);
    useGraph(5);
    // The difference series added on top of graph 5 still starts at 0.
    EXPECT_EQ(plot(add(kSeriesVolumeDifference)), (std::vector<double>{0, 800}));
}

}  // namespace
}  // namespace quotarium
