/*
 * Checks the value each single-field series plots for a snapshot, using the shared graph fixture
 * to add prices and series. Spread is the second price minus the first as a percentage of the
 * first, so 200 and 210 give 5.
 */
#include "graphs/field_series.h"

#include <vector>

#include <gtest/gtest.h>

#include "graph_fixture.h"

namespace quotarium {
namespace {

class FieldSeriesTest : public testing::GraphFixture {};

TEST_F(FieldSeriesTest, PlotsTheSnapshotsFigure) {
    Snapshot& snapshot = addPrices(200, 210, 205);
    snapshot.setChange(3.5);
    snapshot.volume = 1234;
    snapshot.setStopLossLevel(190);
    snapshot.setStartRiseLevel(220);
    struct {
        int kind;
        double plotted;
    } cases[] = {
        {kSeriesSpread, (210 - 200) / 200.0 * 100},
        {kSeriesChange, 3.5},
        {kSeriesVolume, 1234},
        {kSeriesStopLoss, 190},
        {kSeriesStartRise, 220},
    };
    useGraph(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(plot(add(c.kind)), std::vector<double>{c.plotted});
    }
}

TEST_F(FieldSeriesTest, SpreadIsZeroWithoutABidOrAnOffer) {
    addPrices(0, 210, 205);  // the first quote: nothing to fill the bid from
    addPrices(200, 210, 205);
    // The graph at index 3 plots spread: 0 for the quote with a zero first price, then 5.
    EXPECT_EQ(plot(useGraph(3)), (std::vector<double>{0, 5}));
}

}  // namespace
}  // namespace quotarium
