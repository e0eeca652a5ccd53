/*
 * Checks that columnHeader and columnWidth give each column kind its heading text and its width in
 * characters. Kinds outside the catalogue give an empty header and a zero width.
 */
#include "display/column_catalogue.h"

#include <string>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

// Each kind appears once, so this table is the whole catalogue. The marker kind is the only entry
// with an empty header, so its non-zero width of 2 is what tells it apart from an unknown kind.
TEST(ColumnCatalogue, EveryKindHasItsHeaderAndWidth) {
    struct Case {
        int kind;
        std::string header;
        int width;
    } cases[] = {
        {kColumnName, "Name", 20},
        {kColumnBid, "Bid", 8},
        {kColumnOffer, "Off", 8},
        {kColumnSpreadPercent, "%Sprd", 6},
        {kColumnMid, "Mid", 8},
        {kColumnChange, "Chng", 7},
        {kColumnChangePercent, "%Chng", 6},
        {kColumnHigh, "High", 8},
        {kColumnLow, "Low", 8},
        {kColumnOpen, "Opn", 8},
        {kColumnVolume, "Vol", 10},
        {kColumnTime, "Time", 8},
        {kColumnAlert1, "Alert 1", 8},
        {kColumnAlert2, "Alert 2", 8},
        {kColumnStopLossPercent, "SL %", 6},
        {kColumnStartRisePercent, "SR %", 6},
        {kColumnStopLoss, "SL", 8},
        {kColumnStartRise, "SR", 8},
        {kColumnBuyPrice, "Buy Prc", 8},
        {kColumnSellPrice, "Sell Prc", 8},
        {kColumnDate, "Date", 8},
        {kColumnQuantity, "Qty", 8},
        {kColumnCosts, "Costs", 7},
        {kColumnProfit, "Profit", 8},
        {kColumnProfitPercent, "Profit %", 8},
        {kColumnAnnualPercent, "Annual %", 9},
        {kColumnSellValue, "Sell Val", 8},
        {kColumnBuyValue, "Buy Val", 8},
        {kColumnMarker, "", 2},
        {kColumnEpic, "EPIC", 5},
    };
    // Stops before the loop if a kind is added or dropped without a matching row here.
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kColumnKindCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(columnHeader(c.kind), c.header);
        EXPECT_EQ(columnWidth(c.kind), c.width);
    }
}

TEST(ColumnCatalogue, KindsOutsideTheCatalogueHaveNoHeaderAndNoWidth) {
    // kColumnKindCount is the first value past the last kind, so it tests the upper edge; -1 tests
    // the lower edge and 1000 a value far beyond it.
    for (int kind : {-1, kColumnKindCount, 1000}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(columnHeader(kind), "");
        EXPECT_EQ(columnWidth(kind), 0);
    }
}

}  // namespace
}  // namespace quotarium
