// Whole journeys through `quotarium-cli run`: the desktop program's commands
// by menu text and id, on watch lists updated from saved ESI pages.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace {

using quotarium::testing::CliRun;

// Fixture for `run` scripts. It writes a script file, puts a demo page in place as page.htm, runs
// the program with a fixed date and time, and reads the results back through dump.
class RunScript : public quotarium::testing::QuotariumCli {
protected:
    void write(const std::string& name, const std::string& text) {
        // The temporary stream is flushed and closed at the end of this statement, before the next
        // run reads the file.
        std::ofstream(folder / name) << text;
    }
    std::string read(const std::string& name) {
        std::ifstream in(folder / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The demo page `name` as the page the watch list reads.
    void usePage(const std::string& name) {
        // overwrite_existing lets a test swap pages between runs; without it, copy_file fails once
        // page.htm already exists.
        std::filesystem::copy_file(std::string(QUOTARIUM_DEMO_PAGES "/") + name,
                                   folder / "page.htm",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Every script runs at 12:10 on the given day, and that time appears in alert lines. `files`
    // names the watch lists to open, or is empty to leave the choice to the program.
    CliRun script(const std::string& day, const std::string& text, const std::string& files = "") {
        write("script.txt", text);
        return run("--today " + day + " --now 12:10 run " + files + " --script script.txt");
    }
    // A new watch list "shares.qtw" on the HSWT page, updated once on 9 December.
    void createWatchList(bool reloadOpenFiles = false) {
        usePage("esi-2026-12-09-close.htm");
        // Answers are queued before the command that shows their form. The expected output lists
        // the forms in the order they close: the HSWT connection form, opened from within the
        // properties form, closes first.
        CliRun created = script("09/12/2026",
                                "# a watch list on a saved page\n"
                                "command New\n"
                                "answer \"Edit Stockwatch Properties\" press HSWT\n"
                                "answer \"Edit HSWT Connection\" \"Update file name\"=page.htm\n"
                                "command \"Stockwatch Properties...\"\n"
                                "update\n"
                                "answer \"Quotarium Preferences\" \"Reload all open files\"=" +
                                    std::string(reloadOpenFiles ? "on" : "off") +
                                    "\n"
                                    "command \"&Preferences...\"\n"
                                    "file shares.qtw\n"
                                    "command 57604\n");
        // A failure here stops the calling test through the fixture, since ASSERT returns only
        // from this method.
        ASSERT_EQ(created.status, 0) << created.err;
        EXPECT_EQ(created.out,
                  "[Edit HSWT Connection] OK\n"
                  "[Edit Stockwatch Properties] OK\n"
                  "[Quotarium Preferences] OK\n");
    }
    // The stock with `epic` in the dump of shares.qtw.
    nlohmann::json stock(const std::string& epic) {
        // A linear search of a fresh dump. If no stock matches, it records a non-fatal failure and
        // returns an empty json value, so the test goes on.
        const nlohmann::json shares = dump("shares.qtw");
        for (const nlohmann::json& s : shares["stocks"]) {
            if (s["epic"] == epic) {
                return s;
            }
        }
        ADD_FAILURE() << "no stock " << epic;
        return {};
    }
};

TEST_F(RunScript, AWatchListOnASavedPageIsUpdatedOnTwoDays) {
    createWatchList();
    nlohmann::json shares = dump("shares.qtw");
    EXPECT_EQ(shares["updateType"], 2);
    EXPECT_EQ(shares["hswtFile"], "page.htm");
    ASSERT_EQ(stock("AZN")["snapshots"].size(), 1u);

    usePage("esi-2026-12-10-1205.htm");
    CliRun updated = script("10/12/2026", "update\n", "shares.qtw");
    ASSERT_EQ(updated.status, 0) << updated.err;
    nlohmann::json snapshots = stock("AZN")["snapshots"];
    ASSERT_EQ(snapshots.size(), 2u);
    // Snapshots come newest first: index 0 is this update and index 1 the one made in
    // createWatchList.
    EXPECT_EQ(snapshots[0]["date"], "10/12/2026");
    EXPECT_EQ(snapshots[0]["mid"], 11426.0);
    EXPECT_EQ(snapshots[1]["date"], "09/12/2026");
    EXPECT_EQ(snapshots[1]["mid"], 11546.0);
}

TEST_F(RunScript, AStopLossBrokenByAnUpdateIsSummarisedAndAcknowledged) {
    createWatchList();
    usePage("esi-2026-12-10-1205.htm");
    // Row 1 is AZN, as the stopLossPercent check below confirms. The next page's mid is 11426
    // against 11546, a fall of 120/11546, about 1.04%, which is enough to break a 1% stop loss.
    CliRun alerted = script("10/12/2026",
                            "select-row 1\n"
                            "answer \"Set Stop Loss\" \"Stop Loss\"=1\n"
                            "command \"Stop Loss...\"\n"
                            "update\n"
                            "command \"Alert Summary...\"\n",
                            "shares.qtw");
    ASSERT_EQ(alerted.status, 0) << alerted.err;
    EXPECT_EQ(alerted.out,
              "[Set Stop Loss] OK\n"
              "[Alert Summary Report] OK\n"
              "  10/12/26 12:10 : AstraZeneca  (AZN): Stop Loss broken\n");
    // The stop loss set by the form is kept in the saved list, and the alert flag is stored
    // alongside it.
    EXPECT_EQ(stock("AZN")["stopLossPercent"], 1.0);
    EXPECT_EQ(stock("AZN")["alerted"], true);

    // Acknowledging with "Reset Stop Loss" on clears the alerted flag that the update set.
    CliRun acknowledged = script("10/12/2026",
                                 "select-row 1\n"
                                 "answer \"Acknowledge Alert\" \"Reset Stop Loss\"=on\n"
                                 "command 32853\n",
                                 "shares.qtw");
    ASSERT_EQ(acknowledged.status, 0) << acknowledged.err;
    EXPECT_EQ(stock("AZN")["alerted"], false);
}

TEST_F(RunScript, TheSnapTableIsExportedToCsv) {
    createWatchList();
    CliRun exported = script("09/12/2026",
                             "command S&napshot\n"
                             "answer \"File Export\" \"Export/Data\"=\"Displayed data only\"\n"
                             "file snap.csv\n"
                             "command \"Export...\"\n",
                             "shares.qtw");
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "[File Export] OK\n");
    std::string csv = read("snap.csv");
    // The header line ends with a comma and then a CR before the \n, so the export uses CR LF line
    // endings.
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "Name,EPIC,,Bid,Off,%Sprd,Mid,Chng,%Chng,High,Low,Opn,Vol,Time,\r");
    // Figures carry two decimals, and the name field keeps its trailing space.
    EXPECT_NE(csv.find("\nAstraZeneca ,AZN,,11538.00,11554.00,0.14,11546.00,"), std::string::npos)
        << csv;
}

TEST_F(RunScript, ADoubleClickOnARowShowsItsStocksGraphAndAClickOnTheGraphReturns) {
    createWatchList();
    // Lines are 16 pixels high: the header, then FTSE 100, then AZN at 32-47.
    CliRun graph = script("09/12/2026", "double-click 20 40\n", "shares.qtw");
    ASSERT_EQ(graph.status, 0) << graph.err;
    nlohmann::json shares = dump("shares.qtw");
    EXPECT_EQ(shares["displayMode"], 5);
    EXPECT_EQ(shares["selectedStock"], 1);

    // The title band of the graph opens the stock's Single table.
    CliRun single = script("09/12/2026", "click 400 5\n", "shares.qtw");
    ASSERT_EQ(single.status, 0) << single.err;
    shares = dump("shares.qtw");
    EXPECT_EQ(shares["displayMode"], 4);
    EXPECT_EQ(shares["historyField"], 6);
    EXPECT_EQ(shares["selectedStock"], 1);
}

TEST_F(RunScript, CommandsGoToTheLastWindowOpenedUntilTheScriptChoosesAnother) {
    ASSERT_EQ(run("new first.qtw").status, 0);
    ASSERT_EQ(run("new second.qtw").status, 0);
    // With no window statement, the first command goes to second.qtw, the last one opened; `window
    // first.qtw` then sends the next command to first.qtw.
    CliRun shown = script("09/12/2026",
                          "command \"&Alerts\"\n"
                          "window first.qtw\n"
                          "command Port&folio\n",
                          "first.qtw second.qtw");
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(dump("first.qtw")["displayMode"], 2);
    EXPECT_EQ(dump("second.qtw")["displayMode"], 1);
}

TEST_F(RunScript, NoSaveLeavesTheWatchListsAsTheyWere) {
    ASSERT_EQ(run("new first.qtw").status, 0);
    // --no-save answers the exit prompt with No, so the change made by command 32854 is dropped
    // and the file keeps its saved display mode.
    CliRun unsaved = script("09/12/2026", "command 32854\n", "first.qtw --no-save");
    ASSERT_EQ(unsaved.status, 0) << unsaved.err;
    EXPECT_EQ(unsaved.out, "Save changes to first.qtw? No\n");
    EXPECT_EQ(dump("first.qtw")["displayMode"], 0);

    // Without --no-save, the change is saved with no prompt printed.
    CliRun saved = script("09/12/2026", "command 32854\n", "first.qtw");
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "");
    EXPECT_EQ(dump("first.qtw")["displayMode"], 1);
}

TEST_F(RunScript, ReloadAllOpenFilesReopensTheWatchListUntilItIsClosed) {
    createWatchList(true);
    usePage("esi-2026-12-10-1205.htm");
    // No file named: the watch list open at the last exit comes back.
    CliRun reopened = script("10/12/2026", "update\nyes\ncommand Close\n");
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    EXPECT_EQ(reopened.out, "Save changes to shares.qtw? Yes\n");
    EXPECT_EQ(stock("AZN")["snapshots"].size(), 2u);

    // Closed before the exit, it is not reopened.
    CliRun nothingOpen = script("10/12/2026", "update\n");
    EXPECT_EQ(nothingOpen.status, 1);
    EXPECT_EQ(nothingOpen.err,
              "quotarium-cli: script.txt: line 1: command 32814 needs an open "
              "window\n");
}

TEST_F(RunScript, TheStartUpTipIsShownAndAnsweredByTheScript) {
    // The tips file gives a count line, then the tips, each ended by a blank line.
    write("Quotarium.tips", "2 tips\nFirst tip\nits second line\n\nSecond tip\n\n");
    // The first answer closes the first tip with "Next Tip", which shows the second. The second
    // answer ticks the box, and the form closes with OK.
    CliRun shown = script("09/12/2026",
                          "answer \"Quotarium Tips\" close \"Next Tip\"\n"
                          "answer \"Quotarium Tips\" \"Don't show tips at start up\"=on\n");
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out,
              "[Quotarium Tips] Next Tip\n"
              "  First tip\n"
              "  its second line\n"
              "[Quotarium Tips] OK\n"
              "  Second tip\n");

    // Tips are off now: the next start shows none.
    CliRun next = script("09/12/2026", "");
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.out, "");
}

TEST_F(RunScript, AMistakeInAnsweringTheStartUpTipNamesItsLine) {
    write("Quotarium.tips", "1 tip\nThe only tip\n\n");
    CliRun failed = script("09/12/2026", "answer \"Quotarium Tips\" \"No such box\"=on\n");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err,
              "quotarium-cli: script.txt: line 1: Form \"Quotarium Tips\": No field \"No such "
              "box\".\n");
    // The run failed on the tip form, so no settings file is written, and the tip setting is not
    // stored either.
    EXPECT_FALSE(std::filesystem::exists(folder / "Quotarium.ini")) << "nothing is saved";
}

TEST_F(RunScript, AScriptMistakeNamesItsLineAndSavesNothing) {
    createWatchList();
    // The saved bytes are the reference each failed case must leave unchanged.
    const std::string before = read("shares.qtw");
    struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"command Snapshot\nbogus 1\n", "line 2: unknown statement \"bogus\""},
        {"command \"No Such Thing\"\n", "line 1: no command has the menu text \"No Such Thing\""},
        {"command 99\n", "line 1: no command has the id 99"},
        // A graph's key (back to the table) is no menu command.
        {"command 32913\n", "line 1: no command has the id 32913"},
        {"today 31/02/2026\n", "line 1: today needs a date as dd/mm/yyyy"},
        {"answer \"Set Stop Loss\n", "line 1: a quoted text has no closing \""},
        {"command 32854\nselect-row 1\nanswer \"Set Stop Loss\" \"Stop Los\"=1\ncommand 32851\n",
         "line 4: Form \"Set Stop Loss\": No field \"Stop Los\"."},
        {"command 32854\nanswer \"Set Price Alert\" \"Alert Price\"=120\n",
         "line 2: an answer was given to a form never shown"},
        {"answer \"Quotarium Tips\" close \"Next Tip\"\nselect-row 1\ncommand 32851\n"
         "command \"&Save\"\n",
         "line 3: Form \"Set Stop Loss\": shown while the next answer is for \"Quotarium "
         "Tips\"."},
        {"window other.qtw\n", "line 1: no window shows \"other.qtw\""},
    };
    // Every case starts from the same saved list. A mistake anywhere stops the run with status 1,
    // names the script line, and leaves shares.qtw byte for byte as before, even after earlier
    // lines changed the window.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        CliRun failed = script("09/12/2026", c.script, "shares.qtw");
        EXPECT_EQ(failed.status, 1);
        EXPECT_EQ(failed.err, std::string("quotarium-cli: script.txt: ") + c.error + "\n");
        EXPECT_EQ(read("shares.qtw"), before);
    }
}

}  // namespace
