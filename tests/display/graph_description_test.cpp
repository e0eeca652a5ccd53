/*
 * Tests graphDescription, which summarises a stock's graph in text. It names the stock with its
 * EPIC and adds "which has alerted" when the stock has alerted. Each series then gets its first
 * and last shown values with their moments, or a single "is" value, or "has no values shown".
 * GraphFixture supplies a stock with mids added one minute apart from 02/03/26 09:00; the tests
 * pick series, the shown window, daily and closing snapshots, and an overlay.
 */
#include "display/graph_description.h"

#include <string>

#include <gtest/gtest.h>

#include "graphs/graph_fixture.h"

namespace quotarium {
namespace {

class GraphDescription : public testing::GraphFixture {
protected:
    // The fixture supplies the EPIC TSCO; only the name is set here.
    GraphDescription() { stock.name = "Tesco"; }
};

TEST_F(GraphDescription, NamesTheStockAndGivesEachSeriesFirstAndLastValues) {
    addMid(100);
    addMid(105);
    addMid(110);
    useGraph(kSeriesMidPrice);
    // With a window of 2, the first average is (100 + 105) / 2 = 102.50 at 09:01 and the last is
    // (105 + 110) / 2 = 107.50 at 09:02.
    add(kSeriesMovingAverage, 2);
    add(kSeriesStopLoss);
    EXPECT_EQ(graphDescription(stock),
              "Graph of Tesco (TSCO). "
              "Mid Price goes from 100.00 (02/03/26 09:00) to 110.00 (02/03/26 09:02). "
              // The average has a value once its window is full; the level
              // was never set.
              "MA 2 goes from 102.50 (02/03/26 09:01) to 107.50 (02/03/26 09:02). "
              "Stop Loss has no values shown.");
}

TEST_F(GraphDescription, TellsOnlyTheSnapshotsTheGraphShows) {
    for (int mid : {100, 101, 102, 103, 104}) {
        addMid(mid);
    }
    useGraph(kSeriesBidPrice);
    // The offset counts back from the newest snapshot. Of the mids 100 to 104, skipping 104 and
    // showing two leaves 102 and 103; the bid values equal the mids here.
    graphs().pointsOffset = 1;
    graphs().pointsShown = 2;
    EXPECT_EQ(graphDescription(stock),
              "Graph of Tesco (TSCO). "
              "Bid Price goes from 102.00 (02/03/26 09:02) to 103.00 (02/03/26 09:03).");
    // With one point shown, the sentence uses "is" with a single value.
    graphs().pointsShown = 1;
    EXPECT_EQ(graphDescription(stock),
              "Graph of Tesco (TSCO). Bid Price is 103.00 (02/03/26 09:03).");
}

TEST_F(GraphDescription, WritesVolumesWholeAndDailyAndClosingMomentsByTheirDate) {
    addVolume(1234567, testing::day(27, 2));
    markDaily();
    addVolume(2000000);
    // Snapshot 0 is the newest, so the 2,000,000 volume becomes a close and is dated with "close"
    // in place of a time. The daily 27 February snapshot shows its date alone.
    stock.snapshotAt(0)->isClose = true;
    useGraph(kSeriesVolume);
    EXPECT_EQ(graphDescription(stock),
              "Graph of Tesco (TSCO). "
              "Volume goes from 1,234,567 (27/02/26) to 2,000,000 (02/03/26 close).");
}

TEST_F(GraphDescription, SaysWhenTheStockHasAlertedOrTheGraphHasNoSeries) {
    addMid(100);
    stock.alerted = true;
    // With no series, the alert clause ends in a colon followed by "no series."
    EXPECT_EQ(graphDescription(stock), "Graph of Tesco (TSCO), which has alerted: no series.");
    useGraph(kSeriesMidPrice);
    EXPECT_EQ(graphDescription(stock),
              "Graph of Tesco (TSCO), which has alerted. Mid Price is 100.00 (02/03/26 09:00).");
}

TEST_F(GraphDescription, AnOverlayIsNamedAfterItsStock) {
    Stock& ftse = *stockwatch.stockAt(0);
    ftse.name = "FTSE 100";
    addMid(100);
    addTo(ftse, 6000, 6000, 6000, testing::day(2), 0);
    addMid(101);
    addTo(ftse, 6010, 6010, 6010, testing::day(2), 1);
    useGraph(kSeriesMidPrice);
    // The overlay takes its values from the index's snapshots at the same moments as Tesco's, and
    // is labelled with the EPIC given here.
    add(kSeriesOverlay, 0, "UKX");
    EXPECT_EQ(graphDescription(stock),
              "Graph of Tesco (TSCO). "
              "Mid Price goes from 100.00 (02/03/26 09:00) to 101.00 (02/03/26 09:01). "
              "UKX overlay goes from 6000.00 (02/03/26 09:00) to 6010.00 (02/03/26 09:01).");
}

}  // namespace
}  // namespace quotarium
