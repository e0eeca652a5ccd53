/*
 * Checks that shownTableText copies a table's headers and cell texts exactly as the window draws
 * them, and that it keeps a selected row index only when that row exists in the table. The fixture
 * gives the Snap table three rows: the index, then BIG, then SML.
 */
#include "display/table_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/history_table.h"
#include "display/snap_table.h"
#include "table_fixture.h"

namespace quotarium {
namespace {

class TableText : public testing::TableTest {
protected:
    TableText() {
        // BIG's volume of 1234567 is large enough to show the thousands separators that the first
        // test looks for.
        addQuote(index(), quote(0, 0, 6000, 10));
        addQuote(addStock("BIG", "Big plc"), quote(100, 102, 101, 1, 1234567));
        addQuote(addStock("SML", "Small plc"), quote(10, 12, 11, -1, 5));
    }
};

TEST_F(TableText, HoldsTheHeadersAndEveryCellAsTheWindowDrawsThem) {
    SnapTable table(stockwatch, state());
    const quotarium::TableText text = shownTableText(table);
    EXPECT_EQ(text.headers, testing::headersOf(table));
    const std::vector<std::vector<Cell>> drawn = testing::rowsOf(table);
    ASSERT_EQ(text.rows.size(), drawn.size());
    for (std::size_t r = 0; r < drawn.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(text.rows[r], testing::textsOf(drawn[r]));
        EXPECT_EQ(text.rows[r].size(), text.headers.size());
    }
    // On screen, unlike in files, whole numbers carry thousands separators.
    ASSERT_EQ(text.rows.size(), 3u);
    // Row 1 is BIG, so its raw volume 1234567 should appear as "1,234,567".
    EXPECT_EQ(text.rows[1][SnapTable::kVolume], "1,234,567");
    EXPECT_EQ(text.rows[1][SnapTable::kName], "Big plc");
}

TEST_F(TableText, KeepsTheHighlightedRowOnlyWhenTheTableHasIt) {
    // The Bid history leaves the FTSE 100 out: two rows under three lines.
    BidHistoryTable table(stockwatch, state(0, 3));
    struct Case {
        int selected;
        int kept;
    };
    // Each pair is a requested selection and the index expected back. -1 stays -1, rows 0 and 1
    // exist and are kept, and 2 and 7 lie past the two rows, so both fall back to -1.
    const Case cases[] = {{-1, -1}, {0, 0}, {1, 1}, {2, -1}, {7, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        const quotarium::TableText text = shownTableText(table, c.selected);
        ASSERT_EQ(text.rows.size(), 2u);
        EXPECT_EQ(text.selectedRow, c.kept);
    }
}

}  // namespace
}  // namespace quotarium
