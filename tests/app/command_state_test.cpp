/*
 * Tests commandState, which reports whether a command id is enabled and checked, judged from a
 * router's active view and hooks. The fixture's router has only an open hook, which keeps a single
 * view and makes it active; openWindow() routes New and adds a stock with one snapshot so tables
 * have a row. The tests compare each entry's state with its level, the shown display mode, toggle
 * fields, the auto update timer and whether hooks exist. Some of them go through a second router
 * with fuller hooks.
 */
#include "app/command_state.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_router.h"
#include "app/command_table.h"
#include "app/quotarium_app.h"
#include "display/command_ids.h"
#include "display/quotarium_view.h"
#include "doc/quotarium_doc.h"
#include "model/snapshot.h"
#include "model/stock.h"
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

// The application, a router and at most one scripted window.
class CommandStates : public ::testing::Test {
protected:
    CommandStates() {
        clock.set(2026, 12, 9, 12, 0);  // a Wednesday
        app = std::make_unique<CQuotariumApp>(
            AppPlatform{forms, files, status, &http, clock, timer, {}, folder.path().string()});
        router = std::make_unique<CommandRouter>(*app, hooks());
    }
    // The router drops its pointer before the view is destroyed, and the view goes before the
    // documents it refers to are closed.
    ~CommandStates() override {
        router->setActiveView(nullptr);
        view.reset();
        app->documents().closeAllDocuments();
    }

    // Only openWindow is set; the other hooks stay empty, which is what leaves fonts, window
    // arrangement, printing, copying and graph images disabled in this fixture.
    FrameHooks hooks() {
        FrameHooks frame;
        // Each new document replaces the single view, and every view shares the fixture's one
        // host.
        frame.openWindow = [this](CQuotariumDoc& document) {
            view = std::make_unique<CQuotariumView>(
                document, host, ViewEnvironment{&clock, nullptr, &font, &status});
            view->onInitialUpdate();
            router->setActiveView(view.get());
        };
        return frame;
    }
    // A watch list of the FTSE 100 and one stock with one Snapshot, shown.
    void openWindow() {
        // New runs the open hook, so view is set before the next line uses it.
        router->route(kCommandNew);
        Stock& stock = view->stockwatch().addStock("VOD");
        auto snapshot = std::make_unique<Snapshot>();
        snapshot->midPrice = 100;
        stock.addSnapshot(std::move(snapshot), 10, 10);
    }
    CommandState state(int id) const { return commandState(id, *router); }
    std::vector<int> checkedAmong(const std::vector<int>& ids) const {
        std::vector<int> checked;
        for (int id : ids) {
            if (state(id).checked) {
                checked.push_back(id);
            }
        }
        return checked;
    }

    TempFolder folder;
    FixedClock clock;
    ScriptedForms forms;
    ScriptedFileChooser files;
    RecordingStatusBar status;
    ScriptedHttpClient http;
    ManualTimer timer;
    FontSpec font;
    ScriptedViewHost host;
    std::unique_ptr<CQuotariumApp> app;
    std::unique_ptr<CommandRouter> router;
    std::unique_ptr<CQuotariumView> view;
};

// The commands the main window carries out with hooks of its own, which the
// fixture's router does not have.
bool needsPictureHooks(int id) {
    return id == kCommandPrintSetup || id == kCommandPrint || id == kCommandPrintDirect ||
           id == kCommandPrintPreview || id == kCommandCopy || id == kCommandExportGraphImage;
}

// The display mode commands, of which exactly one is expected to be checked at a time.
const std::vector<int> kModeCommands = {
    kCommandSnapshot,      kCommandAlerts,        kCommandPortfolio,     kCommandPreviousDiff,
    kCommandHistoryBid,    kCommandHistoryOffer,  kCommandHistorySpread, kCommandHistoryMid,
    kCommandHistoryChange, kCommandHistoryVolume, kCommandSingleStock,   kCommandGraph,
};

// With no active view nothing is checked. Only application commands are enabled, less End Auto
// Update, Cancel Update, Fonts, the three window arrangement commands and those needing picture
// hooks.
TEST_F(CommandStates, WithNoWindowOnlyTheApplicationCommandsAreEnabled) {
    for (const CommandEntry& entry : commandTable()) {
        SCOPED_TRACE(entry.id);
        CommandState s = state(entry.id);
        EXPECT_FALSE(s.checked);
        bool expected = entry.level == CommandLevel::Application &&
                        entry.id != kCommandEndAutoUpdate && entry.id != kCommandCancelUpdate &&
                        entry.id != kCommandFonts && entry.id != kCommandWindowCascade &&
                        entry.id != kCommandWindowTile && entry.id != kCommandWindowArrange &&
                        !needsPictureHooks(entry.id);
        EXPECT_EQ(s.enabled, expected);
    }
}

// The overlay toggle needs graph mode (tested below) and the picture commands need hooks this
// router lacks; every other view and document command is enabled once a window is open.
TEST_F(CommandStates, WithAWindowEveryViewAndDocumentCommandIsEnabledButTheOverlay) {
    openWindow();
    for (const CommandEntry& entry : commandTable()) {
        if (entry.level == CommandLevel::Application) {
            continue;
        }
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(state(entry.id).enabled,
                  entry.id != kCommandToggleFtseOverlay && !needsPictureHooks(entry.id));
    }
}

TEST_F(CommandStates, ExactlyTheShownModeIsCheckedAfterEachModeCommand) {
    openWindow();
    for (int id : kModeCommands) {
        SCOPED_TRACE(id);
        // From the Mid table with a row picked, so that Single and Graph have a stock.
        router->route(kCommandHistoryMid);
        view->hitTest({1, 20});
        // route() must return a level, so each mode command is handled when started from the Mid
        // table.
        ASSERT_TRUE(router->route(id));
        EXPECT_EQ(checkedAmong(kModeCommands), std::vector<int>{id});
    }
    EXPECT_TRUE(forms.messages().empty());
}

// The toggle follows the mode: it is disabled in a table, enabled once Graph is routed, and
// disabled again when a double click in the graph brings Snapshot back.
TEST_F(CommandStates, TheOverlayToggleIsEnabledOnlyInGraphMode) {
    openWindow();
    view->hitTest({1, 20});
    EXPECT_FALSE(state(kCommandToggleFtseOverlay).enabled);
    router->route(kCommandGraph);
    EXPECT_TRUE(state(kCommandToggleFtseOverlay).enabled);
    EXPECT_TRUE(state(kCommandGraph).checked);
    view->onLeftDoubleClick({400, 300});  // back to the table
    EXPECT_FALSE(state(kCommandToggleFtseOverlay).enabled);
    EXPECT_TRUE(state(kCommandSnapshot).checked);
}

// The check mark follows the graph's overlay: routing the toggle turns it on, routing it again
// turns it off, with no message either time.
TEST_F(CommandStates, TheOverlayToggleIsCheckedWhileTheGraphCarriesTheOverlay) {
    openWindow();
    view->hitTest({1, 20});
    router->route(kCommandGraph);
    EXPECT_FALSE(state(kCommandToggleFtseOverlay).checked);
    router->route(kCommandToggleFtseOverlay);
    EXPECT_TRUE(state(kCommandToggleFtseOverlay).checked);
    router->route(kCommandToggleFtseOverlay);
    EXPECT_FALSE(state(kCommandToggleFtseOverlay).checked);
    EXPECT_TRUE(forms.messages().empty());
}

TEST_F(CommandStates, TogglesAreCheckedAsTheirFieldsRead) {
    openWindow();
    Stockwatch& s = view->stockwatch();
    struct {
        int diffAsPercent;
        int historyAsDiffs;
        bool percentChecked;
        bool diffsChecked;
    } cases[] = {{1, 0, true, false}, {0, 1, false, true}, {2, 2, false, true}};
    // Percent is checked only when diffAsPercent is 1, while diffs are checked for any nonzero
    // historyAsDiffs, so 2 and 2 give unchecked and checked. Routing each toggle then flips its
    // check, whatever the starting value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diffAsPercent);
        s.diffAsPercent = c.diffAsPercent;
        s.historyAsDiffs = c.historyAsDiffs;
        EXPECT_EQ(state(kCommandTogglePercent).checked, c.percentChecked);
        EXPECT_EQ(state(kCommandToggleHistoryDiffs).checked, c.diffsChecked);
        router->route(kCommandTogglePercent);
        router->route(kCommandToggleHistoryDiffs);
        EXPECT_NE(state(kCommandTogglePercent).checked, c.percentChecked);
        EXPECT_NE(state(kCommandToggleHistoryDiffs).checked, c.diffsChecked);
    }
}

TEST_F(CommandStates, EndAutoUpdateIsEnabledOnlyWhileACycleRuns) {
    EXPECT_FALSE(state(kCommandEndAutoUpdate).enabled);
    // The Auto Update form is answered with a 15 minute cycle between hours 8 and 17.
    forms.answer("Auto Update")
        .set("Cycle minutes", "15")
        .set("Start hours", "8")
        .set("End hours", "17");
    router->route(kCommandStartAutoUpdate);  // 12:00, inside the window: cycling at once
    ASSERT_TRUE(timer.repeating());
    EXPECT_TRUE(state(kCommandEndAutoUpdate).enabled);
    // Ending the cycle disables the command again even though the timer keeps running.
    router->route(kCommandEndAutoUpdate);
    EXPECT_FALSE(state(kCommandEndAutoUpdate).enabled);
    EXPECT_TRUE(timer.running());  // waiting for tomorrow's start
}

TEST_F(CommandStates, FontsAndWindowArrangementNeedTheMainWindowsHooks) {
    openWindow();
    EXPECT_FALSE(state(kCommandFonts).enabled);
    EXPECT_FALSE(state(kCommandWindowTile).enabled);

    // A second router on the same app, with hooks to arrange windows and choose a font, enables
    // both commands. Each arrangement command reaches the hook with its own id, and the chosen
    // font goes into the application's settings.
    FrameHooks frame = hooks();
    std::vector<int> arranged;
    frame.arrangeWindows = [&](int id) { arranged.push_back(id); };
    frame.chooseFont = [](const FontSpec& current) {
        FontSpec chosen = current;
        chosen.faceName = "Chosen";
        return std::optional<FontSpec>(chosen);
    };
    CommandRouter windowed(*app, frame);
    windowed.setActiveView(view.get());
    EXPECT_TRUE(commandState(kCommandFonts, windowed).enabled);
    EXPECT_TRUE(commandState(kCommandWindowTile, windowed).enabled);
    windowed.route(kCommandWindowTile);
    windowed.route(kCommandWindowCascade);
    EXPECT_EQ(arranged, (std::vector<int>{kCommandWindowTile, kCommandWindowCascade}));
    windowed.route(kCommandFonts);
    EXPECT_EQ(app->settings().displayFont.faceName, "Chosen");
}

// Print Setup needs only the print hook. Print, Print Direct, Print Preview and Copy also need an
// active view, and Export Graph Image needs graph mode as well.
TEST_F(CommandStates, PrintingCopyingAndImagesNeedTheMainWindowsHooksAndAWindow) {
    FrameHooks frame = hooks();
    std::vector<std::pair<int, const CQuotariumView*>> printed;
    frame.print = [&](int id, CQuotariumView* shown) { printed.emplace_back(id, shown); };
    frame.copyTable = [](const ClipboardTable&) {};
    frame.copyPicture = [](Size, const std::function<void(Canvas&)>&) {};
    frame.makeImage = [](ImageFormat, Size, const std::function<void(Canvas&)>&) {
        return std::optional<std::string>();
    };
    CommandRouter windowed(*app, frame);
    auto enabled = [&](int id) { return commandState(id, windowed).enabled; };
    EXPECT_TRUE(enabled(kCommandPrintSetup));
    for (int id : {kCommandPrint, kCommandPrintDirect, kCommandPrintPreview, kCommandCopy,
                   kCommandExportGraphImage}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(enabled(id));
    }

    openWindow();
    // New went through the fixture's router, whose open hook sets only that router's active view,
    // so windowed is given the view here.
    windowed.setActiveView(view.get());
    for (int id : {kCommandPrint, kCommandPrintDirect, kCommandPrintPreview, kCommandCopy}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(enabled(id));
    }
    EXPECT_FALSE(enabled(kCommandExportGraphImage));
    // A row is picked first so that the graph has a stock to show.
    view->hitTest({1, 40});
    windowed.route(kCommandGraph);
    EXPECT_TRUE(enabled(kCommandExportGraphImage));

    for (int id : {kCommandPrintSetup, kCommandPrint, kCommandPrintDirect, kCommandPrintPreview}) {
        windowed.route(id);
    }
    // The print hook gets no view for Print Setup and the active view for the other three.
    const std::vector<std::pair<int, const CQuotariumView*>> expected = {
        {kCommandPrintSetup, nullptr},
        {kCommandPrint, view.get()},
        {kCommandPrintDirect, view.get()},
        {kCommandPrintPreview, view.get()}};
    EXPECT_EQ(printed, expected);
}

TEST_F(CommandStates, AnUnknownIdIsDisabled) {
    EXPECT_FALSE(state(12345).enabled);
}

}  // namespace
}  // namespace quotarium
