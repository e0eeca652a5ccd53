/*
 * Runs remoteUpdate for a Yahoo-type watch list against scripted pages, then checks the URLs
 * requested, the status bar, the comms log, each stock's snapshots and the document flags. The
 * expected order is the home page with the FTSE 100 (UKX) first, then one quote page per stock,
 * each saved as EPIC.tmp in the work folder. Prices are applied only after every fetch has
 * succeeded. A failed fetch or an error page stops the run and applies nothing, while an EPIC that
 * cannot be a file name skips only that stock.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_data.h"
#include "update/remote_update.h"
#include "update_fixture.h"

namespace quotarium {
namespace {

using Strings = std::vector<std::string>;

class YahooUpdate : public testing::UpdateFixture {
protected:
    // The clock is moved to 16:30, past the fixture's 14:05, and the comms log stamps "07/03/05
    // 16:30" from it.
    YahooUpdate() {
        stockwatch.updateType = kUpdateYahoo;
        stockwatch.appendStock("VOD");
        stockwatch.appendStock("BARC");
        clock.set(2005, 3, 7, 16, 30);
    }
    static constexpr const char* kHome = "http://yahoo.test/";
    // Each stock's quote URL carries its EPIC followed by "*L" in the symbols query.
    static constexpr const char* kVodafone =
        "http://yahoo.test/quotes/ukie/quote?symbols=VOD*L&detailed=t&options=t";
    static constexpr const char* kBarclays =
        "http://yahoo.test/quotes/ukie/quote?symbols=BARC*L&detailed=t&options=t";

    // Both stocks are served the same saved page, so VOD and BARC read the same prices from it.
    void serveAll() {
        http.serve(kHome, testing::readTestData("yahoo/home_page.html"));
        http.serve(kVodafone, testing::readTestData("yahoo/quote_page.html"));
        http.serve(kBarclays, testing::readTestData("yahoo/quote_page.html"));
    }
    void update() {
        UpdateContext c = context();
        remoteUpdate(c, http);
    }
};

// Every EPIC gets its "Connecting" and "Downloading" pair in fetch order before the final "Ready".
// The VOD page is written to VOD.tmp in the work folder, and the request carries no user. The bid
// of 144.5 comes from the saved quote page.
TEST_F(YahooUpdate, FetchesEveryStockThenAppliesThemAll) {
    serveAll();
    update();
    EXPECT_EQ(http.requestedUrls(), (Strings{kHome, kVodafone, kBarclays}));
    EXPECT_EQ(http.requests()[1].bodyPath, path("VOD.tmp"));
    EXPECT_TRUE(http.requests()[1].user.empty());
    EXPECT_EQ(status.messages(),
              (Strings{"Connecting UKX to Internet", "Downloading Data to UKX",
                       "Connecting VOD to Internet", "Downloading Data to VOD",
                       "Connecting BARC to Internet", "Downloading Data to BARC", "Ready"}));
    EXPECT_EQ(commsLog.lines().front(), "07/03/05 16:30 : Successful Session");
    for (const char* epic : {"UKX", "VOD", "BARC"}) {
        SCOPED_TRACE(epic);
        EXPECT_EQ(stock(epic).snapshotCount(), 1);
    }
    EXPECT_DOUBLE_EQ(stock("VOD").newest()->bid(), 144.5);
    EXPECT_TRUE(document.modified);
}

// The failure at VOD stops the run before BARC is requested. UKX, although already downloaded,
// gets no snapshot either, the document stays unmodified and unredrawn, and the status bar still
// ends in "Ready".
TEST_F(YahooUpdate, OneFailedFetchAppliesNothing) {
    serveAll();
    http.fail(kVodafone, HttpOutcome::Status::kTransportError, "Couldn't connect to server");
    update();
    EXPECT_EQ(http.requestedUrls(), (Strings{kHome, kVodafone}))
        << "no page is fetched after a failure";
    ASSERT_EQ(commsLog.lines().size(), 1u);
    EXPECT_EQ(commsLog.lines().front(), "07/03/05 16:30 : Shares.qtw: Couldn't connect to server");
    EXPECT_EQ(status.messages(), (Strings{"Connecting UKX to Internet", "Downloading Data to UKX",
                                          "Connecting VOD to Internet", "Ready"}));
    for (const char* epic : {"UKX", "VOD", "BARC"}) {
        SCOPED_TRACE(epic);
        EXPECT_EQ(stock(epic).snapshotCount(), 0);
    }
    EXPECT_FALSE(document.modified);
    EXPECT_EQ(document.redraws, 0);
}

// An HTTP 404 counts as a failure, and the log line names the status and the URL. BARC.tmp from an
// earlier run is neither overwritten nor read, because BARC is never fetched.
TEST_F(YahooUpdate, AnErrorPageFailsTheUpdateAndKeepsTheLaterPagesOfAnEarlierOne) {
    serveAll();
    std::ofstream(path("BARC.tmp")) << "earlier page";
    http.serveStatus(kVodafone, 404, "<html>Not Found</html>");
    update();
    EXPECT_EQ(http.requestedUrls(), (Strings{kHome, kVodafone}));
    EXPECT_EQ(commsLog.lines().front(),
              std::string("07/03/05 16:30 : Shares.qtw: HTTP 404 Not Found from ") + kVodafone);
    std::ifstream earlier(path("BARC.tmp"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "earlier page");
    EXPECT_EQ(stock("BARC").snapshotCount(), 0);
    EXPECT_FALSE(document.modified);
}

// "../X" would place its download outside the work folder. The test checks that no X.tmp appears
// in the parent folder and that only that stock is left without a snapshot, while VOD is still
// updated.
TEST_F(YahooUpdate, AnEpicThatIsNoFileNameIsHandledAsMissing) {
    stockwatch.appendStock("../X");
    serveAll();
    http.serve("http://yahoo.test/quotes/ukie/quote?symbols=../X*L&detailed=t&options=t",
               testing::readTestData("yahoo/quote_page.html"));
    update();
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "X.tmp"));
    EXPECT_EQ(stock("../X").snapshotCount(), 0);
    EXPECT_EQ(stock("VOD").snapshotCount(), 1);
}

}  // namespace
}  // namespace quotarium
