/*
 * Tests DocumentUpdate as a step machine. It offers one pending request at a time, made of a kind
 * and a list of fetches, and waits until deliver hands back one outcome per fetch. The
 * DocumentUpdateSteps fixture plays the network: it writes queued bodies to each fetch's bodyPath,
 * calls responseBegan and pageEnded, delivers the outcomes, and records every step. The checks
 * cover the order of the ESI fetch, add and fetch-again steps, Yahoo fetching every page in one
 * step, cancelling at each step, answers of the wrong size, and updates that need no network.
 * bytesOf serialises the watch list, so that "nothing changed" is checked byte for byte.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/stock_order.h"
#include "persistence/archive.h"
#include "persistence/watch_list_file.h"
#include "support/esi_page_builder.h"
#include "support/history_builder.h"
#include "support/test_data.h"
#include "update/document_update.h"
#include "update/remote_update.h"
#include "update_fixture.h"

namespace quotarium {
namespace {

using Kind = NetworkRequest::Kind;
using Strings = std::vector<std::string>;
using testing::esiPageOf;
using testing::esiRow;
using testing::esiRowOf;

// Both rows use the builder's default fields; only the link, which carries the epic, and the mid
// differ.
const std::string kVodafone = esiRow(esiRowOf("Vodafone Group (VOD)", "124"));
const std::string kTesco = esiRow(esiRowOf("Tesco (TSCO)", "251.5"));

// The page URLs the update asks for with page "12" against the esi.test base, at service 0 and at
// service 2.
constexpr const char* kSilverPage = "http://esi.test/silver/shares.cgi?Page=12&TextOnly=yes";
constexpr const char* kFreePage = "http://esi.test/free/shares.cgi&TextOnly=yes";

// The stored form of the whole list, sort order included. Two equal strings mean the update
// changed nothing that is saved.
std::string bytesOf(const Stockwatch& stockwatch) {
    OutputArchive archive;
    storeStockwatch(archive, stockwatch);
    return archive.bytes();
}

// One step as the update asked for it: the kind and the URLs.
struct Step {
    Kind kind;
    Strings urls;
    // The defaulted equality lets a whole vector of Steps be compared with EXPECT_EQ.
    friend bool operator==(const Step&, const Step&) = default;
};

// Lets gtest print a Step when a comparison fails, with the kind printed as its integer value.
std::ostream& operator<<(std::ostream& out, const Step& step) {
    out << static_cast<int>(step.kind) << ":";
    for (const std::string& url : step.urls) {
        out << " " << url;
    }
    return out;
}

// Drives a DocumentUpdate by hand, as a network would: each pending request
// is answered from a table of bodies (or failures) by URL, in turn.
class DocumentUpdateSteps : public testing::UpdateFixture {
protected:
    // Service 0 with a full login and a single stock, VOD.
    DocumentUpdateSteps() {
        stockwatch.setEsiSettings("12", "investor", "secret", 0);
        stockwatch.addStock("VOD");
    }

    // Bodies queue per URL. The last one stays in the queue and answers every later fetch of that
    // URL. A URL given to failWith fails every time, whatever bodies are queued for it.
    void answer(const std::string& url, std::string body) { m_bodies[url].push_back(body); }
    void failWith(const std::string& url, std::string message) {
        m_failures[url] = std::move(message);
    }

    Step pendingStep() const {
        Step step{update->pending()->kind, {}};
        for (const HttpFetch& fetch : update->pending()->fetches) {
            step.urls.push_back(fetch.url);
        }
        return step;
    }

    // Answers the pending request and records it.
    void answerPending() {
        steps.push_back(pendingStep());
        std::vector<HttpOutcome> outcomes;
        for (const HttpFetch& fetch : update->pending()->fetches) {
            if (auto failed = m_failures.find(fetch.url); failed != m_failures.end()) {
                outcomes.push_back({HttpOutcome::Status::kTransportError, failed->second});
                continue;
            }
            if (update->pending()->kind == Kind::kFetch) {
                update->responseBegan();
            }
            std::vector<std::string>& bodies = m_bodies[fetch.url];
            // A fetch with no bodyPath, or a URL with no queued body, gets no file.
            if (!fetch.bodyPath.empty() && !bodies.empty()) {
                std::ofstream(fetch.bodyPath, std::ios::binary) << bodies.front();
                // The last body is kept, so that a later fetch of the same page is answered again.
                if (bodies.size() > 1) {
                    bodies.erase(bodies.begin());
                }
            }
            update->pageEnded();
            outcomes.push_back({});
        }
        update->deliver(outcomes);
    }

    void begin() {
        // The context is built before the update that is constructed from it, and both stay in
        // members for the checks that follow.
        updateContext.emplace(context());
        update.emplace(*updateContext);
        update->start();
    }
    void runToEnd() {
        begin();
        while (update->pending()) {
            answerPending();
        }
    }
    // Any entry left in the fixture's folder counts as a temporary file left behind.
    bool anyTemporaryFile() const { return !std::filesystem::is_empty(folder); }

    std::optional<UpdateContext> updateContext;
    std::optional<DocumentUpdate> update;
    std::vector<Step> steps;

private:
    std::map<std::string, std::vector<std::string>> m_bodies;
    std::map<std::string, std::string> m_failures;
};

std::string addUrl(const std::string& path, const std::string& epic) {
    return "http://esi.test/" + path + "/shares.cgi?Page=12&AddStocks=" + epic + "&Add=Add";
}

// VOD is on both pages, TSCO only on the second and BARC on neither. So the flow is fetch, add
// TSCO, add BARC, fetch again, and only the second page is applied, which gives VOD one snapshot.
// Each of the four steps counts as a page, and each step shows its own status messages.
TEST_F(DocumentUpdateSteps, EsiWithTwoMissingStocksAddsThemThenAppliesTheSecondPageOnce) {
    stockwatch.updateType = kUpdateEsi;
    stockwatch.addStock("TSCO");
    stockwatch.addStock("BARC");
    answer(kSilverPage, esiPageOf({kVodafone}));
    answer(kSilverPage, esiPageOf({kVodafone, kTesco}));
    const std::string before = bytesOf(stockwatch);

    begin();
    while (update->pending()) {
        // The list is checked before every answer, not only at the end.
        EXPECT_EQ(bytesOf(stockwatch), before) << "nothing is applied before the last step";
        answerPending();
    }
    EXPECT_EQ(steps, (std::vector<Step>{{Kind::kFetch, {kSilverPage}},
                                        {Kind::kSend, {addUrl("silver", "TSCO")}},
                                        {Kind::kSend, {addUrl("silver", "BARC")}},
                                        {Kind::kFetch, {kSilverPage}}}));
    EXPECT_EQ(update->result(), UpdateResult::kSucceeded);
    EXPECT_EQ(stock("VOD").snapshotCount(), 1) << "applied once";
    EXPECT_EQ(stock("TSCO").snapshotCount(), 1);
    EXPECT_EQ(update->pagesDone(), 4);
    EXPECT_EQ(update->pagesTotal(), 4);
    EXPECT_EQ(
        status.messages(),
        (Strings{"Connecting Shares.qtw to Internet", "Downloading Data to Shares.qtw",
                 "Adding TSCO to Shares.qtw", "Adding BARC to Shares.qtw",
                 "Connecting Shares.qtw to Internet", "Downloading Data to Shares.qtw", "Ready"}));
    EXPECT_EQ(commsLog.lines().size(), 1u);
}

// Service 2 fetches the free page but sends its add on the bronze path.
TEST_F(DocumentUpdateSteps, EsiFreeLevelFetchesTheFreePageAndAddsOnTheBronzePath) {
    stockwatch.updateType = kUpdateEsi;
    stockwatch.setEsiSettings("12", "investor", "secret", 2);
    stockwatch.addStock("TSCO");
    answer(kFreePage, esiPageOf({kVodafone}));
    runToEnd();
    EXPECT_EQ(steps, (std::vector<Step>{{Kind::kFetch, {kFreePage}},
                                        {Kind::kSend, {addUrl("bronze", "TSCO")}},
                                        {Kind::kFetch, {kFreePage}}}));
    EXPECT_EQ(update->result(), UpdateResult::kSucceeded);
}

// One kFetchAll step asks for the home page and one page per stock. The single BARC failure fails
// the whole update with BARC's message and leaves the list byte for byte as it was.
TEST_F(DocumentUpdateSteps, YahooFetchesEveryPageInOneStepAndOneFailureAppliesNothing) {
    stockwatch.updateType = kUpdateYahoo;
    stockwatch.appendStock("BARC");
    const std::string home = "http://yahoo.test/";
    const std::string vod =
        "http://yahoo.test/quotes/ukie/quote?symbols=VOD*L&detailed=t&options=t";
    const std::string barc =
        "http://yahoo.test/quotes/ukie/quote?symbols=BARC*L&detailed=t&options=t";
    answer(home, testing::readTestData("yahoo/home_page.html"));
    answer(vod, testing::readTestData("yahoo/quote_page.html"));
    failWith(barc, "Connection reset by peer");
    const std::string before = bytesOf(stockwatch);

    runToEnd();
    EXPECT_EQ(steps, (std::vector<Step>{{Kind::kFetchAll, {home, vod, barc}}}));
    EXPECT_EQ(update->result(), UpdateResult::kFailed);
    EXPECT_EQ(update->failure(), "Connection reset by peer");
    EXPECT_EQ(bytesOf(stockwatch), before);
    EXPECT_EQ(TimestampedLog::messageOf(commsLog.lines().front()),
              "Shares.qtw: Connection reset by peer")
        << "the log serves every open list: its line names this one";
    EXPECT_EQ(status.messages().back(), "Ready");
}

// A flow of steps, and the step before which it is cancelled.
struct CancelCase {
    const char* flow;
    int updateType;
    int cancelAt;
};

// Names each printed parameter by its flow.
void PrintTo(const CancelCase& c, std::ostream* out) {
    *out << c.flow;
}

class CancelledUpdate : public DocumentUpdateSteps,
                        public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledUpdate, LeavesTheWatchListAsItWasAndNoDownloadBehind) {
    const CancelCase& c = GetParam();
    stockwatch.addStock("TSCO");
    stockwatch.addStock("BARC");
    stockwatch.updateType = c.updateType;
    // Sorting by price change means that a re-sort on cancel would show up in the stored bytes.
    stockwatch.sortCriterion = kSortByPriceChange;
    answer(kSilverPage, esiPageOf({kVodafone}));
    const std::string before = bytesOf(stockwatch);

    begin();
    for (int step = 0; step < c.cancelAt; ++step) {
        answerPending();
    }
    ASSERT_TRUE(update->pending().has_value());
    update->cancel();
    EXPECT_EQ(update->result(), UpdateResult::kCancelled);
    EXPECT_FALSE(update->pending().has_value());
    EXPECT_EQ(bytesOf(stockwatch), before) << "not even sorted again";
    EXPECT_FALSE(document.modified);
    EXPECT_EQ(alertLog.lines().size(), 0u);
    EXPECT_EQ(TimestampedLog::messageOf(commsLog.lines().front()), kUpdateCancelled);
    EXPECT_EQ(commsLog.lines().size(), 1u);
    EXPECT_EQ(status.messages().back(), "Ready");
    EXPECT_FALSE(anyTemporaryFile());

    // An answer that comes after the cancel is ignored: no data is applied and no log line is
    // added.
    update->deliver({HttpOutcome{}});  // a late answer changes nothing
    EXPECT_EQ(bytesOf(stockwatch), before);
    EXPECT_EQ(commsLog.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, CancelledUpdate,
                         ::testing::Values(CancelCase{"EsiPage", kUpdateEsi, 0},
                                           CancelCase{"EsiFirstAdd", kUpdateEsi, 1},
                                           CancelCase{"EsiSecondAdd", kUpdateEsi, 2},
                                           CancelCase{"EsiPageAgain", kUpdateEsi, 3},
                                           CancelCase{"YahooPages", kUpdateYahoo, 0}),
                         [](const auto& info) { return std::string(info.param.flow); });

// The page a finished update left stays when the next update is cancelled
// before its own download came: only what this update received is removed.
TEST_F(DocumentUpdateSteps, CancelKeepsThePageOfAnEarlierUpdate) {
    stockwatch.updateType = kUpdateEsi;
    // A page left by an earlier update sits in the folder under the page file's name before this
    // update begins.
    std::ofstream(folder / kEsiPageFile) << "the page of the last update";
    begin();
    ASSERT_TRUE(update->pending().has_value());
    update->cancel();
    EXPECT_EQ(update->result(), UpdateResult::kCancelled);
    std::ifstream page(folder / kEsiPageFile);
    std::string kept;
    std::getline(page, kept);
    EXPECT_EQ(kept, "the page of the last update");
}

TEST_F(DocumentUpdateSteps, TheAlertsAnUpdateRaisesAreHandedOn) {
    for (float alertPrice : {0.0f, 122.0f}) {
        SCOPED_TRACE(alertPrice);
        // Deletes at index 1 until the delete fails, which empties the list before VOD is added
        // again.
        while (stockwatch.deleteStockAt(1)) {
        }
        Stock& vodafone = stockwatch.addStock("VOD");
        // Bid 119 and offer 121 give an earlier mid of 120. The page's mid of 124 then crosses an
        // alert price of 122, while a price of 0 raises no alert.
        testing::addQuote(vodafone, testing::day(4, 3, 2005), Time(16, 0), 119, 121);
        vodafone.alertPrice = alertPrice;
        stockwatch.updateType = kUpdateEsi;
        answer(kSilverPage, esiPageOf({kVodafone}));
        runToEnd();
        ASSERT_EQ(update->result(), UpdateResult::kSucceeded);
        if (alertPrice == 0) {
            EXPECT_TRUE(update->alertsRaised().empty());
            continue;
        }
        ASSERT_EQ(update->alertsRaised().size(), 1u);
        // The raised alert is the same line that went to the alert log.
        EXPECT_EQ(update->alertsRaised().front(), alertLog.lines().front());
        EXPECT_TRUE(vodafone.alerted);
    }
}

// Yahoo with one stock asks for two fetches, the home page and VOD. A single outcome fails the
// update with a count of answers instead of asking again, leaves the list unchanged and leaves no
// file behind.
TEST_F(DocumentUpdateSteps, AnAnswerOfTheWrongSizeFailsTheUpdateInsteadOfAskingForEver) {
    stockwatch.updateType = kUpdateYahoo;
    const std::string before = bytesOf(stockwatch);
    begin();
    ASSERT_TRUE(update->pending().has_value());
    ASSERT_EQ(update->pending()->fetches.size(), 2u);
    update->deliver({HttpOutcome{}});
    EXPECT_FALSE(update->pending().has_value()) << "nothing is asked again";
    EXPECT_EQ(update->result(), UpdateResult::kFailed);
    EXPECT_EQ(update->failure(), "The network answered 1 of 2 requests");
    EXPECT_EQ(bytesOf(stockwatch), before);
    EXPECT_FALSE(anyTemporaryFile());
}

TEST_F(DocumentUpdateSteps, AnUpdateThatNeedsNoNetworkEndsAtItsStart) {
    // None succeeds with no message. HSWT with no file named, and ESI with an empty login, each
    // fail at once with one message.
    struct {
        int updateType;
        UpdateResult result;
        std::size_t messages;
    } cases[] = {{kUpdateNone, UpdateResult::kSucceeded, 0},
                 {kUpdateHswt, UpdateResult::kFailed, 1},  // no file named
                 {kUpdateEsi, UpdateResult::kFailed, 1}};  // no login
    for (const auto& c : cases) {
        SCOPED_TRACE(c.updateType);
        stockwatch.updateType = c.updateType;
        // The empty user and password are set again for every case.
        stockwatch.setEsiSettings("12", "", "", 0);
        const std::size_t messagesBefore = messageTexts().size();
        begin();
        EXPECT_FALSE(update->pending().has_value());
        EXPECT_EQ(update->result(), c.result);
        EXPECT_EQ(messageTexts().size() - messagesBefore, c.messages);
        // Each case builds a new update, after the previous one is reset.
        update.reset();
    }
}

}  // namespace
}  // namespace quotarium
