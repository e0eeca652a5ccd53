// End-to-end updates: quotarium-cli against the local quote service on
// 127.0.0.1, through the real HTTP client.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/watch_list_file.h"
#include "quote_service_process.h"

namespace {

using quotarium::testing::CliRun;
using quotarium::testing::QuoteService;

// Each test starts a local quote service in the fixture's folder, runs the command-line program
// there with run(), and reads the saved watch list back as JSON through dump(). In these tests a
// stock gains one snapshot for each update applied to it.
class CliUpdate : public quotarium::testing::QuotariumCli {
protected:
    // Points both --esi-base and --yahoo-base at the same local service, so whichever source the
    // watch list uses, its requests reach that service and show up in service.requests().
    std::string bases(const QuoteService& service) {
        return "--esi-base " + service.base() + " --yahoo-base " + service.base();
    }
    // Reads the raw bytes so that a test can check a failed update left the watch list byte for
    // byte as it was.
    std::string fileText(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A watch list with the EPICs given after the FTSE 100, in that order.
    void writeWatchList(const std::string& name, const std::vector<std::string>& epics,
                        int updateType) {
        quotarium::Stockwatch stockwatch;
        for (const std::string& epic : epics) {
            stockwatch.appendStock(epic);
        }
        stockwatch.updateType = updateType;
        // Page "1" and this user and password match the services started with --user
        // investor:secret, which is why the requests carry Page=1 and the user investor.
        stockwatch.setEsiSettings("1", "investor", "secret", 0);
        ASSERT_TRUE(quotarium::writeStockwatchFile((folder / name).string(), stockwatch));
    }
};

// The service's page 1 holds BP., AZN and VOD, so TSCO and BARC are missing. The program asks to
// add each one in turn and then fetches the page again, which makes four requests in that order.
TEST_F(CliUpdate, EsiAsksForMissingStocksThenAppliesTheSecondPage) {
    QuoteService service(folder, {"--user", "investor:secret", "--page", "1=BP.,AZN,VOD"});
    writeWatchList("esi.qtw", {"AZN", "BP.", "TSCO", "VOD", "BARC"}, quotarium::kUpdateEsi);
    CliRun update = run(bases(service) + " update esi.qtw");
    ASSERT_EQ(update.status, 0) << update.err;

    std::vector<std::string> requests = service.requests();
    ASSERT_EQ(requests.size(), 4u);
    // rfind(prefix, 0) == 0 is a starts-with check. Each log line gives the method, target, user
    // and status, then the quoted Accept and User-Agent values.
    EXPECT_EQ(requests[0].rfind("GET /silver/shares.cgi?Page=1&TextOnly=yes investor 200", 0), 0u);
    EXPECT_NE(requests[1].find("?Page=1&AddStocks=TSCO&Add=Add investor"), std::string::npos);
    EXPECT_NE(requests[2].find("?Page=1&AddStocks=BARC&Add=Add investor"), std::string::npos);
    EXPECT_EQ(requests[3].rfind("GET /silver/shares.cgi?Page=1&TextOnly=yes", 0), 0u);
    // Every request carries the same Accept and User-Agent values, the add requests included.
    for (const std::string& request : requests) {
        EXPECT_NE(request.find("\"text/*\" \"ZO_2\""), std::string::npos) << request;
    }
    nlohmann::json list = dump("esi.qtw");
    // Only the refetched page is applied. A stock with two snapshots would mean the first page was
    // applied as well, and a stock left unmatched would be named EPIC Not Found.
    for (const auto& stock : list["stocks"]) {
        SCOPED_TRACE(stock["epic"].get<std::string>());
        EXPECT_EQ(stock["snapshots"].size(), 1u) << "one application of the second page";
        EXPECT_NE(stock["name"], "EPIC Not Found");
    }
    EXPECT_NE(update.out.find("Adding TSCO to esi.qtw"), std::string::npos);
    EXPECT_NE(update.out.find(": Successful Session"), std::string::npos);
}

// The watch list is made with page 12 at the free service level, yet the first request carries no
// Page parameter, only TextOnly after the script path.
TEST_F(CliUpdate, FreeLevelAsksForNoPageNumber) {
    QuoteService service(folder, {"--user", "investor:secret"});
    CliRun created =
        run("new free.qtw --source esi --esi-service free --esi-page 12 "
            "--esi-user investor --esi-password secret");
    ASSERT_EQ(created.status, 0) << created.err;
    ASSERT_EQ(run(bases(service) + " update free.qtw").status, 0);
    std::vector<std::string> requests = service.requests();
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("GET /free/shares.cgi&TextOnly=yes investor 200", 0), 0u);
}

// The list holds the FTSE 100, B D and VOD, hence three fetches. One failing fetch must keep the
// answers of the other two from being applied.
TEST_F(CliUpdate, YahooAppliesNothingWhenOneFetchFails) {
    QuoteService service(folder, {});
    // A space cannot stand in a URL: the second of the three fetches fails.
    writeWatchList("yahoo.qtw", {"B D", "VOD"}, quotarium::kUpdateYahoo);
    std::string before = fileText("yahoo.qtw");
    CliRun update = run(bases(service) + " update yahoo.qtw");
    // A failed update exits with status 1. The same error text appears on stderr and, after a
    // separator, in the session log on stdout.
    EXPECT_EQ(update.status, 1);
    EXPECT_EQ(update.err, "quotarium-cli: yahoo.qtw: An error occurred opening the request\n");
    EXPECT_EQ(fileText("yahoo.qtw"), before) << "nothing applied, nothing saved";
    EXPECT_NE(update.out.find(" : yahoo.qtw: An error occurred opening the request"),
              std::string::npos);

    // On the same service, a list whose symbols all fetch normally is updated. Index 0 is the FTSE
    // 100, so Barclays sits at 1 and Vodafone at 2.
    writeWatchList("good.qtw", {"BARC", "VOD"}, quotarium::kUpdateYahoo);
    ASSERT_EQ(run(bases(service) + " update good.qtw").status, 0);
    nlohmann::json list = dump("good.qtw");
    EXPECT_EQ(list["stocks"][1]["name"], "Barclays");
    EXPECT_EQ(list["stocks"][2]["snapshots"].size(), 1u);
}

// Each fault gets a fresh service and watch list. Passing --timeout 2 bounds how long the hang
// case can take.
TEST_F(CliUpdate, NetworkFaultsAreLoggedAndLeaveTheWatchListAlone) {
    for (const char* fault : {"refuse", "hang", "close-mid-body"}) {
        SCOPED_TRACE(fault);
        QuoteService service(folder, {"--user", "investor:secret", "--fault", fault});
        writeWatchList("esi.qtw", {"VOD"}, quotarium::kUpdateEsi);
        std::string before = fileText("esi.qtw");
        CliRun update = run(bases(service) + " update --timeout 2 esi.qtw");
        EXPECT_EQ(update.status, 1);
        EXPECT_EQ(update.err.rfind("quotarium-cli: esi.qtw: ", 0), 0u) << update.err;
        EXPECT_EQ(update.out.find("Successful Session"), std::string::npos);
        // The session log still reaches Ready after the failure.
        EXPECT_NE(update.out.find("Ready"), std::string::npos);
        EXPECT_EQ(fileText("esi.qtw"), before);
    }
}

// A good update first saves names and quotes. That way the byte-for-byte check after the failing
// update would catch a renamed stock or a repeated quote.
TEST_F(CliUpdate, AnErrorStatusIsAFailedFetchThatChangesNothing) {
    struct {
        const char* fault;
        const char* status;
    } cases[] = {
        {"401", "HTTP 401 Unauthorized"},
        {"404", "HTTP 404 Not Found"},
        {"500", "HTTP 500 Internal Server Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        QuoteService service(folder, {"--user", "investor:secret"});
        writeWatchList("esi.qtw", {"VOD"}, quotarium::kUpdateEsi);
        ASSERT_EQ(run(bases(service) + " update esi.qtw").status, 0);
        const std::string before = fileText("esi.qtw");
        // A second service with the fault runs alongside the first, and the program is pointed at
        // it through bases(faulty).
        QuoteService faulty(folder, {"--user", "investor:secret", "--fault", c.fault});
        CliRun update = run(bases(faulty) + " update esi.qtw");
        EXPECT_EQ(update.status, 1);
        // The message names the status line and the full address. The address is formed from
        // base(), which ends in a slash, and the page-1 script path.
        EXPECT_EQ(update.err, "quotarium-cli: esi.qtw: " + std::string(c.status) + " from " +
                                  faulty.base() + "silver/shares.cgi?Page=1&TextOnly=yes\n");
        EXPECT_EQ(update.out.find("Successful Session"), std::string::npos);
        EXPECT_EQ(fileText("esi.qtw"), before) << "no name changed, no quote repeated";
    }
}

TEST_F(CliUpdate, APageWithoutQuotesIsStillReadAsOne) {
    // A page that answers 200 but holds no quote is read as the old program
    // read it: no stock is found, so every stock repeats its newest quote.
    QuoteService service(folder, {"--user", "investor:secret"});
    writeWatchList("esi.qtw", {"VOD"}, quotarium::kUpdateEsi);
    ASSERT_EQ(run(bases(service) + " update esi.qtw").status, 0);
    // Here the ESI source accepts a 200 page that holds no quote. For a CSV address,
    // CsvAddressFaultsAreLoggedAndLeaveTheWatchListAlone shows the same fault failing the update.
    QuoteService faulty(folder, {"--user", "investor:secret", "--fault", "not-a-quote-page"});
    CliRun update = run(bases(faulty) + " update esi.qtw");
    EXPECT_EQ(update.status, 0) << update.err;
    nlohmann::json list = dump("esi.qtw");
    const auto& vodafone = list["stocks"][1];
    EXPECT_EQ(vodafone["name"], "EPIC Not Found");
    ASSERT_EQ(vodafone["snapshots"].size(), 2u);
    // There are two snapshots: the first from the good update, the second repeating its mid.
    EXPECT_EQ(vodafone["snapshots"][0]["mid"], vodafone["snapshots"][1]["mid"]);
}

// The service runs an open session at a fixed --now, so every snapshot's date and time come from
// that setting, while the prices it serves move from one update to the next.
TEST_F(CliUpdate, ACsvAddressUpdatesTheWatchListEachTime) {
    QuoteService service(folder, {"--session", "open", "--now", "2026-12-09 12:05"});
    const std::string url = service.base() + "quotes.csv?epics=AZN,VOD";
    CliRun created = run("new csv.qtw --source hswt --hswt-file '" + url + "'");
    ASSERT_EQ(created.status, 0) << created.err;
    for (int update = 1; update <= 3; ++update) {
        SCOPED_TRACE(update);
        CliRun result = run("update csv.qtw");
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find("Connecting csv.qtw to Internet"), std::string::npos);
        EXPECT_NE(result.out.find(": Successful Session"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(folder / "hswt.tmp")) << "the download is removed";
    }
    std::vector<std::string> requests = service.requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const std::string& request : requests) {
        // Each update sends one identical request. The user field is - because the address carries
        // no credentials.
        EXPECT_EQ(request, "GET /quotes.csv?epics=AZN,VOD - 200 \"text/*\" \"ZO_2\"");
    }

    nlohmann::json list = dump("csv.qtw");
    EXPECT_EQ(list["hswtFile"], url);
    // The list holds three stocks: the FTSE 100 plus AZN and VOD taken from the address, each with
    // one snapshot per update.
    ASSERT_EQ(list["stocks"].size(), 3u);
    std::map<std::string, nlohmann::json> stocks;
    for (const auto& stock : list["stocks"]) {
        stocks[stock["epic"].get<std::string>()] = stock;
        SCOPED_TRACE(stock["epic"].get<std::string>());
        ASSERT_EQ(stock["snapshots"].size(), 3u);
        for (const auto& snapshot : stock["snapshots"]) {
            EXPECT_EQ(snapshot["date"], "09/12/2026");
            EXPECT_EQ(snapshot["time"], "12:05:00");
        }
        EXPECT_NE(stock["snapshots"][0]["mid"], stock["snapshots"][2]["mid"]) << "prices moved";
    }
    EXPECT_EQ(stocks["UKX"]["name"], "FTSE 100");
    EXPECT_EQ(stocks["AZN"]["name"], "AstraZeneca");
    // AstraZeneca trades above 8,192p: whole pence, held exactly through the file.
    for (const auto& snapshot : stocks["AZN"]["snapshots"]) {
        const double mid = snapshot["mid"];
        const double bid = snapshot["bid"];
        const double offer = snapshot["offer"];
        EXPECT_GT(mid, 8192);
        EXPECT_EQ(mid, std::floor(mid));
        EXPECT_EQ(bid, std::floor(bid));
        EXPECT_LT(bid, mid);
        EXPECT_GT(offer, mid);
        EXPECT_GT(snapshot["volume"], 0);
    }
    EXPECT_GT(stocks["UKX"]["snapshots"][0]["mid"], 8192);
}

// One service is shared by all cases, so requestsBefore marks where the current case's requests
// begin in the growing request log.
TEST_F(CliUpdate, AddressesThatFollowTheWatchListReadEveryLayoutOfTheService) {
    QuoteService service(folder, {"--session", "open", "--now", "2026-12-09 12:05"});
    struct {
        const char* layout;
        std::string address;
        std::vector<std::string> targets;
    } cases[] = {
        {"a quote download, all EPICs in one address, pence by the address",
         "quotes.csv?epics={EPICS suffix=.UK index=^FTSE}&layout=download#pence",
         {"/quotes.csv?epics=%5EFTSE,AZN.UK,VOD.UK&layout=download"}},
        {"semicolons and decimal commas",
         "quotes.csv?epics={EPICS prefix=LON:}&layout=semicolon",
         {"/quotes.csv?epics=LON:AZN,LON:VOD&layout=semicolon"}},
        {"JSON, one address per stock",
         "quotes.json?epics={EPIC suffix=.L}",
         {"/quotes.json?epics=AZN.L", "/quotes.json?epics=VOD.L"}},
        {"a JSON object holding the list",
         "quotes.json?epics={EPICS sep=%2C lower}&wrap=quotes",
         {"/quotes.json?epics=azn%2Cvod&wrap=quotes"}},
    };
    int requestsBefore = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        quotarium::Stockwatch stockwatch;
        stockwatch.appendStock("AZN");
        stockwatch.appendStock("VOD");
        stockwatch.updateType = quotarium::kUpdateHswt;
        // The braces hold a template that the program fills from the watch list's EPICs. As the
        // expected targets show, the text after # is never sent.
        stockwatch.setHswtFile(service.base() + c.address);
        ASSERT_TRUE(quotarium::writeStockwatchFile((folder / "csv.qtw").string(), stockwatch));
        CliRun update = run("update csv.qtw");
        ASSERT_EQ(update.status, 0) << update.err << update.out;
        EXPECT_NE(update.out.find(": Successful Session"), std::string::npos);

        std::vector<std::string> targets;
        const std::vector<std::string> requests = service.requests();
        for (std::size_t i = static_cast<std::size_t>(requestsBefore); i < requests.size(); ++i) {
            // Keeps the target between "GET " and the next space. For example, "GET
            // /quotes.json?epics=AZN.L - 200 ..." gives "/quotes.json?epics=AZN.L".
            targets.push_back(requests[i].substr(4, requests[i].find(' ', 4) - 4));
        }
        requestsBefore = static_cast<int>(requests.size());
        // Sorting makes the per-stock cases compare the same whatever order their requests arrived
        // in. Each expected list is already sorted.
        std::sort(targets.begin(), targets.end());
        EXPECT_EQ(targets, c.targets);

        nlohmann::json list = dump("csv.qtw");
        // Three stocks means each quote under a form such as AZN.UK, LON:AZN, AZN.L or azn was
        // matched to the existing stock instead of being added as a new one.
        ASSERT_EQ(list["stocks"].size(), 3u) << "no stock added for a symbol's London form";
        for (const auto& stock : list["stocks"]) {
            const std::string epic = stock["epic"];
            SCOPED_TRACE(epic);
            ASSERT_EQ(stock["snapshots"].size(), 1u);
            const double mid = stock["snapshots"][0]["mid"];
            if (epic != "UKX") {
                EXPECT_EQ(stock["snapshots"][0]["date"], "09/12/2026");
            }
            if (epic == "VOD") {
                // A mid between 20 and 300 means the Vodafone quote was read in pence in every
                // layout, including the one where #pence says so.
                EXPECT_GT(mid, 20) << "pence, not pounds";
                EXPECT_LT(mid, 300);
                EXPECT_NE(stock["name"], "EPIC Not Found");
            } else if (epic == "AZN") {
                EXPECT_GT(mid, 5000);
            }
        }
    }
}

// The header is that of a daily price history. Update refuses such a file with a message naming
// the command that reads it, and the watch list stays as it was.
TEST_F(CliUpdate, AQuoteFileThatCannotBeReadFailsWithItsReason) {
    std::ofstream(folder / "history.csv") << "Date,Open,High,Low,Close,Adj Close,Volume\n"
                                             "2026-12-08,70,71,69,70.5,70.5,1000\n";
    ASSERT_EQ(run("new csv.qtw --source hswt --hswt-file history.csv").status, 0);
    const std::string before = fileText("csv.qtw");
    CliRun update = run("update csv.qtw");
    EXPECT_EQ(update.status, 1);
    EXPECT_EQ(update.err,
              "quotarium-cli: csv.qtw: Quote file is a daily price history (Import Price History "
              "reads it) "
              "(history.csv)\n");
    EXPECT_EQ(fileText("csv.qtw"), before);
}

// The first import is refused because nothing says whether the new stock's prices are in pence or
// pounds. The same address with #pence is accepted.
TEST_F(CliUpdate, ImportHistoryAddsAStocksDailyPricesFromAnAddress) {
    QuoteService service(folder, {"--session", "open", "--now", "2026-12-09 12:05"});
    writeWatchList("h.qtw", {"VOD", "AZN"}, quotarium::kUpdateNone);
    const std::string address = service.base() + "history.csv?symbol={EPIC suffix=.L}&days=300";
    CliRun refused = run("import-history h.qtw VOD '" + address + "'");
    EXPECT_EQ(refused.status, 1) << "a new stock cannot tell pence from pounds";
    EXPECT_NE(refused.out.find("cannot tell pence from pounds"), std::string::npos) << refused.out;
    EXPECT_EQ(refused.err,
              "quotarium-cli: h.qtw: No day of the history file could be read (" + address + ")\n");

    // The lower-case vod still finds VOD. {EPIC suffix=.L} becomes VOD.L in the request, and the
    // #pence fragment is not sent.
    CliRun imported = run("import-history h.qtw vod '" + address + "#pence'");
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The import adds 100 days although the address asks for 300.
    EXPECT_EQ(imported.out, "Added 100 days to VOD\n");
    EXPECT_EQ(service.requests().back().rfind("GET /history.csv?symbol=VOD.L&days=300 - 200", 0),
              0u)
        << service.requests().back();
    nlohmann::json list = dump("h.qtw");
    for (const auto& stock : list["stocks"]) {
        if (stock["epic"] == "VOD") {
            ASSERT_EQ(stock["snapshots"].size(), 100u);
            EXPECT_GT(stock["snapshots"][0]["mid"], 20);
            EXPECT_LT(stock["snapshots"][0]["mid"], 300);
        }
    }
    // The downloaded history goes through history.tmp, which must be gone once the import ends.
    EXPECT_FALSE(std::filesystem::exists(folder / "history.tmp"));

    CliRun again = run("import-history h.qtw VOD '" + address + "#pence'");
    EXPECT_EQ(again.out, "Added 0 days to VOD\n") << "every day is held, and the limit is reached";
}

// Same as NetworkFaultsAreLoggedAndLeaveTheWatchListAlone, but for a CSV address. Here a 200 page
// that is not a quote file fails the update too.
TEST_F(CliUpdate, CsvAddressFaultsAreLoggedAndLeaveTheWatchListAlone) {
    for (const char* fault : {"refuse", "hang", "not-a-quote-page"}) {
        SCOPED_TRACE(fault);
        QuoteService service(folder, {"--fault", fault});
        const std::string url = service.base() + "quotes.csv?epics=VOD";
        ASSERT_EQ(run("new csv.qtw --source hswt --hswt-file '" + url + "'").status, 0);
        std::string before = fileText("csv.qtw");
        CliRun update = run("update --timeout 2 csv.qtw");
        EXPECT_EQ(update.status, 1);
        EXPECT_EQ(update.err.rfind("quotarium-cli: csv.qtw: ", 0), 0u) << update.err;
        // Only this fault has a fixed message, which names the address.
        if (std::string(fault) == "not-a-quote-page") {
            EXPECT_EQ(update.err,
                      "quotarium-cli: csv.qtw: Quote file is a web page, not a quote "
                      "file (" +
                          url + ")\n");
        }
        EXPECT_EQ(update.out.find("Successful Session"), std::string::npos);
        EXPECT_NE(update.out.find("Ready"), std::string::npos);
        EXPECT_EQ(fileText("csv.qtw"), before) << "byte for byte";
        EXPECT_FALSE(std::filesystem::exists(folder / "hswt.tmp"));
    }
}

// Row 3's Bid is not a number, so that row is reported in the log and skipped while row 2 is
// applied. With bid 71 and offer 72, the mid is (71 + 72) / 2 = 71.5.
TEST_F(CliUpdate, UnreadableLinesOfALocalCsvFileAreReportedAndTheRestApplied) {
    std::ofstream(folder / "quotes.csv")
        << "EPIC,Name,Bid,Offer,Currency\nVOD.L,Vodafone,71,72,GBX\n"
           "AZN,AstraZeneca,lots,11490,GBX\n";
    ASSERT_EQ(run("new csv.qtw --source hswt --hswt-file quotes.csv").status, 0);
    CliRun update = run("update csv.qtw");
    EXPECT_EQ(update.status, 0) << update.err;
    EXPECT_NE(update.out.find(" : Quote file line 3 refused: Bid lots is not a number"),
              std::string::npos)
        << update.out;
    nlohmann::json list = dump("csv.qtw");
    ASSERT_EQ(list["stocks"].size(), 2u) << "no AstraZeneca from a row that could not be read";
    EXPECT_EQ(list["stocks"][1]["name"], "Vodafone");
    EXPECT_EQ(list["stocks"][1]["snapshots"][0]["mid"], 71.5);
}

}  // namespace
