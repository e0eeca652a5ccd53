/*
 * Tests remoteUpdate for ESI and local (HSWT) updates, together with the ESI URL builders and
 * addStockCommand. The UpdateFixture's scripted http serves bodies, failures and status codes by
 * URL, and update() runs one whole update before the checks that follow. The checks read the
 * requests and sent URLs, the status messages, the comms and alert log lines, each stock's
 * snapshots and name, and the document's modified, save and redraw steps. The fixture's clock
 * gives every log line the stamp "07/03/05 14:05".
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/timestamped_log.h"

#include "model/stock_order.h"
#include "support/esi_page_builder.h"
#include "support/history_builder.h"
#include "update/esi_stock_adding.h"
#include "update/local_update.h"
#include "update/remote_update.h"
#include "update_fixture.h"

namespace quotarium {
namespace {

using testing::esiPageOf;
using testing::esiRow;
using testing::esiRowOf;
using Strings = std::vector<std::string>;

const std::string kVodafone = esiRow(esiRowOf("Vodafone Group (VOD)", "124"));
const std::string kTesco = esiRow(esiRowOf("Tesco (TSCO)", "251.5"));
const std::string kBarclays = esiRow(esiRowOf("Barclays (BARC)", "198"));

class EsiUpdate : public testing::UpdateFixture {
protected:
    EsiUpdate() {
        stockwatch.updateType = kUpdateEsi;
        stockwatch.setEsiSettings("12", "investor", "secret", 0);
        stockwatch.addStock("VOD");
    }
    // The page URL for the constructor's settings, which are service 0 and page "12".
    static constexpr const char* kPageUrl =
        "http://esi.test/silver/shares.cgi?Page=12&TextOnly=yes";

    void update() {
        UpdateContext c = context();
        remoteUpdate(c, http);
    }
};

// Service 0 uses the silver path, 1 the bronze path, and 2 the free page with its adds on the
// bronze path. An empty page drops "?Page=" from the page URL, while the add URL keeps an empty
// "Page=".
TEST(EsiUrls, PathAndPageByLevelOfService) {
    QuoteServices services;
    services.esiBase = "http://esi.test/";
    struct {
        int service;
        const char* page;
        const char* url;
        const char* addUrl;
    } cases[] = {
        {0, "12", "http://esi.test/silver/shares.cgi?Page=12&TextOnly=yes",
         "http://esi.test/silver/shares.cgi?Page=12&AddStocks=BP.&Add=Add"},
        {1, "3", "http://esi.test/bronze/shares.cgi?Page=3&TextOnly=yes",
         "http://esi.test/bronze/shares.cgi?Page=3&AddStocks=BP.&Add=Add"},
        {2, "12", "http://esi.test/free/shares.cgi&TextOnly=yes",
         "http://esi.test/bronze/shares.cgi?Page=12&AddStocks=BP.&Add=Add"},
        {0, "", "http://esi.test/silver/shares.cgi&TextOnly=yes",
         "http://esi.test/silver/shares.cgi?Page=&AddStocks=BP.&Add=Add"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Stockwatch stockwatch;
        stockwatch.setEsiSettings(c.page, "u", "p", c.service);
        EXPECT_EQ(esiPageUrl(stockwatch, services), c.url);
        EXPECT_EQ(esiAddStockUrl(stockwatch, "BP.", services.esiBase), c.addUrl);
    }
}

// The login goes with the request, and the body is written to stkwtch.tmp in the work folder. The
// FTSE 100 header becomes a UKX stock. Without auto-save the document is marked modified and
// redrawn once, but not saved.
TEST_F(EsiUpdate, AppliesTheDownloadedPage) {
    http.serve(kPageUrl, esiPageOf({kVodafone}));
    update();
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0].user, "investor");
    EXPECT_EQ(http.requests()[0].password, "secret");
    EXPECT_EQ(http.requests()[0].bodyPath, path("stkwtch.tmp"));
    EXPECT_EQ(status.messages(), (Strings{"Connecting Shares.qtw to Internet",
                                          "Downloading Data to Shares.qtw", "Ready"}));
    ASSERT_EQ(commsLog.lines().size(), 1u);
    EXPECT_EQ(commsLog.lines()[0], "07/03/05 14:05 : Successful Session");
    EXPECT_EQ(stock("VOD").snapshotCount(), 1);
    EXPECT_EQ(stock("UKX").name, "FTSE 100");
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(document.redraws, 1);
    EXPECT_EQ(document.saves, 0);
}

// whenSaved records the alert flag and the alert log size at the moment of the save, which shows
// whether the saved file already holds the alert. Bid 119 and offer 121 give a mid of 120, and the
// page's 124 crosses 122.
TEST_F(EsiUpdate, TheAlertPassComesBeforeTheSaveAndTheLastRedraw) {
    struct {
        const char* what;
        float alertPrice;
        Strings steps;
    } cases[] = {
        {"no alert", 0, {"modified", "save", "redraw"}},
        // The alert pass marks and redraws at once, then the update ends.
        {"an alert price crossed", 122, {"modified", "redraw", "modified", "save", "redraw"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        while (stockwatch.deleteStockAt(1)) {
        }
        Stock& vodafone = stockwatch.addStock("VOD");
        testing::addQuote(vodafone, testing::day(4, 3, 2005), Time(16, 0), 119, 121);
        vodafone.alertPrice = c.alertPrice;
        // Auto-save is on in both cases, so every step list ends with a save and a redraw.
        preferences.autoSaveAfterUpdate = true;
        document.steps.clear();
        bool alertedWhenSaved = false;
        std::size_t loggedWhenSaved = 0;
        document.whenSaved = [&] {
            alertedWhenSaved = vodafone.alerted;
            loggedWhenSaved = alertLog.lines().size();
        };
        const std::size_t loggedBefore = alertLog.lines().size();
        http.serve(kPageUrl, esiPageOf({kVodafone}));
        update();
        EXPECT_EQ(document.steps, c.steps);
        const bool alerted = c.alertPrice != 0;
        EXPECT_EQ(vodafone.alerted, alerted);
        EXPECT_EQ(alertedWhenSaved, alerted) << "the saved file holds the alert";
        EXPECT_EQ(loggedWhenSaved, loggedBefore + (alerted ? 1 : 0));
    }
}

TEST_F(EsiUpdate, SavesAfterTheUpdateWhenAsked) {
    preferences.autoSaveAfterUpdate = true;
    http.serve(kPageUrl, esiPageOf({kVodafone}));
    update();
    EXPECT_EQ(document.saves, 1);
}

// Without a password the update stops before any request, log line or status message, and shows
// one message.
TEST_F(EsiUpdate, NeedsALogin) {
    stockwatch.esiPassword.clear();
    update();
    EXPECT_EQ(messageTexts(), Strings{"Remote connection data not set up\nfor Shares.qtw"});
    EXPECT_TRUE(http.requests().empty());
    EXPECT_TRUE(commsLog.lines().empty());
    EXPECT_TRUE(status.messages().empty());
}

// serve answers the first fetch with VOD alone, and serveNext answers the fetch after the adds
// with VOD and TSCO. BARC is on neither page, so it is added and then still missing.
TEST_F(EsiUpdate, AsksTheServiceForMissingStocksThenDownloadsAgain) {
    stockwatch.addStock("TSCO");
    stockwatch.addStock("BARC");
    http.serve(kPageUrl, esiPageOf({kVodafone}));
    http.serveNext(kPageUrl, esiPageOf({kVodafone, kTesco}));
    http.serve("http://esi.test/silver/shares.cgi?Page=12&AddStocks=BARC&Add=Add", "");
    http.serve("http://esi.test/silver/shares.cgi?Page=12&AddStocks=TSCO&Add=Add", "");
    update();
    EXPECT_EQ(
        http.requestedUrls(),
        (Strings{kPageUrl, "http://esi.test/silver/shares.cgi?Page=12&AddStocks=TSCO&Add=Add",
                 "http://esi.test/silver/shares.cgi?Page=12&AddStocks=BARC&Add=Add", kPageUrl}))
        << "in the order of the stocks";
    EXPECT_EQ(http.sentUrls(),
              (Strings{"http://esi.test/silver/shares.cgi?Page=12&AddStocks=TSCO&Add=Add",
                       "http://esi.test/silver/shares.cgi?Page=12&AddStocks=BARC&Add=Add"}))
        << "the adds are sent and closed, their answers never read";
    EXPECT_FALSE(session.retryAfterAdd);
    EXPECT_EQ(stock("TSCO").snapshotCount(), 1);
    EXPECT_EQ(stock("BARC").name, "EPIC Not Found") << "still missing: handled as missing";
    EXPECT_EQ(stock("VOD").snapshotCount(), 1) << "the page is applied once";
    EXPECT_EQ(commsLog.lines().size(), 1u);
    // The third status message comes after "Connecting" and "Downloading", at the first add.
    EXPECT_EQ(status.messages()[2], "Adding TSCO to Shares.qtw");
}

// A transport error logs its own message. A failed request with no message logs a fixed text.
// Neither changes the stock or the document.
TEST_F(EsiUpdate, NetworkFailuresAreLoggedAndChangeNothing) {
    struct {
        HttpOutcome::Status status;
        std::string message;
        std::string logged;
    } cases[] = {
        {HttpOutcome::Status::kTransportError, "Connection refused", "Connection refused"},
        {HttpOutcome::Status::kRequestFailed, "", "An error occurred opening the request"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        http.fail(kPageUrl, c.status, c.message);
        update();
        EXPECT_EQ(commsLog.lines().front(), "07/03/05 14:05 : Shares.qtw: " + c.logged);
        EXPECT_EQ(status.current(), "Ready");
        EXPECT_EQ(stock("VOD").snapshotCount(), 0);
        EXPECT_FALSE(document.modified);
        EXPECT_EQ(document.redraws, 0);
    }
}

// The second download fails after the add has gone, so no page is applied and the flag stays set.
// The next update's single page is then applied at once.
TEST_F(EsiUpdate, AFailedRerunLeavesTheRetryFlagForTheNextUpdate) {
    stockwatch.addStock("TSCO");
    // The first download works, the add is sent, the second download fails.
    http.serve(kPageUrl, esiPageOf({kVodafone}));
    http.failNext(kPageUrl, HttpOutcome::Status::kTransportError, "Timeout was reached");
    http.serve("http://esi.test/silver/shares.cgi?Page=12&AddStocks=TSCO&Add=Add", "");
    update();
    EXPECT_TRUE(session.retryAfterAdd) << "no page was applied";

    http.serve(kPageUrl, esiPageOf({kVodafone}));
    update();
    EXPECT_FALSE(session.retryAfterAdd);
    EXPECT_EQ(stock("TSCO").name, "EPIC Not Found") << "applied directly, without asking again";
}

TEST_F(EsiUpdate, AnErrorStatusIsAFailedFetch) {
    // A wrong password's 401 page, read as a page, would rename every stock
    // "EPIC Not Found"; it fails the update instead.
    http.serveStatus(kPageUrl, 401, "<html>Unauthorized</html>");
    update();
    // The log line names the status, its reason and the URL. The stock's name stays empty because
    // no page was applied.
    EXPECT_EQ(commsLog.lines().front(),
              "07/03/05 14:05 : Shares.qtw: HTTP 401 Unauthorized from " + std::string(kPageUrl));
    EXPECT_EQ(status.current(), "Ready");
    EXPECT_EQ(stock("VOD").snapshotCount(), 0);
    EXPECT_EQ(stock("VOD").name, "");
    EXPECT_FALSE(document.modified);
}

TEST_F(EsiUpdate, APageThatCannotBeReadBackIsReported) {
    // A work folder that does not exist leaves no downloaded page to read back, which the log
    // reports as a decoding error.
    session.workFolder = path("missing-folder");
    http.serve(kPageUrl, esiPageOf({kVodafone}));
    update();
    EXPECT_EQ(commsLog.lines().front(), "07/03/05 14:05 : Shares.qtw: Error decoding HTML file");
    EXPECT_FALSE(document.modified);
    EXPECT_EQ(status.current(), "Ready");
}

// VOD falls by 10 and TSCO rises by 10. Sorting by name puts VOD first, and even an update of type
// None re-sorts by price change, putting TSCO first, without a request and without marking the
// document modified.
TEST_F(EsiUpdate, NoneUpdatesNothingButKeepsThePriceChangeOrder) {
    stockwatch.updateType = kUpdateNone;
    stockwatch.sortCriterion = kSortByPriceChange;
    Stock& low = stock("VOD");
    stockwatch.addStock("TSCO");
    Quote riser;
    riser.mid = 110;
    riser.change = 10;
    stock("TSCO").addSnapshot(std::make_unique<Snapshot>(riser), 200, 100);
    Quote faller = riser;
    faller.change = -10;
    low.addSnapshot(std::make_unique<Snapshot>(faller), 200, 100);
    stockwatch.sortCriterion = kSortByName;
    stockwatch.sortStocks();
    stockwatch.sortCriterion = kSortByPriceChange;
    ASSERT_EQ(stockwatch.stockAt(1)->epic, "VOD");
    update();
    EXPECT_EQ(stockwatch.stockAt(1)->epic, "TSCO");
    EXPECT_TRUE(http.requests().empty());
    EXPECT_FALSE(document.modified);
}

TEST_F(EsiUpdate, AddRequestsNeedAPageNumber) {
    // With no page number the page URL has no "Page=". An add cannot be sent, so the setup message
    // is shown instead and the page is fetched a second time.
    stockwatch.esiPage.clear();
    stockwatch.addStock("TSCO");
    http.serve("http://esi.test/silver/shares.cgi&TextOnly=yes", esiPageOf({kVodafone}));
    update();
    EXPECT_EQ(messageTexts(), Strings{"Remote connection data not set up\nfor Shares.qtw"});
    EXPECT_EQ(http.requests().size(), 2u) << "no add request, then the page again";
    EXPECT_EQ(stock("TSCO").name, "EPIC Not Found");
}

class LocalUpdate : public testing::UpdateFixture {
protected:
    LocalUpdate() {
        stockwatch.updateType = kUpdateHswt;
        stockwatch.addStock("VOD");
    }
    void update() {
        UpdateContext c = context();
        remoteUpdate(c, http);
    }
};

// Each run applies the same saved page, so VOD gets two snapshots with the same time. TSCO appears
// because it is on the page. No request, log line or status message is made.
TEST_F(LocalUpdate, AppliesTheSavedPageEachTime) {
    std::string page = path("saved.htm");
    std::ofstream(page) << esiPageOf({kVodafone, kTesco});
    stockwatch.setHswtFile(page);
    update();
    update();
    ASSERT_EQ(stock("VOD").snapshotCount(), 2);
    EXPECT_EQ(stock("VOD").snapshotAt(0)->time, stock("VOD").snapshotAt(1)->time);
    EXPECT_NE(stockwatch.findByEpic("TSCO"), nullptr) << "added from the page, not at a service";
    EXPECT_TRUE(http.requests().empty());
    EXPECT_TRUE(commsLog.lines().empty());
    EXPECT_TRUE(status.messages().empty());
    EXPECT_TRUE(document.modified);
}

TEST_F(LocalUpdate, NeedsAFileName) {
    update();
    // An HSWT update with no file named shows this message and changes nothing.
    EXPECT_EQ(messageTexts(), Strings{"Local data update file not set up\nfor Shares.qtw"});
    EXPECT_FALSE(document.modified);
}

TEST_F(LocalUpdate, AFileThatCannotBeOpenedIsAFailedUpdate) {
    // Judging the same pair of Snapshots again, marking and saving the list
    // would report a missing file as an update: it fails instead.
    stockwatch.setHswtFile(path("nowhere.htm"));
    // Mids of 99 and then 101 straddle the alert price of 100. Auto-save is on, so a wrongly
    // counted update would show up as a save or as an alert line.
    stock("VOD").alertPrice = 100;
    Quote quote;
    quote.mid = 99;
    stock("VOD").addSnapshot(std::make_unique<Snapshot>(quote), 200, 100);
    quote.mid = 101;
    stock("VOD").addSnapshot(std::make_unique<Snapshot>(quote), 200, 100);
    preferences.autoSaveAfterUpdate = true;
    update();
    EXPECT_EQ(stock("VOD").snapshotCount(), 2);
    EXPECT_FALSE(document.modified);
    EXPECT_EQ(document.saves, 0);
    EXPECT_TRUE(alertLog.lines().empty());
    ASSERT_EQ(commsLog.lines().size(), 1u);
    EXPECT_EQ(TimestampedLog::messageOf(commsLog.lines().front()),
              "Shares.qtw: Quote file could not be opened (" + path("nowhere.htm") + ")");
}

TEST(AddStockCommand, TakesAnEpicInCapitals) {
    Stockwatch stockwatch;
    ScriptedForms forms;
    // The form's answer is stored in capitals, as a new stock with no snapshots.
    forms.answer(kAddStockTitle).set(kAddStockLabel, "abcd");
    EXPECT_TRUE(addStockCommand(stockwatch, forms));
    ASSERT_NE(stockwatch.findByEpic("ABCD"), nullptr);
    EXPECT_EQ(stockwatch.findByEpic("ABCD")->snapshotCount(), 0);

    forms.answer(kAddStockTitle).set(kAddStockLabel, "abcde");
    EXPECT_FALSE(addStockCommand(stockwatch, forms)) << "a fifth character cannot be typed";
    EXPECT_FALSE(forms.scriptErrors().empty());
    // The rejected five-character answer leaves the stock count where the first add left it.
    EXPECT_EQ(stockwatch.stockCount(), 2);

    // A cancelled form returns false and adds nothing.
    forms.answer(kAddStockTitle).set(kAddStockLabel, "xyz").cancel();
    EXPECT_FALSE(addStockCommand(stockwatch, forms));
    EXPECT_EQ(stockwatch.findByEpic("XYZ"), nullptr);
}

}  // namespace
}  // namespace quotarium
