/*
 * Drives the whole application through start-up, commands and shut-down, with every outside
 * service scripted: forms, file chooser, status bar, HTTP client and timer. ProgramRun bundles
 * those parts into the AppPlatform that one CQuotariumApp is built on. The Application fixture
 * owns a temporary folder and a fixed clock that every run shares. Tests that span two runs point
 * both at the same folder, so the second run reads the settings file, watch lists and logs the
 * first one left behind. A full run calls InitInstance, then closeMainWindow, then ExitInstance;
 * many tests call single commands on a run that was never started.
 */
#include "app/quotarium_app.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/preferences_form.h"
#include "app/settings_file.h"
#include "app/settings_fixtures.h"
#include "app/tips.h"
#include "doc/quotarium_doc.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/file_io.h"
#include "persistence/watch_list_file.h"
#include "scripted/fixed_clock.h"
#include "scripted/manual_timer.h"
#include "scripted/recording_status_bar.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "scripted/scripted_http_client.h"
#include "support/temp_folder.h"
#include "support/test_data.h"
#include "update/history_import.h"

namespace quotarium {
namespace {

using testing::describe;
using testing::disturbedSettings;
using testing::richSettings;
using testing::TempFolder;
using Strings = std::vector<std::string>;

// One run of the program: the platform it is lent and the application.
struct ProgramRun {
    // Delegates with the test service addresses, which the scripted HTTP client can serve.
    explicit ProgramRun(const std::string& folder, const Clock& clock)
        : ProgramRun(folder, clock, testServices()) {}
    // app is declared after the scripted parts, so it is destroyed before them and never outlives
    // what AppPlatform was handed.
    ProgramRun(const std::string& folder, const Clock& clock, const QuoteServices& services) {
        app = std::make_unique<CQuotariumApp>(
            AppPlatform{forms, files, status, &http, clock, timer, services, folder});
    }
    // Tests that need the built-in addresses pass QuoteServices{} to the other constructor
    // instead.
    static QuoteServices testServices() {
        QuoteServices services;
        services.esiBase = "http://esi.test/";
        services.yahooBase = "http://yahoo.test/";
        return services;
    }
    // The titles of every form shown, in the order they were shown.
    std::vector<std::string> titles() const {
        std::vector<std::string> titles;
        for (const FormRecord& record : forms.forms()) {
            titles.push_back(record.title);
        }
        return titles;
    }
    // The paths of the open documents, in the order the document list holds them.
    std::vector<std::string> paths() const {
        std::vector<std::string> paths;
        for (CQuotariumDoc* document : app->documents().documents()) {
            paths.push_back(document->pathName());
        }
        return paths;
    }

    ScriptedForms forms;
    ScriptedFileChooser files;
    RecordingStatusBar status;
    ScriptedHttpClient http;
    ManualTimer timer;
    std::unique_ptr<CQuotariumApp> app;
};

class Application : public ::testing::Test {
protected:
    // 9:30 on 3 March 2026; the timer delays and log timestamps below are measured from it.
    Application() { clock.set(2026, 3, 3, 9, 30); }

    // An empty argument means the fixture's folder; any other path gives a run rooted elsewhere,
    // as the test of an unwritable settings file does.
    std::unique_ptr<ProgramRun> newRun(const std::string& where = {}) {
        return std::make_unique<ProgramRun>(where.empty() ? folder.path().string() : where, clock);
    }
    // The list is written through the file format itself; the tests below expect one stock more
    // than the epics given when the list is read back.
    std::string writeWatchList(const std::string& name, const std::vector<std::string>& epics = {},
                               int updateType = kUpdateNone) {
        Stockwatch stockwatch;
        stockwatch.updateType = updateType;
        for (const std::string& epic : epics) {
            stockwatch.addStock(epic);
        }
        std::string path = folder.path(name);
        EXPECT_TRUE(writeStockwatchFile(path, stockwatch));
        return path;
    }
    void writeSettings(const AppSettings& settings) {
        ASSERT_TRUE(saveSettingsFile(settingsFilePath(folder.path().string()), settings));
    }
    AppSettings readSettingsBack() {
        // Reads into deliberately different values, so a field the file fails to set cannot match
        // the running settings by accident.
        AppSettings read = disturbedSettings();
        EXPECT_TRUE(loadSettingsFile(settingsFilePath(folder.path().string()), read));
        return read;
    }
    void writeTips() {
        // Two tips, each followed by a blank line.
        ASSERT_TRUE(writeFileAtomically(tipsFilePath(folder.path().string()),
                                        "2\nFirst tip\n\nSecond tip\n\n"));
    }

    TempFolder folder;
    FixedClock clock;
};

TEST_F(Application, AFirstStartOpensNothingShowsATipAndLeavesSettingsThatReadBack) {
    writeTips();
    auto run = newRun();
    // 99 stays if the show callback never runs; 0 proves that it ran, and that it ran before the
    // tip form appeared.
    std::size_t formsWhenShown = 99;
    EXPECT_TRUE(run->app->InitInstance({}, [&] { formsWhenShown = run->forms.forms().size(); }));
    EXPECT_EQ(run->app->documents().documentCount(), 0);
    EXPECT_EQ(formsWhenShown, 0u);
    EXPECT_EQ(run->titles(), Strings{kTipsTitle});
    EXPECT_EQ(run->forms.forms()[0].shown.text("Tip line 1"), "First tip");
    // With the default settings no auto-update timer is armed.
    EXPECT_TRUE(run->timer.settings().empty());

    ASSERT_TRUE(run->app->closeMainWindow());
    run->app->ExitInstance();
    AppSettings read = readSettingsBack();
    // A current file keeps no default range size, and with reload off no paths.
    read.defaultRangeSize = run->app->settings().defaultRangeSize;
    EXPECT_FALSE(read.reloadOpenFiles);
    read.openFiles.clear();
    EXPECT_EQ(describe(read), describe(run->app->settings()));
    // After the first tip was shown, the file records 2.
    EXPECT_EQ(read.nextTip, 2);
}

TEST_F(Application, OpenFilesAreRecordedInOrderAndReopenedAtTheNextStart) {
    std::string a = writeWatchList("A.qtw", {"VOD"});
    std::string b = writeWatchList("B.qtw", {"BT"});
    AppSettings settings;
    // Reload on and tips off, so start-up opens the recorded files and shows no form.
    settings.reloadOpenFiles = true;
    settings.showTipsAtStartup = false;
    writeSettings(settings);

    auto first = newRun();
    ASSERT_TRUE(first->app->InitInstance());
    first->app->documents().openDocument(b);
    // An untitled document sits between the two; it has no file, and the recorded list below holds
    // only b and then a.
    first->app->documents().newDocument();
    first->app->documents().openDocument(a);
    ASSERT_TRUE(first->app->closeMainWindow());
    // Recorded at closing, b before a, as they were opened.
    EXPECT_EQ(first->app->settings().openFiles, (Strings{b, a}));
    // Closing the main window closes every document and empties the open-document list, after the
    // paths were recorded.
    EXPECT_EQ(first->app->documents().documentCount(), 0);
    EXPECT_TRUE(first->app->documents().openDocumentList().paths().empty());
    first->app->ExitInstance();

    auto second = newRun();
    ASSERT_TRUE(second->app->InitInstance());
    // The second run opens them in the recorded order and lists them the same way.
    EXPECT_EQ(second->paths(), (Strings{b, a}));
    EXPECT_EQ(second->app->documents().openDocumentList().paths(), (Strings{b, a}));
    // Index 1 is A.qtw, written with one epic; the two stocks counted are one more than that.
    EXPECT_EQ(second->app->documents().documents()[1]->stockwatch().stockCount(), 2);
}

TEST_F(Application, ReloadingSkipsFilesThatAreGoneWithoutAWord) {
    std::string a = writeWatchList("A.qtw");
    AppSettings settings;
    settings.reloadOpenFiles = true;
    settings.showTipsAtStartup = false;
    // A file that does not exist and a folder, both expected to be passed over, and then a real
    // list.
    settings.openFiles = {folder.path("Gone.qtw"), folder.path().string(), a};
    writeSettings(settings);
    auto run = newRun();
    ASSERT_TRUE(run->app->InitInstance());
    EXPECT_EQ(run->paths(), Strings{a});
    EXPECT_TRUE(run->forms.messages().empty());
}

TEST_F(Application, WithReloadOffNothingIsRecordedOrReopened) {
    std::string a = writeWatchList("A.qtw");
    AppSettings settings;
    settings.showTipsAtStartup = false;
    writeSettings(settings);
    auto first = newRun();
    ASSERT_TRUE(first->app->InitInstance());
    first->app->documents().openDocument(a);
    ASSERT_TRUE(first->app->closeMainWindow());
    first->app->ExitInstance();
    std::string text;
    ASSERT_TRUE(readFileBytes(settingsFilePath(folder.path().string()), text));
    // The settings file must not even mention the file, not just leave it unopened.
    EXPECT_EQ(text.find("A.qtw"), std::string::npos);

    auto second = newRun();
    ASSERT_TRUE(second->app->InitInstance());
    EXPECT_EQ(second->app->documents().documentCount(), 0);
}

TEST_F(Application, AFileNamedOnTheCommandLineOpensBeforeTheReloadedOnes) {
    std::string a = writeWatchList("A.qtw");
    std::string b = writeWatchList("B.qtw");
    AppSettings settings;
    settings.reloadOpenFiles = true;
    settings.showTipsAtStartup = false;
    settings.openFiles = {b};
    writeSettings(settings);
    auto run = newRun();
    ASSERT_TRUE(run->app->InitInstance(a));
    EXPECT_EQ(run->paths(), (Strings{a, b}));
}

TEST_F(Application, ACommandLineFileThatFailsEndsStartUpAndLeavesTheSettingsFile) {
    writeSettings(richSettings());
    std::string before;
    ASSERT_TRUE(readFileBytes(settingsFilePath(folder.path().string()), before));
    auto run = newRun();
    bool shown = false;
    // Missing.qtw is never written, so opening it fails and InitInstance returns false without
    // calling the show callback.
    EXPECT_FALSE(run->app->InitInstance(folder.path("Missing.qtw"), [&] { shown = true; }));
    EXPECT_FALSE(shown);
    ASSERT_EQ(run->forms.messages().size(), 1u);
    EXPECT_EQ(run->forms.messages()[0].text, kFailedToOpenDocument);
    run->app->ExitInstance();
    std::string after;
    ASSERT_TRUE(readFileBytes(settingsFilePath(folder.path().string()), after));
    // Byte for byte unchanged: ExitInstance after a failed start writes no settings.
    EXPECT_EQ(after, before);
}

TEST_F(Application, ClosingTheMainWindowAsksAboutUnsavedChangesAndMayBeCancelled) {
    std::string a = writeWatchList("A.qtw");
    auto run = newRun();
    // Set straight on the settings, without InitInstance, so that closing records the path.
    run->app->settings().reloadOpenFiles = true;
    CQuotariumDoc* document = run->app->documents().openDocument(a);
    ASSERT_NE(document, nullptr);
    document->stockwatch().addStock("VOD");
    document->setModified(true);

    // Each close asks once and the queued answer decides it: Cancel keeps the document open and
    // its path listed.
    run->forms.queueYesNoCancel(YesNoCancel::Cancel);
    EXPECT_FALSE(run->app->closeMainWindow());
    EXPECT_EQ(run->app->documents().documentCount(), 1);
    EXPECT_EQ(run->app->documents().openDocumentList().paths(), Strings{a});

    run->forms.queueYesNoCancel(YesNoCancel::Yes);
    // Yes saves before closing, so the file read back holds the added stock, two in all.
    EXPECT_TRUE(run->app->closeMainWindow());
    EXPECT_EQ(run->app->settings().openFiles, Strings{a});
    std::string error;
    EXPECT_EQ(readStockwatchFile(a, error)->stockCount(), 2);
}

TEST_F(Application, AutoSaveOnExitSavesEveryDocumentBeforeAsking) {
    std::string a = writeWatchList("A.qtw");
    auto run = newRun();
    run->app->settings().autoSaveOnExit = true;
    CQuotariumDoc* document = run->app->documents().openDocument(a);
    ASSERT_NE(document, nullptr);
    document->stockwatch().addStock("VOD");
    document->setModified(true);
    EXPECT_TRUE(run->app->closeMainWindow());
    // No question was asked, yet the file holds the change.
    EXPECT_TRUE(run->forms.questions().empty());
    std::string error;
    EXPECT_EQ(readStockwatchFile(a, error)->stockCount(), 2);
}

TEST_F(Application, SettingsThatCannotBeWrittenAreReported) {
    // A folder that does not exist, so the settings file cannot be written there at exit.
    auto run = newRun(folder.path("missing"));
    ASSERT_TRUE(run->app->InitInstance());
    ASSERT_TRUE(run->app->closeMainWindow());
    run->app->ExitInstance();
    ASSERT_EQ(run->forms.messages().size(), 1u);
    EXPECT_EQ(run->forms.messages()[0].text, "Unable to open ini file");
}

TEST_F(Application, StartUpArmsTheAutoUpdateTimerForTheStartTime) {
    AppSettings settings;
    // Tips are off so that no form is shown; only the timer matters here.
    settings.showTipsAtStartup = false;
    settings.autoUpdateStart = Time(10, 0);
    writeSettings(settings);
    auto run = newRun();
    ASSERT_TRUE(run->app->InitInstance());
    ASSERT_EQ(run->timer.settings().size(), 1u);
    // From the clock's 9:30 to the 10:00 start is 30 minutes, and 30 * 60 * 1000 = 1,800,000 ms.
    EXPECT_EQ(run->timer.settings()[0], (ManualTimer::Setting{30 * 60 * 1000, false}));
}

// Both lists use the Yahoo update type, so each update goes to the served yahoo.test pages.
TEST_F(Application, RemoteUpdateAllUpdatesEveryDocumentInTurn) {
    std::string a = writeWatchList("A.qtw", {"VOD"}, kUpdateYahoo);
    std::string b = writeWatchList("B.qtw", {"BARC"}, kUpdateYahoo);
    auto run = newRun();
    std::string home = "http://yahoo.test/";
    std::string vod = "http://yahoo.test/quotes/ukie/quote?symbols=VOD*L&detailed=t&options=t";
    std::string barc = "http://yahoo.test/quotes/ukie/quote?symbols=BARC*L&detailed=t&options=t";
    run->http.serve(home, testing::readTestData("yahoo/home_page.html"));
    run->http.serve(vod, testing::readTestData("yahoo/quote_page.html"));
    run->http.serve(barc, testing::readTestData("yahoo/quote_page.html"));
    CQuotariumDoc* first = run->app->documents().openDocument(a);
    CQuotariumDoc* second = run->app->documents().openDocument(b);
    ASSERT_TRUE(first && second);

    run->app->remoteUpdateAll();
    // Each document fetches the service's home page before its quote page, and the second
    // document's requests follow only after the first's.
    EXPECT_EQ(run->http.requestedUrls(), (Strings{home, vod, home, barc}));
    for (CQuotariumDoc* document : {first, second}) {
        SCOPED_TRACE(document->title());
        EXPECT_TRUE(document->isModified());
        // Row 1 is the watched stock; it gains one snapshot from the served page.
        EXPECT_EQ(document->stockwatch().stockAt(1)->snapshotCount(), 1);
    }
    ASSERT_EQ(run->app->commsLog().lines().size(), 2u);
    EXPECT_EQ(TimestampedLog::messageOf(run->app->commsLog().lines()[0]), "Successful Session");
    // The status bar is back to Ready once both updates are done.
    EXPECT_EQ(run->status.current(), "Ready");
    // The pages went to the application's folder.
    EXPECT_TRUE(std::filesystem::exists(folder.path("VOD.tmp")));
}

TEST_F(Application, ATimerTickUpdatesEveryDocument) {
    std::string a = writeWatchList("A.qtw", {"VOD"}, kUpdateYahoo);
    auto run = newRun();
    ASSERT_NE(run->app->documents().openDocument(a), nullptr);
    // A start of 9:00 lies before the clock's 9:30, and with it the tick is expected to update.
    run->app->settings().autoUpdateStart = Time(9, 0);
    // Every address answers with an empty page, which is enough to count the requests.
    run->http.serveUnlisted("");
    run->app->scheduler().autoUpdateTick();
    // Two requests: the home page and the quote page of the one document.
    EXPECT_EQ(run->http.requests().size(), 2u);
    // Re-armed for 60 * 60 * 1000 = 3,600,000 ms, an hour, with the flag set, unlike the start-up
    // arming.
    EXPECT_EQ(run->timer.settings().back(), (ManualTimer::Setting{60 * 60 * 1000, true}));
    ASSERT_EQ(run->app->commsLog().lines().size(), 1u);
}

TEST_F(Application, SaveAllSavesEveryDocument) {
    std::string a = writeWatchList("A.qtw");
    std::string b = writeWatchList("B.qtw");
    auto run = newRun();
    for (const std::string& path : {a, b}) {
        CQuotariumDoc* document = run->app->documents().openDocument(path);
        ASSERT_NE(document, nullptr);
        // There is no setModified here, and saveAllCommand is still expected to write both files.
        document->stockwatch().addStock("VOD");
    }
    EXPECT_TRUE(run->app->saveAllCommand());
    std::string error;
    EXPECT_EQ(readStockwatchFile(a, error)->stockCount(), 2);
    EXPECT_EQ(readStockwatchFile(b, error)->stockCount(), 2);
}

TEST_F(Application, PreferencesShowTheSettingsAndOkPublishesThemAtOnce) {
    auto run = newRun();
    CQuotariumDoc& document = run->app->documents().newDocument();
    // The answer is queued before the command, since the form is answered when it is shown.
    run->forms.answer(kPreferencesTitle)
        .set("Reload all open files", "on")
        .set("Auto save modified files on exit", "on")
        .set("Auto save files after update", "on")
        .set("Auto Add Stocks (ESI only)", "off")
        .set("Trading start time", "9")
        .set("Trading start minutes", "15")
        .set("Trading end time", "16")
        .set("Trading end minutes", "45");
    run->app->preferencesCommand();

    const FormDescription& shown = run->forms.forms().at(0).shown;
    // The form starts from the current settings: reload off, auto add on, and 8:00 to 17:30.
    EXPECT_FALSE(shown.checked("Reload all open files"));
    EXPECT_TRUE(shown.checked("Auto Add Stocks (ESI only)"));
    EXPECT_EQ(shown.integer("Trading start time"), 8);
    EXPECT_EQ(shown.integer("Trading start minutes"), 0);
    EXPECT_EQ(shown.integer("Trading end time"), 17);
    EXPECT_EQ(shown.integer("Trading end minutes"), 30);
    EXPECT_EQ(shown.find("Trading start time")->group, "Market Times");

    const AppSettings& settings = run->app->settings();
    EXPECT_TRUE(settings.reloadOpenFiles);
    EXPECT_TRUE(settings.autoSaveOnExit);
    EXPECT_TRUE(settings.preferences.autoSaveAfterUpdate);
    EXPECT_FALSE(settings.preferences.autoAddStocks);
    // The hour and minute fields combine: 9 and 15 give 9:15:00.
    EXPECT_EQ(settings.preferences.tradingStartTime, Time(9, 15, 0));
    EXPECT_EQ(settings.preferences.tradingEndTime, Time(16, 45, 0));
    UpdateContext context = run->app->updateContext(document);
    // The same object, not a copy, so the update context sees the app's preferences as they
    // change.
    EXPECT_EQ(&context.preferences, &run->app->preferences());
    EXPECT_EQ(context.preferences.tradingStartTime, Time(9, 15));
}

TEST_F(Application, ServiceAddressesFromPreferencesServeWhereNothingElseChoseOne) {
    const std::string path = writeWatchList("A.qtw", {"VOD"}, kUpdateYahoo);
    {
        // Empty services, so no address was given at start and the one from Preferences is used.
        auto run = std::make_unique<ProgramRun>(folder.path().string(), clock, QuoteServices{});
        run->forms.answer(kPreferencesTitle)
            .set("Yahoo service address", " http://quotes.example:9000 ");
        run->app->preferencesCommand();
        EXPECT_EQ(run->forms.forms().at(0).shown.find("Yahoo service address")->group,
                  "Quote Services");
        // The spaces around the typed address are trimmed before it is stored.
        EXPECT_EQ(run->app->settings().yahooServiceAddress, "http://quotes.example:9000");
        CQuotariumDoc* document = run->app->documents().openDocument(path);
        ASSERT_NE(document, nullptr);
        run->app->remoteUpdate(*document);
        ASSERT_FALSE(run->http.requestedUrls().empty());
        // The stored address gains a closing slash in the home page request.
        EXPECT_EQ(run->http.requestedUrls().front(), "http://quotes.example:9000/");
        // Saved before the block ends the run, so the check below reads this address from the
        // file.
        run->app->saveSettings();
    }
    EXPECT_EQ(readSettingsBack().yahooServiceAddress, "http://quotes.example:9000")
        << "kept in the settings file";
    // An address given on the command line or in the environment comes first.
    auto run = newRun();
    // This run has the test addresses, so the loaded address is passed over and the first request
    // goes to yahoo.test.
    run->app->loadSettings();
    CQuotariumDoc* document = run->app->documents().openDocument(path);
    ASSERT_NE(document, nullptr);
    run->app->remoteUpdate(*document);
    ASSERT_FALSE(run->http.requestedUrls().empty());
    EXPECT_EQ(run->http.requestedUrls().front(), "http://yahoo.test/");
}

TEST_F(Application, AServiceThatCannotBeReachedAtItsBuiltInAddressSaysWhereToSetIt) {
    const std::string path = writeWatchList("A.qtw", {"VOD"}, kUpdateYahoo);
    auto run = std::make_unique<ProgramRun>(folder.path().string(), clock, QuoteServices{});
    // The built-in Yahoo address fails with a transport error.
    run->http.fail(QuoteServices::kDefaultYahooBase, HttpOutcome::Status::kTransportError,
                   "Couldn't connect to server");
    CQuotariumDoc* document = run->app->documents().openDocument(path);
    ASSERT_NE(document, nullptr);
    run->app->remoteUpdate(*document);
    ASSERT_FALSE(run->app->commsLog().lines().empty());
    // The message names the document, the error and the built-in address that was tried.
    EXPECT_EQ(TimestampedLog::messageOf(run->app->commsLog().lines().front()),
              "A.qtw: Couldn't connect to server (at the built-in address "
              "http://localhost:8642/: set the service's address in Preferences)");
}

TEST_F(Application, ImportPriceHistoryAddsTheStocksDaysAsAnUpdateOfTheDocument) {
    const std::string path = writeWatchList("A.qtw", {"VOD", "AZN"}, kUpdateNone);
    const std::string history = folder.path("VOD.csv");
    // Two dated closes for VOD; {EPIC} in the address typed below becomes the epic asked for.
    std::ofstream(history) << "Date,Close\n2026-03-02,70.5\n2026-02-27,70\n";
    auto run = newRun();
    CQuotariumDoc* document = run->app->documents().openDocument(path);
    ASSERT_NE(document, nullptr);

    run->forms.answer(kImportHistoryTitle)
        .set("History file or address", folder.path("{EPIC}.csv#pence"));
    run->app->importPriceHistory(*document, "VOD");
    ASSERT_FALSE(run->forms.messages().empty());
    EXPECT_EQ(run->forms.messages().back().text, "Added 2 days to VOD");
    EXPECT_EQ(run->forms.messages().back().title, kImportHistoryTitle);
    // Only the named stock is touched.
    EXPECT_EQ(document->stockwatch().findByEpic("VOD")->snapshotCount(), 2);
    EXPECT_EQ(document->stockwatch().findByEpic("AZN")->snapshotCount(), 0);
    EXPECT_TRUE(document->isModified());

    // For every stock, from one address each; the form offers the last one.
    const std::string address = "http://history.test/{EPIC suffix=.L}.csv#pence";
    run->http.serve("http://history.test/VOD.L.csv", "Date,Close\n2026-02-26,69.5\n");
    run->http.serve("http://history.test/AZN.L.csv", "Date,Close\n2026-02-26,11400\n");
    run->http.serve("http://history.test/UKX.csv", "<html>404</html>");
    run->forms.answer(kImportHistoryTitle).set("History file or address", address);
    // An empty epic imports for every stock on the list.
    run->app->importPriceHistory(*document, "");
    // The form offers the address typed at the previous import, not the one typed now.
    EXPECT_EQ(run->forms.forms().back().shown.text("History file or address"),
              folder.path("{EPIC}.csv#pence"));
    EXPECT_EQ(run->http.requestedUrls(),
              (Strings{"http://history.test/VOD.L.csv", "http://history.test/AZN.L.csv"}))
        << "the FTSE 100 has no symbol without index=";
    // One new day each for VOD and AZN makes 2 days to 2 stocks; VOD goes from 2 snapshots to 3.
    EXPECT_EQ(run->forms.messages().back().text, "Added 2 days to 2 stocks");
    EXPECT_EQ(document->stockwatch().findByEpic("VOD")->snapshotCount(), 3);
}

TEST_F(Application, AHistoryForAllOfAnEmptyListSaysThereIsNothingToImport) {
    const std::string path = writeWatchList("A.qtw", {}, kUpdateNone);
    auto run = newRun();
    CQuotariumDoc* document = run->app->documents().openDocument(path);
    ASSERT_NE(document, nullptr);
    run->forms.answer(kImportHistoryTitle)
        .set("History file or address", "http://h.test/{EPIC}.csv");
    run->app->importPriceHistory(*document, "");
    EXPECT_TRUE(run->http.requests().empty());
    ASSERT_FALSE(run->forms.messages().empty());
    EXPECT_EQ(run->forms.messages().back().text,
              "the watch list has no stock to import a history for");
}

TEST_F(Application, AHistoryThatCannotBeReadSaysWhyAndChangesNothing) {
    const std::string path = writeWatchList("A.qtw", {"VOD"}, kUpdateNone);
    // Columns with no date, which the import refuses.
    std::ofstream(folder.path("VOD.csv")) << "Symbol,Bid\nVOD,71\n";
    auto run = newRun();
    CQuotariumDoc* document = run->app->documents().openDocument(path);
    ASSERT_NE(document, nullptr);
    run->forms.answer(kImportHistoryTitle).set("History file or address", folder.path("VOD.csv"));
    run->app->importPriceHistory(*document, "VOD");
    ASSERT_FALSE(run->forms.messages().empty());
    EXPECT_EQ(run->forms.messages().back().text,
              "History file holds quotes without dates, not a daily price history");
    EXPECT_EQ(document->stockwatch().findByEpic("VOD")->snapshotCount(), 0);
    EXPECT_FALSE(document->isModified());
    ASSERT_FALSE(run->app->commsLog().lines().empty());
    // The refusal is also logged, prefixed with the document's file name.
    EXPECT_EQ(TimestampedLog::messageOf(run->app->commsLog().lines().front()),
              "A.qtw: History file holds quotes without dates, not a daily price history");
}

TEST_F(Application, PreferencesCancelledOrRefusedChangeNothing) {
    struct Case {
        const char* name;
        const char* field;
        const char* typed;
        bool cancel;
        std::size_t messages;
    } cases[] = {
        {"cancelled", "Trading start time", "9", true, 0},
        {"hour out of range", "Trading start time", "24", false, 1},
        {"minute out of range", "Trading end minutes", "60", false, 1},
    };
    // A fresh run per case, so one case's settings cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = newRun();
        FormAnswer& answer = run->forms.answer(kPreferencesTitle)
                                 .set("Reload all open files", "on")
                                 .set(c.field, c.typed);
        // Cancel drops everything typed, including the ticked reload box.
        if (c.cancel) {
            answer.cancel();
        }
        run->app->preferencesCommand();
        // Reload was ticked in each answer yet stays off: a refused entry leaves every field
        // unapplied, not just the bad one.
        EXPECT_FALSE(run->app->settings().reloadOpenFiles);
        EXPECT_EQ(run->app->preferences().tradingStartTime, Time(8, 0));
        ASSERT_EQ(run->forms.messages().size(), c.messages);
        if (c.messages > 0) {
            // Worked: 24 in an hour field gives the 0 to 23 message, and 60 in a minutes field
            // gives the 0 to 59 one.
            EXPECT_EQ(
                run->forms.messages()[0].text,
                std::string("Please enter an integer between 0 and ") +
                    (std::string(c.field).find("minutes") != std::string::npos ? "59." : "23."));
        }
    }
}

TEST_F(Application, AboutShowsTheNameAndVersion) {
    auto run = newRun();
    run->app->aboutCommand();
    ASSERT_EQ(run->titles(), Strings{"About Quotarium"});
    std::vector<std::string> texts;
    for (const FormField& field : run->forms.forms()[0].shown.fields()) {
        texts.push_back(field.text);
    }
    // The form holds just these two texts, in this order.
    EXPECT_EQ(texts, (Strings{"Quotarium", "Version 2.21"}));
}

TEST_F(Application, TheCommsSummaryListsTheLogNewestFirstAndLeavesIt) {
    auto run = newRun();
    // The first line is stamped 9:30; moving the clock stamps the second 9:45.
    run->app->commsLog().append("An error occurred opening the request", clock);
    clock.set(2026, 3, 3, 9, 45);
    run->app->commsLog().append("Successful Session", clock);
    std::deque<std::string> before = run->app->commsLog().lines();
    run->app->commsErrorSummaryCommand();

    ASSERT_EQ(run->titles(), Strings{"Comms Error Summary Report"});
    const FormDescription& form = run->forms.forms()[0].shown;
    // Newest first: 9:45 above 9:30, each line giving the time it was stamped and then the
    // message.
    EXPECT_EQ(form.items("Log"),
              (Strings{"03/03/26 09:45 : Successful Session",
                       "03/03/26 09:30 : An error occurred opening the request"}));
    EXPECT_EQ(form.selection("Log"), -1);
    ASSERT_EQ(form.buttons().size(), 1u);
    EXPECT_EQ(form.buttons()[0].label, "OK");
    EXPECT_EQ(run->app->commsLog().lines(), before);
}

TEST_F(Application, BothLogsCarryOverToTheNextRun) {
    auto first = newRun();
    ASSERT_TRUE(first->app->InitInstance());
    first->app->commsLog().append("Successful Session", clock);
    first->app->alertLog().append("VOD Stop Loss", clock);
    ASSERT_TRUE(first->app->closeMainWindow());
    first->app->ExitInstance();

    auto second = newRun();
    ASSERT_TRUE(second->app->InitInstance());
    // Compared with the first run's logs, which still exist after its exit.
    EXPECT_EQ(second->app->commsLog().lines(), first->app->commsLog().lines());
    EXPECT_EQ(second->app->alertLog().lines(), first->app->alertLog().lines());
}

TEST_F(Application, TipNumberZeroMeansNoTipAtStartButShowTipStartsAtTip1) {
    writeTips();
    AppSettings settings;
    settings.showTipsAtStartup = false;
    // nextTip is set to 2 here, yet showTipCommand below is expected to show the first tip.
    settings.nextTip = 2;
    writeSettings(settings);
    auto run = newRun();
    ASSERT_TRUE(run->app->InitInstance());
    // With tips off at start, no form at all is shown.
    EXPECT_TRUE(run->forms.forms().empty());
    run->app->showTipCommand();
    ASSERT_EQ(run->forms.forms().size(), 1u);
    EXPECT_EQ(run->forms.forms()[0].shown.text("Tip line 1"), "First tip");
}

TEST_F(Application, ANewDisplayFontRedrawsEveryView) {
    auto run = newRun();
    int redraws = 0;
    // Two new documents, each with a counting listener; the font change is expected to call them
    // twice in all.
    run->app->documents().newDocument().addViewListener([&redraws] { ++redraws; });
    run->app->documents().newDocument().addViewListener([&redraws] { ++redraws; });
    FontSpec font;
    font.faceName = "Courier New";
    font.height = -12;
    run->app->setDisplayFont(font);
    // The new font is stored in the settings as given.
    EXPECT_EQ(run->app->settings().displayFont, font);
    EXPECT_EQ(redraws, 2);
}

}  // namespace
}  // namespace quotarium
