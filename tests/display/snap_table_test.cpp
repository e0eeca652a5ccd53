/*
 * Tests SnapTable, which shows one row per stock in watch-list order, with fourteen columns drawn
 * from each stock's snapshot at the table's range position. The fixture's stocks cover the cases a
 * row must handle: the index with a level and change, a full quote, a stock without snapshots, a
 * flat quote of zeros, and a falling quote with a zero bid, a marker and a close. Further tests
 * check plain-number output, alert colouring, moving the range, a list of the index alone, and how
 * nextRow walks the rows apart from the Stockwatch's shared stock cursor.
 */
#include "display/snap_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table_fixture.h"

namespace quotarium {
namespace {

using testing::coloursOf;
using testing::day;
using testing::headersOf;
using testing::rowsOf;
using testing::textsOf;

// Short colour names keep each expected colour list aligned with its texts.
constexpr int kB = kCellBlack;
constexpr int kR = kCellRed;
constexpr int kG = kCellGreen;
constexpr int kU = kCellBlue;

class SnapTableTest : public testing::TableTest {
protected:
    SnapTableTest() {
        Quote level = quote(0, 0, 6000, 12.5);
        addQuote(index(), level);

        Quote rising = quote(100, 102, 101, 2, 1234567);
        rising.high = 103;
        rising.low = 99;
        rising.open = 100.5;
        addQuote(addStock("RIS", "Rising plc"), rising);

        // A stock with no snapshot shows only its name and EPIC.
        addStock("NON", "Unquoted plc");

        addQuote(addStock("FLT", "Flat plc"), quote(50, 51, 50.5, 0, 0));

        Snapshot& falling = addQuote(addStock("FAL", "Falling plc"), quote(0, 80, 79, -3, 1000));
        // The marker puts "A" in the third, centred column.
        falling.marker = true;
        falling.isClose = true;
    }
};

TEST_F(SnapTableTest, HasTheSnapColumns) {
    SnapTable table(stockwatch, state());
    EXPECT_EQ(headersOf(table),
              (std::vector<std::string>{"Name", "EPIC", "", "Bid", "Off", "%Sprd", "Mid", "Chng",
                                        "%Chng", "High", "Low", "Opn", "Vol", "Time"}));
    std::vector<Alignment> expected(14, Alignment::kRight);
    expected[0] = expected[1] = Alignment::kLeft;
    expected[2] = Alignment::kCentre;
    EXPECT_EQ(table.columnAlignments(), expected);
    std::vector<int> widths;
    table.columnWidths(widths);
    // Thirteen gaps are not counted: the extent's width is the plain sum of the widths.
    EXPECT_EQ(widths, (std::vector<int>{20, 5, 2, 8, 8, 6, 8, 7, 6, 8, 8, 8, 10, 8}));
    // The line count is one more than the number of stocks: five stocks give six lines, and the
    // index alone gives two.
    EXPECT_EQ(table.extent(),
              (TableExtent{20 + 5 + 2 + 8 + 8 + 6 + 8 + 7 + 6 + 8 + 8 + 8 + 10 + 8, 6}));
    EXPECT_EQ(table.stockIndex(), -1);
}

TEST_F(SnapTableTest, ShowsEachStockAtTheNewestSnapshot) {
    // Percent change is the change over the mid before it, change / (mid - change) x 100: 2/99 =
    // 2.02 for Rising, -3/82 = -3.66 for Falling, 12.5/5987.5 = 0.21 for the index. Only the three
    // change columns are coloured: blue for a rise, green for none, red for a fall. Spread (offer
    // - bid) / bid gives 2/100 and 1/50, both 2.00.
    struct Expected {
        std::vector<std::string> texts;
        std::vector<int> colours;
    } expected[] = {
        // The index shows its level, change and time only.
        {{"FTSE 100", "UKX", "", "", "", "", "6000.00", "12.50", "0.21", "", "", "", "",
          "03-09:05"},
         {kB, kB, kB, kB, kB, kB, kU, kU, kU, kB, kB, kB, kB, kB}},
        {{"Rising plc", "RIS", "", "100.00", "102.00", "2.00", "101.00", "2.00", "2.02", "103.00",
          "99.00", "100.50", "1,234,567", "03-09:05"},
         {kB, kB, kB, kB, kB, kB, kU, kU, kU, kB, kB, kB, kB, kB}},
        {{"Unquoted plc", "NON", "", "", "", "", "", "", "", "", "", "", "", ""},
         {kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kB}},
        {{"Flat plc", "FLT", "", "50.00", "51.00", "2.00", "50.50", "0.00", "0.00", "0.00", "0.00",
          "0.00", "0", "03-09:05"},
         {kB, kB, kB, kB, kB, kB, kG, kG, kG, kB, kB, kB, kB, kB}},
        // A zero bid has no spread; a closing quote is labelled by its day.
        {{"Falling plc", "FAL", "A", "0.00", "80.00", "0.00", "79.00", "-3.00", "-3.66", "0.00",
          "0.00", "0.00", "1,000", "03-CL"},
         {kB, kB, kB, kB, kB, kB, kR, kR, kR, kB, kB, kB, kB, kB}},
    };
    SnapTable table(stockwatch, state());
    auto rows = rowsOf(table);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(expected[r].texts[0]);
        EXPECT_EQ(textsOf(rows[r]), expected[r].texts);
        EXPECT_EQ(coloursOf(rows[r]), expected[r].colours);
    }
}

TEST_F(SnapTableTest, PlainNumbersDropTheThousandsSeparators) {
    SnapTable table(stockwatch, state());
    // Passing true asks for plain numbers, which drop the separators shown elsewhere as
    // "1,234,567".
    auto rows = rowsOf(table, true);
    EXPECT_EQ(rows[1][SnapTable::kVolume].text, "1234567");
    EXPECT_EQ(rows[4][SnapTable::kVolume].text, "1000");
}

TEST_F(SnapTableTest, AlertedStocksAreNamedInRedWhileTheyShowASnapshot) {
    // Name and EPIC turn red only while the alerted stock has a snapshot at the range position;
    // Unquoted, alerted with none, stays black.
    stockwatch.stockAt(1)->alerted = true;
    stockwatch.stockAt(2)->alerted = true;  // no snapshot
    SnapTable table(stockwatch, state());
    auto rows = rowsOf(table);
    EXPECT_EQ(rows[1][SnapTable::kName].colour, kCellRed);
    EXPECT_EQ(rows[1][SnapTable::kEpic].colour, kCellRed);
    EXPECT_EQ(rows[2][SnapTable::kName].colour, kCellBlack);
    EXPECT_EQ(rows[2][SnapTable::kEpic].colour, kCellBlack);
}

TEST_F(SnapTableTest, ShowsTheSnapshotAtTheRangePosition) {
    Stock& rising = *stockwatch.stockAt(1);
    Quote later = quote(110, 112, 111, 12);
    later.date = day(4);
    later.time = Time(16, 35);
    // The later quote becomes position 0 and the original moves to 1, so range start 1 shows the
    // original figures again.
    addQuote(rising, later);
    rising.alerted = true;

    SnapTable table(stockwatch, state());
    EXPECT_EQ(rowsOf(table)[1][SnapTable::kMid].text, "111.00");
    table.setRangeStart(1);
    EXPECT_EQ(table.rangeStart(), 1);
    auto rows = rowsOf(table);
    EXPECT_EQ(rows[1][SnapTable::kMid].text, "101.00");
    EXPECT_EQ(rows[1][SnapTable::kTime].text, "03-09:05");
    // The other stocks have no second snapshot: their names stay black.
    EXPECT_EQ(textsOf(rows[3])[SnapTable::kMid], "");
    EXPECT_EQ(rows[1][SnapTable::kName].colour, kCellRed);
    // At range start 2 Rising has no snapshot either, so its alert no longer colours the name.
    table.setRangeStart(2);
    EXPECT_EQ(rowsOf(table)[1][SnapTable::kName].colour, kCellBlack);
}

TEST_F(SnapTableTest, AWatchListOfTheIndexAloneHasOneRow) {
    // A fresh Stockwatch already holds the index at position 0, unnamed here, so its Name cell is
    // empty while its EPIC reads UKX.
    Stockwatch alone;
    addQuote(*alone.stockAt(0), quote(0, 0, 6000, 0));
    SnapTable table(alone, state());
    auto rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(textsOf(rows[0]),
              (std::vector<std::string>{"", "UKX", "", "", "", "", "6000.00", "0.00", "0.00", "",
                                        "", "", "", "03-09:05"}));
    EXPECT_EQ(table.extent().lines, 2);
}

TEST_F(SnapTableTest, RowsRestartFromTheFirstAndEndForGood) {
    SnapTable table(stockwatch, state());
    std::vector<Cell> cells;
    // With false as its second argument nextRow starts again at the first row, with true it moves
    // on; after the last row it returns false and keeps doing so.
    ASSERT_TRUE(table.nextRow(cells, false, false));
    ASSERT_TRUE(table.nextRow(cells, true, false));
    EXPECT_EQ(cells[SnapTable::kEpic].text, "RIS");
    ASSERT_TRUE(table.nextRow(cells, false, false));
    EXPECT_EQ(cells[SnapTable::kEpic].text, "UKX");
    while (table.nextRow(cells, true, false)) {
    }
    EXPECT_FALSE(table.nextRow(cells, true, false));
}

TEST_F(SnapTableTest, RowsNeverMoveTheSharedStockCursor) {
    // Another walk of the stocks goes on undisturbed between two rows.
    SnapTable table(stockwatch, state());
    std::vector<Cell> cells;
    // The cursor is moved first so that the table's rows can be shown not to advance it.
    ASSERT_EQ(stockwatch.stockCursor(kCursorFirst), stockwatch.stockAt(0));
    ASSERT_EQ(stockwatch.stockCursor(kCursorNext), stockwatch.stockAt(1));
    ASSERT_TRUE(table.nextRow(cells, false, false));
    ASSERT_TRUE(table.nextRow(cells, true, false));
    EXPECT_EQ(stockwatch.stockCursor(kCursorNext), stockwatch.stockAt(2));
    // And the table's own walk is not moved by the cursor.
    stockwatch.stockCursor(kCursorLast);
    ASSERT_TRUE(table.nextRow(cells, true, false));
    EXPECT_EQ(cells[SnapTable::kEpic].text, "NON");
}

}  // namespace
}  // namespace quotarium
