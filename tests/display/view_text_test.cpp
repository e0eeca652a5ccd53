/*
 * Tests viewText, which gives the kind, the name and the description of whatever the view shows,
 * along with the shown table's text. It also tests shownCellRect and shownCellAt, which map
 * between a cell place and its rectangle on screen. When scrolled, the header line stays at the
 * top and the Name and EPIC columns stay at the left. Each test adds stocks to ViewFixture's new
 * document before opening the view.
 */
#include "display/view_text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/command_ids.h"
#include "display/graph_description.h"
#include "display/quotarium_view.h"
#include "display/table_layout.h"
#include "display/table_text.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "model/preferences.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "scripted/fixed_clock.h"
#include "scripted/recording_status_bar.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "scripted/scripted_view_host.h"
#include "support/history_builder.h"
#include "view_fixture.h"

namespace quotarium {
namespace {

using testing::day;

class ViewTextTest : public testing::ViewFixture {
protected:
    // A stock appended (not sorted in) with `count` quotes a minute apart.
    Stock& addStock(const std::string& epic, const std::string& name, int count = 3) {
        Stock& stock = watch().appendStock(epic);
        stock.name = name;
        for (int i = 0; i < count; ++i) {
            testing::addQuote(stock, day(3), Time(9, i), 99 + i, 101 + i);
        }
        return stock;
    }

    // The middle of data row `row` (0 the first under the header line) in
    // the unscrolled window.
    Point rowPoint(int row) {
        const int h = view->textMetrics().lineHeight;
        return {50, (row + 1) * h + h / 2};
    }
};

TEST_F(ViewTextTest, NamesTheTableOfEachModeAndItsToggles) {
    addStock("AAA", "Alpha");
    // Both toggles start off, so the first Previous differences and History tables show pence and
    // plain values. Each toggle command changes the description but keeps the table's name.
    watch().diffAsPercent = 0;
    watch().historyAsDiffs = 0;
    CQuotariumView& v = openView();
    struct Case {
        int command;
        std::string name;
        std::string description;
    };
    const Case cases[] = {
        {kCommandSnapshot, "Snapshot table", ""},
        {kCommandAlerts, "Alerts table", ""},
        {kCommandPortfolio, "Portfolio table", ""},
        {kCommandPreviousDiff, "Previous differences table",
         "Differences from the snapshot before, in pence"},
        {kCommandTogglePercent, "Previous differences table",
         "Differences from the snapshot before, as percentages"},
        {kCommandHistoryBid, "History table: Bid", "Values"},
        {kCommandHistoryMid, "History table: Mid", "Values"},
        {kCommandToggleHistoryDiffs, "History table: Mid",
         "Differences from the snapshot before, as percentages"},
        {kCommandHistoryVolume, "History table: Volume",
         "Differences from the snapshot before, as percentages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(run(c.command));
        const ViewText text = viewText(v);
        EXPECT_EQ(text.kind, ViewText::Kind::Table);
        EXPECT_EQ(text.name, c.name);
        EXPECT_EQ(text.description, c.description);
    }

    // The view is now in the Volume history, which has no FTSE row, so row 0 is Alpha and the
    // Single stock table is named after it.
    v.hitTest(rowPoint(0));
    ASSERT_TRUE(run(kCommandSingleStock));
    EXPECT_EQ(viewText(v).name, "Single stock table: Alpha (AAA)");
}

TEST_F(ViewTextTest, TheTableIsTheOneDrawnWithTheMarkerColumnNamed) {
    addStock("AAA", "Alpha");
    addStock("BBB", "Beta");
    CQuotariumView& v = openView();
    // The Snap table lists the FTSE 100, Alpha and Beta, so row 2 is Beta.
    v.hitTest(rowPoint(2));
    const ViewText text = viewText(v);
    ASSERT_NE(v.layout(), nullptr);
    const TableText drawn = shownTableText(*v.layout(), v.selectedRow());
    EXPECT_EQ(text.table.rows, drawn.rows);
    ASSERT_EQ(text.table.headers.size(), drawn.headers.size());
    ASSERT_GE(drawn.headers.size(), 3u);
    EXPECT_EQ(text.table.headers[0], "Name");
    // The drawn header of the marker column is empty, while viewText names that column "Marker".
    // Every row and every other header is expected to match the drawn table.
    EXPECT_EQ(drawn.headers[2], "");
    EXPECT_EQ(text.table.headers[2], "Marker");
    ASSERT_EQ(text.table.rows.size(), 3u);
    EXPECT_EQ(text.table.rows[2][0], "Beta");
    EXPECT_EQ(text.table.selectedRow, 2);
}

TEST_F(ViewTextTest, InGraphModeTheGraphIsNamedAfterItsStockAndDescribed) {
    addStock("AAA", "Alpha");
    Stock& beta = addStock("BBB", "Beta");
    CQuotariumView& v = openView();
    // Row 2 selects Beta, so the graph command graphs Beta and the view is named after it.
    v.hitTest(rowPoint(2));
    ASSERT_TRUE(run(kCommandGraph));
    const ViewText text = viewText(v);
    EXPECT_EQ(text.kind, ViewText::Kind::Graph);
    EXPECT_EQ(text.name, "Graph of Beta (BBB)");
    EXPECT_EQ(text.description, graphDescription(beta));
    EXPECT_NE(text.description.find("Mid Price"), std::string::npos);
    // A graph has no table, so there are no rows, and no cell has a rectangle.
    EXPECT_TRUE(text.table.rows.empty());
    EXPECT_FALSE(shownCellRect(v, {0, 0}));
}

TEST_F(ViewTextTest, CellsArePlacedAsTheScrolledTableDrawsThem) {
    for (int i = 0; i < 60; ++i) {
        addStock("S" + std::to_string(i), "Stock " + std::to_string(i), 1);
    }
    CQuotariumView& v = openView();
    const int h = v.textMetrics().lineHeight;
    const int w = v.textMetrics().charWidth;
    const int rows = static_cast<int>(viewText(v).table.rows.size());
    // The 60 added stocks plus the FTSE 100 make 61 rows.
    ASSERT_EQ(rows, 61);
    // Name (20 characters), EPIC (5), then the marker (2) and Bid (8).
    const std::optional<Rect> bid = shownCellRect(v, {4, 3});
    ASSERT_TRUE(bid);
    EXPECT_EQ(*bid, (Rect{4 + 27 * w, 5 * h, 4 + 35 * w, 6 * h}));

    // The scroll is 30 pixels right and ten lines down.
    host.setScrollPosition({30, 10 * h});
    struct Case {
        CellPlace cell;
        Rect rect;
    };
    const Case cases[] = {
        // The header line stays at the top, the Name and EPIC at the left.
        {{-1, 0}, {4, 0, 4 + 20 * w, h}},
        {{-1, 3}, {4 + 27 * w - 30, 0, 4 + 35 * w - 30, h}},
        {{12, 1}, {4 + 20 * w, 3 * h, 4 + 25 * w, 4 * h}},
        {{12, 3}, {4 + 27 * w - 30, 3 * h, 4 + 35 * w - 30, 4 * h}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.row);
        SCOPED_TRACE(c.cell.column);
        const std::optional<Rect> rect = shownCellRect(v, c.cell);
        ASSERT_TRUE(rect);
        EXPECT_EQ(*rect, c.rect);
        // The middle of each rectangle must map back to the same cell, which checks shownCellAt
        // against shownCellRect.
        const Point middle{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
        EXPECT_EQ(shownCellAt(v, middle, rows), c.cell);
    }
    // columnCount is one past the last column, so it has no rectangle.
    EXPECT_FALSE(shownCellRect(v, {0, v.layout()->columnCount()}));
    // Left of the first column, and below the last row.
    EXPECT_FALSE(shownCellAt(v, {1, 3 * h}, rows));
    EXPECT_FALSE(shownCellAt(v, {50, (rows + 1) * h - 10 * h + 1}, rows));
}

}  // namespace
}  // namespace quotarium
