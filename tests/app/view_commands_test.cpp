/*
 * Checks runViewCommand, which runs a document window's command on a view with the document
 * manager and clock. The ViewCommands fixture opens one watch list holding Tesco with one quote
 * and clicks its row. WindowUnderTest builds a richer window, cancels every form, and its run sums
 * up as text the forms, questions, messages, display mode, range and toggles a command produced.
 * DocumentWindowCommands runs every View-level command of commandTable in a fresh window and
 * compares that text with what each command should show or change.
 */
#include "app/view_commands.h"

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "alerts/alert_commands.h"
#include "app/command_table.h"
#include "display/command_ids.h"
#include "display/stock_commands.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "model/preferences.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "scripted/fixed_clock.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "scripted/scripted_view_host.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

class ViewCommands : public ::testing::Test {
protected:
    ViewCommands() : manager(forms, files), document(manager.newDocument()) {
        clock.set(2026, 3, 31, 12, 0);
        Stock& tesco = document.stockwatch().appendStock("TSCO");
        tesco.name = "Tesco";
        testing::addQuote(tesco, testing::day(30), Time(12, 0), 300, 302);
        view = std::make_unique<CQuotariumView>(
            document, host, ViewEnvironment{&clock, &preferences, &font, nullptr});
        view->onInitialUpdate();
        // Tesco's row in the Snap table.
        view->onLeftButtonDown({40, 2 * view->textMetrics().lineHeight + 2});
    }

    // Returns whether the command was handled; the fixture's view, manager and clock are passed
    // each time.
    bool run(int id) { return runViewCommand(id, *view, manager, clock); }

    ScriptedForms forms;
    ScriptedFileChooser files;
    DocumentManager manager;
    CQuotariumDoc& document;
    ScriptedViewHost host;
    FixedClock clock;
    Preferences preferences;
    FontSpec font;
    std::unique_ptr<CQuotariumView> view;
};

TEST_F(ViewCommands, EditingCommandsReachTheirStockAndMarkTheDocument) {
    ASSERT_EQ(view->selectedRow(), 1);
    forms.answer(kAlertPriceTitle).set(kAlertPriceLabel, "310");
    EXPECT_TRUE(run(kCommandEditAlertPrice));
    EXPECT_EQ(document.stockwatch().findByEpic("TSCO")->alertPrice, 310.0f);
    EXPECT_TRUE(document.isModified());

    forms.queueYesNo(true);
    EXPECT_TRUE(run(kCommandDeleteStock));
    EXPECT_EQ(document.stockwatch().findByEpic("TSCO"), nullptr);
}

TEST_F(ViewCommands, DeleteStockLeavesNoRowHighlightedForTheNextCommand) {
    Stock& vodafone = document.stockwatch().appendStock("VOD");
    vodafone.name = "Vodafone";
    ASSERT_EQ(view->selectedRow(), 1);
    forms.queueYesNo(true);
    // After the delete the view and the watch list both leave no row selected (-1), so the stock
    // moved up into that row is not picked by accident.
    EXPECT_TRUE(run(kCommandDeleteStock));
    ASSERT_EQ(document.stockwatch().findByEpic("TSCO"), nullptr);
    EXPECT_EQ(view->selectedRow(), -1);
    EXPECT_EQ(document.stockwatch().selectedStock, -1);

    // Vodafone now stands in Tesco's row; nobody picked it.
    EXPECT_TRUE(run(kCommandDeleteStock));
    // The second delete finds no selection, so it shows a message instead of asking again.
    EXPECT_TRUE(forms.questions().size() == 1u) << "no second question";
    ASSERT_FALSE(forms.messages().empty());
    EXPECT_EQ(forms.messages().back().text, kNoStockSelectedToDelete);
    // Editing commands also refuse without a selection, and Vodafone's alert price is untouched.
    EXPECT_TRUE(run(kCommandEditAlertPrice));
    EXPECT_EQ(forms.messages().back().text, "Please select a stock first");
    EXPECT_EQ(vodafone.alertPrice, 0.0f);
}

TEST_F(ViewCommands, CopyStockMarksTheWatchListItWentTo) {
    CQuotariumDoc& other = manager.newDocument();
    forms.answer(kCopyStockTitle).set(kCopyTargetLabel, other.title());
    EXPECT_TRUE(run(kCommandCopyStock));
    ASSERT_NE(other.stockwatch().findByEpic("TSCO"), nullptr);
    EXPECT_EQ(other.stockwatch().findByEpic("TSCO")->snapshotCount(), 1);
    EXPECT_TRUE(other.isModified());
    EXPECT_FALSE(document.isModified());
}

// A document window on a watch list with Tesco's row highlighted in the Snap
// table, ten Snapshots, a holding, an alert and a range of 6 from 8 back;
// every form is cancelled and every question answered No.
struct WindowUnderTest {
    // Every form without a scripted answer is cancelled, so commands show their form and change
    // nothing through it.
    WindowUnderTest() : manager(forms, files), document(manager.newDocument()) {
        clock.set(2026, 3, 31, 12, 0);
        forms.whenUnanswered(Unanswered::Cancel);
        Stock& tesco = document.stockwatch().appendStock("TSCO");
        tesco.name = "Tesco";
        // Ten quotes on days 1 to 10 give range commands something to move over.
        for (int day = 1; day <= 10; ++day) {
            testing::addQuote(tesco, testing::day(day), Time(12, 0), 300, 302);
        }
        tesco.purchasePrice = 290;
        tesco.quantity = 100;
        tesco.alerted = true;
        view = std::make_unique<CQuotariumView>(
            document, host, ViewEnvironment{&clock, &preferences, &font, nullptr});
        view->onInitialUpdate();
        // The range starts 8 Snapshots back and covers 6; run notes any command that moves it from
        // 8/6.
        view->setRange(8, 6);
        view->onLeftButtonDown({40, 2 * view->textMetrics().lineHeight + 2});
        // Cleared after setup, so building the window leaves the document unmarked.
        document.setModified(false);
    }

    // What command `id` showed and changed, e.g. "form:Set Stop Loss" or
    // "mode:4/0 modified".
    std::string run(int id) {
        const Stockwatch& watch = document.stockwatch();
        // Both toggles are read before the command so a change in either can be noted.
        const int percent = watch.diffAsPercent;
        const int diffs = watch.historyAsDiffs;
        // Every command of the window must be handled, even when it only shows a message.
        EXPECT_TRUE(runViewCommand(id, *view, manager, clock));
        std::string seen;
        // Joins notes with single spaces, forms first, then questions, then messages, then the
        // state checks.
        auto note = [&seen](const std::string& what) { seen += (seen.empty() ? "" : " ") + what; };
        for (const FormRecord& form : forms.forms()) {
            note("form:" + form.title);
        }
        for (const QuestionRecord& question : forms.questions()) {
            note("question:" + question.question);
        }
        for (const MessageRecord& message : forms.messages()) {
            note("message:" + message.text);
        }
        // The mode is noted as "mode/historyField" only when it left Snap, so a command that
        // changes nothing sums up as "".
        if (watch.displayMode != kDisplaySnap) {
            note("mode:" + std::to_string(watch.displayMode) + "/" +
                 std::to_string(watch.historyField));
        }
        if (view->rangeStart() != 8 || watch.rangeSize != 6) {
            note("range:" + std::to_string(view->rangeStart()) + "/" +
                 std::to_string(watch.rangeSize));
        }
        if (watch.diffAsPercent != percent) {
            note("percent");
        }
        if (watch.historyAsDiffs != diffs) {
            note("diffs");
        }
        return seen;
    }

    ScriptedForms forms;
    ScriptedFileChooser files;
    DocumentManager manager;
    CQuotariumDoc& document;
    ScriptedViewHost host;
    FixedClock clock;
    Preferences preferences;
    FontSpec font;
    std::unique_ptr<CQuotariumView> view;
};

TEST(DocumentWindowCommands, EachIdReachesItsOwnFormOrHandler) {
    const std::map<int, std::string> expected = {
        // The view's own: display modes and toggles.
        {kCommandSnapshot, ""},
        {kCommandAlerts, "mode:1/3"},
        {kCommandPortfolio, "mode:2/3"},
        {kCommandPreviousDiff, "mode:3/3"},
        {kCommandHistoryBid, "mode:4/0"},
        {kCommandHistoryOffer, "mode:4/1"},
        {kCommandHistorySpread, "mode:4/2"},
        {kCommandHistoryMid, "mode:4/3"},
        {kCommandHistoryChange, "mode:4/4"},
        {kCommandHistoryVolume, "mode:4/5"},
        {kCommandSingleStock, "mode:4/6"},
        {kCommandGraph, "mode:5/3"},
        {kCommandTogglePercent, "percent"},
        {kCommandToggleHistoryDiffs, "diffs"},
        // Range navigation, from 6 Snapshots 8 back.
        {kCommandRangeOldest, "range:293/6"},
        {kCommandRangePreviousSet, "range:14/6"},
        {kCommandRangeBackOne, "range:9/6"},
        {kCommandRangeForwardOne, "range:7/6"},
        {kCommandRangeNextSet, "range:2/6"},
        {kCommandRangeLatest, "range:0/6"},
        {kCommandRangeFullSet, "range:0/300"},
        {kCommandRangeIntraDaySet, "range:0/200"},
        {kCommandRangeExpandOne, "range:8/7"},
        {kCommandRangeExpandOneSet, "range:8/12"},
        {kCommandRangeContractOne, "range:8/5"},
        {kCommandRangeContractOneSet, "range:8/3"},
        {kCommandRangeSet10, "range:8/10"},
        {kCommandSortCriterion, "form:Sort Criterion"},
        {kCommandExport, "form:File Export"},
        // The window's other commands.
        {kCommandEditStockwatchProperties, "form:Edit Stockwatch Properties"},
        {kCommandEditGraphProperties, "message:Graph properties cannot be edited in this view"},
        {kCommandEditSnapshotDetails, "form:Edit Snapshot Data"},
        {kCommandEditStockNotes, "form:Edit Stock Notes"},
        {kCommandEditMemo, "form:Edit StockWatch Memo"},
        {kCommandStockPurchase, "form:Stock Purchase"},
        {kCommandStockSale, "form:Stock Sale"},
        {kCommandAverageUpDown, "form:Stock Average Up/Down"},
        {kCommandAddStock, "form:Add Stock"},
        // The only watch list open: nowhere to copy to.
        {kCommandCopyStock, "message:There is no other watch list open to copy the stock to"},
        {kCommandDeleteStock, "question:Are you sure you want to delete Tesco (TSCO)"},
        {kCommandStockName, "form:Edit Stock Name"},
        {kCommandDeleteSnapshot, "question:Are you sure you wish to delete this entire snapshot"},
        {kCommandEditStopLoss, "form:Set Stop Loss"},
        {kCommandEditStartRise, "form:Set Start Rise"},
        {kCommandEditAlertPrice, "form:Set Price Alert"},
        {kCommandAcknowledgeAlerts, "form:Acknowledge Alert"},
        {kCommandToggleFtseOverlay, ""},  // outside Graph mode nothing happens
        // The graph's keys: nothing outside Graph mode.
        {kCommandGraphNextStock, ""},
        {kCommandGraphPreviousStock, ""},
        {kCommandReturnToTable, ""},
    };
    // Only commands at the View level are checked, and each must be in `expected`, so a new window
    // command without an entry fails here.
    for (const CommandEntry& entry : commandTable()) {
        if (entry.level != CommandLevel::View) {
            continue;
        }
        SCOPED_TRACE(entry.id);
        auto found = expected.find(entry.id);
        ASSERT_NE(found, expected.end()) << "a command of the window the table leaves out";
        // A fresh window per command, so the forms, range and toggles one command leaves cannot
        // show in the next command's text.
        WindowUnderTest window;
        EXPECT_EQ(window.run(entry.id), found->second);
    }
}

TEST_F(ViewCommands, CancelledFormsAndUnknownCommandsChangeNothing) {
    forms.answer(kAlertPriceTitle).cancel();
    EXPECT_TRUE(run(kCommandEditAlertPrice)) << "handled, even though cancelled";
    EXPECT_FALSE(document.isModified());
    // An id no command uses is not handled and returns false.
    EXPECT_FALSE(run(12345));
}

}  // namespace
}  // namespace quotarium
