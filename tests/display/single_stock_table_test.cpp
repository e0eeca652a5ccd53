/*
 * Tests SingleStockTable, which lays out one stock as rows of its eight snapshot fields against
 * columns of its snapshots. The fixture fills a watch list of the index, Beta, Zeta and an
 * unquoted Gamma, and gives Zeta three snapshots carrying stop-loss and start-rise levels.
 * single() builds a table for a chosen stock and range of snapshot positions, and the table is
 * read back through the table_fixture helpers. Several tests change the watch list after building
 * the table, and the table reflects each change on its next read.
 */
#include "display/single_stock_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table_fixture.h"

namespace quotarium {
namespace {

using testing::coloursFrom;
using testing::day;
using testing::headersOf;
using testing::rowsOf;
using testing::textsFrom;
using testing::textsOf;

// Short colour names keep each expected colour list aligned with its value list.
constexpr int kB = kCellBlack;
constexpr int kR = kCellRed;
constexpr int kG = kCellGreen;
constexpr int kU = kCellBlue;

// Zeta (position 2) has three snapshots: a daily one of 2 March, the close of
// 3 March and 16:35 on 4 March, the newest with the marker.
class SingleStockTableTest : public testing::TableTest {
protected:
    SingleStockTableTest() {
        // Stocks take positions in the order they are added after the index at 0: Beta 1, Zeta 2,
        // Gamma 3.
        addQuote(index(), quote(0, 0, 6000));
        addQuote(addStock("BET", "Beta plc"), quote(10, 11, 10.5));
        Stock& zeta = addStock("ZET", "Zeta plc");
        struct Day {
            double bid, offer, mid, change;
            std::uint32_t volume;
            double stopLoss, startRise;
        } days[] = {
            {100, 102, 101, 1, 1000, 90, 0},
            {105, 107, 106, 6, 2000000, 99.75, 110},
            {95, 97, 96, -4, 1500000, 99.75, 96},
        };
        // Snapshots are added oldest first, so position 0 ends as the 4 March one and position 2
        // as the 2 March one.
        int dayOfMonth = 2;
        for (const Day& d : days) {
            Quote q = quote(d.bid, d.offer, d.mid, d.change, d.volume);
            q.date = day(dayOfMonth);
            q.time = Time(16, 35);
            // Only the 4 March snapshot is not a close, so only its header shows its time; the 2
            // March one is both close and daily, and its header "02/03" shows that the daily label
            // is used.
            q.isClose = dayOfMonth < 4;
            Snapshot& added = addQuote(zeta, q);
            added.isDaily = dayOfMonth == 2;
            added.setStopLossLevel(d.stopLoss);
            added.setStartRiseLevel(d.startRise);
            ++dayOfMonth;
        }
        // The marker on the newest snapshot is what adds "  <A>" to the name header; clearing it
        // drops the suffix even while alerted stays set.
        zeta.snapshotAt(0)->marker = true;
        zeta.alerted = true;
        addStock("GAM", "Gamma plc");
    }

    // The defaults select Zeta and positions 0 to 3, one more than Zeta has, so one snapshot
    // column is an empty "None".
    SingleStockTable single(int selectedStock = 2, int rangeStart = 0, int rangeSize = 4) {
        return SingleStockTable(stockwatch, state(rangeStart, rangeSize, selectedStock));
    }
};

TEST_F(SingleStockTableTest, HeadsItsColumnsWithTheStockAndItsTimes) {
    SingleStockTable table = single();
    // Columns run from the oldest position on the left to the range start on the right: position 3
    // has no snapshot ("None"), then 2 March, 3 March and 4 March.
    EXPECT_EQ(headersOf(table), (std::vector<std::string>{"Zeta plc  <A>", "EPIC", "None", "02/03",
                                                          "03-CL", "04-16:35"}));
    std::vector<int> widths;
    table.columnWidths(widths);
    // Name 20, EPIC 5 and 10 for each snapshot column; the extent below is their sum.
    EXPECT_EQ(widths, (std::vector<int>{20, 5, 10, 10, 10, 10}));
    std::vector<Alignment> expected(6, Alignment::kRight);
    expected[0] = expected[1] = Alignment::kLeft;
    EXPECT_EQ(table.columnAlignments(), expected);
    // Bounded by the number of stocks, not by the eight rows.
    EXPECT_EQ(table.extent(), (TableExtent{20 + 5 + 4 * 10, 5}));
    EXPECT_EQ(table.stockIndex(), 2);

    // The marker is read at each call, not when the table is built.
    stockwatch.stockAt(2)->snapshotAt(0)->marker = false;
    EXPECT_EQ(headersOf(table)[0], "Zeta plc");
}

TEST_F(SingleStockTableTest, ShowsEveryFieldOfTheStock) {
    // Each row lists the oldest column first; a value is blue when above the column before, red
    // when below, green when equal, and black where there is nothing to compare. Spread is (offer
    // - bid) / bid x 100: 2/100 = 2.00, 2/105 = 1.90 and 2/95 = 2.11, so the fall to 1.90 is red
    // and the rise to 2.11 blue.
    struct Expected {
        std::string label;
        std::vector<std::string> values;
        std::vector<int> colours;
    } expected[] = {
        {"Bid", {"", "100.00", "105.00", "95.00"}, {kB, kB, kU, kR}},
        {"Offer", {"", "102.00", "107.00", "97.00"}, {kB, kB, kU, kR}},
        {"Spread (%)", {"", "2.00", "1.90", "2.11"}, {kB, kB, kR, kU}},
        {"Mid Price", {"", "101.00", "106.00", "96.00"}, {kB, kB, kU, kR}},
        {"Mid Price Change", {"", "1.00", "6.00", "-4.00"}, {kB, kB, kU, kR}},
        {"Volume", {"", "1,000", "2,000,000", "1,500,000"}, {kB, kB, kU, kR}},
        // The newest level is unchanged (green) but broken by the bid: red.
        {"Stop Loss", {"", "90.00", "99.75", "99.75"}, {kB, kB, kU, kR}},
        // The newest level fell (red) and the offer is above it: blue.
        {"Start Rise", {"", "0.00", "110.00", "96.00"}, {kB, kB, kU, kU}},
    };
    SingleStockTable table = single();
    auto rows = rowsOf(table);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(expected[r].label);
        EXPECT_EQ(rows[r][0], (Cell{expected[r].label, kB}));
        EXPECT_EQ(rows[r][1], (Cell{"", kB}));
        EXPECT_EQ(textsFrom(rows[r], 2), expected[r].values);
        EXPECT_EQ(coloursFrom(rows[r], 2), expected[r].colours);
    }
}

TEST_F(SingleStockTableTest, ABrokenLevelIsColouredWithNothingBeforeIt) {
    // A range of the oldest snapshot alone has no earlier value, so each level takes its colour
    // from the break alone, while the bid, with nothing to compare, stays black.
    Snapshot& oldest = *stockwatch.stockAt(2)->snapshotAt(2);
    oldest.setStopLossLevel(101);     // above the bid of 100
    oldest.setStartRiseLevel(101.5);  // below the offer of 102
    SingleStockTable table = single(2, 2, 1);
    auto rows = rowsOf(table);
    EXPECT_EQ(textsFrom(rows[kFieldStopLoss], 2), (std::vector<std::string>{"101.00"}));
    EXPECT_EQ(coloursFrom(rows[kFieldStopLoss], 2), (std::vector<int>{kR}));
    EXPECT_EQ(textsFrom(rows[kFieldStartRise], 2), (std::vector<std::string>{"101.50"}));
    EXPECT_EQ(coloursFrom(rows[kFieldStartRise], 2), (std::vector<int>{kU}));
    EXPECT_EQ(coloursFrom(rows[kFieldBid], 2), (std::vector<int>{kB}));
}

TEST_F(SingleStockTableTest, DifferencesFollowTheHistoryRules) {
    // As differences, each column after the first shows its change from the column before and the
    // first keeps its value. Plain: bid 105 - 100 = 5 and 95 - 105 = -10. As percent: 5/100 = 5.00
    // and -10/105 = -9.52; volume 1,999,000/1,000 = 199900.00 and -500,000/2,000,000 = -25.00, and
    // the first volume too is shown with two decimals and no separators.
    stockwatch.historyAsDiffs = 1;
    struct Case {
        int diffAsPercent;
        std::vector<std::string> bid;
        std::vector<std::string> volume;
    } cases[] = {
        {0, {"", "100.00", "5.00", "-10.00"}, {"", "1,000", "1,999,000", "-500,000"}},
        {1, {"", "100.00", "5.00", "-9.52"}, {"", "1000.00", "199900.00", "-25.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diffAsPercent);
        stockwatch.diffAsPercent = c.diffAsPercent;
        SingleStockTable table = single();
        auto rows = rowsOf(table);
        EXPECT_EQ(textsFrom(rows[kFieldBid], 2), c.bid);
        EXPECT_EQ(textsFrom(rows[kFieldVolume], 2), c.volume);
    }
}

TEST_F(SingleStockTableTest, FollowsItsStockWhenTheListIsSorted) {
    SingleStockTable table = single();
    // This sort leaves the index first and moves Zeta from position 2 to 3; the table follows the
    // stock itself, so its index and values track the move.
    stockwatch.sortCriterion = 0;
    stockwatch.sortStocks();  // Beta, Gamma, Zeta
    EXPECT_EQ(table.stockIndex(), 3);
    EXPECT_EQ(textsFrom(rowsOf(table)[kFieldMid], 2),
              (std::vector<std::string>{"", "101.00", "106.00", "96.00"}));
}

TEST_F(SingleStockTableTest, ADeletedStockLeavesTheRowsEmpty) {
    SingleStockTable table = single();
    // Once the selected stock is deleted the table reports no stock (-1 and null), blanks the name
    // header, marks every snapshot column "None" and keeps the eight row labels over empty values.
    ASSERT_TRUE(stockwatch.deleteStockAt(2));
    EXPECT_EQ(table.stockIndex(), -1);
    EXPECT_EQ(table.stock(), nullptr);
    EXPECT_EQ(headersOf(table),
              (std::vector<std::string>{"", "EPIC", "None", "None", "None", "None"}));
    auto rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 8u);
    for (int field = 0; field < kSnapshotFieldCount; ++field) {
        SCOPED_TRACE(field);
        EXPECT_EQ(textsOf(rows[static_cast<std::size_t>(field)]),
                  (std::vector<std::string>{std::string(singleStockRowLabel(field)), "", "", "", "",
                                            ""}));
    }
}

TEST_F(SingleStockTableTest, NoSelectedStockShowsNoValues) {
    // A selected stock of -1 gives the same labelled, empty rows.
    SingleStockTable table = single(-1);
    EXPECT_EQ(table.stockIndex(), -1);
    auto rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(textsOf(rows[0]), (std::vector<std::string>{"Bid", "", "", "", "", ""}));
}

TEST_F(SingleStockTableTest, ShowsTheIndexToo) {
    // The index can be selected like any stock, here over a single snapshot column.
    SingleStockTable table = single(0, 0, 1);
    EXPECT_EQ(headersOf(table), (std::vector<std::string>{"FTSE 100", "EPIC", "03-09:05"}));
    EXPECT_EQ(textsFrom(rowsOf(table)[kFieldMid], 2), (std::vector<std::string>{"6000.00"}));
}

}  // namespace
}  // namespace quotarium
