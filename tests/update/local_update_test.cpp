/*
 * Tests the quote-file update that remoteUpdate runs when the stockwatch's update type is
 * kUpdateHswt. The quote source can be a local file, a path with an {EPIC} placeholder read once
 * per stock, a saved ESI page, or a web address whose answer is downloaded to a temporary file,
 * read, applied and then removed. QuoteFileUpdate gives the first stock, the index, and VOD one
 * snapshot each before every test. Each test checks the comms log, the status bar, snapshot
 * counts, document.modified and the requests the scripted HTTP client received. Whole-file
 * failures change nothing, while a refused row or a stock whose own answer fails is logged and the
 * rest is still applied.
 */
#include "update/local_update.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/stock.h"
#include "model/stockwatch.h"
#include "model/timestamped_log.h"
#include "support/esi_page_builder.h"
#include "update/quote_address.h"
#include "update/remote_update.h"
#include "update_fixture.h"

namespace quotarium {
namespace {

using Strings = std::vector<std::string>;

// The messages of the comms log, oldest first.
Strings logMessages(const CommsErrorLog& log) {
    // The log keeps its newest line first, so walking it in reverse gives oldest first.
    Strings messages;
    for (auto line = log.lines().rbegin(); line != log.lines().rend(); ++line) {
        messages.emplace_back(TimestampedLog::messageOf(*line));
    }
    return messages;
}

class QuoteFileUpdate : public testing::UpdateFixture {
protected:
    QuoteFileUpdate() {
        stockwatch.updateType = kUpdateHswt;
        stockwatch.stockAt(0)->name = "FTSE 100";
        // Stock 0 is the index stock the fixture's watch list already holds.
        addQuote(*stockwatch.stockAt(0), 9700);
        addQuote(stockwatch.addStock("VOD"), 70);
        stock("VOD").name = "Vodafone";
    }
    void addQuote(Stock& stock, double mid) {
        Quote quote;
        quote.mid = mid;
        quote.date = Date::fromParts(4, 3, 2005);
        quote.time = Time(16, 30);
        stock.addSnapshot(std::make_unique<Snapshot>(quote), 200, 100);
    }
    std::string writeFile(const std::string& name, const std::string& text) {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
    // Each update builds a fresh context from the fixture's current state.
    void update() {
        UpdateContext c = context();
        remoteUpdate(c, http);
    }
};

// Logged when a file gives no unit and its prices are taken as pence because they lie near the
// stocks' last prices (71 and 72 against 70).
constexpr const char* kReadAsPence =
    "Prices without a unit read as pence, as the stocks' last prices show";

// Reading a local file twice applies it twice, giving three snapshots. The mid is the average of
// bid and ask, (71+72)/2 = 71.5, and VOD.L is matched to VOD. The name stays because the file has
// no name column.
TEST_F(QuoteFileUpdate, ACsvFileIsAppliedLikeASavedPage) {
    stockwatch.setHswtFile(writeFile("quotes.csv", "Symbol,Bid,Ask\r\nVOD.L,71,72\r\n"));
    update();
    update();
    ASSERT_EQ(stock("VOD").snapshotCount(), 3);
    EXPECT_EQ(stock("VOD").newest()->midPrice, 71.5f);
    EXPECT_EQ(stock("VOD").newest()->date, Date::fromParts(7, 3, 2005));
    EXPECT_EQ(stock("VOD").newest()->time, Time(14, 5));
    EXPECT_EQ(stock("VOD").name, "Vodafone");
    // A local read logs only the pence note, once per update, and no session line.
    EXPECT_EQ(logMessages(commsLog), (Strings{kReadAsPence, kReadAsPence}))
        << "a local file logs how it was read, and no session";
    EXPECT_TRUE(status.messages().empty());
    EXPECT_TRUE(http.requests().empty());
    EXPECT_TRUE(document.modified);
}

TEST_F(QuoteFileUpdate, RefusedRowsAreLoggedOneByOne) {
    struct {
        const char* name;
        std::string text;
        Strings messages;
    } cases[] = {
        {"one",
         "EPIC,Mid\nVOD,71p\nAZN,lots\n",
         {"Quote file line 3 refused: Mid lots is not a number"}},
        {"two",
         "EPIC,Mid\nVOD\nVOD,71p\nAZN,-1p\n",
         {"Quote file line 2 refused: 1 fields where the header has 2",
          "Quote file line 4 refused: Mid is negative"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared for each case so that only that case's lines are compared.
        commsLog = CommsErrorLog();
        stockwatch.setHswtFile(writeFile("quotes.csv", c.text));
        update();
        EXPECT_EQ(logMessages(commsLog), c.messages);
        EXPECT_EQ(stock("VOD").newest()->midPrice, 71) << "the good rows are applied";
    }
}

TEST_F(QuoteFileUpdate, AFileThatIsNoQuoteFileFailsAndChangesNothing) {
    struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {"Name,Bid,Offer\nVodafone,71,72\n",
         "Quote file has no header line naming a symbol column and a price column"},
        {"", "Quote file is empty"},
        {std::string("\x7f"
                     "ELF\x02\x01\x01\0\0",
                     9),
         "Quote file is not a text file"},
        {"<html><body>Please log in</body></html>", "Quote file is a web page, not a quote file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        commsLog = CommsErrorLog();
        // Cleared for each case so the check below sees only this update.
        document.modified = false;
        const std::string file = writeFile("quotes.csv", c.text);
        stockwatch.setHswtFile(file);
        update();
        const std::string message = "Shares.qtw: " + std::string(c.problem) + " (" + file + ")";
        EXPECT_EQ(logMessages(commsLog), Strings{message});
        EXPECT_EQ(status.current(), message) << "the status bar says it too";
        EXPECT_EQ(stock("VOD").name, "Vodafone");
        EXPECT_EQ(stock("VOD").snapshotCount(), 1);
        EXPECT_FALSE(document.modified);
    }
}

TEST_F(QuoteFileUpdate, AFileThatCannotBeOpenedFails) {
    stockwatch.setHswtFile(path("nowhere.csv"));
    update();
    EXPECT_EQ(logMessages(commsLog),
              Strings{"Shares.qtw: Quote file could not be opened (" + path("nowhere.csv") + ")"});
    EXPECT_EQ(stock("VOD").snapshotCount(), 1);
    EXPECT_FALSE(document.modified);
}

// {EPIC} in a path reads one file per stock. The "#pence" ending names the unit, so no pence note
// is logged and 71.75 is kept as pence.
TEST_F(QuoteFileUpdate, APlaceholderInAPathReadsAFilePerStock) {
    stockwatch.addStock("AZN");
    addQuote(stock("AZN"), 11400);
    writeFile("VOD.csv", "Symbol,Price\nVOD,71.75\n");
    writeFile("AZN.csv", "Symbol,Price\nAZN,11482\n");
    stockwatch.setHswtFile(path("{EPIC}.csv") + "#pence");
    update();
    EXPECT_EQ(stock("VOD").newest()->midPrice, 71.75f);
    EXPECT_EQ(stock("AZN").newest()->midPrice, 11482);
    EXPECT_TRUE(commsLog.lines().empty()) << "the address gave the unit";
}

// A saved ESI page is still read when it comes from a local file.
TEST_F(QuoteFileUpdate, ASavedEsiPageIsStillReadAsOne) {
    stockwatch.setHswtFile(writeFile(
        "saved.htm",
        testing::esiHeader() + testing::esiRow(testing::esiRowOf("Vodafone Group (VOD)", "124"))));
    update();
    EXPECT_EQ(stock("VOD").newest()->midPrice, 124);
    EXPECT_EQ(stock("VOD").newest()->date, Date::fromParts(7, 3, 2005));
}

TEST(WebAddress, IsAnHttpOrHttpsAddress) {
    struct {
        const char* file;
        bool web;
    } cases[] = {
        {"http://quotes.test/q.csv", true},
        {"https://quotes.test/q.csv", true},
        {"HTTP://quotes.test/q.csv", true},
        {"/home/investor/http://x", false},
        {"quotes.csv", false},
        {"ftp://quotes.test/q.csv", false},
        {"http:/quotes.test", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(isWebAddress(c.file), c.web);
    }
}

class WebQuoteFileUpdate : public QuoteFileUpdate {
protected:
    WebQuoteFileUpdate() { stockwatch.setHswtFile(kUrl); }
    static constexpr const char* kUrl = "http://quotes.test/quotes.csv?epics=VOD";
    // The download file lives in the fixture's folder under kHswtDownloadFile.
    std::string download() const { return path(kHswtDownloadFile); }
};

// The answer goes to the download path and is removed after it is read. The UKX row updates the
// index stock, AZN is added under its quoted name despite empty date and time, and
// autoSaveAfterUpdate causes exactly one save.
TEST_F(WebQuoteFileUpdate, DownloadsAppliesAndRemovesTheFile) {
    http.serve(kUrl,
               "EPIC,Name,Mid,Date,Time\nUKX,FTSE 100,9712.25,07/03/2005,14:00\n"
               "VOD.L,Vodafone,71.5,07/03/2005,14:00\nAZN,\"AstraZeneca\",11482,,\n");
    preferences.autoSaveAfterUpdate = true;
    update();
    ASSERT_EQ(http.requests().size(), 1u);
    // This address carries no user name.
    EXPECT_EQ(http.requests()[0].user, "");
    EXPECT_EQ(http.requests()[0].bodyPath, download());
    EXPECT_FALSE(std::filesystem::exists(download()));
    EXPECT_EQ(stock("VOD").newest()->midPrice, 71.5f);
    EXPECT_EQ(stock("VOD").newest()->time, Time(14, 0));
    EXPECT_EQ(stockwatch.stockAt(0)->newest()->midPrice, 9712.25f);
    ASSERT_NE(stockwatch.findByEpic("AZN"), nullptr);
    EXPECT_EQ(stock("AZN").name, "AstraZeneca");
    EXPECT_EQ(status.messages(), (Strings{"Connecting Shares.qtw to Internet",
                                          "Downloading Data to Shares.qtw", "Ready"}));
    EXPECT_EQ(logMessages(commsLog), (Strings{kReadAsPence, "Successful Session"}));
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(document.saves, 1);
}

// The transport's own message is logged after the document name; a failed request with an empty
// message gets a fixed text. The status returns to Ready.
TEST_F(WebQuoteFileUpdate, FailedDownloadsAreLoggedAndChangeNothing) {
    struct {
        HttpOutcome::Status status;
        const char* message;
        const char* logged;
    } cases[] = {
        {HttpOutcome::Status::kTransportError, "Connection refused", "Connection refused"},
        {HttpOutcome::Status::kTransportError, "Timeout was reached", "Timeout was reached"},
        {HttpOutcome::Status::kRequestFailed, "", "An error occurred opening the request"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        commsLog = CommsErrorLog();
        // A file left by an earlier download must not be taken for this one.
        writeFile(kHswtDownloadFile, "EPIC,Mid\nVOD,99\n");
        http.fail(kUrl, c.status, c.message);
        update();
        EXPECT_EQ(logMessages(commsLog), Strings{"Shares.qtw: " + std::string(c.logged)});
        EXPECT_EQ(stock("VOD").snapshotCount(), 1);
        EXPECT_EQ(stock("VOD").name, "Vodafone");
        EXPECT_EQ(status.current(), "Ready");
        EXPECT_FALSE(document.modified);
        EXPECT_FALSE(std::filesystem::exists(download()));
    }
}

// The answer is sorted by what it holds: a web page, an empty body, an ESI page (accepted only
// from a local file), a header without symbol or price, or a daily history are each refused with
// the address named. Nothing changes and the download is removed.
TEST_F(WebQuoteFileUpdate, AnAnswerThatIsNoQuoteFileChangesNothing) {
    struct {
        std::string body;
        const char* problem;
    } cases[] = {
        {"<html><body>Station Wi-Fi: please log in</body></html>",
         "Quote file is a web page, not a quote file"},
        {"", "Quote file is empty"},
        {testing::esiHeader() + testing::esiRow(testing::esiRowOf("Vodafone Group (VOD)", "124")),
         "Quote file is an ESI page, which is read only from a file of its own"},
        {"Name,Mid\nVodafone,71\n",
         "Quote file has no header line naming a symbol column and a price column"},
        {"Date,Open,High,Low,Close,Adj Close,Volume\n2005-03-04,70,71,69,70.5,70.5,100\n",
         "Quote file is a daily price history (Import Price History reads it)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        commsLog = CommsErrorLog();
        http.serve(kUrl, c.body);
        update();
        const std::string message =
            "Shares.qtw: " + std::string(c.problem) + " (" + std::string(kUrl) + ")";
        EXPECT_EQ(logMessages(commsLog), Strings{message});
        EXPECT_EQ(stock("VOD").snapshotCount(), 1);
        EXPECT_EQ(stock("VOD").name, "Vodafone");
        EXPECT_EQ(stockwatch.stockAt(0)->snapshotCount(), 1);
        EXPECT_FALSE(document.modified);
        EXPECT_EQ(status.current(), message);
        EXPECT_FALSE(std::filesystem::exists(download()));
    }
}

// The log order is row refusals first, then the pence note, then the session line.
TEST_F(WebQuoteFileUpdate, RefusedRowsOfADownloadAreLoggedBeforeTheSession) {
    http.serve(kUrl, "EPIC,Mid\nVOD,71\nAZN,?\n");
    update();
    EXPECT_EQ(logMessages(commsLog), (Strings{"Quote file line 3 refused: Mid ? is not a number",
                                              kReadAsPence, "Successful Session"}));
    EXPECT_EQ(stock("VOD").newest()->midPrice, 71);
}

// {EPICS} fills in every stock, here joined with "+", suffixed ".uk" and lower-cased: AZN comes
// before VOD although VOD was added first, and the index is not asked for. "#pence" is not sent,
// and the answer's VOD.UK is matched back to VOD, its Close of 71.5 taken as the mid.
TEST_F(WebQuoteFileUpdate, AnAddressWithAllTheEpicsFollowsTheWatchList) {
    stockwatch.addStock("AZN");
    addQuote(stock("AZN"), 11400);
    stockwatch.setHswtFile("http://quotes.test/q.csv?s={EPICS sep=+ suffix=.uk lower}&h#pence");
    http.serve("http://quotes.test/q.csv?s=azn.uk+vod.uk&h",
               "Symbol,Date,Time,Open,High,Low,Close,Volume\n"
               "VOD.UK,2005-03-07,14:00:00,71,72,70,71.5,1000\n"
               "AZN.UK,2005-03-07,14:00:00,11400,11500,11300,11482,2000\n");
    update();
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0].url, "http://quotes.test/q.csv?s=azn.uk+vod.uk&h");
    EXPECT_EQ(stock("VOD").newest()->midPrice, 71.5f);
    EXPECT_EQ(stock("AZN").newest()->midPrice, 11482);
    EXPECT_EQ(logMessages(commsLog), Strings{"Successful Session"});
}

// {EPIC} in a web address makes one request per stock, with bodies numbered hswt-1.tmp and
// hswt-2.tmp in request order and both removed. A stock whose own answer is no quote is logged by
// epic and left alone, and the session still counts as successful.
TEST_F(WebQuoteFileUpdate, AnAddressPerStockIsFetchedTogetherAndReadAsOne) {
    stockwatch.addStock("AZN");
    addQuote(stock("AZN"), 11400);
    stockwatch.setHswtFile("http://quotes.test/quote/{EPIC prefix=LON:}.json");
    http.serve("http://quotes.test/quote/LON:VOD.json",
               R"([{"symbol":"LON:VOD","price":71.5,"currency":"GBX"}])");
    http.serve("http://quotes.test/quote/LON:AZN.json", "<html>404 Not Found</html>");
    update();
    ASSERT_EQ(http.requests().size(), 2u);
    EXPECT_EQ(http.requests()[0].bodyPath, path("hswt-1.tmp"));
    EXPECT_EQ(http.requests()[1].bodyPath, path("hswt-2.tmp"));
    EXPECT_FALSE(std::filesystem::exists(path("hswt-1.tmp")));
    EXPECT_FALSE(std::filesystem::exists(path("hswt-2.tmp")));
    EXPECT_EQ(stock("VOD").newest()->midPrice, 71.5f);
    EXPECT_EQ(stock("AZN").snapshotCount(), 1) << "its page was no quote: it is left alone";
    EXPECT_EQ(stock("AZN").name, "");
    EXPECT_EQ(logMessages(commsLog),
              (Strings{"Quote for AZN is a web page, not a quote file", "Successful Session"}));
}

// With 2001 stocks, the {EPICS} list is split over several requests, each no longer than
// kMaxQuoteAddressLength. The check splits each list on the default comma and takes two characters
// off each item for ".L", then expects every epic exactly once; the index is not in the expected
// set, so it must not be asked for.
TEST_F(WebQuoteFileUpdate, TheEpicsOfALongWatchListAreSharedOverAddressesServersAccept) {
    std::set<std::string> epics{"VOD"};
    for (int i = 0; i < 2000; ++i) {
        epics.insert(stockwatch.addStock("S" + std::to_string(i)).epic);
    }
    stockwatch.setHswtFile("http://quotes.test/q.csv?s={EPICS suffix=.L}");
    // Every address gets a header-only answer, so no price is applied.
    http.serveUnlisted("Symbol,Price (p)\r\n");
    update();
    ASSERT_GT(http.requests().size(), 1u);
    std::set<std::string> asked;
    for (const auto& request : http.requests()) {
        EXPECT_LE(request.url.size(), kMaxQuoteAddressLength);
        std::string list = request.url.substr(request.url.find("s=") + 2);
        for (std::size_t start = 0; start < list.size();) {
            std::size_t end = std::min(list.find(',', start), list.size());
            asked.insert(list.substr(start, end - start - 2));  // less ".L"
            start = end + 1;
        }
    }
    EXPECT_EQ(asked, epics) << "every EPIC asked for once";
    EXPECT_EQ(stock("VOD").snapshotCount(), 1) << "no server answered: nothing changed";
}

// Under an error status the body is not read. The message gives the code, its reason and the
// address, and the address appears again in brackets.
TEST_F(WebQuoteFileUpdate, AnErrorStatusSaysWhatTheServerSaidAndChangesNothing) {
    http.serveStatus(kUrl, 401, "EPIC,Mid\nVOD,99\n");
    update();
    EXPECT_EQ(logMessages(commsLog),
              Strings{"Shares.qtw: Quote file answered HTTP 401 Unauthorized from " +
                      std::string(kUrl) + " (" + kUrl + ")"});
    EXPECT_EQ(stock("VOD").snapshotCount(), 1) << "a body under an error status is not read";
    EXPECT_FALSE(document.modified);

    // One address of several: its stock is left alone, the others are read.
    commsLog = CommsErrorLog();
    stockwatch.addStock("AZN");
    // With one address per stock, the stock whose answer failed is left alone while the others are
    // applied. AZN had no snapshot, so its count stays 0.
    stockwatch.setHswtFile("http://quotes.test/quote/{EPIC}.csv#pence");
    http.serve("http://quotes.test/quote/VOD.csv", "Symbol,Price\nVOD,71.5\n");
    http.serveStatus("http://quotes.test/quote/AZN.csv", 404, "<html>Not Found</html>");
    update();
    EXPECT_EQ(stock("VOD").newest()->midPrice, 71.5f);
    EXPECT_EQ(stock("AZN").snapshotCount(), 0);
    EXPECT_EQ(logMessages(commsLog), (Strings{"Quote for AZN answered HTTP 404 Not Found from "
                                              "http://quotes.test/quote/AZN.csv",
                                              "Successful Session"}));
}

// A placeholder that cannot be filled is caught before any request and logged with the whole
// address and the reason.
TEST_F(WebQuoteFileUpdate, AnAddressThatCannotBeFilledFetchesNothing) {
    struct {
        const char* address;
        const char* problem;
    } cases[] = {
        {"http://quotes.test/q.csv?s={EPICS colour=red}",
         "its placeholder has an option it does not know: colour=red"},
        {"http://quotes.test/q.csv?s={SYMBOLS}", "its placeholder must be {EPICS} or {EPIC}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        commsLog = CommsErrorLog();
        stockwatch.setHswtFile(c.address);
        update();
        EXPECT_TRUE(http.requests().empty());
        EXPECT_EQ(logMessages(commsLog),
                  Strings{"Shares.qtw: the quote address " + std::string(c.address) +
                          " cannot be used: " + c.problem});
        EXPECT_EQ(stock("VOD").snapshotCount(), 1);
    }
    stockwatch.setHswtFile("http://quotes.test/q.csv?s={EPICS}");
    // Deleting VOD leaves only the index, which is not counted, so {EPICS} has nothing to fill and
    // no request is made.
    ASSERT_TRUE(stockwatch.deleteStockAt(1));
    update();
    EXPECT_TRUE(http.requests().empty());
    ASSERT_FALSE(commsLog.lines().empty());
    // front() is the newest line, the one this update logged.
    EXPECT_NE(std::string(TimestampedLog::messageOf(commsLog.lines().front()))
                  .find("the watch list has no stock to ask about"),
              std::string::npos);
}

}  // namespace
}  // namespace quotarium
