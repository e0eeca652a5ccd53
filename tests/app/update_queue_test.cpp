/*
 * Checks UpdateQueue, which runs the remote updates of watch lists one document at a time through
 * an UpdateNetwork. HeldNetwork records each request and keeps its listener until the test calls
 * refuse, which ends the request with every page failed; the test can then step the queue one
 * document at a time. The fixture builds a CQuotariumApp on scripted forms, status bar, timer and
 * a fixed clock, with test base addresses for the quote services, and yahooWatchList opens a
 * document with one stock updated from Yahoo. The tests cover order, cancelling, failure
 * summaries, timer ticks during an update, commands on a busy list and closing the program while
 * updating.
 */
#include "app/update_queue.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_router.h"
#include "app/command_state.h"
#include "app/command_table.h"
#include "app/quotarium_app.h"
#include "display/command_ids.h"
#include "display/quotarium_view.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "platform/alert_notifier.h"
#include "scripted/fixed_clock.h"
#include "scripted/manual_timer.h"
#include "scripted/recording_canvas.h"
#include "scripted/recording_status_bar.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "scripted/scripted_http_client.h"
#include "scripted/scripted_view_host.h"
#include "support/temp_folder.h"

namespace quotarium {
namespace {

// A network that holds each request until the test answers it, as a
// threaded one would until its pages arrive.
class HeldNetwork : public UpdateNetwork {
public:
    // Keeps a copy of the request and the listener and sends nothing, so the update stays under
    // way until refuse is called; only the latest listener is kept, which is enough as the queue
    // runs one request at a time.
    void perform(const NetworkRequest& request, NetworkListener& listener) override {
        requests.push_back(request);
        m_listener = &listener;
    }
    // Forgets the listener, so a refuse after cancelling fails its assertion instead of answering
    // a dropped request; `abandoned` counts the calls.
    void abandon() override {
        m_listener = nullptr;
        ++abandoned;
    }
    bool waiting() const { return m_listener != nullptr; }
    // Every page of the held request fails as a refused connection does.
    void refuse() {
        ASSERT_FALSE(requests.empty()) << "no request to refuse";
        ASSERT_NE(m_listener, nullptr) << "no request under way";
        // The listener is cleared before requestEnded because the queue may begin the next
        // document inside that call, calling perform and storing a new listener; clearing
        // afterwards would lose it.
        NetworkListener* listener = m_listener;
        m_listener = nullptr;
        // One failed outcome per page the last request fetched; a Yahoo update of one stock
        // fetches the home page and one quote page, giving two outcomes.
        std::vector<HttpOutcome> outcomes(
            requests.back().fetches.size(),
            HttpOutcome{HttpOutcome::Status::kTransportError, "Connection refused"});
        listener->requestEnded(outcomes);
    }

    std::vector<NetworkRequest> requests;
    int abandoned = 0;

private:
    NetworkListener* m_listener = nullptr;
};

class UpdateQueueTest : public ::testing::Test {
protected:
    UpdateQueueTest() {
        clock.set(2026, 12, 9, 12, 0);
        QuoteServices services;
        services.esiBase = "http://esi.test/";
        services.yahooBase = "http://yahoo.test/";
        app = std::make_unique<CQuotariumApp>(AppPlatform{forms, files, status, &http, clock, timer,
                                                          services, folder.path().string(),
                                                          &network, nullptr});
    }
    // Runs before any member is destroyed, so the documents are closed while the app and the
    // network, forms and folder it was given still exist.
    ~UpdateQueueTest() override { app->documents().closeAllDocuments(); }

    CQuotariumDoc& yahooWatchList(const std::string& epic) {
        CQuotariumDoc& document = app->documents().newDocument();
        // The Yahoo update type makes the request fetch the home page first and then a quote page
        // for the stock.
        document.stockwatch().updateType = kUpdateYahoo;
        document.stockwatch().addStock(epic);
        return document;
    }
    std::string lastLogged() const {
        const auto& lines = app->commsLog().lines();
        // Reads the front line of the comms log, which the tests use as the last message; an empty
        // log gives a marker text so a failed comparison shows why.
        return lines.empty() ? std::string("(nothing logged)")
                             : std::string(TimestampedLog::messageOf(lines.front()));
    }
    // The Yahoo page the request `index` asked first, after the home page.
    std::string firstQuotePage(std::size_t index) const {
        // fetches[0] is the home page, so fetches[1] is the first quote page; a request out of
        // range gives a marker text instead of an out-of-range read.
        if (index >= network.requests.size() || network.requests[index].fetches.size() < 2) {
            return "(no such request)";
        }
        return network.requests[index].fetches[1].url;
    }

    testing::TempFolder folder;
    FixedClock clock;
    ScriptedForms forms;
    ScriptedFileChooser files;
    RecordingStatusBar status;
    ScriptedHttpClient http;
    ManualTimer timer;
    HeldNetwork network;
    std::unique_ptr<CQuotariumApp> app;
};

TEST_F(UpdateQueueTest, DocumentsAreUpdatedOneAfterAnotherInTheOrderAsked) {
    CQuotariumDoc& first = yahooWatchList("VOD");
    CQuotariumDoc& second = yahooWatchList("BARC");
    app->remoteUpdateAll();
    // Both documents count as updating, though only the first has a request; the pages total of 2
    // is its home page and quote page.
    ASSERT_EQ(network.requests.size(), 1u) << "the second waits for the first";
    EXPECT_EQ(firstQuotePage(0),
              "http://yahoo.test/quotes/ukie/quote?symbols=VOD*L&detailed=t&options=t");
    EXPECT_TRUE(app->updates().updating(first));
    EXPECT_TRUE(app->updates().updating(second));
    UpdateProgress progress = app->updates().progress();
    EXPECT_EQ(progress.title, first.title());
    EXPECT_EQ(progress.documentsDone, 0);
    EXPECT_EQ(progress.documentsTotal, 2);
    EXPECT_EQ(progress.pagesTotal, 2);

    app->remoteUpdate(second);  // already waiting: not queued twice
    // Refusing the first request ends it, and the queue begins the second document inside that
    // call, so its request is there at once.
    network.refuse();
    ASSERT_EQ(network.requests.size(), 2u);
    EXPECT_EQ(firstQuotePage(1),
              "http://yahoo.test/quotes/ukie/quote?symbols=BARC*L&detailed=t&options=t");
    EXPECT_FALSE(app->updates().updating(first));
    EXPECT_EQ(app->updates().progress().documentsDone, 1);
    network.refuse();
    EXPECT_FALSE(app->updates().busy());
    // Still two requests after the second refuse: asking again for a list already waiting did not
    // queue it twice.
    EXPECT_EQ(network.requests.size(), 2u);
}

TEST_F(UpdateQueueTest, CancelStopsTheUpdateUnderWayAndDropsTheWaitingOnes) {
    CQuotariumDoc& first = yahooWatchList("VOD");
    CQuotariumDoc& second = yahooWatchList("BARC");
    app->remoteUpdateAll();
    // Cancelling abandons the one request under way and drops the waiting list without asking
    // anything for it; the log gets a single line and neither document is marked as changed.
    app->cancelUpdates();
    EXPECT_FALSE(app->updates().busy());
    EXPECT_EQ(network.abandoned, 1);
    EXPECT_EQ(network.requests.size(), 1u) << "the waiting watch list is not begun";
    EXPECT_EQ(lastLogged(), kUpdateCancelled);
    EXPECT_EQ(app->commsLog().lines().size(), 1u);
    EXPECT_FALSE(first.isModified());
    EXPECT_FALSE(second.isModified());
}

// Several lists wait at once: they go in the order of the Window menu, and
// each new run counts its documents from nought.
TEST_F(UpdateQueueTest, ManyWaitingListsGoInOrderAndEachRunCountsAfresh) {
    const std::vector<std::string> epics = {"VOD", "BARC", "AZN", "TSCO"};
    for (const std::string& epic : epics) {
        yahooWatchList(epic);
    }
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Requests are cleared each run so request i is the i-th list; before each refuse,
        // documentsDone equals the number of lists already finished and the total stays at four.
        network.requests.clear();
        app->remoteUpdateAll();
        for (std::size_t i = 0; i < epics.size(); ++i) {
            ASSERT_EQ(network.requests.size(), i + 1);
            EXPECT_EQ(firstQuotePage(i), "http://yahoo.test/quotes/ukie/quote?symbols=" + epics[i] +
                                             "*L&detailed=t&options=t");
            EXPECT_EQ(app->updates().progress().documentsDone, static_cast<int>(i));
            EXPECT_EQ(app->updates().progress().documentsTotal, static_cast<int>(epics.size()));
            network.refuse();
        }
        EXPECT_FALSE(app->updates().busy());
        // Each run shows its own failures, every one of them.
        const UpdateQueue& updates = app->updates();
        ASSERT_EQ(updates.runFailures().size(), epics.size());
        // Failures are kept per run as "title: message", the title being the document's default
        // name; a run of several gives "N updates failed".
        EXPECT_EQ(updates.runFailures()[0], "Quotar1: Connection refused");
        EXPECT_EQ(updates.runFailureSummary(), "4 updates failed");
        EXPECT_EQ(updates.runFailureDetails(),
                  "Quotar1: Connection refused\nQuotar2: Connection refused\n"
                  "Quotar3: Connection refused\nQuotar4: Connection refused");
    }
    // One list alone: "Update failed", and the next run begins afresh.
    app->remoteUpdate(*app->documents().documents().front());
    EXPECT_TRUE(app->updates().runFailures().empty()) << "emptied as the run begins";
    network.refuse();
    EXPECT_EQ(app->updates().runFailureSummary(), "Update failed");
    EXPECT_EQ(app->updates().runFailureDetails(), "Quotar1: Connection refused");
}

TEST_F(UpdateQueueTest, ATickDuringAnUpdateIsHeldUntilTheUpdatesEnd) {
    yahooWatchList("VOD");
    // Five minutes of auto update: the first tick starts an update cycle.
    app->settings().autoUpdateMinutes = 5;  // an endless cycle from the first tick
    app->remoteUpdateAll();
    // Both ticks come while the update is under way, so neither begins another; they are held
    // until the queue is idle.
    app->timerTick();
    app->timerTick();
    ASSERT_EQ(network.requests.size(), 1u) << "held back";
    network.refuse();
    // The two held ticks together start one update as soon as the first ends, and the cycle is
    // then running.
    EXPECT_EQ(network.requests.size(), 2u) << "the held ticks make one update, at once";
    EXPECT_TRUE(app->scheduler().cycling());
    network.refuse();
    EXPECT_FALSE(app->updates().busy());

    app->remoteUpdateAll();
    app->timerTick();
    CommandRouter router(*app, FrameHooks{});
    // Ending auto update while a tick is held and an update is under way: after the refuse no
    // further update begins, so three requests in all.
    router.route(kCommandEndAutoUpdate);
    network.refuse();
    EXPECT_FALSE(app->updates().busy()) << "the cycle ended with the update under way";
    EXPECT_EQ(network.requests.size(), 3u);
}

// What an update reads and writes of a watch list: its stocks, in their
// order, with everything a command could change in them.
std::string stocksOf(const Stockwatch& stockwatch) {
    // One line per stock in list order, its fields joined by '|', notes counted by number;
    // comparing the text before and after a command shows any change of those fields, of order or
    // of the stocks present.
    std::string text;
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        const Stock& stock = *stockwatch.stockAt(i);
        text += stock.epic + "|" + stock.name + "|" + std::to_string(stock.snapshotCount()) + "|" +
                std::to_string(stock.alertPrice) + "|" + std::to_string(stock.stopLossPercent) +
                "|" + std::to_string(stock.startRisePercent) + "|" +
                std::to_string(stock.purchasePrice) + "|" + std::to_string(stock.quantity) + "|" +
                std::to_string(stock.notes.size()) + "|" + std::to_string(stock.alerted) + "\n";
    }
    return text;
}

// Every command of the program, chosen in the window of a watch list whose
// update is under way or waits its turn, with every question answered yes
// and every form accepted: none may change the stocks the update will
// apply its pages to, nor close the list.
TEST_F(UpdateQueueTest, NoCommandTouchesTheStocksOfAListThatIsBeingUpdated) {
    // Every form is accepted and every question answered yes, so each command goes as far as it
    // can towards changing the list.
    forms.whenUnanswered(Unanswered::Accept);
    forms.setDefaultYesNo(true);
    FontSpec font;
    // false: the list is itself being updated; true: another list is updated first and this one
    // waits its turn in the queue.
    for (bool waits : {false, true}) {
        for (const CommandEntry& entry : commandTable()) {
            SCOPED_TRACE(::testing::Message() << (waits ? "waiting " : "updating ") << entry.id
                                              << " " << entry.menuText);
            if (waits) {
                yahooWatchList("BP.");  // updated first: the list below waits its turn
            }
            CQuotariumDoc& busy = yahooWatchList("VOD");
            // A second stock with a name and an acknowledged-looking alert flag gives commands on
            // the clicked row something to change.
            Stock& barclays = busy.stockwatch().appendStock("BARC");
            barclays.name = "Barclays";
            barclays.alerted = true;
            if (waits) {
                app->remoteUpdateAll();
            } else {
                app->remoteUpdate(busy);
            }
            ASSERT_TRUE(app->updates().updating(busy));
            ScriptedViewHost host;
            auto view = std::make_unique<CQuotariumView>(
                busy, host, ViewEnvironment{&clock, nullptr, &font, &status});
            view->onInitialUpdate();
            view->onLeftButtonDown({10, 2 * RecordingCanvas::kLineHeight + 4});  // BARC
            // The three hooks do nothing, so commands that need the frame can run without a
            // window.
            CommandRouter router(*app,
                                 FrameHooks{[](CQuotariumDoc&) {}, [](CQuotariumDoc&) {}, [] {}});
            router.setActiveView(view.get());
            const std::string before = stocksOf(busy.stockwatch());

            router.route(entry.id);
            const auto open = app->documents().documents();
            ASSERT_NE(std::find(open.begin(), open.end(), &busy), open.end()) << "closed";
            EXPECT_EQ(stocksOf(busy.stockwatch()), before);
            // A command marked as changing the document must tell the user the list is busy, with
            // its title followed by kBusyUpdating.
            if (changesDocument(entry.id)) {
                ASSERT_FALSE(forms.messages().empty());
                EXPECT_EQ(forms.messages().back().text, busy.title() + kBusyUpdating)
                    << "the user is told why nothing happens";
            }

            // The view goes first, then the updates are cancelled and every document closed, so
            // each round starts with no lists open and the queue idle.
            view.reset();
            app->cancelUpdates();
            app->documents().closeAllDocuments();
        }
    }
}

// Closing the program during an update asks first, and cancels the update
// only once every question has been answered for closing.
TEST_F(UpdateQueueTest, ClosingDuringAnUpdateCancelsItOnlyOnceTheCloseIsConfirmed) {
    CQuotariumDoc& document = yahooWatchList("VOD");
    // A modified document makes closing ask whether to save.
    document.setModified(true);
    app->remoteUpdate(document);

    // The first question asks about closing during an update; No keeps the program open and the
    // update goes on.
    forms.queueYesNo(false);  // keep the program open
    EXPECT_FALSE(app->closeMainWindow());
    ASSERT_FALSE(forms.questions().empty());
    EXPECT_EQ(forms.questions().back().question, kCloseDuringUpdateQuestion);
    EXPECT_TRUE(app->updates().updating(document)) << "the update goes on";

    forms.queueYesNo(true);
    // Yes to closing during the update, then Cancel at the save question: the close is not
    // confirmed, so nothing is abandoned.
    forms.queueYesNoCancel(YesNoCancel::Cancel);  // "Save changes to ...?" Cancel
    EXPECT_FALSE(app->closeMainWindow());
    EXPECT_TRUE(app->updates().updating(document)) << "the close was not confirmed";
    EXPECT_EQ(network.abandoned, 0);

    forms.queueYesNo(true);
    forms.queueYesNoCancel(YesNoCancel::No);
    // Yes, then No to saving: the close goes ahead and only then is the update cancelled, its
    // request abandoned once.
    EXPECT_TRUE(app->closeMainWindow());
    EXPECT_FALSE(app->updates().busy());
    EXPECT_EQ(network.abandoned, 1);
}

TEST_F(UpdateQueueTest, CommandsThatChangeTheDocumentWaitForItsUpdate) {
    CQuotariumDoc& document = yahooWatchList("VOD");
    CommandRouter router(*app, FrameHooks{});
    // Update All is enabled while idle and disabled once an update runs; Cancel Update the other
    // way round.
    EXPECT_TRUE(commandState(kCommandRemoteUpdateAll, router).enabled);
    EXPECT_FALSE(commandState(kCommandCancelUpdate, router).enabled);
    app->remoteUpdate(document);
    EXPECT_FALSE(commandState(kCommandRemoteUpdateAll, router).enabled);
    EXPECT_TRUE(commandState(kCommandCancelUpdate, router).enabled);
    EXPECT_TRUE(changesDocument(kCommandClose));
    EXPECT_TRUE(changesDocument(kCommandEditStockwatchProperties));
    EXPECT_FALSE(changesDocument(kCommandSave));
    EXPECT_FALSE(changesDocument(kCommandGraph));

    // Routing Cancel Update through the router ends the update like cancelUpdates.
    router.route(kCommandCancelUpdate);
    EXPECT_FALSE(app->updates().busy());
}

}  // namespace
}  // namespace quotarium
