/*
 * Tests that each command table entry is unique and has a handler of its level, and that
 * CommandRouter hands a command to the active view, then its document, then the application. The
 * Routing fixture runs a CQuotariumApp on scripted services and gives the router FrameHooks that
 * create and erase scripted windows and count exits. route() returns the level that took a
 * command, or nothing when none did. Each routing test checks that level and a side effect proving
 * the handler ran.
 */
#include "app/command_router.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_table.h"
#include "app/quotarium_app.h"
#include "display/command_ids.h"
#include "display/quotarium_view.h"
#include "doc/quotarium_doc.h"
#include "model/stockwatch.h"
#include "scripted/fixed_clock.h"
#include "scripted/manual_timer.h"
#include "scripted/recording_status_bar.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "scripted/scripted_http_client.h"
#include "scripted/scripted_view_host.h"
#include "support/temp_folder.h"

namespace quotarium {
namespace {

using testing::TempFolder;

// The application with a main window that opens one scripted window per
// document; the router's hooks keep the windows.
class Routing : public ::testing::Test {
protected:
    // The document pointer only serves to find the windows to erase when the close hook names that
    // document. Members are destroyed in reverse order, so the view goes before its host.
    struct Window {
        CQuotariumDoc* document;
        std::unique_ptr<ScriptedViewHost> host;
        std::unique_ptr<CQuotariumView> view;
    };

    Routing() {
        clock.set(2026, 12, 9, 12, 0);
        // Unscripted forms are answered Cancel, so commands that ask something return without
        // further input.
        forms.whenUnanswered(Unanswered::Cancel);
        QuoteServices services;
        services.esiBase = "http://esi.test/";
        services.yahooBase = "http://yahoo.test/";
        app = std::make_unique<CQuotariumApp>(AppPlatform{forms, files, status, &http, clock, timer,
                                                          services, folder.path().string()});
        // Opening makes a window and makes its view active; closing erases that document's
        // windows; exit only counts, so routing it does not end the test.
        router = std::make_unique<CommandRouter>(
            *app, FrameHooks{[this](CQuotariumDoc& d) { openWindow(d); },
                             [this](CQuotariumDoc& d) { closeWindows(d); }, [this] { ++exits; }});
    }
    // Views are destroyed before the documents they were built on are closed.
    ~Routing() override {
        windows.clear();
        app->documents().closeAllDocuments();
    }

    void openWindow(CQuotariumDoc& document) {
        auto host = std::make_unique<ScriptedViewHost>();
        auto view = std::make_unique<CQuotariumView>(
            document, *host, ViewEnvironment{&clock, nullptr, &font, &status});
        view->onInitialUpdate();
        router->setActiveView(view.get());
        // The view is on the heap, so the router's pointer stays valid as the vector grows.
        windows.push_back({&document, std::move(host), std::move(view)});
    }
    void closeWindows(CQuotariumDoc& document) {
        std::erase_if(windows, [&](const Window& w) { return w.document == &document; });
    }
    CQuotariumDoc& openWatchList() {
        CQuotariumDoc& document = app->documents().newDocument();
        document.stockwatch().addStock("VOD");
        openWindow(document);
        return document;
    }

    TempFolder folder;
    FixedClock clock;
    ScriptedForms forms;
    ScriptedFileChooser files;
    RecordingStatusBar status;
    ScriptedHttpClient http;
    ManualTimer timer;
    FontSpec font;
    std::unique_ptr<CQuotariumApp> app;
    std::unique_ptr<CommandRouter> router;
    std::vector<Window> windows;
    int exits = 0;
};

TEST(CommandTable, EachIdAndEachMenuTextIsListedOnceWithAHandlerOfItsLevel) {
    std::set<int> ids;
    std::set<std::string> texts;
    for (const CommandEntry& entry : commandTable()) {
        SCOPED_TRACE(entry.id);
        // insert's second is false for an id already seen, so a duplicate id fails here.
        EXPECT_TRUE(ids.insert(entry.id).second);
        // A view command runs in a view; the others need the application.
        if (entry.level == CommandLevel::View) {
            // get_if gives null when the variant holds the other alternative, so the ASSERT
            // catches a handler of the wrong level and the EXPECT catches an empty function.
            const auto* run = std::get_if<ViewCommandFunction>(&entry.handler);
            ASSERT_NE(run, nullptr);
            EXPECT_NE(*run, nullptr);
        } else {
            const auto* run = std::get_if<CommandHandlerFunction>(&entry.handler);
            ASSERT_NE(run, nullptr);
            EXPECT_NE(*run, nullptr);
        }
        if (entry.menuText.empty()) {
            continue;  // a key's command that no menu shows
        }
        // Texts are compared after normalizeMenuText, so two entries differing only in ampersands,
        // dots, blanks or case count as duplicates.
        EXPECT_TRUE(texts.insert(normalizeMenuText(entry.menuText)).second) << entry.menuText;
        // Other wording may differ in its "&" alone (the popup menu's own keys).
        const std::string other = normalizeMenuText(entry.otherText);
        if (!other.empty() && other != normalizeMenuText(entry.menuText)) {
            EXPECT_TRUE(texts.insert(other).second) << entry.otherText;
        }
    }
}

// The raw menuText is compared, so each listed id must keep exactly that wording, trailing blank
// included; an unknown id gives null.
TEST(CommandTable, OwnNumbersStartAt32901AndTheGivenOnesAreKept) {
    struct {
        int id;
        const char* text;
    } cases[] = {
        {57600, "&New"},
        {57601, "&Open..."},
        {57602, "&Close"},
        {57603, "&Save"},
        {57604, "Save &As..."},
        {57664, "&About Quotarium..."},
        {57665, "E&xit"},
        {32794, "Save A&ll"},
        {32814, "Remote Update "},
        {32815, "Remote Update All"},
        {32816, "Start Auto Update..."},
        {32819, "End Auto Update"},
        {32861, "Profit &Calculator..."},
        {32772, "Stockwatch &Properties..."},
        {32905, "Alert Summary..."},
        {32900, "Average Up/Down..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const CommandEntry* entry = findCommand(c.id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->menuText, c.text);
    }
    EXPECT_EQ(findCommand(12345), nullptr);
}

// Each wording of a command finds it after normalization: "Edit Alert Price..." and "Alert
// Price..." give the same id. Only whole texts match, so "Remote Update Al" finds nothing, and
// neither do texts that normalize to nothing.
TEST(CommandTable, TextsMatchWithoutAmpersandDotsBlanksOrCase) {
    struct {
        const char* text;
        int id;  // 0 for none
    } cases[] = {
        {"Alert Price...", kCommandEditAlertPrice},
        {"alert price", kCommandEditAlertPrice},
        {"Edit Alert Price...", kCommandEditAlertPrice},
        {"  SAVE AS... ", kCommandSaveAs},
        {"Remote Update", kCommandRemoteUpdate},
        {"remote update all", kCommandRemoteUpdateAll},
        {"Edit Stop &Loss...", kCommandEditStopLoss},
        {"Stockwatch Properties", kCommandEditStockwatchProperties},
        {"snapshot", kCommandSnapshot},
        {"Export", kCommandExport},
        {"Export Stock", kCommandExportStock},
        {"Remote Update Al", 0},
        {"...", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CommandEntry* entry = findCommandByText(c.text);
        EXPECT_EQ(entry == nullptr ? 0 : entry->id, c.id);
    }
}

TEST_F(Routing, EveryCommandOfTheTableReachesItsHandler) {
    openWatchList();
    for (const CommandEntry& entry : commandTable()) {
        if (entry.id == kCommandClose) {
            continue;  // closing takes the window away; tried below
        }
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(router->route(entry.id), entry.level);
    }
    // The exit hook was called once over the whole table, so only one entry reaches it.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(router->route(kCommandClose), CommandLevel::Document);
}

TEST_F(Routing, TheViewComesFirstThenItsDocumentThenTheApplication) {
    // With no window, only the application takes commands.
    EXPECT_EQ(router->route(kCommandSnapshot), std::nullopt);
    EXPECT_EQ(router->route(kCommandSave), std::nullopt);
    EXPECT_EQ(router->route(kCommandAlertSummary), CommandLevel::Application);
    EXPECT_EQ(router->route(12345), std::nullopt);

    CQuotariumDoc& document = openWatchList();
    EXPECT_EQ(router->route(kCommandAlerts), CommandLevel::View);
    EXPECT_EQ(document.stockwatch().displayMode, kDisplayAlerts);
    // The properties form is offered by the view's window before the document.
    EXPECT_EQ(router->route(kCommandEditStockwatchProperties), CommandLevel::View);
    // The queued path is what Save gets from the file chooser; the document then carries it as its
    // path.
    files.queue(folder.path("routed.qtw"));
    EXPECT_EQ(router->route(kCommandSave), CommandLevel::Document);
    EXPECT_EQ(document.pathName(), folder.path("routed.qtw"));
    // The menu wording with its dots finds the command, and the title of the form shown proves the
    // application's handler ran.
    EXPECT_EQ(router->route("Alert Summary..."), CommandLevel::Application);
    EXPECT_EQ(forms.forms().back().title, "Alert Summary Report");
    EXPECT_EQ(router->route("No Such Command"), std::nullopt);
}

TEST_F(Routing, ImportStockAsksForAStockFile) {
    openWatchList();
    files.queue(std::nullopt);
    // Import Stock is a document command: it asks to open (toSave false) a file with the stock
    // filter and extension, and the nullopt answer cancels it.
    EXPECT_EQ(router->route(kCommandImportStock), CommandLevel::Document);
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_FALSE(files.requests()[0].toSave);
    EXPECT_EQ(files.requests()[0].filter, "Stock files (*.qtk)|*.qtk");
    EXPECT_EQ(files.requests()[0].defaultExtension, "qtk");
}

TEST_F(Routing, NewOpensAWindowAndCloseTakesItAway) {
    // New, named with its ampersand, runs the open hook. Close, named without one, reaches the
    // document, whose close hook erases the window, leaving no active view and no document.
    EXPECT_EQ(router->route("&New"), CommandLevel::Application);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(router->activeView(), windows[0].view.get());
    EXPECT_EQ(router->route("Close"), CommandLevel::Document);
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(router->activeView(), nullptr);
    EXPECT_EQ(app->documents().documentCount(), 0);
}

TEST_F(Routing, CloseOfAModifiedDocumentAnsweredCancelKeepsItsWindow) {
    CQuotariumDoc& document = openWatchList();
    document.setModified(true);
    // Cancel answers the yes/no/cancel question asked for the modified document, so the close
    // stops and both the window and the document stay.
    forms.queueYesNoCancel(YesNoCancel::Cancel);
    EXPECT_EQ(router->route(kCommandClose), CommandLevel::Document);
    EXPECT_EQ(windows.size(), 1u);
    EXPECT_EQ(app->documents().documentCount(), 1);
}

}  // namespace
}  // namespace quotarium
