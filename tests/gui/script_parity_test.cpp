// The journeys of `quotarium-cli run`, each run through `quotarium --script`
// as well, in a folder of its own: both must print the same, end with the
// same status and leave byte-identical files.

#include <sys/wait.h>

#include <QImage>
#include <QSet>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Status stays -1 unless the shell ended with a normal exit.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the file as raw bytes; a file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `command` in `folder` with a home of its own for the desktop's
// settings; captures what it prints and its status.
ProgramRun runIn(const fs::path& folder, const std::string& command) {
    // Standard error goes to a file so the pipe carries standard output only, and the two can be
    // compared apart.
    const std::string errFile = (folder / "stderr.txt").string();
    const std::string home = (folder / ".home").string();
    fs::create_directories(home);
    // Owner-only access, as the XDG base directory rules require of XDG_RUNTIME_DIR, which points
    // at this same home.
    fs::permissions(home, fs::perms::owner_all, fs::perm_options::replace);
    // One shell line: change to the folder, set the per-run home and leak-check options, run the
    // command and redirect its standard error; the suppressions path is a string literal joined at
    // compile time.
    const std::string line =
        "cd '" + folder.string() + "' && XDG_CONFIG_HOME='" + home + "' XDG_RUNTIME_DIR='" + home +
        "' LSAN_OPTIONS=print_suppressions=0:suppressions='" QUOTARIUM_LSAN_SUPPRESSIONS "' " +
        command + " 2>'" + errFile + "'";
    ProgramRun result;
    FILE* pipe = popen(line.c_str(), "r");
    char buffer[4096];
    std::size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.out.append(buffer, count);
    }
    const int status = pclose(pipe);
    // A run ended by a signal reports -1 rather than an exit code.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = readFile(errFile);
    // Removed so the capture file does not stay in the folder between runs.
    fs::remove(errFile);
    return result;
}

// The program's own lines of standard error, without its name: the offscreen
// platform adds notes of its own that a display does not.
std::string ownLines(const std::string& err, const std::string& program) {
    std::istringstream in(err);
    std::string line;
    std::string own;
    const std::string prefix = program + ": ";
    while (std::getline(in, line)) {
        // rfind at position 0 is a starts-with test: "quotarium: Cannot open x" keeps "Cannot open
        // x", while notes without the prefix are dropped.
        if (line.rfind(prefix, 0) == 0) {
            own += line.substr(prefix.size()) + "\n";
        }
    }
    return own;
}

class ScriptParity : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the test so tests never share files; remove_all clears what an
        // earlier run left behind.
        root = fs::temp_directory_path() /
               (std::string("quotarium-gui-parity-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(cliFolder());
        fs::create_directories(guiFolder());
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path cliFolder() const { return root / "cli"; }
    fs::path guiFolder() const { return root / "gui"; }

    void writeBoth(const std::string& name, const std::string& text) {
        // Each temporary stream writes and closes at the end of its statement, before the second
        // copy is made.
        std::ofstream(cliFolder() / name) << text;
        std::ofstream(guiFolder() / name) << text;
    }
    void usePage(const std::string& name) {
        for (const fs::path& folder : {cliFolder(), guiFolder()}) {
            // Each demo page is copied to the fixed name page.htm, which the scripts give as the
            // update file.
            fs::copy_file(std::string(QUOTARIUM_DEMO_PAGES "/") + name, folder / "page.htm",
                          fs::copy_options::overwrite_existing);
        }
    }
    // `quotarium-cli ARGUMENTS` in both folders (setting up).
    void cliInBoth(const std::string& arguments) {
        for (const fs::path& folder : {cliFolder(), guiFolder()}) {
            // Returns from this helper only on failure, so callers go on after a failed setup run.
            ProgramRun made = runIn(folder, "'" QUOTARIUM_CLI "' " + arguments);
            ASSERT_EQ(made.status, 0) << made.err;
        }
    }
    // The script through both programs; both must agree. Returns the run's.
    ProgramRun script(const std::string& day, const std::string& text,
                      const std::string& files = "") {
        writeBoth("script.txt", text);
        // Both programs get the same day and 12:10, so time stamps in output and files agree, as
        // "09/12/26 12:10" in the reports.
        const std::string clock = "--today " + day + " --now 12:10 ";
        ProgramRun cli = runIn(
            cliFolder(), "'" QUOTARIUM_CLI "' " + clock + "run " + files + " --script script.txt");
        ProgramRun gui = runIn(guiFolder(), "QT_QPA_PLATFORM=offscreen '" QUOTARIUM_GUI "' " +
                                                clock + files + " --script script.txt");
        EXPECT_EQ(gui.status, cli.status) << text << gui.err;
        EXPECT_EQ(gui.out, cli.out) << text;
        EXPECT_EQ(ownLines(gui.err, "quotarium"), ownLines(cli.err, "quotarium-cli")) << text;
        // Only the CLI run is returned; the desktop run is only compared with it.
        return cli;
    }
    void expectSameFile(const std::string& name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(cliFolder() / name));
        EXPECT_EQ(readFile(guiFolder() / name), readFile(cliFolder() / name));
    }
    // The settings files, which name each program's own folder when they
    // list the open watch lists.
    void expectSameSettings() {
        // The settings file is written in the working folder through the per-run home.
        std::string gui = readFile(guiFolder() / "Quotarium.ini");
        const std::string guiPath = guiFolder().string();
        // Each search starts again from the beginning; the loop ends because the CLI folder's path
        // does not hold the desktop folder's path.
        for (std::size_t at = gui.find(guiPath); at != std::string::npos; at = gui.find(guiPath)) {
            gui.replace(at, guiPath.size(), cliFolder().string());
        }
        EXPECT_EQ(gui, readFile(cliFolder() / "Quotarium.ini"));
    }
    void createWatchList(bool reloadOpenFiles = false) {
        // Answers are queued before the command that opens their dialog; `file` names the save
        // target for the numbered command that follows it.
        usePage("esi-2026-12-09-close.htm");
        ProgramRun created =
            script("09/12/2026",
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
        ASSERT_EQ(created.status, 0) << created.err;
        // Dialogs report "[title] OK" in the order they close: the connection dialog, opened from
        // within the properties dialog, closes first.
        EXPECT_EQ(created.out,
                  "[Edit HSWT Connection] OK\n"
                  "[Edit Stockwatch Properties] OK\n"
                  "[Quotarium Preferences] OK\n");
        expectSameFile("shares.qtw");
        expectSameSettings();
    }

    fs::path root;
};

TEST_F(ScriptParity, AWatchListOnASavedPageIsMadeAndUpdatedOnTwoDays) {
    createWatchList();
    usePage("esi-2026-12-10-1205.htm");
    // The second day's page updates the list, and the "&Mid" view and row selection are part of
    // what is compared after saving.
    ProgramRun updated =
        script("10/12/2026", "update\ncommand \"&Mid\"\nselect-row 2\n", "shares.qtw");
    EXPECT_EQ(updated.status, 0) << updated.err;
    expectSameFile("shares.qtw");
}

TEST_F(ScriptParity, AQuoteFileOfAProvidersLayoutIsReadThroughTheHswtForm) {
    writeBoth("quotes.csv",
              "Prices at 12:05\n"
              "Symbol;Name;Last (p);Net Change (p);Date\n"
              "^FTSE;FTSE 100;9.712,25;+32,25;09/12/2026\n"
              "VOD.L;Vodafone;71,75;-0,25;09/12/2026\n"
              "LON:AZN;AstraZeneca;11.482,00;+64,00;09/12/2026\n"
              "AAPL.US;Apple;19.000,00;+1,00;09/12/2026\n");
    ProgramRun read = script("09/12/2026",
                             "command New\n"
                             "answer \"Edit Stockwatch Properties\" press HSWT\n"
                             "answer \"Edit HSWT Connection\" \"Update file name\"=quotes.csv\n"
                             "command \"Stockwatch Properties...\"\n"
                             "update\n"
                             "command \"Comms Error Summary...\"\n"
                             "file shares.qtw\n"
                             "command 57604\n");
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out,
              "[Edit HSWT Connection] OK\n"
              "[Edit Stockwatch Properties] OK\n"
              "[Comms Error Summary Report] OK\n"
              "  09/12/26 12:10 : Quote file line 6 refused: AAPL.US is not a symbol of the "
              "London Stock Exchange\n");
    expectSameFile("shares.qtw");
}

TEST_F(ScriptParity, APriceHistoryIsImportedThroughTheStockMenu) {
    createWatchList();
    // Rows run newest first; the two days make "Added 2 days".
    writeBoth("AZN.csv",
              "Date,Open,High,Low,Close,Volume\n"
              "2026-12-08,11400,11480,11350,11420,900000\n"
              "2026-12-07,11300,11420,11280,11390,800000\n");
    // "{EPIC}" in the answer is filled with the selected stock's EPIC, so for AZN it reads
    // AZN.csv.
    ProgramRun imported = script("09/12/2026",
                                 "select-row 1\n"
                                 "answer \"Import Price History\" "
                                 "\"History file or address\"={EPIC}.csv\n"
                                 "command \"Import Price &History...\"\n"
                                 "command 57603\n",
                                 "shares.qtw");
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out,
              "Import Price History: Added 2 days to AZN\n"
              "[Import Price History] OK\n");
    expectSameFile("shares.qtw");
}

TEST_F(ScriptParity, AStopLossBrokenByAnUpdateIsSummarisedAndAcknowledged) {
    createWatchList();
    usePage("esi-2026-12-10-1205.htm");
    // A stop loss of 1 is broken by the next day's update, which the alert summary then lists.
    ProgramRun alerted = script("10/12/2026",
                                "select-row 1\n"
                                "answer \"Set Stop Loss\" \"Stop Loss\"=1\n"
                                "command \"Stop Loss...\"\n"
                                "update\n"
                                "command \"Alert Summary...\"\n",
                                "shares.qtw");
    EXPECT_EQ(alerted.out,
              "[Set Stop Loss] OK\n"
              "[Alert Summary Report] OK\n"
              "  10/12/26 12:10 : AstraZeneca  (AZN): Stop Loss broken\n");
    expectSameFile("shares.qtw");
    // A second run acknowledges the alert and resets the stop loss; the file and settings must
    // still match.
    script("10/12/2026",
           "select-row 1\n"
           "answer \"Acknowledge Alert\" \"Reset Stop Loss\"=on\n"
           "command 32853\n",
           "shares.qtw");
    expectSameFile("shares.qtw");
    expectSameSettings();
}

TEST_F(ScriptParity, ARefusedEntryIsCorrectedByTheNextAnswer) {
    createWatchList();
    // The answer 250 is refused with a range message and the dialog is answered again with 5;
    // Preferences is cancelled.
    ProgramRun corrected = script("09/12/2026",
                                  "select-row 1\n"
                                  "answer \"Set Stop Loss\" \"Stop Loss\"=250\n"
                                  "answer \"Set Stop Loss\" \"Stop Loss\"=5\n"
                                  "command \"Stop Loss...\"\n"
                                  "answer \"Quotarium Preferences\" cancel\n"
                                  "command \"&Preferences...\"\n",
                                  "shares.qtw");
    EXPECT_NE(corrected.out.find("Please enter a number between"), std::string::npos)
        << corrected.out;
    expectSameFile("shares.qtw");
}

TEST_F(ScriptParity, TheSnapTableIsExportedToCsv) {
    createWatchList();
    // Only the displayed data of the snapshot table goes into snap.csv.
    script("09/12/2026",
           "command S&napshot\n"
           "answer \"File Export\" \"Export/Data\"=\"Displayed data only\"\n"
           "file snap.csv\n"
           "command \"Export...\"\n",
           "shares.qtw");
    expectSameFile("snap.csv");
}

TEST_F(ScriptParity, GraphAndSingleTableFromASelectedRow) {
    createWatchList();
    script("09/12/2026",
           "select-row 1\n"
           "command &Graph\n"
           "command \"Toggle FTSE 100 Overlay\"\n"
           "command \"Single Stock\"\n",
           "shares.qtw");
    expectSameFile("shares.qtw");
}

TEST_F(ScriptParity, CommandsGoToTheLastWindowOpenedUntilTheScriptChoosesAnother) {
    // Both lists are made by the CLI in each folder before the script runs.
    cliInBoth("new first.qtw");
    cliInBoth("new second.qtw");
    // "&Alerts" goes to second.qtw, the last opened; after "window first.qtw", Portfolio goes to
    // first.qtw.
    script("09/12/2026",
           "command \"&Alerts\"\n"
           "window first.qtw\n"
           "command Port&folio\n",
           "first.qtw second.qtw");
    expectSameFile("first.qtw");
    expectSameFile("second.qtw");
}

TEST_F(ScriptParity, NoSaveAsksAndLeavesTheWatchListsAsTheyWere) {
    cliInBoth("new first.qtw");
    // With --no-save the save question is printed and answered No, so first.qtw stays as the CLI
    // made it.
    ProgramRun unsaved = script("09/12/2026", "command 32854\n", "first.qtw --no-save");
    EXPECT_EQ(unsaved.out, "Save changes to first.qtw? No\n");
    expectSameFile("first.qtw");
}

TEST_F(ScriptParity, ReloadAllOpenFilesReopensTheWatchListUntilItIsClosed) {
    createWatchList(true);
    usePage("esi-2026-12-10-1205.htm");
    // "yes" answers the save question raised by Close; with Close run, the next start reopens
    // nothing and its update fails with status 1.
    ProgramRun reopened = script("10/12/2026", "update\nyes\ncommand Close\n");
    EXPECT_EQ(reopened.out, "Save changes to shares.qtw? Yes\n");
    expectSameFile("shares.qtw");
    expectSameSettings();
    ProgramRun nothingOpen = script("10/12/2026", "update\n");
    EXPECT_EQ(nothingOpen.status, 1);
}

TEST_F(ScriptParity, AScriptMistakeNamesItsLineAndSavesNothing) {
    createWatchList();
    const std::string before = readFile(guiFolder() / "shares.qtw");
    // Each script must end with status 1 and leave shares.qtw byte for byte as before, among them
    // an unknown word, an unknown command number, a misspelled field and a row past the list's
    // end.
    const char* cases[] = {
        "command Snapshot\nbogus 1\n",
        "command 99\n",
        "command 32913\n",  // a graph's key, no menu command
        "command 32854\nselect-row 1\nanswer \"Set Stop Loss\" \"Stop Los\"=1\ncommand 32851\n",
        "command 32854\nanswer \"Set Price Alert\" \"Alert Price\"=120\n",
        "answer \"Quotarium Tips\" close \"Next Tip\"\nselect-row 1\ncommand 32851\n"
        "command \"&Save\"\n",
        "window other.qtw\n",
        "select-row 40\n",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        ProgramRun failed = script("09/12/2026", text, "shares.qtw");
        EXPECT_EQ(failed.status, 1);
        EXPECT_EQ(readFile(guiFolder() / "shares.qtw"), before);
    }
}

TEST_F(ScriptParity, AScreenshotIsTheWholeMainWindowAndRunAcceptsIt) {
    createWatchList();
    // The CLI accepts the screenshot line without writing a picture, as checked below.
    ProgramRun shot =
        script("09/12/2026", "command \"&Mid\"\nselect-row 3\nscreenshot shot.png\n", "shares.qtw");
    EXPECT_EQ(shot.status, 0) << shot.err;
    EXPECT_FALSE(fs::exists(cliFolder() / "shot.png"));
    QImage picture(QString::fromStdString((guiFolder() / "shot.png").string()));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 800);
    EXPECT_GE(picture.height(), 600);
    // Not blank: the table's text and the window's frame give many colours.
    QSet<QRgb> colours;
    // Every third pixel in each direction is sampled.
    for (int y = 0; y < picture.height(); y += 3) {
        for (int x = 0; x < picture.width(); x += 3) {
            colours.insert(picture.pixel(x, y));
        }
    }
    EXPECT_GT(colours.size(), 20);
}

TEST_F(ScriptParity, PrintPdfPrintsTheWindowAsPrintDoesAndRunAcceptsIt) {
    createWatchList();
    ProgramRun printed = script("09/12/2026",
                                "command S&napshot\n"
                                "print-pdf snap.pdf\n"
                                "select-row 1\n"
                                "command &Graph\n"
                                "print-pdf graph.pdf\n",
                                "shares.qtw");
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.out, "");
    EXPECT_FALSE(fs::exists(cliFolder() / "snap.pdf"));
    for (const char* name : {"snap.pdf", "graph.pdf"}) {
        SCOPED_TRACE(name);
        // Each file must begin with the PDF header "%PDF-".
        EXPECT_EQ(readFile(guiFolder() / name).rfind("%PDF-", 0), 0u);
    }
    // The shell's status is 0 only when pdftotext is found.
    if (runIn(root, "command -v pdftotext").status != 0) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the pages";
    }
    EXPECT_NE(runIn(guiFolder(), "pdftotext snap.pdf -").out.find("EPIC"), std::string::npos);
    // pdfinfo pads the count, so this checks that the graph is a single page.
    EXPECT_NE(runIn(guiFolder(), "pdfinfo graph.pdf").out.find("Pages:           1\n"),
              std::string::npos);
}

TEST_F(ScriptParity, AGraphIsExportedAsTheSameSvgAndThePrintCommandsAreGreyedOut) {
    createWatchList();
    // The numbered commands are run with a graph shown, and the script must still end with status
    // 0.
    ProgramRun exported = script("09/12/2026",
                                 "select-row 1\n"
                                 "command &Graph\n"
                                 "answer \"Export Graph Image\" Width=400 Height=300\n"
                                 "file graph.svg\n"
                                 "command \"Export Graph Image...\"\n"
                                 "command 57606\n"
                                 "command 57607\n"
                                 "command 57608\n"
                                 "command 57609\n"
                                 "command &Copy\n",
                                 "shares.qtw");
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "[Export Graph Image] OK\n");
    expectSameFile("graph.svg");
    // The requested size must reach the SVG's width and height.
    EXPECT_NE(readFile(cliFolder() / "graph.svg").find("width=\"400\" height=\"300\""),
              std::string::npos);
}

}  // namespace
