/*
 * Checks writeTableCsv, which writes the column headers and then each row, with every field
 * followed by a comma and every line ended by CR LF. Fields are never quoted. The fixture gives
 * the index one quote and adds a stock whose name contains a comma, which makes that missing
 * quoting visible.
 */
#include "display/table_csv.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "display/history_table.h"
#include "display/snap_table.h"
#include "table_fixture.h"

namespace quotarium {
namespace {

class TableCsv : public testing::TableTest {
protected:
    TableCsv() {
        addQuote(index(), quote(0, 0, 6000, 10));
        // The comma in this name is what later shows that fields are written unquoted.
        addQuote(addStock("BIG", "Big, Volume plc"), quote(100, 102, 101, 1, 1234567));
    }

    static std::string csvOf(TableLayout& layout) {
        std::ostringstream out;
        writeTableCsv(layout, out);
        return out.str();
    }
};

TEST_F(TableCsv, WritesEveryFieldFollowedByACommaAndEndsLinesWithCrLf) {
    SnapTable table(stockwatch, state());
    EXPECT_EQ(csvOf(table),
              "Name,EPIC,,Bid,Off,%Sprd,Mid,Chng,%Chng,High,Low,Opn,Vol,Time,\r\n"
              "FTSE 100,UKX,,,,,6000.00,10.00,0.17,,,,,03-09:05,\r\n"
              // Unquoted: the comma in the name shifts the later fields.
              "Big, Volume plc,BIG,,100.00,102.00,2.00,101.00,1.00,1.00,0.00,0.00,0.00,1234567,"
              "03-09:05,\r\n");
}

TEST_F(TableCsv, AHistoryTableWritesItsHeadingsAndEveryValueColumn) {
    // In the Bid History table only BIG has a row, because the index row is left out there.
    BidHistoryTable table(stockwatch, state(0, 3));
    EXPECT_EQ(csvOf(table),
              "Name,EPIC,,None,None,03-09:05,\r\n"
              "Big, Volume plc,BIG,,,,100.00,\r\n");
}

}  // namespace
}  // namespace quotarium
