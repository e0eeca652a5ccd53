// Updates in the desktop program: the pages are fetched on a worker thread
// from the bundled quote service, slowed or faulted, while the window goes on.

#include <QAction>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_table.h"
#include "app/quotarium_app.h"
#include "curl/curl_http_client.h"
#include "display/command_ids.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/archive.h"
#include "persistence/watch_list_file.h"
#include "platform/alert_notifier.h"
#include "qt/child_frame.h"
#include "qt/main_frame.h"
#include "qt/threaded_update_network.h"
#include "qt/update_progress_pane.h"
#include "quote_service.h"
#include "scripted/fixed_clock.h"
#include "scripted/manual_timer.h"
#include "scripted/recording_status_bar.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "support/temp_folder.h"

namespace quotarium {
namespace {

using service::Fault;
using namespace std::chrono_literals;

// Keeps every list of alert lines the app asks to notify, so a test can count the calls and
// compare the lines.
class RecordingNotifier : public AlertNotifier {
public:
    void notifyAlerts(const std::vector<std::string>& lines) override { calls.push_back(lines); }
    std::vector<std::vector<std::string>> calls;
};

// Serialises the whole stockwatch through storeStockwatch. Equal byte strings before and after an
// update mean nothing in it changed.
std::string bytesOf(const Stockwatch& stockwatch) {
    OutputArchive archive;
    storeStockwatch(archive, stockwatch);
    return archive.bytes();
}

// Returns the message of the log's first line with its timestamp stripped, or an empty string for
// an empty log. The tests rely on that first line being the newest entry.
std::string lastMessage(const CommsErrorLog& log) {
    return log.lines().empty() ? std::string()
                               : std::string(TimestampedLog::messageOf(log.lines().front()));
}

// The main window over an application whose updates go through the threaded
// network to a quote service on 127.0.0.1.
class LiveUpdate : public ::testing::Test {
protected:
    // Starts the local quote service with one user and an open market, then points both the ESI
    // and the Yahoo bases at it. Every update in these tests reaches that service, whichever
    // source the watch list uses.
    LiveUpdate() {
        service::ServiceOptions options;
        options.users["investor"] = "secret";
        options.session = service::MarketSession::kOpen;
        m_service = std::make_unique<service::QuoteService>(options);
        std::string error;
        // A failed start is reported with the service's error text, but construction carries on.
        EXPECT_TRUE(m_service->start(error)) << error;
        const std::string base = "http://127.0.0.1:" + std::to_string(m_service->port()) + "/";

        clock.set(2026, 12, 9, 12, 0);
        forms.whenUnanswered(Unanswered::Cancel);
        // The network makes its curl client through this factory. A 2 second connect timeout and a
        // 10 second stall timeout bound how long a refused or stalled transfer can hold a test.
        network = std::make_unique<ThreadedUpdateNetwork>([] {
            CurlHttpClientOptions quick;
            quick.connectTimeout = 2000ms;
            quick.stallTimeout = 10s;
            return std::make_unique<CurlHttpClient>(quick);
        });
        // The plain HTTP client slot is null because updates go through the threaded network. The
        // notifier receives the alerts that updates raise.
        AppPlatform platform{forms,         files,    status, nullptr,
                             clock,         timer,    {},     folder.path().string(),
                             network.get(), &notifier};
        platform.services.esiBase = base;
        platform.services.yahooBase = base;
        app = std::make_unique<CQuotariumApp>(platform);

        frame = std::make_unique<CMainFrame>();
        CMainFrame::Options frameOptions;
        frameOptions.fontChooser = false;
        frameOptions.scripted = true;
        frameOptions.recentFilesPath = QString::fromStdString(folder.path("recent.ini"));
        frame->attach(*app, clock, status, frameOptions);
        frame->resize(1100, 860);
        frame->show();
    }
    ~LiveUpdate() override {
        // Updates are cancelled first so no worker is still fetching. The frame, the documents and
        // the app then go before the network the app was given, and the service stops last.
        app->cancelUpdates();
        frame.reset();
        app->documents().closeAllDocuments();
        app.reset();
        network.reset();
        m_service->stop();
    }

    // An open watch list of the FTSE 100 and these stocks, each with one
    // Snapshot of the day before, updated from Yahoo or ESI.
    CQuotariumDoc& watchList(int updateType, const std::vector<std::string>& epics) {
        // updateType picks the source. The ESI settings carry the service's one user. Each stock
        // starts with one Snapshot at mid price 1, dated the day before the clock's day, so a
        // successful update brings snapshotCount to 2.
        CQuotariumDoc& document = app->documents().newDocument();
        Stockwatch& stockwatch = document.stockwatch();
        stockwatch.updateType = updateType;
        stockwatch.setEsiSettings("1", "investor", "secret", 0);
        for (const std::string& epic : epics) {
            Stock& stock = stockwatch.addStock(epic);
            auto snapshot = std::make_unique<Snapshot>();
            snapshot->midPrice = 1;
            snapshot->date = Date::fromParts(8, 12, 2026);
            stock.addSnapshot(std::move(snapshot), 10, 10);
        }
        frame->openWindow(document);
        settle();
        return document;
    }
    void setDelay(std::chrono::milliseconds delay) { m_service->setDelay(delay); }
    void setFault(Fault fault) { m_service->setFault(fault); }

    bool enabled(int id) const { return frame->commandAction(id)->isEnabled(); }
    // Runs the event loop until the updates have ended; false after `limit`.
    bool waitForUpdates(std::chrono::milliseconds limit = 20s) {
        QElapsedTimer elapsed;
        elapsed.start();
        // qWait keeps processing events while it polls every 5 ms, so the update can complete
        // meanwhile. The elapsed check bounds the wait at `limit`.
        while (app->updates().busy()) {
            if (elapsed.elapsed() > limit.count()) {
                return false;
            }
            QTest::qWait(5);
        }
        // One more settle lets the window catch up with the update's end, such as the progress
        // pane, the titles and the command states.
        settle();
        return true;
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // A .tmp file in the test folder means a download was left behind, so after a cancel this must
    // be false.
    bool anyDownloadLeft() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().extension() == ".tmp") {
                return true;
            }
        }
        return false;
    }

    testing::TempFolder folder;
    FixedClock clock;
    ScriptedForms forms;
    ScriptedFileChooser files;
    RecordingStatusBar status;
    ManualTimer timer;
    RecordingNotifier notifier;
    std::unique_ptr<ThreadedUpdateNetwork> network;
    std::unique_ptr<CQuotariumApp> app;
    std::unique_ptr<CMainFrame> frame;

private:
    std::unique_ptr<service::QuoteService> m_service;
};

// Counts the ticks of a 10 ms timer: the event loop's pulse.
class Pulse {
public:
    // Ticks rise only while events are processed. A 300 ms delay leaves room for about 30 ticks,
    // and the tests ask for 10 or 5 to leave slack.
    Pulse() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { ++ticks; });
        m_timer.start(10);
    }
    int ticks = 0;

private:
    QTimer m_timer;
};

TEST_F(LiveUpdate, TheWindowGoesOnWhileTheUpdateWaitsForPages) {
    CQuotariumDoc& document = watchList(kUpdateYahoo, {"VOD", "BARC", "AZN"});
    CQuotariumDoc& other = watchList(kUpdateNone, {"TSCO"});
    // The first window, the one being updated, is made active so its command states are what the
    // checks below see.
    frame->activate(*frame->childFrames().front());
    // Each page is held back 300 ms, so the update is still running during the checks that follow.
    setDelay(300ms);
    Pulse pulse;

    frame->runCommand(kCommandRemoteUpdate);
    ASSERT_TRUE(app->updates().busy()) << "the command returns while the pages download";
    settle();
    // Commands that would change, close, save or restart the updating watch list are off, while
    // Cancel, view-mode changes and Export stay on.
    EXPECT_FALSE(enabled(kCommandEditStockwatchProperties));
    EXPECT_FALSE(enabled(kCommandClose));
    EXPECT_FALSE(enabled(kCommandSaveAs));
    EXPECT_FALSE(enabled(kCommandRemoteUpdate));
    EXPECT_FALSE(enabled(kCommandRemoteUpdateAll));
    EXPECT_FALSE(enabled(kCommandStockPurchase));
    EXPECT_TRUE(enabled(kCommandCancelUpdate));
    EXPECT_TRUE(enabled(kCommandPortfolio)) << "the view still changes mode";
    EXPECT_TRUE(enabled(kCommandExport));
    EXPECT_EQ(frame->progressPane().state(), UpdateProgressPane::State::kRunning);
    EXPECT_TRUE(frame->childFrames().front()->windowTitle().contains("(updating)"));
    frame->runCommand(kCommandPortfolio);
    EXPECT_EQ(document.stockwatch().displayMode, kDisplayPortfolio);

    frame->activate(*frame->childFrames().back());  // another watch list stays usable
    EXPECT_TRUE(enabled(kCommandEditStockwatchProperties));
    EXPECT_TRUE(enabled(kCommandClose));
    EXPECT_FALSE(frame->childFrames().back()->windowTitle().contains("(updating)"));

    const int ticksBefore = pulse.ticks;
    ASSERT_TRUE(waitForUpdates());
    EXPECT_GE(pulse.ticks - ticksBefore, 10) << "the event loop turned during the update";
    EXPECT_EQ(lastMessage(app->commsLog()), "Successful Session");
    EXPECT_EQ(document.stockwatch().findByEpic("VOD")->snapshotCount(), 2);
    EXPECT_TRUE(document.isModified());
    // Only the updated document is modified; the list with no update source is untouched.
    EXPECT_FALSE(other.isModified());
    frame->activate(*frame->childFrames().front());
    EXPECT_TRUE(enabled(kCommandEditStockwatchProperties));
    EXPECT_TRUE(enabled(kCommandRemoteUpdate));
    EXPECT_FALSE(enabled(kCommandCancelUpdate));
    EXPECT_EQ(frame->progressPane().state(), UpdateProgressPane::State::kHidden);
    EXPECT_FALSE(frame->childFrames().front()->windowTitle().contains("(updating)"));
}

TEST_F(LiveUpdate, CancelLeavesTheWatchListAsItWas) {
    // The same cancel is driven by the Escape key, by the progress pane's button and by triggering
    // the menu action.
    struct {
        const char* way;
        std::function<void(CMainFrame&)> cancel;
    } ways[] = {
        {"Esc", [](CMainFrame& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"the Cancel button",
         [](CMainFrame& f) { QTest::mouseClick(f.progressPane().cancelButton(), Qt::LeftButton); }},
        {"the menu item", [](CMainFrame& f) { f.commandAction(kCommandCancelUpdate)->trigger(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        CQuotariumDoc& document = watchList(kUpdateYahoo, {"VOD", "BARC"});
        const std::string before = bytesOf(document.stockwatch());
        // A 5 second delay keeps every page outstanding, so the cancel lands mid-download.
        setDelay(5000ms);
        frame->runCommand(kCommandRemoteUpdate);
        // The 100 ms wait lets the update start its requests before it is cancelled.
        QTest::qWait(100);
        ASSERT_TRUE(app->updates().busy());

        way.cancel(*frame);
        EXPECT_FALSE(app->updates().busy()) << "the cancel ends the update at once";
        EXPECT_EQ(bytesOf(document.stockwatch()), before);
        EXPECT_FALSE(document.isModified());
        EXPECT_EQ(lastMessage(app->commsLog()), "Update cancelled");
        EXPECT_EQ(status.messages().back(), "Ready");
        EXPECT_TRUE(enabled(kCommandRemoteUpdate));
        EXPECT_NE(frame->progressPane().state(), UpdateProgressPane::State::kRunning);
        // The test waits a further 200 ms for any late page; no .tmp file may be left and the
        // stockwatch's bytes must still match.
        QTest::qWait(200);
        EXPECT_FALSE(anyDownloadLeft());
        EXPECT_EQ(bytesOf(document.stockwatch()), before) << "nothing arrives late";

        // The window and document are closed and the delay cleared, so the next way starts from
        // the same state.
        frame->closeWindows(document);
        app->documents().closeDocument(document);
        setDelay(0ms);
    }
}

TEST_F(LiveUpdate, AHungServerIsCancelledAndTheNextUpdateGoesAhead) {
    CQuotariumDoc& document = watchList(kUpdateEsi, {"VOD"});
    // The hanging service never answers, yet the pulse must keep counting through the 300 ms wait.
    setFault(Fault::kHang);
    Pulse pulse;
    frame->runCommand(kCommandRemoteUpdate);
    QTest::qWait(300);
    EXPECT_GE(pulse.ticks, 5) << "the window is live while the server hangs";
    frame->runCommand(kCommandCancelUpdate);
    // The cancel must end the update at once even though the transfer is still hung.
    ASSERT_FALSE(app->updates().busy());

    setFault(Fault::kNone);
    frame->runCommand(kCommandRemoteUpdate);
    // The hung transfer has let go of the worker, or this update would wait
    // for the transfer's stall timeout.
    ASSERT_TRUE(waitForUpdates(5s));
    EXPECT_EQ(lastMessage(app->commsLog()), "Successful Session");
    EXPECT_EQ(document.stockwatch().findByEpic("VOD")->snapshotCount(), 2);
}

TEST_F(LiveUpdate, NetworkFaultsLeaveTheWatchListAndShowWhatHappened) {
    // Each fault must leave the stockwatch's bytes unchanged, log a message other than success,
    // and show that message in the progress bar's tooltip with the pane in kFailed.
    const Fault faults[] = {Fault::kRefuse, Fault::kCloseMidBody};
    for (Fault fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault));
        CQuotariumDoc& document = watchList(kUpdateYahoo, {"VOD", "BARC"});
        const std::string before = bytesOf(document.stockwatch());
        setFault(fault);
        Pulse pulse;
        frame->runCommand(kCommandRemoteUpdate);
        ASSERT_TRUE(waitForUpdates());
        EXPECT_EQ(bytesOf(document.stockwatch()), before);
        const std::string logged = lastMessage(app->commsLog());
        EXPECT_NE(logged, "Successful Session");
        EXPECT_FALSE(logged.empty());
        EXPECT_EQ(frame->progressPane().state(), UpdateProgressPane::State::kFailed);
        EXPECT_NE(frame->progressPane().bar()->toolTip().toStdString().find(logged),
                  std::string::npos);

        setFault(Fault::kNone);
        frame->closeWindows(document);
        app->documents().closeDocument(document);
    }
    // The next update clears the error state.
    watchList(kUpdateNone, {});
    // An update of a watch list with no source and no stocks ends without error, and that hides
    // the pane again.
    frame->runCommand(kCommandRemoteUpdate);
    ASSERT_TRUE(waitForUpdates());
    EXPECT_EQ(frame->progressPane().state(), UpdateProgressPane::State::kHidden);
}

TEST_F(LiveUpdate, AnErrorStatusFailsTheUpdateAndChangesNothing) {
    // A 401 or a 500 answer is no page: the update fails and names it.
    const Fault faults[] = {Fault::kUnauthorized, Fault::kServerError};
    for (Fault fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault));
        CQuotariumDoc& document = watchList(kUpdateYahoo, {"VOD"});
        const std::string before = bytesOf(document.stockwatch());
        setFault(fault);
        Pulse pulse;
        frame->runCommand(kCommandRemoteUpdate);
        ASSERT_TRUE(waitForUpdates());
        EXPECT_EQ(bytesOf(document.stockwatch()), before);
        // The logged message must contain ": HTTP ", which is where the status is named.
        EXPECT_NE(lastMessage(app->commsLog()).find(": HTTP "), std::string::npos)
            << lastMessage(app->commsLog());
        EXPECT_EQ(frame->progressPane().state(), UpdateProgressPane::State::kFailed);

        setFault(Fault::kNone);
        frame->closeWindows(document);
        app->documents().closeDocument(document);
    }
}

TEST_F(LiveUpdate, ATimerTickDueDuringAnUpdateComesAfterIt) {
    watchList(kUpdateYahoo, {"VOD"});
    app->settings().autoUpdateMinutes = 5;  // no start or end time: an endless cycle
    setDelay(300ms);
    frame->runCommand(kCommandRemoteUpdate);
    ASSERT_TRUE(app->updates().busy());
    // The tick arrives while the update is busy, so the comms log must still be empty when it
    // returns.
    app->timerTick();
    EXPECT_TRUE(app->commsLog().lines().empty()) << "the tick waits for the update";

    QElapsedTimer elapsed;
    elapsed.start();
    // Waits up to 20 s for the first update to write its log line.
    while (app->commsLog().lines().size() < 1 && elapsed.elapsed() < 20000) {
        QTest::qWait(5);
    }
    EXPECT_TRUE(app->updates().busy()) << "the held tick began the next update at once";
    ASSERT_TRUE(waitForUpdates());
    // There are two lines: the commanded update and the one the held tick began.
    EXPECT_EQ(app->commsLog().lines().size(), 2u);
    // The scheduler's cycle carries on after both updates.
    EXPECT_TRUE(app->scheduler().cycling());

    // "End Auto Update" during an update lets it finish and ends the cycle.
    frame->runCommand(kCommandRemoteUpdate);
    // This tick is held by the running update, and End Auto Update then runs before that update
    // finishes.
    app->timerTick();
    frame->runCommand(kCommandEndAutoUpdate);
    ASSERT_TRUE(waitForUpdates());
    // Three lines in all: the update started here finished, and the held tick began no further
    // update once the cycle was ended.
    EXPECT_EQ(app->commsLog().lines().size(), 3u);
    EXPECT_FALSE(app->updates().busy());
}

TEST_F(LiveUpdate, AnAlertRaisedByAnUpdateIsNotifiedOnceAndCountedInTheTitle) {
    CQuotariumDoc& document = watchList(kUpdateYahoo, {"VOD", "BARC"});
    document.stockwatch().findByEpic("VOD")->alertPrice = 2;  // any real price crosses it
    // The maximised window's title joins the main window's.
    ASSERT_EQ(frame->childFrames().size(), 1u);
    // The expected title is built from the child's title as it is now, so the alert count must be
    // added without changing that part.
    const QString shown =
        QStringLiteral(" - [%1]").arg(frame->childFrames().front()->windowTitle());
    EXPECT_EQ(frame->windowTitle(), "Quotarium" + shown);
    frame->runCommand(kCommandRemoteUpdate);
    ASSERT_TRUE(waitForUpdates());
    ASSERT_EQ(notifier.calls.size(), 1u);
    ASSERT_EQ(notifier.calls.front().size(), 1u);
    // The single notified line is the same text as the alert log's first line.
    EXPECT_EQ(notifier.calls.front().front(), app->alertLog().lines().front());
    EXPECT_EQ(frame->windowTitle(), "Quotarium - 1 unacknowledged alert" + shown);

    frame->runCommand(kCommandRemoteUpdate);  // no new crossing: nothing more to tell
    ASSERT_TRUE(waitForUpdates());
    EXPECT_EQ(notifier.calls.size(), 1u);
}

}  // namespace
}  // namespace quotarium
