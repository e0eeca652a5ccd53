/*
 * Runs a real QuoteService on a local port for each test and checks what it serves over HTTP,
 * mostly by reading the answers back with the program's own parsers through PageReader. Every
 * quote page served steps the service's random walk once. A RandomWalk built from the same seed
 * and stepped the same number of times therefore gives the prices a page must hold; histories and
 * faulted answers leave the walk alone. Requests under /_control/ need no login, steer the fault,
 * session, delay and walk, and are left out of the log. Tests set options before calling start().
 */
#include "quote_service.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "delimited_rows.h"
#include "history_builder.h"
#include "parsed_pages.h"
#include "quote_symbol.h"
#include "random_walk.h"
#include "stock_table.h"

namespace quotarium::service {
namespace {

// Credentials sent as HTTP basic authentication; kInvestor is the one user the fixture registers.
struct Login {
    std::string user;
    std::string password;
};
const Login kInvestor{"investor", "secret"};

const char* const kPageOne = "/silver/shares.cgi?Page=1&TextOnly=yes";
const char* const kFreePage = "/free/shares.cgi&TextOnly=yes";

// The target asks for one EPIC with the suffix *L. Other spellings of the symbol get a page with
// no quote, as the Yahoo-style test shows.
std::string yahooTarget(const std::string& epic) {
    return "/quotes/ukie/quote?symbols=" + epic + "*L&detailed=t&options=t";
}

// The file is read in binary so that its "\n" line ends stay exactly as written for comparison.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every test runs its own service on 127.0.0.1 and a free port, and stops it at the end.
class QuoteServiceTest : public ::testing::Test {
protected:
    // Seed 17 and a fixed now on a Wednesday at 12:05 make every price and time predictable. The
    // open session lets pages move the walk and carry now. Pages map a page name to its EPICs, and
    // "free" is the list the free path serves.
    QuoteServiceTest() {
        options.seed = 17;
        options.now = QuoteMoment{2026, 12, 9, 12, 5};
        options.session = MarketSession::kOpen;
        options.users = {{kInvestor.user, kInvestor.password}};
        options.pages = {{"1", {"VOD", "BP.", "AZN"}}, {"2", {"LLOY", "LSEG"}}, {"free", {"TSCO"}}};
    }
    void TearDown() override {
        // Only a test that started a service has one to stop.
        if (service) {
            service->stop();
        }
    }

    void start() {
        // ASSERT in this void helper returns only from the helper, so a test that calls start()
        // carries on even when the service failed to start.
        service = std::make_unique<QuoteService>(options);
        std::string error;
        ASSERT_TRUE(service->start(error)) << error;
        // A positive port shows the service is listening and tells the clients where to connect.
        ASSERT_GT(service->port(), 0);
    }

    httplib::Client client(std::optional<Login> login = kInvestor) const {
        httplib::Client client("127.0.0.1", service->port());
        // Five-second timeouts turn a stuck service into a failed request rather than a hung test.
        client.set_connection_timeout(5, 0);
        client.set_read_timeout(5, 0);
        // These two headers come back, quoted, as the last two fields of every log line.
        client.set_default_headers({{"Accept", "text/*"}, {"User-Agent", "ZO_2"}});
        // An empty optional sends no Authorization header. The control paths and the other paths
        // that need no login accept that.
        if (login) {
            client.set_basic_auth(login->user, login->password);
        }
        return client;
    }

    httplib::Result get(const std::string& target, std::optional<Login> login = kInvestor) const {
        return client(login).Get(target);
    }

    // The body of a 200 answer to `target`; fails the test on anything else.
    std::string page(const std::string& target, std::optional<Login> login = kInvestor) const {
        const httplib::Result result = get(target, login);
        // A failed connection or read leaves no response. The error is reported and empty text
        // handed on, which the parsers read as no page.
        if (!result) {
            ADD_FAILURE() << target << ": " << httplib::to_string(result.error());
            return "";
        }
        EXPECT_EQ(result->status, 200) << target;
        return result->body;
    }

    void control(const std::string& what) const {
        // Control requests are sent without a login, and any answer but 200 ends the calling
        // helper with the body shown.
        const httplib::Result result = get("/_control/" + what, std::nullopt);
        ASSERT_TRUE(result) << what;
        ASSERT_EQ(result->status, 200) << what << ": " << result->body;
    }

    // The service's log once it holds `count` lines, or after ten seconds.
    std::vector<std::string> logLinesOnceThereAre(std::size_t count) const {
        // This polls every 10 ms because the service may write a log line only after the client
        // has given up on its request.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<std::string> lines = service->logLines();
        while (lines.size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            lines = service->logLines();
        }
        return lines;
    }

    // The EPICs of the stocks an ESI page gives a new Stockwatch.
    std::set<std::string> epicsOnPage(const std::string& text) const {
        // A fresh reader is made on each call, so stocks from earlier pages never add to the set.
        PageReader reader;
        EXPECT_TRUE(reader.applyEsi(text));
        std::set<std::string> epics;
        for (int i = 0; i < reader.watch.stockCount(); ++i) {
            // UKX is the index row, and leaving it out makes the set name only the page's stocks.
            if (reader.watch.stockAt(i)->epic != "UKX") {
                epics.insert(reader.watch.stockAt(i)->epic);
            }
        }
        return epics;
    }

    // start() builds the service from these options, so tests change them before calling it, or
    // stop and start again as the CSV test does.
    ServiceOptions options;
    std::unique_ptr<QuoteService> service;
};

// The same reader takes three pages, so its newest snapshots must follow the walk by one step per
// page.
TEST_F(QuoteServiceTest, EsiPagesReadBackAsTheServicesPrices) {
    start();
    PageReader reader;
    for (int request = 1; request <= 3; ++request) {
        SCOPED_TRACE(request);
        ASSERT_TRUE(reader.applyEsi(page(kPageOne)));
        // One step per page served, on the walk of the service's seed.
        RandomWalk walk(options.seed);
        // The walk is rebuilt from the seed each round: after the n-th page served it has taken n
        // steps.
        for (int i = 0; i < request; ++i) {
            walk.step();
        }
        for (const char* epic : {"VOD", "BP.", "AZN"}) {
            SCOPED_TRACE(epic);
            // A shares page names a new stock by its listing name plus a blank, cut to 22
            // characters.
            EXPECT_EQ(reader.stock(epic).name, esiStockName(listingFor(epic).name));
            expectPrices(reader.newest(epic), service->quote(epic));
            expectPrices(reader.newest(epic), walk.quote(epic));
            // The quotes carry the service's now, 12:05 on its day, and are live prices rather
            // than closes.
            EXPECT_EQ(reader.newest(epic).time, Time(12, 5));
            EXPECT_EQ(reader.newest(epic).date, Date::fromParts(9, 12, 2026));
            EXPECT_FALSE(reader.newest(epic).isClose);
        }
        // The page shows the index without its fraction, so a level of 9712.25 reads back as 9712.
        EXPECT_DOUBLE_EQ(reader.newest("UKX").midPrice, std::floor(service->index().value));
        EXPECT_DOUBLE_EQ(reader.newest("UKX").change(), service->index().change);
    }
}

TEST_F(QuoteServiceTest, TheCsvFileReadsBackAsTheServicesPrices) {
    start();
    PageReader reader;
    for (int request = 1; request <= 3; ++request) {
        SCOPED_TRACE(request);
        // The CSV needs no login and takes EPICs in any case: azn is stored as AZN.
        const httplib::Result result = get("/quotes.csv?epics=azn,VOD,LSEG", std::nullopt);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Type"), "text/csv");
        ASSERT_TRUE(reader.applyCsv(result->body));
        for (const char* epic : {"AZN", "VOD", "LSEG"}) {
            SCOPED_TRACE(epic);
            // Here the name is the listing name cut to 22 characters, with no blank added as on
            // the shares pages.
            EXPECT_EQ(reader.stock(epic).name, listingFor(epic).name.substr(0, 22));
            expectPrices(reader.newest(epic), service->quote(epic));
            EXPECT_EQ(reader.newest(epic).date, Date::fromParts(9, 12, 2026));
            EXPECT_EQ(reader.newest(epic).time, Time(12, 5));
        }
        // Unlike the shares page, the CSV gives the index level in full.
        EXPECT_DOUBLE_EQ(reader.newest("UKX").midPrice, service->index().value);
        EXPECT_DOUBLE_EQ(reader.newest("UKX").change(), service->index().change);
    }
    // The watch holds three stocks plus the index, however often they are read.
    EXPECT_EQ(reader.watch.stockCount(), 4);

    // Without a list, the --epics list; faults apply to the file as to any quote page.
    options.defaultEpics = {"TSCO"};
    service->stop();
    start();
    PageReader fresh;
    ASSERT_TRUE(fresh.applyCsv(page("/quotes.csv", std::nullopt)));
    // The one default EPIC plus the index.
    EXPECT_EQ(fresh.watch.stockCount(), 2);
    EXPECT_NE(fresh.watch.findByEpic("TSCO"), nullptr);
    control("fault?mode=not-a-quote-page");
    // A fault set through the control path answers the CSV with the same non-quote page that it
    // gives on any quote page.
    EXPECT_NE(page("/quotes.csv?epics=AZN", std::nullopt).find("Station Wi-Fi"), std::string::npos);
}

// The bronze and silver paths serve the same page 2, the free path serves its own list, and an
// unknown page number serves the fixture's default EPICs.
TEST_F(QuoteServiceTest, EachPageHoldsItsOwnStocks) {
    start();
    struct {
        std::string target;
        std::set<std::string> epics;
    } cases[] = {
        {kPageOne, {"VOD", "BP.", "AZN"}},
        {"/bronze/shares.cgi?Page=2&TextOnly=yes", {"LLOY", "LSEG"}},
        {"/silver/shares.cgi?Page=2&TextOnly=yes", {"LLOY", "LSEG"}},
        {kFreePage, {"TSCO"}},
        {"/silver/shares.cgi?Page=9&TextOnly=yes",
         std::set<std::string>(options.defaultEpics.begin(), options.defaultEpics.end())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(epicsOnPage(page(c.target)), c.epics);
    }
}

// A wrong password, an unknown user and no login are all refused on both the numbered and the free
// page. Each refusal carries the realm header and an HTML body.
TEST_F(QuoteServiceTest, EsiPagesAskForALogin) {
    start();
    struct {
        std::optional<Login> login;
        int status;
    } cases[] = {
        {kInvestor, 200},
        {Login{"investor", "wrong"}, 401},
        {Login{"stranger", "secret"}, 401},
        {std::nullopt, 401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login ? c.login->user + ":" + c.login->password : "no login");
        for (const char* target : {kPageOne, kFreePage}) {
            SCOPED_TRACE(target);
            const httplib::Result result = get(target, c.login);
            ASSERT_TRUE(result);
            EXPECT_EQ(result->status, c.status);
            if (c.status == 401) {
                EXPECT_EQ(result->get_header_value("WWW-Authenticate"),
                          "Basic realm=\"ESI Stockwatch\"");
                EXPECT_NE(result->body.find("<html>"), std::string::npos);
                // The refusal page must hold no rows that the reader could take for stocks.
                EXPECT_EQ(epicsOnPage(result->body), std::set<std::string>());
            }
        }
    }
    // Yahoo asks for none.
    EXPECT_NE(page(yahooTarget("VOD"), std::nullopt).find("London Stock Exchange</h2>"),
              std::string::npos);
}

TEST_F(QuoteServiceTest, AddStockRequestsPutTheStockOnThePage) {
    start();
    PageReader reader;
    for (const char* epic : {"VOD", "LLOY", "QZX"}) {
        reader.watch.appendStock(epic);
    }
    // collectMissingEpics lists the watch's EPICs that are absent from the page, in the watch's
    // order.
    EXPECT_EQ(collectMissingEpics(reader.watch, reader.folder.write("p.htm", page(kPageOne))),
              (std::vector<std::string>{"LLOY", "QZX"}));

    // LLOY is asked for twice, once through bronze and once through silver. The second ask adds
    // nothing, and new EPICs go at the end of the page's list.
    for (const char* target : {"/bronze/shares.cgi?Page=1&AddStocks=LLOY&Add=Add",
                               "/silver/shares.cgi?Page=1&AddStocks=QZX&Add=Add",
                               "/silver/shares.cgi?Page=1&AddStocks=LLOY&Add=Add"}) {
        SCOPED_TRACE(target);
        page(target);
    }
    EXPECT_EQ(service->pageEpics("1"),
              (std::vector<std::string>{"VOD", "BP.", "AZN", "LLOY", "QZX"}));
    const std::string text = page(kPageOne);
    EXPECT_EQ(collectMissingEpics(reader.watch, reader.folder.write("p.htm", text)),
              std::vector<std::string>());
    ASSERT_TRUE(reader.applyEsi(text));
    for (const char* epic : {"LLOY", "QZX"}) {
        SCOPED_TRACE(epic);
        EXPECT_EQ(reader.stock(epic).name, esiStockName(listingFor(epic).name));
        expectPrices(reader.newest(epic), service->quote(epic));
        // An added EPIC is quoted like any other, with a positive bid.
        EXPECT_GT(reader.newest(epic).bid(), 0);
    }

    // Only EPICs are added, in capitals, and only to the page asked for.
    page("/silver/shares.cgi?Page=2&AddStocks=abcd&Add=Add");
    // TOOLONG is refused, while abcd above is added as ABCD.
    page("/silver/shares.cgi?Page=2&AddStocks=TOOLONG&Add=Add");
    EXPECT_EQ(service->pageEpics("2"), (std::vector<std::string>{"LLOY", "LSEG", "ABCD"}));
    // Page 1 keeps its five EPICs.
    EXPECT_EQ(service->pageEpics("1").size(), 5u);
}

// Each stock page must give the listing name cut to 22 characters and the service's current
// prices. Stock quotes carry 11:45, twenty minutes before the service's now, while the index page
// at "/" carries 12:05.
TEST_F(QuoteServiceTest, YahooPagesReadBackAsTheServicesPrices) {
    start();
    for (const char* epic : {"VOD", "AZN", "LSEG", "ZQX"}) {
        SCOPED_TRACE(epic);
        std::string name;
        const std::unique_ptr<Snapshot> snapshot =
            readYahooQuoteText(page(yahooTarget(epic), std::nullopt), name);
        ASSERT_NE(snapshot, nullptr);
        EXPECT_EQ(name, listingFor(epic).name.substr(0, 22));
        expectPrices(*snapshot, service->quote(epic));
        EXPECT_EQ(snapshot->time, Time(11, 45));
    }
    const std::unique_ptr<Snapshot> index = readYahooIndexText(page("/", std::nullopt));
    EXPECT_DOUBLE_EQ(index->midPrice, service->index().value);
    EXPECT_DOUBLE_EQ(index->change(), service->index().change);
    EXPECT_EQ(index->time, Time(12, 5));

    std::string name;
    // A lower-case EPIC, the dotted form and an over-long EPIC each get a page without a quote.
    for (const char* symbol : {"vod*L", "VOD.L", "TOOLONG*L"}) {
        SCOPED_TRACE(symbol);
        EXPECT_EQ(readYahooQuoteText(page("/quotes/ukie/quote?symbols=" + std::string(symbol) +
                                              "&detailed=t&options=t",
                                          std::nullopt),
                                     name),
                  nullptr);
    }
}

// Each answering fault replies with its own status and body on the shares page, the stock quote
// page and the index page alike.
TEST_F(QuoteServiceTest, FaultsThatAnswerGiveNoQuotes) {
    start();
    struct {
        std::string mode;
        int status;
        std::string body;
    } cases[] = {
        {"401", 401, "401 Authorization Required"},
        {"500", 500, "500 Internal Server Error"},
        {"not-a-quote-page", 200, "Station Wi-Fi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        control("fault?mode=" + c.mode);
        // The fault the control path set is the one parseFault makes of the same mode text.
        EXPECT_EQ(service->fault(), parseFault(c.mode));
        for (const std::string& target :
             {std::string(kPageOne), yahooTarget("VOD"), std::string("/")}) {
            SCOPED_TRACE(target);
            const httplib::Result result = get(target);
            ASSERT_TRUE(result);
            EXPECT_EQ(result->status, c.status);
            EXPECT_NE(result->body.find(c.body), std::string::npos);
            // What the program makes of it: no stock is found.
            PageReader reader;
            reader.watch.appendStock("VOD");
            // The shares reader still accepts the page but, finding no row for the stock it
            // already held, renames it "EPIC Not Found".
            ASSERT_TRUE(reader.applyEsi(result->body));
            EXPECT_EQ(reader.stock("VOD").name, "EPIC Not Found");
            std::string name;
            EXPECT_EQ(readYahooQuoteText(result->body, name), nullptr);
        }
    }
    // Mode none switches faults off, and the page is whole again.
    control("fault?mode=none");
    EXPECT_EQ(epicsOnPage(page(kPageOne)), (std::set<std::string>{"VOD", "BP.", "AZN"}));
}

TEST_F(QuoteServiceTest, RefusedConnectionsGetNoAnswerAtAll) {
    // The fault is set before start, so it holds from the first connection.
    options.fault = Fault::kRefuse;
    start();
    for (const std::string& target : {std::string(kPageOne), yahooTarget("VOD")}) {
        SCOPED_TRACE(target);
        bool answered = false;
        // The handler overload shows whether any response header arrived at all, beyond the failed
        // result.
        const httplib::Result result = client().Get(
            target, [&](const httplib::Response&) { return answered = true; },
            [](const char*, std::size_t) { return true; });
        EXPECT_FALSE(result);
        EXPECT_FALSE(answered);
    }
    // The control paths still answer, and switch the fault off.
    control("fault?mode=none");
    EXPECT_EQ(epicsOnPage(page(kPageOne)), (std::set<std::string>{"VOD", "BP.", "AZN"}));
    // Switching refuse back on through the control path blocks the shares page again.
    control("fault?mode=refuse");
    EXPECT_FALSE(get(kPageOne));
}

TEST_F(QuoteServiceTest, HungRequestsAreNeverAnswered) {
    start();
    control("fault?mode=hang");
    for (const std::string& target : {std::string(kPageOne), std::string("/")}) {
        SCOPED_TRACE(target);
        // Giving up early proves nothing by itself: the log below shows that
        // the service had the request and held it.
        httplib::Client impatient = client();
        // A 300 ms read timeout ends the wait. A Read error shows the connection was made and the
        // request sent, but nothing came back.
        impatient.set_read_timeout(0, 300000);
        const httplib::Result result = impatient.Get(target);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), httplib::Error::Read);
    }
    // On a loaded machine the service may log a request only after the client
    // has given up on it.
    const std::vector<std::string> log = logLinesOnceThereAre(2);
    ASSERT_EQ(log.size(), 2u);
    // The line is cut before the quoted headers, leaving method, target, user and, for a held
    // request, hung where the status would be.
    EXPECT_EQ(log[0].substr(0, log[0].find(" \"")),
              "GET /silver/shares.cgi?Page=1&TextOnly=yes investor hung");
    // Stopping releases the held requests (TearDown would hang otherwise).
    service->stop();
}

TEST_F(QuoteServiceTest, CloseMidBodySendsHalfThePage) {
    // The fault is set before start, so the first answer is already cut.
    options.fault = Fault::kCloseMidBody;
    start();
    for (const std::string& target : {std::string(kPageOne), yahooTarget("AZN")}) {
        SCOPED_TRACE(target);
        std::size_t announced = 0;
        std::string received;
        const httplib::Result result = client().Get(
            target,
            [&](const httplib::Response& response) {
                // Content-Length is the full page size, announced before the body is cut.
                announced = std::stoul(response.get_header_value("Content-Length"));
                return true;
            },
            [&](const char* data, std::size_t size) {
                received.append(data, size);
                return true;
            });
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error(), httplib::Error::Read);
        // More than 500 bytes announced makes the half a real cut into the page.
        EXPECT_GT(announced, 500u);
        // Exactly half the bytes arrive, by integer division: an announced 1001 would stop after
        // 500.
        EXPECT_EQ(received.size(), announced / 2);
        EXPECT_EQ(received.substr(0, 12), "<html><head>");
    }
}

TEST_F(QuoteServiceTest, TheLogRecordsEveryRequest) {
    TestFolder folder;
    // The log file lies in a folder that the test removes at its end.
    options.logPath = (folder.path() / "requests.log").string();
    start();
    page(kPageOne);
    get(kFreePage, Login{"investor", "wrong"});
    page(yahooTarget("VOD"), std::nullopt);
    get("/nowhere", std::nullopt);
    control("market");  // control requests are not logged
    page("/silver/shares.cgi?Page=1&AddStocks=LLOY&Add=Add");

    // Each line holds the method, the target, the user (a dash when none was sent), the status,
    // and then the Accept and User-Agent headers in quotes.
    const std::vector<std::string> expected = {
        R"(GET /silver/shares.cgi?Page=1&TextOnly=yes investor 200 "text/*" "ZO_2")",
        R"(GET /free/shares.cgi&TextOnly=yes investor 401 "text/*" "ZO_2")",
        R"(GET /quotes/ukie/quote?symbols=VOD*L&detailed=t&options=t - 200 "text/*" "ZO_2")",
        R"(GET /nowhere - 404 "text/*" "ZO_2")",
        R"(GET /silver/shares.cgi?Page=1&AddStocks=LLOY&Add=Add investor 200 "text/*" "ZO_2")",
    };
    EXPECT_EQ(service->logLines(), expected);
    std::string joined;
    for (const std::string& line : expected) {
        joined += line + "\n";
    }
    // The control path and the file give the same lines, each ended by "\n"; the file holds them
    // while the service still runs.
    EXPECT_EQ(page("/_control/log", std::nullopt), joined);
    EXPECT_EQ(readFile(options.logPath), joined);
}

TEST_F(QuoteServiceTest, SessionsShapeThePages) {
    // BP. is marked closed and VOD is flagged before start.
    options.closedEpics = {"BP."};
    options.markedEpics = {"VOD"};
    start();
    PageReader reader;
    ASSERT_TRUE(reader.applyEsi(page(kPageOne)));
    EXPECT_TRUE(reader.newest("BP.").isClose);  // suspended while the market is open
    EXPECT_FALSE(reader.newest("AZN").isClose);
    EXPECT_TRUE(reader.newest("VOD").marker);
    EXPECT_FALSE(reader.newest("AZN").marker);

    control("session?mode=closed");
    // The mid is taken after the switch; serving further pages while closed must leave it there.
    const double closedAt = service->quote("AZN").mid;
    ASSERT_TRUE(reader.applyEsi(page(kPageOne)));
    EXPECT_TRUE(reader.newest("AZN").isClose);
    EXPECT_TRUE(reader.newest("UKX").isClose);
    // While closed, the pages stamp quotes 17:30.
    EXPECT_EQ(reader.newest("AZN").time, Time(17, 30));
    page(kPageOne);
    EXPECT_DOUBLE_EQ(service->quote("AZN").mid, closedAt) << "a closed market does not move";

    control("session?mode=pre-market");
    // Pre-market, the page carries the PRE_MQP mark inside its font tag.
    EXPECT_NE(page(kPageOne).find(" PRE_MQP</font>"), std::string::npos);
}

TEST_F(QuoteServiceTest, ControlPathsSteerTheService) {
    start();
    // tick steps the walk without serving a page, three steps here.
    control("tick?steps=3");
    RandomWalk walk(options.seed);
    for (int i = 0; i < 3; ++i) {
        walk.step();
    }
    EXPECT_DOUBLE_EQ(service->quote("VOD").mid, walk.quote("VOD").mid);
    const std::string market = page("/_control/market", std::nullopt);
    // The market dump gives each stock its own line, starting with the EPIC and the name separated
    // by tabs.
    EXPECT_NE(market.find("\nVOD\tVodafone Group\t"), std::string::npos) << market;

    // A 20 ms delay slows the answers without changing them.
    control("delay?ms=20");
    EXPECT_EQ(epicsOnPage(page(kPageOne)), (std::set<std::string>{"VOD", "BP.", "AZN"}));

    // An unknown fault or session mode, or a delay that is not a number, is refused with 400 and
    // leaves the fault at none.
    for (const char* bad : {"fault?mode=explode", "session?mode=lunch", "delay?ms=x"}) {
        SCOPED_TRACE(bad);
        const httplib::Result result = get(std::string("/_control/") + bad, std::nullopt);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
    }
    EXPECT_EQ(service->fault(), Fault::kNone);
    EXPECT_FALSE(service->stopRequested());
    // The stop path answers 200 and sets stopRequested; the service itself is stopped by TearDown.
    control("stop");
    EXPECT_TRUE(service->stopRequested());
}

TEST_F(QuoteServiceTest, AStopIsRequestedAfterTheLastAllowedRequest) {
    // With a limit of two, the second request is the last allowed, even one that ends in 404.
    options.maxRequests = 2;
    start();
    page(kPageOne);
    EXPECT_FALSE(service->stopRequested());
    get("/nowhere");
    // A zero wait returns at once, so the flag must already be set when the second answer arrives.
    EXPECT_TRUE(service->waitForStopRequest(std::chrono::milliseconds(0)));
}

TEST_F(QuoteServiceTest, ThePortFileNamesThePort) {
    TestFolder folder;
    options.portFile = (folder.path() / "port").string();
    start();
    // The file holds the port in decimal followed by a newline.
    EXPECT_EQ(readFile(options.portFile), std::to_string(service->port()) + "\n");
    EXPECT_TRUE(get(kPageOne));
}

TEST_F(QuoteServiceTest, ABusyPortIsReported) {
    start();
    ServiceOptions second = options;
    // The same options, but with the first service's port, which is already taken.
    second.port = service->port();
    QuoteService other(second);
    std::string error;
    EXPECT_FALSE(other.start(error));
    EXPECT_NE(error.find("cannot listen"), std::string::npos);
}

// Symbols in every form a quote site takes, and what the service quotes for them.
const char* const kMixedSymbols =
    "VOD.L,vod.uk,Azn.LON,LSE:BP.,BT.A:LSE,lon:lloy,%5EFTSE,UKX.L,FTSE,AAPL.US,NASDAQ%3AAAPL,"
    "SAP.DE";
// What one symbol of kMixedSymbols must resolve to: its kind and, for a stock, its EPIC.
struct AskedSymbol {
    std::string asked;
    SymbolKind kind;
    std::string epic;
};
// These follow the order of kMixedSymbols, with %5E and %3A already decoded to ^ and :, since
// those are the forms the service echoes. Stocks are named by suffix or by a colon prefix, in any
// case, and there are three spellings of the index EPIC.
const std::vector<AskedSymbol> kMixedAsked = {
    {"VOD.L", SymbolKind::kStock, "VOD"},      {"vod.uk", SymbolKind::kStock, "VOD"},
    {"Azn.LON", SymbolKind::kStock, "AZN"},    {"LSE:BP.", SymbolKind::kStock, "BP."},
    {"BT.A:LSE", SymbolKind::kStock, "BT.A"},  {"lon:lloy", SymbolKind::kStock, "LLOY"},
    {"^FTSE", SymbolKind::kIndex, "UKX"},      {"UKX.L", SymbolKind::kIndex, "UKX"},
    {"FTSE", SymbolKind::kIndex, "UKX"},       {"AAPL.US", SymbolKind::kUnknown, ""},
    {"NASDAQ:AAPL", SymbolKind::kUnknown, ""}, {"SAP.DE", SymbolKind::kUnknown, ""},
};

// Keeps the order and drops only unknown symbols, as the semicolon and JSON layouts do.
std::vector<AskedSymbol> knownOnly(const std::vector<AskedSymbol>& asked) {
    std::vector<AskedSymbol> known;
    std::copy_if(asked.begin(), asked.end(), std::back_inserter(known),
                 [](const AskedSymbol& each) { return each.kind != SymbolKind::kUnknown; });
    return known;
}

// Fixed by the fixture's seed and clock, whatever was served before.
std::string historyOf(const std::string& epic, int days) {
    // Seed 17 as in the fixture, and the day before its now as the last day, so each served
    // history must equal this text byte for byte.
    return buildHistoryCsv(dailyHistory({epic, 17, QuoteMoment{2026, 12, 8, 12, 5}, days}));
}

TEST_F(QuoteServiceTest, TheDownloadEchoesEverySymbolAsAsked) {
    start();
    const httplib::Result result =
        get(std::string("/quotes.csv?epics=") + kMixedSymbols + "&layout=download", std::nullopt);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "text/csv");
    const std::vector<std::string> lines = crlfLines(result->body);
    ASSERT_EQ(lines.size(), kMixedAsked.size() + 1);
    EXPECT_EQ(lines[0], "Symbol,Date,Time,Open,High,Low,Close,Volume");
    for (std::size_t i = 0; i < kMixedAsked.size(); ++i) {
        const AskedSymbol& asked = kMixedAsked[i];
        SCOPED_TRACE(asked.asked);
        const std::vector<std::string> fields = splitFields(lines[i + 1], ',');
        ASSERT_EQ(fields.size(), 8u);
        // Each row starts with the symbol exactly as asked, case and form kept.
        EXPECT_EQ(fields[0], asked.asked);
        if (asked.kind == SymbolKind::kUnknown) {
            // Unknown symbols keep their row, with N/D in all seven other fields.
            EXPECT_EQ(fields, (std::vector<std::string>{asked.asked, "N/D", "N/D", "N/D", "N/D",
                                                        "N/D", "N/D", "N/D"}));
            continue;
        }
        EXPECT_EQ(fields[1], "2026-12-09");
        EXPECT_EQ(fields[2], "12:05:00");
        if (asked.kind == SymbolKind::kIndex) {
            // The index row closes at the index value and carries volume 0.
            EXPECT_DOUBLE_EQ(plainNumber(fields[6]), service->index().value);
            EXPECT_EQ(fields[7], "0");
        } else {
            const StockQuote quote = service->quote(asked.epic);
            EXPECT_DOUBLE_EQ(plainNumber(fields[3]), quote.open);
            EXPECT_DOUBLE_EQ(plainNumber(fields[4]), quote.high);
            EXPECT_DOUBLE_EQ(plainNumber(fields[5]), quote.low);
            EXPECT_DOUBLE_EQ(plainNumber(fields[6]), quote.mid);
            EXPECT_EQ(fields[7], std::to_string(quote.volume));
        }
    }

    // A closed market gives the last close; without symbols, the --epics list.
    control("session?mode=closed");
    // With the market closed, rows are stamped with the previous weekday and 16:35:00.
    const std::vector<std::string> closed =
        crlfLines(page("/quotes.csv?layout=download", std::nullopt));
    ASSERT_EQ(closed.size(), options.defaultEpics.size() + 1);
    for (std::size_t i = 0; i < options.defaultEpics.size(); ++i) {
        SCOPED_TRACE(options.defaultEpics[i]);
        EXPECT_TRUE(closed[i + 1].starts_with(options.defaultEpics[i] + ",2026-12-08,16:35:00,"))
            << closed[i + 1];
    }
}

TEST_F(QuoteServiceTest, TheSemicolonFileHoldsTheKnownSymbols) {
    start();
    const httplib::Result result =
        get(std::string("/quotes.csv?epics=") + kMixedSymbols + "&layout=semicolon", std::nullopt);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "text/csv");
    const std::vector<AskedSymbol> known = knownOnly(kMixedAsked);
    const std::vector<std::string> lines = crlfLines(result->body);
    // Only known symbols get a row: twelve asked, three unknown, so nine lines follow the header.
    ASSERT_EQ(lines.size(), known.size() + 1);
    EXPECT_EQ(lines[0], "Symbol;Name;Bid (p);Ask (p);Last (p);Net Change (p);Volume;Date;Time");
    for (std::size_t i = 0; i < known.size(); ++i) {
        SCOPED_TRACE(known[i].asked);
        // Fields are split on semicolons, and the numbers in them are read back with
        // continentalNumber.
        const std::vector<std::string> fields = splitFields(lines[i + 1], ';');
        ASSERT_EQ(fields.size(), 9u);
        EXPECT_EQ(fields[0], known[i].asked);
        // Dates are day/month/year with a four-digit year, and times are hours and minutes.
        EXPECT_EQ(fields[7], "09/12/2026");
        EXPECT_EQ(fields[8], "12:05");
        if (known[i].kind == SymbolKind::kIndex) {
            EXPECT_EQ(fields[1], "FTSE 100");
            // The index has no bid or ask, so those fields are empty.
            EXPECT_EQ(fields[2], "");
            EXPECT_EQ(fields[3], "");
            EXPECT_DOUBLE_EQ(continentalNumber(fields[4]), service->index().value);
        } else {
            const StockQuote quote = service->quote(known[i].epic);
            EXPECT_EQ(fields[1], quote.name);
            EXPECT_DOUBLE_EQ(continentalNumber(fields[2]), quote.bid);
            EXPECT_DOUBLE_EQ(continentalNumber(fields[3]), quote.offer);
            EXPECT_DOUBLE_EQ(continentalNumber(fields[4]), quote.mid);
            EXPECT_DOUBLE_EQ(continentalNumber(fields[5]), quote.change);
            EXPECT_DOUBLE_EQ(continentalNumber(fields[6]), quote.volume);
        }
    }
}

TEST_F(QuoteServiceTest, TheJsonQuotesHoldTheKnownSymbols) {
    start();
    const std::vector<AskedSymbol> known = knownOnly(kMixedAsked);
    // Each form is asked for once; wrap=quotes turns the bare array into an object holding it
    // under "quotes".
    for (const bool wrapped : {false, true}) {
        SCOPED_TRACE(wrapped ? "wrapped" : "bare");
        const httplib::Result result = get(
            std::string("/quotes.json?epics=") + kMixedSymbols + (wrapped ? "&wrap=quotes" : ""),
            std::nullopt);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
        const nlohmann::json answer = nlohmann::json::parse(result->body);
        ASSERT_EQ(answer.is_object(), wrapped);
        const nlohmann::json& quotes = wrapped ? answer.at("quotes") : answer;
        ASSERT_TRUE(quotes.is_array());
        // Nine objects, one per known symbol.
        ASSERT_EQ(quotes.size(), known.size());
        for (std::size_t i = 0; i < known.size(); ++i) {
            SCOPED_TRACE(known[i].asked);
            EXPECT_EQ(quotes[i].at("symbol"), known[i].asked);
            EXPECT_EQ(quotes[i].at("date"), "2026-12-09");
            if (known[i].kind == SymbolKind::kIndex) {
                EXPECT_EQ(quotes[i].at("name"), "FTSE 100");
                EXPECT_DOUBLE_EQ(quotes[i].at("price").get<double>(), service->index().value);
                EXPECT_TRUE(quotes[i].at("currency").is_null());
            } else {
                const StockQuote quote = service->quote(known[i].epic);
                EXPECT_EQ(quotes[i].at("name"), quote.name);
                EXPECT_DOUBLE_EQ(quotes[i].at("price").get<double>(), quote.mid);
                EXPECT_DOUBLE_EQ(quotes[i].at("bid").get<double>(), quote.bid);
                EXPECT_EQ(quotes[i].at("currency"), "GBp");
            }
        }
    }
}

TEST_F(QuoteServiceTest, EveryQuotesLayoutStepsThePricesOnce) {
    start();
    const std::vector<std::string> targets = {
        "/quotes.csv?epics=VOD", "/quotes.csv?epics=VOD.L&layout=download",
        "/quotes.csv?epics=VOD.L&layout=semicolon", "/quotes.json?epics=VOD.L",
        "/quotes.json?epics=VOD.L&wrap=quotes"};
    RandomWalk walk(options.seed);
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        // There is one request per layout, so the replayed walk takes one step after each and must
        // match the service's price and index.
        page(target, std::nullopt);
        walk.step();
        EXPECT_DOUBLE_EQ(service->quote("VOD").mid, walk.quote("VOD").mid);
        EXPECT_DOUBLE_EQ(service->index().value, walk.index().value);
    }
}

TEST_F(QuoteServiceTest, HistoriesAreFixedAndLeaveThePricesAlone) {
    start();
    // Without days a history holds 250 rows, and a request for 100000 is cut to 5000. Symbols may
    // take any of the quote forms, percent-escaped or not.
    struct {
        std::string target;
        std::string epic;
        int days;
    } cases[] = {
        {"/history.csv?symbol=VOD.L&days=30", "VOD", 30},
        {"/history.csv?symbol=lon%3Avod&days=30", "VOD", 30},
        {"/history.csv?symbol=%5EFTSE&days=5", "UKX", 5},
        {"/history.csv?symbol=AZN", "AZN", 250},
        {"/history.csv?symbol=AZN.L&days=100000", "AZN", 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const httplib::Result result = get(c.target, std::nullopt);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Type"), "text/csv");
        const std::vector<std::string> lines = crlfLines(result->body);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.days) + 1);
        EXPECT_EQ(lines[0], "Date,Open,High,Low,Close,Adj Close,Volume");
        // The newest row is the day before the service's now.
        EXPECT_TRUE(lines.back().starts_with("2026-12-08,")) << lines.back();
        // ISO dates sort as text in date order, so a first row sorting before the last shows the
        // rows run oldest first.
        EXPECT_LT(lines[1], lines.back()) << "oldest first";
        EXPECT_EQ(result->body, historyOf(c.epic, c.days));
    }
    // No history moved the live prices.
    RandomWalk walk(options.seed);
    // A walk that has taken no step still matches, so none of the five histories moved the prices.
    EXPECT_DOUBLE_EQ(service->quote("VOD").mid, walk.quote("VOD").mid);
    EXPECT_DOUBLE_EQ(service->index().value, walk.index().value);

    // An unknown symbol, or no symbol at all, gets a 404 with an HTML body.
    for (const char* unknown :
         {"/history.csv?symbol=AAPL.US", "/history.csv?symbol=NASDAQ:AAPL", "/history.csv"}) {
        SCOPED_TRACE(unknown);
        const httplib::Result result = get(unknown, std::nullopt);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404);
        EXPECT_EQ(result->get_header_value("Content-Type"), "text/html");
        EXPECT_NE(result->body.find("404 Not Found"), std::string::npos);
    }
}

TEST_F(QuoteServiceTest, TheNotFoundFaultAnswersEveryQuotePage) {
    start();
    // The 404 fault covers every quote path, including CSV, JSON and history.
    control("fault?mode=404");
    const std::vector<std::string> targets = {
        kPageOne,
        yahooTarget("VOD"),
        "/",
        "/quotes.csv?epics=VOD",
        "/quotes.csv?epics=VOD.L&layout=download",
        "/quotes.csv?epics=VOD.L&layout=semicolon",
        "/quotes.json?epics=VOD.L",
        "/history.csv?symbol=VOD.L",
    };
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        const httplib::Result result = get(target);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404);
        EXPECT_EQ(result->body, "<html><body><h1>404 Not Found</h1></body></html>");
    }
    const std::vector<std::string> log = service->logLines();
    ASSERT_EQ(log.size(), targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // The client's default login is logged, so each line names investor and status 404.
        EXPECT_EQ(log[i].substr(0, log[i].find(" \"")), "GET " + targets[i] + " investor 404");
    }
    // This compares with a walk that has taken no step: faulted answers do not count as pages
    // served.
    EXPECT_DOUBLE_EQ(service->quote("VOD").mid, RandomWalk(options.seed).quote("VOD").mid)
        << "a faulted page is no page served";

    control("fault?mode=none");
    // With the fault off, a download gives the header and one row again, logged without a user.
    EXPECT_EQ(crlfLines(page("/quotes.csv?epics=VOD.L&layout=download", std::nullopt)).size(), 2u);
    EXPECT_TRUE(service->logLines().back().starts_with(
        "GET /quotes.csv?epics=VOD.L&layout=download - 200"));
}

}  // namespace
}  // namespace quotarium::service
