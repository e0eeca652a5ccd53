/*
 * Tests makeTableLayout, which builds the TableLayout subclass for a display mode and, in history
 * mode, for a history field. It checks that the built layout carries the view state's range start
 * and size, and keeps a stock index only for the single-stock table. The graph mode and unknown
 * modes or fields give no layout. TableViewState::of builds the state from the stockwatch's saved
 * range size and selected stock, which the factory then uses.
 */
#include "display/layout_factory.h"

#include <memory>
#include <typeinfo>

#include <gtest/gtest.h>

#include "display/alerts_table.h"
#include "display/diff_table.h"
#include "display/history_table.h"
#include "display/portfolio_table.h"
#include "display/single_stock_table.h"
#include "display/snap_table.h"
#include "table_fixture.h"

namespace quotarium {
namespace {

// The two stocks after the index make stock index 2 name a real stock, DEF.
class LayoutFactory : public testing::TableTest {
protected:
    LayoutFactory() {
        addStock("ABC", "Abc plc");
        addStock("DEF", "Def plc");
    }
};

TEST_F(LayoutFactory, BuildsTheLayoutOfEachTableMode) {
    struct Case {
        int displayMode;
        int historyField;
        const std::type_info& type;
    } cases[] = {
        {kDisplaySnap, 3, typeid(SnapTable)},
        {kDisplayAlerts, 3, typeid(AlertsTable)},
        {kDisplayPortfolio, 3, typeid(PortfolioTable)},
        {kDisplayDiff, 3, typeid(DiffTable)},
        {kDisplayHistory, kHistoryBid, typeid(BidHistoryTable)},
        {kDisplayHistory, kHistoryOffer, typeid(OfferHistoryTable)},
        {kDisplayHistory, kHistorySpread, typeid(SpreadHistoryTable)},
        {kDisplayHistory, kHistoryMid, typeid(MidHistoryTable)},
        {kDisplayHistory, kHistoryChange, typeid(ChangeHistoryTable)},
        {kDisplayHistory, kHistoryVolume, typeid(VolumeHistoryTable)},
        {kDisplayHistory, kHistorySingle, typeid(SingleStockTable)},
    };
    // Non-history modes ignore the history field, given as 3 here. state(2, 5, 2) supplies range
    // start 2, range size 5 and stock 2; only the single-stock table keeps the stock, and every
    // other layout reports -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.displayMode << "/" << c.historyField);
        auto layout =
            makeTableLayout(stockwatch, c.displayMode, c.historyField, state(2, 5, 2), clock);
        ASSERT_NE(layout, nullptr);
        const TableLayout& built = *layout;
        EXPECT_EQ(typeid(built), c.type);
        EXPECT_EQ(layout->rangeStart(), 2);
        EXPECT_EQ(layout->rangeSize(), 5);
        EXPECT_EQ(layout->stockIndex(), c.historyField == kHistorySingle ? 2 : -1);
    }
}

TEST_F(LayoutFactory, GivesNoLayoutForTheGraphOrUnknownModes) {
    // Graph mode has no table layout; 6 and -1 lie outside the display modes, and 7 and -1 outside
    // the history fields.
    struct Case {
        int displayMode;
        int historyField;
    } cases[] = {
        {kDisplayGraph, 3}, {6, 3}, {-1, 3}, {kDisplayHistory, 7}, {kDisplayHistory, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.displayMode << "/" << c.historyField);
        EXPECT_EQ(makeTableLayout(stockwatch, c.displayMode, c.historyField, state(), clock),
                  nullptr);
    }
}

TEST_F(LayoutFactory, TheSavedViewStateGivesTheRangeSizeAndTheStock) {
    stockwatch.rangeSize = 7;
    stockwatch.selectedStock = 1;
    // The range start comes from the argument, while the range size and the selected stock come
    // from the stockwatch.
    TableViewState saved = TableViewState::of(stockwatch, 3);
    EXPECT_EQ(saved.rangeStart, 3);
    EXPECT_EQ(saved.rangeSize, 7);
    EXPECT_EQ(saved.selectedStock, 1);
    auto single = makeTableLayout(stockwatch, kDisplayHistory, kHistorySingle, saved, clock);
    EXPECT_EQ(single->stockIndex(), 1);
    // The single-stock table has two fixed columns plus one per range entry: 2 + 7 = 9.
    EXPECT_EQ(single->columnCount(), 2 + 7);
}

}  // namespace
}  // namespace quotarium
