/*
 * Runs the stock commands (delete, copy, rename, notes and memo) against a watch list holding the
 * index and the stocks AAA, BBB and CCC, using a scripted form host that records messages,
 * questions and shown forms and plays back queued answers. Each command gets a CommandTarget
 * carrying the display mode, history field, selected row and selected stock. The tests check the
 * refusal message for each bad target, what each form shows, and the watch list afterwards. The
 * fixture cancels any form left without an answer, so a command that opens a form the test did not
 * expect changes nothing.
 */
#include "display/stock_commands.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/table_view_state.h"
#include "model/command_target.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "platform/forms.h"
#include "scripted/scripted_forms.h"
#include "support/form_records.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

using testing::day;
using testing::fixedTexts;
using testing::Texts;

// Lists the EPICs in the watch list's own order, so a single comparison checks both the order and
// that nothing was added or removed.
Texts epicsOf(const Stockwatch& stockwatch) {
    Texts epics;
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        epics.push_back(stockwatch.stockAt(i)->epic);
    }
    return epics;
}

// A selectedStock of -1 stands for no picked stock.
CommandTarget target(int displayMode, int historyField, int selectedRow, int selectedStock = -1) {
    CommandTarget t;
    t.displayMode = displayMode;
    t.historyField = historyField;
    t.selectedRow = selectedRow;
    t.selectedStock = selectedStock;
    return t;
}

// In the Snap table the row and the stock index coincide, so picked(2) targets BBB in the
// fixture's list.
CommandTarget picked(int selectedStock) {
    return target(kDisplaySnap, kHistoryMid, selectedStock, selectedStock);
}

class StockCommands : public ::testing::Test {
protected:
    StockCommands() {
        // With Cancel as the fallback, a form the test never answered is cancelled instead of
        // confirmed.
        forms.whenUnanswered(Unanswered::Cancel);
        fill(stockwatch);
    }

    // The FTSE 100 and AAA, BBB, CCC in that order, each with one Snapshot.
    static void fill(Stockwatch& watchList) {
        // A fresh watch list already holds the index at position 0, whose EPIC the tests expect to
        // be "UKX"; fill only names it and gives it a quote.
        watchList.stockAt(0)->name = "FTSE 100";
        testing::addQuote(*watchList.stockAt(0), day(3), Time(9, 5), 6000, 6002);
        for (const char* epic : {"AAA", "BBB", "CCC"}) {
            Stock& stock = watchList.appendStock(epic);
            stock.name = std::string(epic) + " plc";
            // Every added stock gets the same quote, so a copy's newest bid of 100 can be checked
            // later.
            testing::addQuote(stock, day(3), Time(9, 5), 100, 102);
        }
    }

    Texts messages() const { return testing::messageTexts(forms); }

    Texts questions() const { return testing::questionTexts(forms); }

    Stockwatch stockwatch;
    ScriptedForms forms;
};

TEST_F(StockCommands, DeleteStockIsRefusedInTheVolumeAndSingleHistoryTables) {
    for (int field : {kHistoryVolume, kHistorySingle}) {
        SCOPED_TRACE(field);
        ScriptedForms host;
        host.setDefaultYesNo(true);
        // Volume and single-field History tables refuse before any question is asked, even though
        // the host would answer yes.
        EXPECT_FALSE(deleteStockCommand(stockwatch, target(kDisplayHistory, field, 1, 2), host));
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text, "Cannot delete a stock whilst in this display mode");
        EXPECT_TRUE(host.questions().empty());
        EXPECT_EQ(epicsOf(stockwatch), (Texts{"UKX", "AAA", "BBB", "CCC"}));
    }
}

TEST_F(StockCommands, DeleteStockNeedsARowThatShowsAStock) {
    // Rows run from 0 to 3 in Snap. In the Bid History table the index row is left out, so only
    // rows 0 to 2 exist and row 3 is past the end.
    struct {
        int mode, field, row;
    } cases[] = {
        {kDisplaySnap, kHistoryMid, -1},
        {kDisplaySnap, kHistoryMid, 4},     // below the last stock
        {kDisplayHistory, kHistoryBid, 3},  // one past the last stock
        {kDisplayGraph, kHistoryMid, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << "/" << c.field << " row " << c.row);
        ScriptedForms host;
        host.setDefaultYesNo(true);
        EXPECT_FALSE(deleteStockCommand(stockwatch, target(c.mode, c.field, c.row, 1), host));
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text, "No Stock selected to delete");
        EXPECT_EQ(stockwatch.stockCount(), 4);
        // The selection was never set, so it must still hold the watch list's starting value.
        EXPECT_EQ(stockwatch.selectedStock, -1);
    }
}

// The stock deleted is the one on the given row, not the target's selectedStock (2). In the Bid,
// Offer and Spread History tables row 0 is AAA, because the index row is missing. In the Mid and
// Change tables the index keeps row 0, so row 1 is AAA.
TEST_F(StockCommands, DeleteStockDeletesTheStockTheRowShows) {
    struct {
        int mode, field, row;
        const char* deleted;
    } cases[] = {
        {kDisplaySnap, kHistoryMid, 1, "AAA"},      {kDisplayAlerts, kHistoryMid, 2, "BBB"},
        {kDisplayPortfolio, kHistoryMid, 3, "CCC"}, {kDisplayDiff, kHistoryMid, 1, "AAA"},
        {kDisplayHistory, kHistoryMid, 1, "AAA"},   {kDisplayHistory, kHistoryChange, 2, "BBB"},
        {kDisplayHistory, kHistoryBid, 1, "BBB"},  // the FTSE 100 row is left out
        {kDisplayHistory, kHistoryOffer, 0, "AAA"}, {kDisplayHistory, kHistorySpread, 2, "CCC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << "/" << c.field << " row " << c.row);
        Stockwatch watchList;
        fill(watchList);
        // A selection is set so the test can show that a confirmed delete resets it to -1.
        watchList.selectedStock = 2;
        ScriptedForms host;
        host.queueYesNo(true);
        ASSERT_TRUE(deleteStockCommand(watchList, target(c.mode, c.field, c.row, 2), host));
        EXPECT_TRUE(host.messages().empty());
        ASSERT_EQ(host.questions().size(), 1u);
        EXPECT_EQ(host.questions()[0].question, std::string("Are you sure you want to delete ") +
                                                    c.deleted + " plc (" + c.deleted + ")");
        EXPECT_EQ(watchList.findByEpic(c.deleted), nullptr);
        EXPECT_EQ(watchList.stockCount(), 3);
        EXPECT_EQ(watchList.selectedStock, -1);
    }
}

// The index is refused in every table that shows it on row 0, including the Mid and Change History
// tables.
TEST_F(StockCommands, DeleteStockRefusesTheFtse100) {
    for (int mode : {kDisplaySnap, kDisplayAlerts, kDisplayPortfolio, kDisplayDiff}) {
        SCOPED_TRACE(mode);
        ScriptedForms host;
        host.setDefaultYesNo(true);
        EXPECT_FALSE(deleteStockCommand(stockwatch, target(mode, kHistoryMid, 0, 0), host));
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text, "FTSE 100 cannot be deleted");
        EXPECT_TRUE(host.questions().empty());
    }
    for (int field : {kHistoryMid, kHistoryChange}) {
        SCOPED_TRACE(field);
        ScriptedForms host;
        host.setDefaultYesNo(true);
        EXPECT_FALSE(deleteStockCommand(stockwatch, target(kDisplayHistory, field, 0, 0), host));
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text, "FTSE 100 cannot be deleted");
    }
    EXPECT_EQ(epicsOf(stockwatch), (Texts{"UKX", "AAA", "BBB", "CCC"}));
}

// A "no" answer returns false and leaves both the list and the selection as they were.
TEST_F(StockCommands, DeleteStockAnsweredNoKeepsEverything) {
    stockwatch.selectedStock = 2;
    forms.queueYesNo(false);
    EXPECT_FALSE(deleteStockCommand(stockwatch, target(kDisplaySnap, kHistoryMid, 2, 2), forms));
    EXPECT_EQ(questions(), Texts{"Are you sure you want to delete BBB plc (BBB)"});
    EXPECT_EQ(epicsOf(stockwatch), (Texts{"UKX", "AAA", "BBB", "CCC"}));
    EXPECT_EQ(stockwatch.selectedStock, 2);
}

// Copy, rename and notes all refuse both -1 and 4 (one past the last of four stocks) with the same
// message, before any form is shown.
TEST_F(StockCommands, StockCommandsNeedAPickedStock) {
    Stockwatch other;
    std::vector<CopyDestination> destinations{{"Other", &other}};
    struct {
        const char* name;
        std::function<bool(const CommandTarget&)> run;
    } commands[] = {
        {"copy",
         [&](const CommandTarget& t) {
             return copyStockCommand(stockwatch, t, destinations, forms) != nullptr;
         }},
        {"name", [&](const CommandTarget& t) { return stockNameCommand(stockwatch, t, forms); }},
        {"notes", [&](const CommandTarget& t) { return stockNotesCommand(stockwatch, t, forms); }},
    };
    for (const auto& c : commands) {
        for (int selected : {-1, 4}) {
            SCOPED_TRACE(::testing::Message() << c.name << " with " << selected);
            const std::size_t before = forms.messages().size();
            EXPECT_FALSE(c.run(target(kDisplaySnap, kHistoryMid, selected, selected)));
            ASSERT_EQ(forms.messages().size(), before + 1);
            EXPECT_EQ(forms.messages().back().text, "Please select a stock first");
        }
    }
    EXPECT_TRUE(forms.forms().empty());
    // The destination still holds only its own index entry.
    EXPECT_EQ(other.stockCount(), 1);
}

// The source list is left out of the offered names, no name starts chosen, and the copy is placed
// by name: "BBB plc" sorts before "ZZZ plc", with the index kept first. The copy belongs to its
// new list and carries the snapshot, and the source list is unchanged.
TEST_F(StockCommands, CopyStockOffersTheOtherWatchListsAndCopiesIntoTheChosenOne) {
    Stockwatch first;
    Stockwatch second;
    second.appendStock("ZZZ").name = "ZZZ plc";
    std::vector<CopyDestination> destinations{
        {"Self", &stockwatch}, {"First", &first}, {"Second", &second}};
    // Answers are matched to forms by title. This one chooses "Second" in the list field.
    forms.answer("Copy Stock Data").set("Select Stockwatch to copy to:", "Second");

    Stockwatch* changed = copyStockCommand(stockwatch, picked(2), destinations, forms);

    ASSERT_EQ(changed, &second);
    ASSERT_EQ(forms.forms().size(), 1u) << "no Add/Overwrite question without the EPIC there";
    const FormDescription& form = forms.forms()[0].shown;
    EXPECT_EQ(fixedTexts(form), (Texts{"Copying", "BBB plc (BBB)"}));
    EXPECT_EQ(form.items("Select Stockwatch to copy to:"), (Texts{"First", "Second"}));
    EXPECT_EQ(form.selection("Select Stockwatch to copy to:"), -1);
    EXPECT_EQ(epicsOf(second), (Texts{"UKX", "BBB", "ZZZ"})) << "sorted by name";
    const Stock& copy = *second.findByEpic("BBB");
    EXPECT_EQ(&copy.stockwatch(), &second);
    ASSERT_EQ(copy.snapshotCount(), 1);
    EXPECT_DOUBLE_EQ(copy.newest()->bid(), 100);
    EXPECT_EQ(epicsOf(stockwatch), (Texts{"UKX", "AAA", "BBB", "CCC"}));
    EXPECT_EQ(first.stockCount(), 1);
}

TEST_F(StockCommands, CopyStockCancelledOrWithNothingChosenChangesNothing) {
    Stockwatch other;
    std::vector<CopyDestination> destinations{{"Other", &other}};
    // A cancelled form and an OK with nothing chosen both return nullptr. The form is shown both
    // times.
    forms.answer("Copy Stock Data").cancel();
    EXPECT_EQ(copyStockCommand(stockwatch, picked(1), destinations, forms), nullptr);
    forms.answer("Copy Stock Data");  // OK with no list item chosen
    EXPECT_EQ(copyStockCommand(stockwatch, picked(1), destinations, forms), nullptr);
    EXPECT_EQ(forms.forms().size(), 2u);
    EXPECT_EQ(epicsOf(other), Texts{"UKX"});
}

TEST_F(StockCommands, CopyStockWithNoOtherWatchListSaysSoInsteadOfOfferingNone) {
    // An empty destination list and a list holding only the source both count as having no other
    // watch list. The command reports this instead of showing an empty choice.
    for (const std::vector<CopyDestination>& destinations :
         {std::vector<CopyDestination>{}, std::vector<CopyDestination>{{"Self", &stockwatch}}}) {
        SCOPED_TRACE(destinations.size());
        const std::size_t before = forms.messages().size();
        EXPECT_EQ(copyStockCommand(stockwatch, picked(1), destinations, forms), nullptr);
        ASSERT_EQ(forms.messages().size(), before + 1);
        EXPECT_EQ(forms.messages().back().text, kNoOtherWatchList);
    }
    EXPECT_TRUE(forms.forms().empty());
    EXPECT_EQ(epicsOf(stockwatch), (Texts{"UKX", "AAA", "BBB", "CCC"}));
}

// Picking row 0 targets the index, which is refused before any form is shown.
TEST_F(StockCommands, CopyStockRefusesTheFtse100) {
    Stockwatch other;
    std::vector<CopyDestination> destinations{{"Other", &other}};
    EXPECT_EQ(copyStockCommand(stockwatch, picked(0), destinations, forms), nullptr);
    EXPECT_EQ(messages(), Texts{"FTSE 100 cannot be copied"});
    EXPECT_TRUE(forms.forms().empty());
    EXPECT_EQ(epicsOf(other), Texts{"UKX"});
}

// When the destination already holds AAA, "Add" keeps the old AAA (bid 90) next to the copy (bid
// 100), "Overwrite" leaves only the copy, and "Cancel" keeps the old one and returns nullptr. The
// bids are sorted because the order of two AAA entries is not checked.
TEST_F(StockCommands, CopyStockOverAnExistingEpicAddsOverwritesOrCancels) {
    struct {
        const char* button;
        bool changed;
        std::vector<double> aaaBids;  // the newest bid of each AAA there
    } cases[] = {
        {"Add", true, {90, 100}},
        {"Overwrite", true, {100}},
        {"Cancel", false, {90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Stockwatch other;
        Stock& existing = other.appendStock("AAA");
        existing.name = "AAA plc";
        testing::addQuote(existing, day(2), Time(9, 0), 90, 92);
        std::vector<CopyDestination> destinations{{"Other", &other}};
        ScriptedForms host;
        host.whenUnanswered(Unanswered::Cancel);
        host.answer("Copy Stock Data").set("Select Stockwatch to copy to:", "Other");
        host.answer("Add/Overwrite Stock").close(c.button);

        Stockwatch* changed = copyStockCommand(stockwatch, picked(1), destinations, host);

        EXPECT_EQ(changed, c.changed ? &other : nullptr);
        ASSERT_EQ(host.forms().size(), 2u);
        EXPECT_EQ(host.forms()[1].title, "Add/Overwrite Stock");
        // The second fixed text ends in a blank exactly as the form shows it.
        EXPECT_EQ(fixedTexts(host.forms()[1].shown), (Texts{"AAA plc (AAA)", "already exists "}));
        std::vector<double> bids;
        for (int i = 0; i < other.stockCount(); ++i) {
            if (other.stockAt(i)->epic == "AAA") {
                bids.push_back(other.stockAt(i)->newest()->bid());
            }
        }
        std::sort(bids.begin(), bids.end());
        EXPECT_EQ(bids, c.aaaBids);
        EXPECT_EQ(other.stockAt(0)->epic, "UKX");
        // The source AAA keeps its single snapshot whichever button is pressed.
        EXPECT_EQ(stockwatch.findByEpic("AAA")->snapshotCount(), 1);
    }
}

// After the rename the order becomes UKX, BBB, CCC, AAA, since "Zeta Holdings " sorts last and the
// index stays first. picked(3) therefore targets AAA again in the cancelled second call.
TEST_F(StockCommands, StockNameRenamesAndResorts) {
    forms.answer("Edit Stock Name").set("Name", "Zeta Holdings ");
    ASSERT_TRUE(stockNameCommand(stockwatch, picked(1), forms));
    const FormDescription& shown = forms.forms()[0].shown;
    EXPECT_EQ(fixedTexts(shown), Texts{"Edit stock name for AAA"});
    EXPECT_EQ(shown.text("Name"), "AAA plc");
    EXPECT_EQ(epicsOf(stockwatch), (Texts{"UKX", "BBB", "CCC", "AAA"}));
    EXPECT_EQ(stockwatch.findByEpic("AAA")->name, "Zeta Holdings ") << "stored as entered";

    forms.answer("Edit Stock Name").set("Name", "Other").cancel();
    EXPECT_FALSE(stockNameCommand(stockwatch, picked(3), forms));
    EXPECT_EQ(stockwatch.findByEpic("AAA")->name, "Zeta Holdings ");
}

// The notes lines are joined with "\n" for the form, and the answer is cut only at "\n". So
// "one\r\ntwo\n" leaves "\r" on the first line and gives an empty last line.
TEST_F(StockCommands, StockNotesAreEditedAsOneText) {
    Stock& stock = *stockwatch.stockAt(2);
    stock.notes = {"first", "second"};
    forms.answer("Edit Stock Notes").set("Notes", "one\r\ntwo\n");
    ASSERT_TRUE(stockNotesCommand(stockwatch, picked(2), forms));
    const FormDescription& shown = forms.forms()[0].shown;
    EXPECT_EQ(fixedTexts(shown), (Texts{"Edit Stock Notes for", "BBB plc (BBB)"}));
    EXPECT_EQ(shown.text("Notes"), "first\nsecond");
    EXPECT_EQ(stock.notes, (Texts{"one\r", "two", ""}));

    forms.answer("Edit Stock Notes").set("Notes", "lost").cancel();
    EXPECT_FALSE(stockNotesCommand(stockwatch, picked(2), forms));
    EXPECT_EQ(stock.notes, (Texts{"one\r", "two", ""}));
}

// An empty memo text is stored as one empty line. A ticked "Clear Memo" empties the list whatever
// the text says. A cancelled form returns false and keeps the memo. The form shows the file name
// it is given.
TEST_F(StockCommands, MemoConfirmedEmptyKeepsOneLineAndClearMemoEmptiesIt) {
    stockwatch.memo = {"buy", "sell"};
    forms.answer("Edit StockWatch Memo").set("Memo", "");
    ASSERT_TRUE(stockwatchMemoCommand(stockwatch, "Shares.qtw", forms));
    const FormDescription& shown = forms.forms()[0].shown;
    EXPECT_EQ(fixedTexts(shown), (Texts{"Edit Memo for", "Shares.qtw"}));
    EXPECT_EQ(shown.text("Memo"), "buy\nsell");
    EXPECT_FALSE(shown.checked("Clear Memo"));
    EXPECT_EQ(stockwatch.memo, Texts{""}) << "an empty text is one empty line";

    forms.answer("Edit StockWatch Memo").set("Memo", "kept?").set("Clear Memo", "on");
    ASSERT_TRUE(stockwatchMemoCommand(stockwatch, "Shares.qtw", forms));
    EXPECT_TRUE(stockwatch.memo.empty());

    forms.answer("Edit StockWatch Memo").set("Memo", "a\nb");
    ASSERT_TRUE(stockwatchMemoCommand(stockwatch, "Shares.qtw", forms));
    EXPECT_EQ(stockwatch.memo, (Texts{"a", "b"}));

    forms.answer("Edit StockWatch Memo").set("Memo", "c").cancel();
    EXPECT_FALSE(stockwatchMemoCommand(stockwatch, "Shares.qtw", forms));
    EXPECT_EQ(stockwatch.memo, (Texts{"a", "b"}));
}

// Only '\n' cuts, so n line feeds give n + 1 pieces: "" gives one empty line and "\n\n" gives
// three. A '\r' stays inside its piece.
TEST(SplitFormLines, CutsAtEveryLineFeedAndKeepsTheLastPiece) {
    struct {
        const char* text;
        Texts lines;
    } cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"one\n", {"one", ""}},
        {"\n\n", {"", "", ""}},
        {"a\r\nb\r", {"a\r", "b\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitFormLines(c.text), c.lines);
    }
}

}  // namespace
}  // namespace quotarium
