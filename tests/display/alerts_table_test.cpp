/*
 * Tests AlertsTable against a fixture that holds the index quote and three stocks: one whose bid
 * and offer have broken their stop-loss and start-rise levels, one trading between its levels, and
 * one with no quote at all. The tests check the headers, alignments and extent, the text and
 * colour of each cell row by row, and that a level of zero is not shown as broken.
 */
#include "display/alerts_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table_fixture.h"

namespace quotarium {
namespace {

using testing::coloursOf;
using testing::headersOf;
using testing::rowsOf;
using testing::textsOf;

// Short aliases keep the expected colour grids below lined up column by column.
constexpr int kB = kCellBlack;
constexpr int kR = kCellRed;
constexpr int kG = kCellGreen;
constexpr int kU = kCellBlue;

class AlertsTableTest : public testing::TableTest {
protected:
    AlertsTableTest() {
        // The quote arguments are bid, offer, mid and change, as the expected texts show; the
        // index has only a mid of 6000 and no change, so its change cells are green zeros.
        addQuote(index(), quote(0, 0, 6000, 0));

        Stock& broken = addStock("BRK", "Broken plc");
        // Bid 95 is below the stop loss of 96 and offer 97 is above the start rise of 96.5, which
        // gives the red SL cell and the blue SR cell in the expected rows.
        Snapshot& fallen = addQuote(broken, quote(95, 97, 96, -2));
        fallen.setStopLossLevel(96);
        fallen.setStartRiseLevel(96.5);
        fallen.marker = true;
        broken.stopLossPercent = 5;
        broken.startRisePercent = 2.5f;
        broken.alertPrice = 120;
        broken.alerted = true;

        Stock& holding = addStock("HLD", "Holding plc");
        Snapshot& steady = addQuote(holding, quote(100, 102, 101, 1));
        steady.setStopLossLevel(90);
        steady.setStartRiseLevel(110);
        holding.stopLossPercent = 10;
        holding.startRisePercent = 8;

        // This stock has no snapshot, so its row is expected to show only its name and EPIC, all
        // in black.
        addStock("NON", "Unquoted plc").alerted = true;
    }
};

TEST_F(AlertsTableTest, HasTheAlertColumns) {
    AlertsTable table(stockwatch, state());
    EXPECT_EQ(headersOf(table),
              (std::vector<std::string>{"Name", "EPIC", "", "Bid", "SL", "SL %", "Off", "SR",
                                        "SR %", "Mid", "Chng", "%Chng", "Alert 1", "Time"}));
    std::vector<Alignment> expected(14, Alignment::kRight);
    expected[0] = expected[1] = Alignment::kLeft;
    expected[2] = Alignment::kCentre;
    EXPECT_EQ(table.columnAlignments(), expected);
    // The width is the sum of fourteen column widths, one for each header.
    EXPECT_EQ(table.extent(),
              (TableExtent{20 + 5 + 2 + 8 + 8 + 6 + 8 + 8 + 6 + 8 + 7 + 6 + 8 + 8, 5}));
}

TEST_F(AlertsTableTest, ShowsLevelsPercentagesAndAlertPrices) {
    // Mid, Chng and %Chng take the colour of the change's sign; BRK's -2.04 is the change -2 over
    // a previous close of 96 - (-2) = 98, and HLD's 1.00 is 1 over 101 - 1 = 100.
    struct Expected {
        std::vector<std::string> texts;
        std::vector<int> colours;
    } expected[] = {
        // The index leaves no column empty.
        {{"FTSE 100", "UKX", "", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "6000.00", "0.00",
          "0.00", "0.00", "03-09:05"},
         {kB, kB, kB, kB, kB, kB, kB, kB, kB, kG, kG, kG, kB, kB}},
        // The bid fell below the stop loss and the offer rose above the start rise.
        {{"Broken plc", "BRK", "A", "95.00", "96.00", "5.00", "97.00", "96.50", "2.50", "96.00",
          "-2.00", "-2.04", "120.00", "03-09:05"},
         {kR, kR, kB, kB, kR, kB, kB, kU, kB, kR, kR, kR, kB, kB}},
        {{"Holding plc", "HLD", "", "100.00", "90.00", "10.00", "102.00", "110.00", "8.00",
          "101.00", "1.00", "1.00", "0.00", "03-09:05"},
         {kB, kB, kB, kB, kB, kB, kB, kB, kB, kU, kU, kU, kB, kB}},
        {{"Unquoted plc", "NON", "", "", "", "", "", "", "", "", "", "", "", ""},
         std::vector<int>(14, kB)},
    };
    AlertsTable table(stockwatch, state());
    auto rows = rowsOf(table);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Tracing by name makes a failure say which row broke.
        SCOPED_TRACE(expected[r].texts[0]);
        EXPECT_EQ(textsOf(rows[r]), expected[r].texts);
        EXPECT_EQ(coloursOf(rows[r]), expected[r].colours);
    }
}

TEST_F(AlertsTableTest, ALevelOfZeroIsNeverBroken) {
    Snapshot& fallen = *stockwatch.stockAt(1)->snapshotAt(0);
    // With both levels at zero, an offer of 97 would lie above the start rise if zero were
    // compared as a level; the expected black cells show that zero counts as no level.
    fallen.setStopLossLevel(0);
    fallen.setStartRiseLevel(0);
    AlertsTable table(stockwatch, state());
    auto rows = rowsOf(table);
    EXPECT_EQ(rows[1][AlertsTable::kStopLoss].text, "0.00");
    EXPECT_EQ(rows[1][AlertsTable::kStopLoss].colour, kCellBlack);
    EXPECT_EQ(rows[1][AlertsTable::kStartRise].text, "0.00");
    EXPECT_EQ(rows[1][AlertsTable::kStartRise].colour, kCellBlack);
}

}  // namespace
}  // namespace quotarium
