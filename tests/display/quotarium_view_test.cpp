/*
 * Tests CQuotariumView by driving it through its command ids, mouse and keyboard handlers and draw
 * calls, then checking the watch's fields, the recorded status panes, the host's invalidations and
 * scroll sizes, and the CSV files it writes. A ViewFixture supplies the document, a scripted host,
 * status bar, forms and file chooser. Most tests add stocks to the fixture's watch before
 * openView, so the first layout already holds them. The FTSE 100 (epic UKX) sits at stock index 0,
 * so stocks added here start at index 1. Some history tables leave the index out, which shifts the
 * row-to-stock mapping by one.
 */
#include "display/quotarium_view.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/command_ids.h"
#include "display/table_view_state.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "model/graph_settings.h"
#include "model/preferences.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/file_io.h"
#include "scripted/fixed_clock.h"
#include "scripted/recording_canvas.h"
#include "scripted/recording_status_bar.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "scripted/scripted_view_host.h"
#include "support/history_builder.h"
#include "support/temp_folder.h"
#include "view_fixture.h"

namespace quotarium {
namespace {

using testing::day;

// With the recording canvas's font: 8 x 1.22 truncated, and 16 + 0.
constexpr int kCharWidth = 9;
constexpr int kLineHeight = 16;

// Adds helpers that build stocks and quotes on the fixture's watch, turn data rows into click
// points, and read back exported files from a temporary folder owned by the test.
class ViewTest : public testing::ViewFixture {
protected:
    // A stock appended (not sorted in) with `count` snapshots a minute apart,
    // mids 100, 101, ... oldest first.
    Stock& addStock(const std::string& epic, const std::string& name, int count = 3) {
        Stock& stock = watch().appendStock(epic);
        stock.name = name;
        // Each pass appends one snapshot, so the default count of 3 gives mids 100, 101 and 102,
        // all with change 0.
        for (int i = 0; i < count; ++i) {
            addQuote(stock, 100 + i, 0);
        }
        return stock;
    }

    // Bid and offer sit one either side of the mid, so every quote here has a spread of 2. The
    // date is fixed and only the minute varies.
    void addQuote(Stock& stock, double mid, double change, std::uint32_t volume = 0) {
        Quote quote;
        quote.bid = mid - 1;
        quote.offer = mid + 1;
        quote.mid = mid;
        quote.change = change;
        quote.volume = volume;
        quote.date = day(3);
        // The minute is the number of snapshots already stored, so the third quote on a stock gets
        // Time(9, 2).
        quote.time = Time(9, stock.snapshotCount());
        // The two limits come from the watch, so the stock keeps snapshots under the same bounds
        // the view reads when it counts its range.
        stock.addSnapshot(std::make_unique<Snapshot>(quote), watch().intraDayHistory(),
                          watch().dailyHistoryDays());
    }

    // A point inside data row `row` (0 the first under the header line).
    static Point rowPoint(int row) { return {50, (row + 1) * kLineHeight + 4}; }

    // EXPECT rather than ASSERT lets a failed read record a failure and still return an empty
    // string, which the caller's own checks then reject.
    std::string readFile(const std::string& path) {
        std::string bytes;
        EXPECT_TRUE(readFileBytes(path, bytes));
        return bytes;
    }

    std::string tempPath(const std::string& name) { return temp.path(name); }

    // Exported files land in this per-test folder, so repeated exports to the same name overwrite
    // each other within one test only.
    testing::TempFolder temp;
};

// --- Modes, toggles and status panes ---------------------------------------

TEST_F(ViewTest, EveryModeCommandSetsTheModeFieldAndPanes) {
    // Alpha gives every table a data row 1 to click, so each case can show that the mode change
    // clears an existing selection.
    addStock("AAA", "Alpha");
    CQuotariumView& v = openView();
    struct Case {
        int id;
        int mode;
        int field;
        std::string pane1;
        std::string pane2;
        std::string pane4;
    };
    // Pane 3 reads "%" in every case because nothing here toggles the percent flag. Pane 4 reads
    // "Values" only in the six history modes.
    const std::vector<Case> cases = {
        {kCommandSnapshot, kDisplaySnap, 3, "Snap", "", ""},
        {kCommandAlerts, kDisplayAlerts, 3, "Alerts", "", ""},
        {kCommandPortfolio, kDisplayPortfolio, 3, "Portfolio", "", ""},
        {kCommandPreviousDiff, kDisplayDiff, 3, "Diff", "", ""},
        {kCommandHistoryBid, kDisplayHistory, kHistoryBid, "History", "Bid", "Values"},
        {kCommandHistoryOffer, kDisplayHistory, kHistoryOffer, "History", "Offer", "Values"},
        {kCommandHistorySpread, kDisplayHistory, kHistorySpread, "History", "Spread", "Values"},
        {kCommandHistoryMid, kDisplayHistory, kHistoryMid, "History", "Current", "Values"},
        {kCommandHistoryChange, kDisplayHistory, kHistoryChange, "History", "Change", "Values"},
        {kCommandHistoryVolume, kDisplayHistory, kHistoryVolume, "History", "Volume", "Values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane1 + "/" + c.pane2);
        // The field is reset before each case, so a non-history command is shown to leave it alone
        // rather than inherit the previous case's value.
        watch().historyField = kHistoryMid;
        // Clearing the flag first proves that the command itself marks the document modified.
        document.setModified(false);
        // Counting before and after shows that each mode command invalidates the whole view
        // exactly once.
        const int invalidations = host.invalidations();
        v.onLeftButtonDown(rowPoint(1));
        ASSERT_EQ(v.selectedRow(), 1);
        ASSERT_TRUE(run(c.id));
        EXPECT_EQ(watch().displayMode, c.mode);
        EXPECT_EQ(watch().historyField, c.field);
        EXPECT_EQ(v.selectedRow(), -1);
        EXPECT_EQ(watch().selectedStock, -1);
        EXPECT_TRUE(document.isModified());
        EXPECT_EQ(host.invalidations(), invalidations + 1);
        EXPECT_EQ(statusBar.pane(1), c.pane1);
        EXPECT_EQ(statusBar.pane(2), c.pane2);
        EXPECT_EQ(statusBar.pane(3), "%");
        EXPECT_EQ(statusBar.pane(4), c.pane4);
        // A fresh layout must exist after every mode change, even the ones that keep the same
        // table shape.
        EXPECT_NE(v.layout(), nullptr);
    }
}

TEST_F(ViewTest, TogglesFlipTheirFieldWithoutRebuildingTheLayout) {
    CQuotariumView& v = openView();
    const TableLayout* layout = v.layout();
    watch().diffAsPercent = 7;  // as a damaged file may hold
    // From the stored 7, the first toggle gives 1 and the pane shows "%". The second gives 0 and
    // the pane shows a blank.
    run(kCommandTogglePercent);
    EXPECT_EQ(watch().diffAsPercent, 1);
    EXPECT_EQ(statusBar.pane(3), "%");
    run(kCommandTogglePercent);
    EXPECT_EQ(watch().diffAsPercent, 0);
    EXPECT_EQ(statusBar.pane(3), " ");

    run(kCommandHistoryMid);
    layout = v.layout();
    // The history-diffs toggle is checked in a history table, where pane 4 switches from "Values"
    // to "Diffs".
    run(kCommandToggleHistoryDiffs);
    EXPECT_EQ(watch().historyAsDiffs, 1);
    EXPECT_EQ(statusBar.pane(4), "Diffs");
    // From the stored 5, the toggle gives 0.
    watch().historyAsDiffs = 5;
    run(kCommandToggleHistoryDiffs);
    EXPECT_EQ(watch().historyAsDiffs, 0);
    // An unchanged layout pointer shows that a toggle only redraws and does not rebuild the table.
    EXPECT_EQ(v.layout(), layout);
    EXPECT_TRUE(document.isModified());
}

TEST_F(ViewTest, PaneFiveShowsTheRangeOfEachMode) {
    // Pane 5 reads position/length/total. The total here is 300, the watch's capacity, which the
    // range test asserts.
    addStock("AAA", "Alpha");
    watch().rangeSize = 7;
    CQuotariumView& v = openView();
    run(kCommandRangeBackOne);
    // In Snap mode the length shows as 1 whatever rangeSize holds. Back-one still moves the
    // position from 0 to 1.
    EXPECT_EQ(statusBar.pane(5), "1/1/300");
    run(kCommandHistoryMid);
    // The history table shows the watch's rangeSize of 7 and keeps the position of 1 that the Snap
    // command set.
    EXPECT_EQ(statusBar.pane(5), "1/7/300");
    v.onLeftButtonDown(rowPoint(1));
    run(kCommandGraph);
    Stock& alpha = *watch().stockAt(1);
    // In Graph mode the pane comes from the graphed stock's own offset and points shown, not from
    // the table range.
    EXPECT_EQ(statusBar.pane(5), std::to_string(alpha.graph().pointsOffset) + "/" +
                                     std::to_string(alpha.graph().pointsShown) + "/300");
    EXPECT_EQ(statusBar.pane(1), "Graph");
    EXPECT_EQ(statusBar.pane(2), "");
}

TEST_F(ViewTest, WithoutAStatusBarThePanesAreLeftAlone) {
    // The recording bar still exists but is no longer handed to the view, so a write count of 0
    // proves the view checks for a missing bar.
    environment.statusBar = nullptr;
    openView();
    run(kCommandHistoryBid);
    EXPECT_EQ(statusBar.paneWrites(), 0);
}

// --- Single stock and Graph ---------------------------------------------------

TEST_F(ViewTest, SingleStockAndGraphWithoutASelectedRowAreRefused) {
    addStock("AAA", "Alpha");
    openView();
    // Neither command falls back to a default stock. Each shows the same message, leaves the mode
    // in Snap and does not mark the document.
    for (int id : {kCommandSingleStock, kCommandGraph}) {
        SCOPED_TRACE(id);
        document.setModified(false);
        run(id);
        ASSERT_FALSE(forms.messages().empty());
        EXPECT_EQ(forms.messages().back().text, "Please select a stock to view first");
        EXPECT_EQ(watch().displayMode, kDisplaySnap);
        EXPECT_FALSE(document.isModified());
    }
    // Exactly two messages confirms one refusal per command and no extra prompt.
    EXPECT_EQ(forms.messages().size(), 2u);
}

TEST_F(ViewTest, SingleStockShowsTheClickedStockAndKeepsItSelected) {
    addStock("AAA", "Alpha");
    addStock("BBB", "Beta");
    CQuotariumView& v = openView();
    // In the Snap table the row index equals the stock index, so row 2 is Beta.
    v.onLeftButtonDown(rowPoint(2));
    run(kCommandSingleStock);
    EXPECT_EQ(watch().displayMode, kDisplayHistory);
    EXPECT_EQ(watch().historyField, kHistorySingle);
    EXPECT_EQ(watch().selectedStock, 2);
    // The Single table is a history layout bound to one stock, and its stockIndex records which
    // one.
    ASSERT_NE(v.layout(), nullptr);
    EXPECT_EQ(v.layout()->stockIndex(), 2);
    EXPECT_EQ(statusBar.pane(2), "Single");
}

TEST_F(ViewTest, GraphTakesThePrimarySeriesOfTheHistoryTable) {
    addStock("AAA", "Alpha");
    CQuotariumView& v = openView();
    struct Case {
        int id;
        int slot;
    };
    // The graph slot follows the table's field: Mid and Previous Diff use 0, Bid 1, Offer 2,
    // Spread 3, Change 4 and Volume 5.
    for (Case c : {Case{kCommandHistoryBid, 1}, Case{kCommandHistoryOffer, 2},
                   Case{kCommandHistorySpread, 3}, Case{kCommandHistoryMid, 0},
                   Case{kCommandHistoryChange, 4}, Case{kCommandHistoryVolume, 5},
                   Case{kCommandPreviousDiff, 0}}) {
        SCOPED_TRACE(c.id);
        run(c.id);
        // Alpha is row 0 in the tables without the FTSE 100, else row 1.
        const bool withoutIndex = c.slot >= 1 && c.slot != 4;
        v.onLeftButtonDown(rowPoint(withoutIndex ? 0 : 1));
        ASSERT_EQ(watch().selectedStock, 1);
        run(kCommandGraph);
        EXPECT_EQ(watch().displayMode, kDisplayGraph);
        EXPECT_EQ(watch().stockAt(1)->graph().currentGraph(), c.slot);
        EXPECT_TRUE(watch().stockAt(1)->graph().hasGraph(c.slot));
        // Entering the graph clears the table row, while the watch still names stock 1.
        EXPECT_EQ(v.selectedRow(), -1);
    }
}

TEST_F(ViewTest, LeavingTheGraphByDoubleClickRestoresTheExactTable) {
    addStock("AAA", "Alpha");
    addStock("BBB", "Beta");
    CQuotariumView& v = openView();
    run(kCommandHistoryBid);
    // Expanding from the default length of 10 gives 11, which the round trip must preserve.
    run(kCommandRangeExpandOne);
    const TableLayout* layout = v.layout();
    // In the Bid table row 1 is Beta, stock 2. The double click both selects it and enters the
    // graph.
    v.onLeftDoubleClick(rowPoint(1));  // Beta, in a table without the FTSE 100
    ASSERT_EQ(watch().displayMode, kDisplayGraph);
    EXPECT_EQ(watch().selectedStock, 2);
    EXPECT_EQ(watch().previousDisplayMode, kDisplayHistory);
    EXPECT_EQ(v.layout(), layout);

    // A double click in a side band steps; one in the plot goes back.
    v.onLeftDoubleClick({400, 300});
    EXPECT_EQ(watch().displayMode, kDisplayHistory);
    EXPECT_EQ(watch().historyField, kHistoryBid);
    // A rangeSize of 11 and the same layout pointer show the table was kept, not rebuilt, while
    // the graph was shown.
    EXPECT_EQ(watch().rangeSize, 11);
    EXPECT_EQ(v.layout(), layout);
    EXPECT_EQ(statusBar.pane(1), "History");
    EXPECT_EQ(statusBar.pane(2), "Bid");
}

TEST_F(ViewTest, AGraphReachedFromTheSingleTableReturnsToItsHistoryTable) {
    addStock("AAA", "Alpha");
    CQuotariumView& v = openView();
    run(kCommandHistoryChange);
    v.onLeftButtonDown(rowPoint(1));
    run(kCommandSingleStock);
    ASSERT_TRUE(v.showsSingleTable());
    Stock& alpha = *watch().stockAt(1);
    // This gives Alpha a current series in slot 2 before graphing, so the test can check that
    // entering the graph keeps it.
    alpha.graph().createGraph(2, 0);
    alpha.graph().select(2);
    run(kCommandGraph);  // no row selected: the Single table may graph
    ASSERT_EQ(watch().displayMode, kDisplayGraph);
    EXPECT_EQ(alpha.graph().currentGraph(), 2);    // the graph keeps its series
    // Leaving a graph that came from the Single table returns to the Mid history table, not to the
    // Change table it started from.
    EXPECT_EQ(watch().historyField, kHistoryMid);  // the return field starts at Mid
    v.onLeftDoubleClick({400, 300});
    EXPECT_EQ(watch().displayMode, kDisplayHistory);
    EXPECT_EQ(watch().historyField, kHistoryMid);
    EXPECT_FALSE(v.showsSingleTable());
    ASSERT_NE(v.layout(), nullptr);
    // A stockIndex of -1 shows the returned table lists all stocks instead of staying bound to
    // Alpha.
    EXPECT_EQ(v.layout()->stockIndex(), -1);
}

TEST_F(ViewTest, ClicksOnTheGraphStepStocksAndOpenTheSingleTable) {
    addStock("AAA", "Alpha");
    addStock("BBB", "Beta");
    CQuotariumView& v = openView();
    run(kCommandHistoryOffer);
    // Offer drops the index, so row 0 is Alpha. A double click graphs it in Offer's slot 2.
    v.onLeftDoubleClick(rowPoint(0));
    ASSERT_EQ(watch().selectedStock, 1);
    EXPECT_EQ(watch().stockAt(1)->graph().currentGraph(), 2);

    v.onLeftButtonDown({790, 300});  // right band: Beta, with Alpha's series
    EXPECT_EQ(watch().selectedStock, 2);
    // graphStock still reports Alpha while the selection moves to Beta, and Beta's graph is put on
    // the same slot 2.
    EXPECT_EQ(v.graphStock(), watch().stockAt(1));
    EXPECT_EQ(watch().stockAt(2)->graph().currentGraph(), 2);
    v.onLeftButtonDown({790, 300});  // no wrapping past the last
    EXPECT_EQ(watch().selectedStock, 2);
    // The three left-band clicks go from 2 to 1 to 0 and then hold at 0. The index itself can be
    // graphed, and the lower end does not wrap.
    for (int i = 0; i < 3; ++i) {
        v.onLeftButtonDown({10, 300});
    }
    EXPECT_EQ(watch().selectedStock, 0);  // the FTSE 100 can be graphed
    EXPECT_EQ(watch().displayMode, kDisplayGraph);

    v.onLeftButtonDown({400, 300});  // the plot: nothing
    EXPECT_EQ(watch().displayMode, kDisplayGraph);
    v.onLeftButtonDown({400, 5});  // the title: the Single table
    EXPECT_TRUE(v.showsSingleTable());
    // The Single table opened from the graph keeps Offer as the field to return to.
    EXPECT_EQ(v.returnField(), kHistoryOffer);
    ASSERT_NE(v.layout(), nullptr);
    EXPECT_EQ(v.layout()->stockIndex(), 0);
}

TEST_F(ViewTest, OpeningInGraphModeBuildsTheTableTheGraphReturnsTo) {
    addStock("AAA", "Alpha");
    // This presets a saved Graph state that returns to the Volume history table with Alpha
    // selected.
    watch().displayMode = kDisplayGraph;
    watch().previousDisplayMode = kDisplayHistory;
    watch().historyField = kHistoryVolume;
    watch().selectedStock = 1;
    CQuotariumView& v = openView();
    ASSERT_NE(v.layout(), nullptr);
    EXPECT_EQ(watch().selectedStock, 1);
    // While the graph shows, the scroll total equals the client size, so there is nothing to
    // scroll.
    EXPECT_EQ(host.scrollSizes().total, host.clientSize());
    v.onLeftDoubleClick({400, 300});
    EXPECT_EQ(watch().displayMode, kDisplayHistory);
    std::vector<std::string> headers;
    v.layout()->columnHeaders(headers);
    EXPECT_EQ(headers.front(), "Name");
    // The Volume table leaves out the FTSE 100: Alpha is its only row.
    EXPECT_EQ(v.layout()->extent().lines, 3);
}

TEST_F(ViewTest, AMemoAsksForTheMemoDialogOnceTheWindowShows) {
    watch().memo = {"Check BP on Friday"};
    openView();
    // The memo dialog is posted to the host as a single command rather than opened during the
    // initial update.
    EXPECT_EQ(host.postedCommands(), std::vector<int>{kCommandEditMemo});
}

TEST_F(ViewTest, NoMemoNoRequest) {
    openView();
    EXPECT_TRUE(host.postedCommands().empty());
}

// --- Hit test, selection and mapping -----------------------------------------

TEST_F(ViewTest, RowsMapToStocksByTable) {
    addStock("AAA", "Alpha");
    addStock("BBB", "Beta");
    CQuotariumView& v = openView();
    struct Case {
        int id;
        int y;
        int row;
        int stock;
    };
    // Snap, Mid and Change rows map straight to stocks. Bid, Offer, Spread and Volume add one
    // because they drop the index. A click at y 4 hits the header, and a click below the last row
    // picks nothing.
    const std::vector<Case> cases = {
        {kCommandSnapshot, 4, -1, -1},  // the header line
        {kCommandSnapshot, rowPoint(0).y, 0, 0},
        {kCommandSnapshot, rowPoint(2).y, 2, 2},
        {kCommandSnapshot, rowPoint(3).y, -1, -1},  // below the last row
        {kCommandHistoryMid, rowPoint(0).y, 0, 0},
        {kCommandHistoryChange, rowPoint(1).y, 1, 1},
        {kCommandHistoryBid, rowPoint(0).y, 0, 1},
        {kCommandHistoryOffer, rowPoint(1).y, 1, 2},
        {kCommandHistorySpread, 4, -1, -1},
        // One past the last stock: a row, but no stock there.
        {kCommandHistoryVolume, rowPoint(2).y, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " y " + std::to_string(c.y));
        run(c.id);
        v.onLeftButtonDown({50, c.y});
        EXPECT_EQ(v.selectedRow(), c.row);
        EXPECT_EQ(watch().selectedStock, c.stock);
    }
    // The last case leaves the watch naming stock 3, which does not exist, so the view resolves no
    // stock and the Graph command is refused.
    EXPECT_EQ(v.selectedStock(), nullptr);
    run(kCommandGraph);
    EXPECT_EQ(forms.messages().back().text, "Please select a stock to view first");
    EXPECT_EQ(watch().displayMode, kDisplayHistory);
}

TEST_F(ViewTest, TheHitTestCountsTheScrollPosition) {
    for (int i = 0; i < 40; ++i) {
        addStock("S" + std::to_string(i), "Stock " + std::to_string(i), 1);
    }
    CQuotariumView& v = openView();
    // This scrolls down 10 lines, 160 pixels, over a Snap table of 41 rows (the index plus 40
    // stocks).
    host.setScrollPosition({0, 10 * kLineHeight});
    // The header line stays at the window's top; the line under it is line
    // 11 of the table: data row 10.
    v.onLeftButtonDown({50, kLineHeight + 4});
    EXPECT_EQ(v.selectedRow(), 10);
    EXPECT_EQ(watch().selectedStock, 10);
    v.onLeftButtonDown({50, 4});
    EXPECT_EQ(v.selectedRow(), -1) << "a click on the header line picks no row";
    EXPECT_EQ(watch().selectedStock, -1);
}

TEST_F(ViewTest, AHistoryTableOpensOnItsNewestColumn) {
    for (int i = 0; i < 3; ++i) {
        addStock("S" + std::to_string(i), "Stock " + std::to_string(i), 1);
    }
    // Sixty columns of history make the table wider than the scripted window.
    watch().rangeSize = 60;
    openView();
    EXPECT_EQ(host.scrollPosition().x, 0) << "the Snap table opens at its left";
    run(kCommandHistoryMid);
    const Size total = host.scrollSizes().total;
    ASSERT_GT(total.width, host.clientSize().width) << "60 columns are wider than the window";
    // Opening a history table scrolls fully right, to the total width minus the client width,
    // where the newest column sits.
    EXPECT_EQ(host.scrollPosition().x, total.width - host.clientSize().width);
}

TEST_F(ViewTest, ClicksInTheSingleTableMoveTheHighlightButNotTheStock) {
    addStock("AAA", "Alpha");
    addStock("BBB", "Beta");
    CQuotariumView& v = openView();
    v.onLeftButtonDown(rowPoint(2));
    // Row 2 in Snap is Beta, so the Single table is bound to stock 2.
    run(kCommandSingleStock);
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        // In the Single table the rows are fields of one stock, so clicks move only the highlight
        // and leave the watch's stock and the layout's binding at 2.
        v.onLeftButtonDown(rowPoint(row));
        // Bounded by the number of stocks: three of the eight field rows.
        EXPECT_EQ(v.selectedRow(), row < 3 ? row : -1);
        EXPECT_EQ(watch().selectedStock, 2);
        EXPECT_EQ(v.layout()->stockIndex(), 2);
    }
}

TEST_F(ViewTest, AClickRedrawsTheOldAndTheNewRowOnly) {
    addStock("AAA", "Alpha");
    addStock("BBB", "Beta");
    CQuotariumView& v = openView();
    // The width is computed like the scroll total: characters times 9 plus 8 pixels.
    const int width = v.layout()->extent().width * kCharWidth + 8;
    // An 8-pixel scroll makes the invalidated rectangles sit 8 pixels above each row's unscrolled
    // top.
    host.setScrollPosition({0, 8});
    // Window y 16 plus the 8-pixel scroll is table y 24, inside data row 0's line from 16 to 32.
    v.onLeftButtonDown({50, rowPoint(0).y - 4});
    ASSERT_EQ(v.selectedRow(), 0);
    host.clearInvalidations();
    v.onLeftButtonDown({50, rowPoint(2).y - 4});
    using Rect = ScriptedViewHost::Rect;
    // Only the old row (at 16 - 8 = 8) and the new row (at 48 - 8 = 40) are invalidated, each one
    // line tall and as wide as the table.
    EXPECT_EQ(host.invalidatedRects(),
              (std::vector<Rect>{Rect{{0, kLineHeight - 8}, {width, kLineHeight}},
                                 Rect{{0, 3 * kLineHeight - 8}, {width, kLineHeight}}}));
    // No full invalidation and no modified flag: a selection change only repaints two lines.
    EXPECT_EQ(host.invalidations(), 0);
    EXPECT_FALSE(document.isModified());
}

TEST_F(ViewTest, TheKeyboardStepsTheSelectionWithinTheTable) {
    addStock("AAA", "Alpha");
    addStock("BBB", "Beta");
    CQuotariumView& v = openView();
    struct {
        int delta;
        int row;
        int top;
    } steps[] = {
        {1, 0, kLineHeight},  // from no row down: the first
        {1, 1, 2 * kLineHeight}, {1, 2, 3 * kLineHeight},
        {1, 2, 3 * kLineHeight},  // held at the last row
        {-5, 0, kLineHeight},     // and at the first
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.row);
        EXPECT_EQ(v.moveSelection(step.delta), step.top);
        EXPECT_EQ(v.selectedRow(), step.row);
        EXPECT_EQ(watch().selectedStock, step.row);
    }
    v.onLeftButtonDown({50, 0});                      // the header: no row
    // With no row selected, stepping up lands on the last row, row 2 at 48.
    EXPECT_EQ(v.moveSelection(-1), 3 * kLineHeight);  // from no row up: the last

    run(kCommandGraph);
    // A return of -1 tells the caller there is no row to scroll to.
    EXPECT_EQ(v.moveSelection(1), -1);  // a graph has no rows
}

TEST_F(ViewTest, ARightClickSelectsTheRowAndTheContextMenuListsTheCommands) {
    addStock("AAA", "Alpha");
    CQuotariumView& v = openView();
    // A right click selects a row just as a left click does, before any menu is shown.
    v.onRightButtonDown(rowPoint(1));
    EXPECT_EQ(watch().selectedStock, 1);
    v.onContextMenu({300, 200});
    ASSERT_EQ(host.popups().size(), 1u);
    const auto& entries = host.popups()[0].entries;
    // The popup opens at the point passed to onContextMenu, which is separate from the point of
    // the right click.
    EXPECT_EQ(host.popups()[0].at, (Point{300, 200}));
    ASSERT_EQ(entries.size(), 19u);
    EXPECT_EQ(entries.front(), (MenuEntry{32890, "Sort Criterion..."}));
    EXPECT_EQ(entries[1].id, 0);
    EXPECT_EQ(entries[6], (MenuEntry{32889, "Edit StockWatch &Memo..."}));
    EXPECT_EQ(entries[12], (MenuEntry{32821, "&Delete Stock"}));
    EXPECT_EQ(entries.back(), (MenuEntry{32853, "&Acknowledge Alerts"}));
    // Entries with id 0 and empty text are the separators; four of the nineteen entries are
    // separators.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), MenuEntry{0, ""}), 4);
}

TEST_F(ViewTest, OnlyViewCommandsRunInAView) {
    openView();
    // run reports false for any id the view does not handle, so the caller can pass it on to the
    // document or the application.
    EXPECT_FALSE(run(12345));
    EXPECT_FALSE(run(kCommandSave)) << "the document's command, not the view's";
    EXPECT_FALSE(run(kCommandNew)) << "the application's command, not the view's";
    EXPECT_TRUE(run(kCommandSnapshot));
    EXPECT_TRUE(run(kCommandDeleteStock)) << "the document window's other commands run too";
}

// --- Scrolling and drawing ------------------------------------------------------

TEST_F(ViewTest, TheFtseAloneScrollsOverTwoLines) {
    // A 500 by 100 client with only the index: two lines, the header and the FTSE row.
    host.setClientSize({500, 100});
    CQuotariumView& v = openView();
    const TableExtent extent = v.layout()->extent();
    EXPECT_EQ(extent.lines, 2);
    EXPECT_EQ(host.scrollSizes().total, (Size{extent.width * kCharWidth + 8, 2 * kLineHeight}));
    // The page is 450 by 96 for this 500 by 100 client, and the line step is 50 pixels across by
    // one 16-pixel line down.
    EXPECT_EQ(host.scrollSizes().page, (Size{450, 96}));
    EXPECT_EQ(host.scrollSizes().line, (Size{50, kLineHeight}));
    EXPECT_EQ(v.clientHeight(), 100);
    EXPECT_EQ(v.pageHeight(), 96);
}

TEST_F(ViewTest, TablesDrawWithTheTableFontAndTheGraphDrawsTheSelectedStock) {
    addStock("AAA", "Alpha");
    CQuotariumView& v = openView();
    v.onLeftButtonDown(rowPoint(1));
    RecordingCanvas table;
    // Row 1, Alpha, is selected before drawing, so its text should carry the selection background.
    v.draw(table);
    const RecordingCanvas::Text* epic = table.findText("EPIC");
    ASSERT_NE(epic, nullptr);
    EXPECT_EQ(epic->font.faceName, "Table Font");
    const RecordingCanvas::Text* alpha = table.findText("Alpha");
    ASSERT_NE(alpha, nullptr);
    // Alpha is data row 1, so it is drawn at (1 + 1) × 16 = 32.
    EXPECT_EQ(alpha->y, 2 * kLineHeight);
    EXPECT_EQ(alpha->background, kLightGrey);
    // An empty face name after drawing shows the view put back the canvas's original font.
    EXPECT_EQ(table.font().faceName, "");  // the font before is restored

    run(kCommandGraph);
    RecordingCanvas graph;
    v.draw(graph);
    // The graph draws no table header; it draws lines, with a title naming the graphed stock.
    EXPECT_EQ(graph.findText("EPIC"), nullptr);
    EXPECT_FALSE(graph.lines().empty());
    const bool titled = std::any_of(graph.texts().begin(), graph.texts().end(),
                                    [](const RecordingCanvas::Text& text) {
                                        return text.text.find("Alpha") != std::string::npos;
                                    });
    EXPECT_TRUE(titled);
}

TEST_F(ViewTest, LiveViewsAreListedAndRefreshedTogether) {
    // liveViews is shared by every view, so it must be empty before this test opens any.
    EXPECT_TRUE(CQuotariumView::liveViews().empty());
    addStock("AAA", "Alpha");
    ScriptedViewHost otherHost;
    {
        CQuotariumView& first = openView();
        // A second view on the same document and environment, but with its own host, registers
        // itself once its initial update runs.
        CQuotariumView second(document, otherHost, environment);
        second.onInitialUpdate();
        EXPECT_EQ(CQuotariumView::liveViews().size(), 2u);
        first.onLeftButtonDown(rowPoint(1));
        const TableLayout* before = first.layout();
        const int invalidations = host.invalidations();
        CQuotariumView::refreshAllViews();
        // refreshAllViews rebuilds every live view's layout, clears its selection and invalidates
        // its host once.
        EXPECT_NE(first.layout(), before);
        EXPECT_EQ(first.selectedRow(), -1);
        EXPECT_EQ(host.invalidations(), invalidations + 1);
        EXPECT_EQ(otherHost.invalidations(), 1);
        // The document's redraw reaches every view of it.
        document.redrawAllViews();
        EXPECT_EQ(otherHost.invalidations(), 2);
    }
    // Destroying a view removes it from the list. Resetting the fixture's view empties the list
    // again.
    EXPECT_EQ(CQuotariumView::liveViews().size(), 1u);
    view.reset();
    EXPECT_TRUE(CQuotariumView::liveViews().empty());
}

// --- Range navigation -------------------------------------------------------

struct RangeCase {
    const char* name;
    int startPosition;
    int startLength;
    int id;
    int position;
    int length;
};

TEST_F(ViewTest, RangeCommandsClampAtBothEndsAndWithTheFullSet) {
    addStock("AAA", "Alpha");
    ASSERT_EQ(watch().totalCapacity(), 300);
    CQuotariumView& v = openView();
    run(kCommandHistoryMid);
    // With capacity 300, the oldest position is 300 - length - 1, so 289 for length 10. Expanding
    // at the oldest moves back one so that 288 + 11 still stays within it. Previous set adds the
    // length (5 becomes 15), and both ends clamp.
    const std::vector<RangeCase> cases = {
        {"oldest", 0, 10, kCommandRangeOldest, 289, 10},
        {"back one at the oldest", 289, 10, kCommandRangeBackOne, 289, 10},
        {"forward one at the latest", 0, 10, kCommandRangeForwardOne, 0, 10},
        {"next set near the latest", 5, 10, kCommandRangeNextSet, 0, 10},
        {"previous set", 5, 10, kCommandRangePreviousSet, 15, 10},
        {"previous set near the oldest", 285, 10, kCommandRangePreviousSet, 289, 10},
        {"latest", 120, 10, kCommandRangeLatest, 0, 10},
        {"full set", 40, 10, kCommandRangeFullSet, 0, 300},
        {"back one with the full set", 0, 300, kCommandRangeBackOne, 0, 300},
        {"oldest with the full set", 0, 300, kCommandRangeOldest, 0, 300},
        {"intra-day set", 40, 10, kCommandRangeIntraDaySet, 0, 200},
        {"expand one", 3, 10, kCommandRangeExpandOne, 3, 11},
        {"expand one at the oldest", 289, 10, kCommandRangeExpandOne, 288, 11},
        {"expand one set", 0, 200, kCommandRangeExpandOneSet, 0, 300},
        {"contract one at 1", 0, 1, kCommandRangeContractOne, 0, 1},
        {"contract one set at 1", 0, 1, kCommandRangeContractOneSet, 0, 1},
        {"contract one set", 0, 11, kCommandRangeContractOneSet, 0, 5},
        {"set 10", 0, 300, kCommandRangeSet10, 0, 10},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        v.setRange(c.startPosition, c.startLength);
        ASSERT_EQ(v.rangeStart(), c.startPosition);
        ASSERT_EQ(watch().rangeSize, c.startLength);
        // Every range command, even one that clamps to no movement, marks the document modified
        // and invalidates once.
        document.setModified(false);
        const int invalidations = host.invalidations();
        ASSERT_TRUE(run(c.id));
        EXPECT_EQ(v.rangeStart(), c.position);
        EXPECT_EQ(watch().rangeSize, c.length);
        EXPECT_EQ(v.layout()->rangeStart(), c.position);
        EXPECT_EQ(v.layout()->rangeSize(), c.length);
        EXPECT_EQ(statusBar.pane(5),
                  std::to_string(c.position) + "/" + std::to_string(c.length) + "/300");
        EXPECT_TRUE(document.isModified());
        EXPECT_EQ(host.invalidations(), invalidations + 1);
    }
}

TEST_F(ViewTest, ARangeCommandKeepsTheSelectionUnlessTheLengthChanges) {
    addStock("AAA", "Alpha");
    CQuotariumView& v = openView();
    run(kCommandHistoryMid);
    v.onLeftButtonDown(rowPoint(1));
    const TableLayout* layout = v.layout();
    // Moving back one keeps the length, so the layout and the selection survive.
    run(kCommandRangeBackOne);
    EXPECT_EQ(v.selectedRow(), 1);
    EXPECT_EQ(watch().selectedStock, 1);
    EXPECT_EQ(v.layout(), layout);
    // A new length rebuilds the layout, and the rebuild drops the selection.
    run(kCommandRangeExpandOne);
    EXPECT_EQ(v.selectedRow(), -1);
    EXPECT_EQ(watch().selectedStock, -1);
    EXPECT_NE(v.layout(), layout);
}

TEST_F(ViewTest, InGraphModeTheRangeCommandsMoveOnlyTheGraphedStocksRange) {
    addStock("AAA", "Alpha");
    CQuotariumView& v = openView();
    v.onLeftDoubleClick(rowPoint(1));
    ASSERT_TRUE(v.inGraphMode());
    GraphSettings& graph = watch().stockAt(1)->graph();
    // With 20 points shown, previous set moves the offset from 0 to 20. Oldest gives 300 - 20 - 1
    // = 279.
    graph.pointsShown = 20;
    graph.pointsOffset = 0;
    run(kCommandRangePreviousSet);
    EXPECT_EQ(graph.pointsOffset, 20);
    EXPECT_EQ(graph.pointsShown, 20);
    run(kCommandRangeOldest);
    EXPECT_EQ(graph.pointsOffset, 279);
    run(kCommandRangeFullSet);
    EXPECT_EQ(graph.pointsOffset, 0);
    EXPECT_EQ(graph.pointsShown, 300);
    EXPECT_EQ(statusBar.pane(5), "0/300/300");
    EXPECT_EQ(v.rangeStart(), 0);
    // The table range and the index's graph stay at their defaults. Only the graphed stock's
    // settings moved.
    EXPECT_EQ(watch().rangeSize, 10);
    EXPECT_EQ(watch().stockAt(0)->graph().pointsOffset, 0);
}

// --- Sort criterion -----------------------------------------------------------

TEST_F(ViewTest, SortCriterionSortsByTheChosenRule) {
    Stock& small = watch().appendStock("SML");
    small.name = "Small";
    // Both stocks have mid 100 and differ only in change: 1 for Small and 10 for Large.
    addQuote(small, 100, 1);
    Stock& large = watch().appendStock("LRG");
    large.name = "Large";
    addQuote(large, 100, 10);
    Stock& none = watch().appendStock("NON");
    none.name = "Aardvark";  // no snapshot: after every other stock
    openView();

    forms.answer(kSortCriterionTitle).set(kSortCriterionLabel, "Price Change");
    EXPECT_TRUE(run(kCommandSortCriterion));
    // Price Change is item 2 of the listed criteria (Name 0, Epic 1), and the stored criterion is
    // that index.
    EXPECT_EQ(watch().sortCriterion, 2);
    std::vector<std::string> epics;
    for (int i = 0; i < watch().stockCount(); ++i) {
        epics.push_back(watch().stockAt(i)->epic);
    }
    // The index stays first and the larger change comes first. NON has no snapshot, so it is last
    // despite sorting first by name.
    EXPECT_EQ(epics, (std::vector<std::string>{"UKX", "LRG", "SML", "NON"}));
    EXPECT_TRUE(document.isModified());
    const FormRecord& shown = forms.forms().back();
    EXPECT_EQ(shown.title, "Sort Criterion");
    EXPECT_EQ(shown.shown.fields().front().text, "Select a sort criterion");
    EXPECT_EQ(shown.shown.items(kSortCriterionLabel),
              (std::vector<std::string>{"Name", "Epic", "Price Change", "Buy Date", "Sell Date"}));
    EXPECT_EQ(shown.shown.choice(kSortCriterionLabel), 0);

    document.setModified(false);
    // A cancelled dialog keeps criterion 2 and the current order, and does not mark the document.
    forms.answer(kSortCriterionTitle).set(kSortCriterionLabel, "Name").cancel();
    run(kCommandSortCriterion);
    EXPECT_EQ(watch().sortCriterion, 2);
    EXPECT_EQ(watch().stockAt(1)->epic, "LRG");
    EXPECT_FALSE(document.isModified());
}

// --- Export -------------------------------------------------------------------

TEST_F(ViewTest, ExportOfASnapTableOfTheFtseAndOneStock) {
    Stock& alpha = watch().appendStock("AAA");
    alpha.name = "Alpha";
    addQuote(alpha, 100, 2, 1234567);
    Quote level;
    level.mid = 6000;
    level.date = day(3);
    level.time = Time(9, 5);
    // The index gets a single quote with only a mid and a time set. The limits are given directly
    // here rather than taken from the watch.
    watch().stockAt(0)->addSnapshot(std::make_unique<Snapshot>(level), 200, 100);
    CQuotariumView& v = openView();
    v.onLeftButtonDown(rowPoint(1));
    const std::string out = tempPath("snap.csv");
    // An empty answer accepts the export form's default, which is the first choice, "All stored
    // data".
    forms.answer(kFileExportTitle);
    files.queue(out);
    document.setModified(false);
    host.clearInvalidations();
    EXPECT_TRUE(run(kCommandExport));

    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_TRUE(files.requests()[0].toSave);
    EXPECT_EQ(files.requests()[0].filter, "Comma separated (*.csv)|*.csv");
    EXPECT_EQ(files.requests()[0].defaultExtension, "csv");
    const FormRecord& form = forms.forms().back();
    EXPECT_EQ(form.title, "File Export");
    EXPECT_EQ(form.shown.items("Export/Data"),
              (std::vector<std::string>{"All stored data", "Displayed data only"}));
    EXPECT_EQ(form.shown.choice("Export/Data"), 0);

    const std::string text = readFile(out);
    std::vector<std::string> lines;
    std::size_t from = 0;
    // This splits on CRLF. From must end at the text's size, which shows the file ends with a line
    // break.
    for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2) {
        lines.push_back(text.substr(from, end - from));
    }
    EXPECT_EQ(from, text.size());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Name,EPIC,,Bid,Off,%Sprd,Mid,Chng,%Chng,High,Low,Opn,Vol,Time,");
    // Every field, including the last, is followed by a comma, so a line of 14 fields holds 14
    // commas and the check at the end confirms the trailing one.
    auto fields = [](const std::string& line) {
        std::vector<std::string> result;
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
             start = comma + 1) {
            result.push_back(line.substr(start, comma - start));
        }
        EXPECT_EQ(start, line.size());
        return result;
    };
    const std::vector<std::string> ftse = fields(lines[1]);
    ASSERT_EQ(ftse.size(), 14u);
    EXPECT_EQ(ftse[0], "FTSE 100");
    EXPECT_EQ(ftse[6], "6000.00");
    // The index's quote sets no bid, offer or volume, so columns such as Bid, Off, %Sprd, High,
    // Low, Opn and Vol are written empty.
    for (int column : {3, 4, 5, 9, 10, 11, 12}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(ftse[static_cast<std::size_t>(column)], "");
    }
    const std::vector<std::string> stock = fields(lines[2]);
    ASSERT_EQ(stock.size(), 14u);
    EXPECT_EQ(stock[0], "Alpha");
    EXPECT_EQ(stock[1], "AAA");
    EXPECT_EQ(stock[6], "100.00");
    EXPECT_EQ(stock[12], "1234567");

    // The display is as it was, neither redrawn nor marked modified.
    EXPECT_EQ(v.selectedRow(), 1);
    EXPECT_EQ(watch().selectedStock, 1);
    EXPECT_EQ(watch().rangeSize, 10);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(host.invalidations(), 0);
}

TEST_F(ViewTest, ExportOfAHistoryTableCoversAllStoredDataOrTheDisplayedRange) {
    addStock("AAA", "Alpha", 5);
    CQuotariumView& v = openView();
    run(kCommandHistoryMid);
    // Range position 1 with length 3 over Alpha's five snapshots.
    v.setRange(1, 3);
    v.onLeftButtonDown(rowPoint(1));
    struct Case {
        const char* choice;
        std::size_t commas;
    };
    // Both comma counts are three more than the number of columns written: 300 + 3 for all stored
    // data and 3 + 3 for the displayed range.
    for (Case c : {Case{"All stored data", 303}, Case{"Displayed data only", 6}}) {
        SCOPED_TRACE(c.choice);
        const std::string out = tempPath("history.csv");
        forms.answer(kFileExportTitle).set("Export/Data", c.choice);
        files.queue(out);
        ASSERT_TRUE(v.exportCommand());
        const std::string text = readFile(out);
        const std::string header = text.substr(0, text.find("\r\n"));
        EXPECT_EQ(static_cast<std::size_t>(std::count(header.begin(), header.end(), ',')),
                  c.commas);
        EXPECT_EQ(v.rangeStart(), 1);
        EXPECT_EQ(watch().rangeSize, 3);
        EXPECT_EQ(v.selectedRow(), 1);
        EXPECT_EQ(watch().selectedStock, 1);
        // Exporting all stored data must not widen the displayed range, so the layout still holds
        // 3 columns afterwards.
        EXPECT_EQ(v.layout()->rangeSize(), 3);
    }
}

TEST_F(ViewTest, ExportFromTheGraphWritesTheTableItReturnsTo) {
    addStock("AAA", "Alpha");
    CQuotariumView& v = openView();
    // The Diff table keeps the index, so row 1 is Alpha.
    run(kCommandPreviousDiff);
    v.onLeftDoubleClick(rowPoint(1));
    ASSERT_TRUE(v.inGraphMode());
    const std::string out = tempPath("graph.csv");
    forms.answer(kFileExportTitle);
    files.queue(out);
    ASSERT_TRUE(v.exportCommand());
    const std::string text = readFile(out);
    EXPECT_EQ(text.substr(0, 9), "Name,EPIC");
    // Three line breaks are the header, the index row and Alpha's row, taken from the Diff table
    // the graph returns to.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST_F(ViewTest, ACancelledExportWritesNothingAndAFailedOneSaysSo) {
    CQuotariumView& v = openView();
    // Cancelling the form stops the export before any file is requested.
    forms.answer(kFileExportTitle).cancel();
    EXPECT_FALSE(v.exportCommand());
    EXPECT_TRUE(files.requests().empty());

    forms.answer(kFileExportTitle);
    // A cancelled file chooser fails quietly, with no message shown.
    files.queue(std::nullopt);
    EXPECT_FALSE(v.exportCommand());
    EXPECT_EQ(files.requests().size(), 1u);
    EXPECT_TRUE(forms.messages().empty());

    forms.answer(kFileExportTitle);
    // A path in a folder that does not exist cannot be opened, and this failure alone produces a
    // message.
    files.queue(tempPath("no-such-folder/out.csv"));
    EXPECT_FALSE(v.exportCommand());
    ASSERT_EQ(forms.messages().size(), 1u);
    EXPECT_EQ(forms.messages()[0].text, "File export failed to open file for writing");
}

}  // namespace
}  // namespace quotarium
