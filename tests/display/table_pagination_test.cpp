/*
 * Splits a table into printed pages and counts a table's rows and key columns. paginateTable takes
 * column widths in pixels, the key-column count, the row count, the line height and the page size.
 * It returns pages running down the rows of one band of columns before moving across, and each
 * page repeats the header line and the key columns. The table tests check, for each table type,
 * the counts that feed pagination.
 */
#include "display/table_pagination.h"

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "display/history_table.h"
#include "display/portfolio_table.h"
#include "display/single_stock_table.h"
#include "display/snap_table.h"
#include "table_fixture.h"

namespace quotarium {

// Lets gtest print a TablePage in failure messages.
void PrintTo(const TablePage& page, std::ostream* out) {
    *out << "{rows " << page.firstRow << "+" << page.rowCount << ", keys " << page.keyColumns
         << ", columns " << page.firstColumn << "-" << page.endColumn << "}";
}

namespace {

// Two key columns 100 and 50 wide, four more 20 wide; lines 10 high. With the
// left margin the key columns take 154, each other column 20.
const std::vector<int> kWidths = {100, 50, 20, 20, 20, 20};

// With a margin of 4, the keys end at 154. A 194-wide page takes two more columns, and 213 still
// takes only two, since a third needs 214. A page 59 high fits 5 lines: the header and four rows.
TEST(PaginateTable, PagesRunDownTheRowsThenAcrossRepeatingTheKeyColumns) {
    struct {
        const char* name;
        std::vector<int> widths;
        int rows;
        Size page;
        std::vector<TablePage> pages;
    } cases[] = {
        {"all on one page", kWidths, 10, {1000, 1000}, {{0, 10, 2, 2, 6}}},
        {"exactly the table's size", kWidths, 10, {234, 110}, {{0, 10, 2, 2, 6}}},
        {"rows over three pages: the header and four rows on each",
         kWidths,
         10,
         {1000, 59},
         {{0, 4, 2, 2, 6}, {4, 4, 2, 2, 6}, {8, 2, 2, 2, 6}}},
        {"columns over two pages", kWidths, 10, {194, 1000}, {{0, 10, 2, 2, 4}, {0, 10, 2, 4, 6}}},
        {"down, then across",
         kWidths,
         7,
         {213, 50},
         {{0, 4, 2, 2, 4}, {4, 3, 2, 2, 4}, {0, 4, 2, 4, 6}, {4, 3, 2, 4, 6}}},
        {"a page too small still takes a row and a column",
         kWidths,
         2,
         {10, 5},
         {{0, 1, 2, 2, 3},
          {1, 1, 2, 2, 3},
          {0, 1, 2, 3, 4},
          {1, 1, 2, 3, 4},
          {0, 1, 2, 4, 5},
          {1, 1, 2, 4, 5},
          {0, 1, 2, 5, 6},
          {1, 1, 2, 5, 6}}},
        {"no rows: the header of each band",
         kWidths,
         0,
         {194, 1000},
         {{0, 0, 2, 2, 4}, {0, 0, 2, 4, 6}}},
        {"only key columns", {100, 50}, 3, {1000, 1000}, {{0, 3, 2, 2, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys are the first two columns, or all of them when there are fewer.
        const int keys = c.widths.size() > 2 ? 2 : static_cast<int>(c.widths.size());
        EXPECT_EQ(paginateTable(c.widths, keys, c.rows, 10, c.page), c.pages);
    }
}

// 200 x 75 gives two-column bands and pages of 7 lines, the header and six rows: 23 rows take 4
// pages per band, 8 in all.
TEST(PaginateTable, EveryRowAndColumnIsOnExactlyOnePageOfItsBand) {
    const std::vector<TablePage> pages = paginateTable(kWidths, 2, 23, 10, {200, 75});
    std::vector<int> seen(23 * 6, 0);
    for (const TablePage& page : pages) {
        for (int row = page.firstRow; row < page.firstRow + page.rowCount; ++row) {
            for (int column = page.firstColumn; column < page.endColumn; ++column) {
                ++seen[static_cast<std::size_t>(row * 6 + column)];
            }
        }
    }
    // The key columns 0 and 1 are left out of the check because every page repeats them.
    for (int row = 0; row < 23; ++row) {
        for (int column = 2; column < 6; ++column) {
            SCOPED_TRACE(::testing::Message() << "row " << row << " column " << column);
            EXPECT_EQ(seen[static_cast<std::size_t>(row * 6 + column)], 1);
        }
    }
}

// The index and two stocks give three rows.
class TablePagination : public testing::TableTest {
protected:
    TablePagination() {
        addQuote(index(), quote(0, 0, 6000));
        addQuote(addStock("AAA", "Alpha"), quote(100, 102, 101));
        addQuote(addStock("BBB", "Beta"), quote(200, 202, 201));
    }
};

TEST_F(TablePagination, TheNameAndEpicColumnsAreTheKeyColumnsOfEveryTable) {
    SnapTable snap(stockwatch, state());
    PortfolioTable portfolio(stockwatch, state(), clock);
    BidHistoryTable history(stockwatch, state(0, 3));
    SingleStockTable single(stockwatch, state(0, 3, 1));
    EXPECT_EQ(keyColumnCount(snap), 2);
    EXPECT_EQ(keyColumnCount(portfolio), 2);
    EXPECT_EQ(keyColumnCount(history), 2);
    EXPECT_EQ(keyColumnCount(single), 2);
}

TEST_F(TablePagination, RowsAreCountedAsTheTableProducesThem) {
    SnapTable snap(stockwatch, state());
    PortfolioTable portfolio(stockwatch, state(), clock);
    BidHistoryTable history(stockwatch, state(0, 3));
    SingleStockTable single(stockwatch, state(0, 3, 1));
    EXPECT_EQ(tableRowCount(snap), 3);
    EXPECT_EQ(tableRowCount(portfolio), 4);  // and the totals
    EXPECT_EQ(tableRowCount(history), 2);    // without the FTSE 100
    EXPECT_EQ(tableRowCount(single), 8);     // one per field
}

}  // namespace
}  // namespace quotarium
