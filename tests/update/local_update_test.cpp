#include "update/local_update.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/timestamped_log.h"
#include "support/esi_page_builder.h"
#include "update/remote_update.h"
#include "update_fixture.h"

namespace quotarium {
namespace {

using Strings = std::vector<std::string>;

// The messages of the comms log, oldest first.
Strings logMessages(const CommsErrorLog& log) {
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
    void update() {
        UpdateContext c = context();
        remoteUpdate(c);
    }
};

TEST_F(QuoteFileUpdate, ACsvFileIsAppliedLikeASavedPage) {
    stockwatch.setHswtFile(writeFile("quotes.csv", "Symbol,Bid,Ask\r\nVOD.L,71,72\r\n"));
    update();
    update();
    ASSERT_EQ(stock("VOD").snapshotCount(), 3);
    EXPECT_EQ(stock("VOD").newest()->midPrice, 71.5f);
    EXPECT_EQ(stock("VOD").newest()->date, Date::fromParts(7, 3, 2005));
    EXPECT_EQ(stock("VOD").newest()->time, Time(14, 5));
    EXPECT_EQ(stock("VOD").name, "Vodafone");
    EXPECT_TRUE(commsLog.lines().empty());
    EXPECT_TRUE(status.messages().empty());
    EXPECT_TRUE(http.requests().empty());
    EXPECT_TRUE(document.modified);
}

TEST_F(QuoteFileUpdate, LinesThatCannotBeReadAreLoggedInOneLine) {
    struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"one", "EPIC,Mid\nVOD,71\nAZN,lots\n",
         "Quote file line 3 could not be read: Mid is not a number"},
        {"two", "EPIC,Mid\nVOD\nVOD,71\nAZN,-1\n",
         "Quote file line 2 could not be read: 1 fields where the header has 2 (and 1 more line)"},
        {"three", "EPIC,Mid\nA,x\nB,x\nC,x\nVOD,71\n",
         "Quote file line 2 could not be read: Mid is not a number (and 2 more lines)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        commsLog = CommsErrorLog();
        stockwatch.setHswtFile(writeFile("quotes.csv", c.text));
        update();
        EXPECT_EQ(logMessages(commsLog), Strings{c.message});
        EXPECT_TRUE(isQuoteFileWarning(c.message));
        EXPECT_EQ(stock("VOD").newest()->midPrice, 71) << "the good rows are applied";
    }
    EXPECT_FALSE(isQuoteFileWarning("Successful Session"));
    EXPECT_FALSE(isQuoteFileWarning("No CSV quote file at http://quotes.test/q.csv"));
}

TEST_F(QuoteFileUpdate, AFileWithoutAQuoteHeaderIsReadAsAnEsiPage) {
    for (const char* text : {"Name,Bid,Offer\nVodafone,71,72\n", "",
                             "\x7f"
                             "ELF\x02\x01\x01"}) {
        SCOPED_TRACE(text);
        const int before = stock("VOD").snapshotCount();
        stockwatch.setHswtFile(writeFile("quotes.csv", text));
        update();
        EXPECT_EQ(stock("VOD").name, "EPIC Not Found");
        EXPECT_EQ(stock("VOD").snapshotCount(), before + 1);
        EXPECT_EQ(stock("VOD").newest()->midPrice, 70);
        EXPECT_TRUE(commsLog.lines().empty());
    }
}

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
    std::string download() const { return path(kHswtDownloadFile); }
};

TEST_F(WebQuoteFileUpdate, DownloadsAppliesAndRemovesTheFile) {
    http.serve(kUrl,
               "EPIC,Name,Mid,Date,Time\nUKX,FTSE 100,9712.25,07/03/2005,14:00\n"
               "VOD.L,Vodafone,71.5,07/03/2005,14:00\nAZN,\"AstraZeneca\",11482,,\n");
    preferences.autoSaveAfterUpdate = true;
    update();
    ASSERT_EQ(http.requests().size(), 1u);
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
    EXPECT_EQ(logMessages(commsLog), Strings{"Successful Session"});
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(document.saves, 1);
}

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
        EXPECT_EQ(logMessages(commsLog), Strings{c.logged});
        EXPECT_EQ(stock("VOD").snapshotCount(), 1);
        EXPECT_EQ(stock("VOD").name, "Vodafone");
        EXPECT_EQ(status.current(), "Ready");
        EXPECT_FALSE(document.modified);
        EXPECT_FALSE(std::filesystem::exists(download()));
    }
}

TEST_F(WebQuoteFileUpdate, AnAnswerThatIsNoCsvQuoteFileChangesNothing) {
    for (const std::string& body :
         {std::string("<html><body>Station Wi-Fi: please log in</body></html>"), std::string(),
          testing::esiHeader() + testing::esiRow(testing::esiRowOf("Vodafone Group (VOD)", "124")),
          std::string("Name,Mid\nVodafone,71\n")}) {
        SCOPED_TRACE(body);
        commsLog = CommsErrorLog();
        http.serve(kUrl, body);
        update();
        EXPECT_EQ(logMessages(commsLog), Strings{std::string("No CSV quote file at ") + kUrl});
        EXPECT_EQ(stock("VOD").snapshotCount(), 1);
        EXPECT_EQ(stock("VOD").name, "Vodafone");
        EXPECT_EQ(stockwatch.stockAt(0)->snapshotCount(), 1);
        EXPECT_FALSE(document.modified);
        EXPECT_EQ(status.current(), "Ready");
        EXPECT_FALSE(std::filesystem::exists(download()));
    }
}

TEST_F(WebQuoteFileUpdate, UnreadableRowsOfADownloadAreLoggedBeforeTheSession) {
    http.serve(kUrl, "EPIC,Mid\nVOD,71\nAZN,?\n");
    update();
    EXPECT_EQ(logMessages(commsLog),
              (Strings{"Quote file line 3 could not be read: Mid is not a number",
                       "Successful Session"}));
    EXPECT_EQ(stock("VOD").newest()->midPrice, 71);
}

}  // namespace
}  // namespace quotarium
