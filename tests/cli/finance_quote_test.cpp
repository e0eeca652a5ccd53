// End to end through the real Finance::Quote library: quotarium-cli runs the
// helper, the helper the library, and the library a test source that asks
// the quote service on 127.0.0.1 (or fails in one of the ways real sources
// fail).

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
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
#include "posix/posix_process_runner.h"
#include "quote_service_process.h"
#include "scripted/scripted_http_client.h"
#include "update/finance_quote_client.h"
#include "update/finance_quote_source.h"

namespace {

using quotarium::testing::CliRun;
using quotarium::testing::QuoteService;

// Each test sets the environment string, writes fq.qtw itself, runs update through the fixture's
// shell, and reads the result back from the dump.
class FinanceQuoteUpdate : public quotarium::testing::QuotariumCli {
protected:
    // The library loads the test source beside its own, which asks `service`.
    void useTestSource(const std::string& serviceBase) {
        // This assigns rather than appends, so each call starts from the same variables and drops
        // any helper or extra variables added for an earlier case. FQ_LOAD_QUOTELET makes the
        // library load its default sources plus QuotariumTest, found through PERL5LIB.
        environment = "env FQ_LOAD_QUOTELET='-defaults QuotariumTest' PERL5LIB='" +
                      std::string(FINANCE_QUOTE_TEST_SOURCES) + "' QUOTARIUM_TEST_QUOTE_SERVICE='" +
                      serviceBase + "'";
    }
    // Overwrites fq.qtw, so every loop case starts from a list that has no snapshots. The EPICs
    // follow the index the new Stockwatch already holds, and the list is updated through `source`.
    // A failed write fails the test.
    void writeWatchList(const std::vector<std::string>& epics, const std::string& source) {
        quotarium::Stockwatch stockwatch;
        for (const std::string& epic : epics) {
            stockwatch.appendStock(epic);
        }
        stockwatch.updateType = quotarium::kUpdateHswt;
        stockwatch.setHswtFile(source);
        ASSERT_TRUE(quotarium::writeStockwatchFile((folder / "fq.qtw").string(), stockwatch));
    }
    // Read in binary so that the before and after comparison in the failure loop is byte for byte.
    std::string fileText(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Keys the stocks by EPIC so that checks do not depend on row order; if an EPIC appeared
    // twice, only its last stock would be kept.
    std::map<std::string, nlohmann::json> stocksByEpic() {
        std::map<std::string, nlohmann::json> stocks;
        const nlohmann::json list = dump("fq.qtw");
        for (const auto& stock : list["stocks"]) {
            stocks[stock["epic"].get<std::string>()] = stock;
        }
        return stocks;
    }
    // A helper of the test's own in place of the installed one.
    void useHelper(const std::string& perlText) {
        // Appended to the environment, so it must come after useTestSource, which replaces the
        // whole string.
        std::ofstream(folder / "helper.pl") << perlText;
        environment += " QUOTARIUM_FINANCE_QUOTE_HELPER='" + (folder / "helper.pl").string() + "'";
    }
};

// The same quotes come from three sources: one in pence, one in pounds, and one that needs a key.
// Each loop pass rewrites the list and runs update once, and every stock must get one snapshot
// stamped with the service's --now.
TEST_F(FinanceQuoteUpdate, QuotesComeInPenceWhateverUnitTheSourceGivesThem) {
    QuoteService service(folder, {"--session", "open", "--now", "2026-12-09 12:05"});
    useTestSource(service.base());
    const char* sources[] = {
        "finance-quote:quotarium_pence?suffix=.L&index=^FTSE",
        "finance-quote:quotarium_pounds?suffix=.L&index=^FTSE",
        "finance-quote:quotarium_keyed?suffix=.L&index=^FTSE&key=good-key",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        writeWatchList({"AZN", "VOD"}, source);
        CliRun result = run("update fq.qtw");
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find(": Successful Session"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(folder / "hswt.tmp")) << "the answer is removed";

        auto stocks = stocksByEpic();
        // Three: the index UKX plus AZN and VOD.
        ASSERT_EQ(stocks.size(), 3u);
        for (const auto& [epic, stock] : stocks) {
            SCOPED_TRACE(epic);
            ASSERT_EQ(stock["snapshots"].size(), 1u);
            EXPECT_EQ(stock["snapshots"][0]["date"], "09/12/2026");
            EXPECT_EQ(stock["snapshots"][0]["time"], "12:05:00");
        }
        EXPECT_EQ(stocks["AZN"]["name"], "AstraZeneca");
        EXPECT_EQ(stocks["UKX"]["name"], "FTSE 100");
        const double azn = stocks["AZN"]["snapshots"][0]["mid"];
        const double vod = stocks["VOD"]["snapshots"][0]["mid"];
        const double index = stocks["UKX"]["snapshots"][0]["mid"];
        // These bounds hold only if the pounds source's prices were scaled into pence while the
        // index was left in points.
        EXPECT_GT(azn, 8192) << "pence, not pounds";
        EXPECT_GT(vod, 50);
        EXPECT_LT(vod, 100);
        EXPECT_GT(index, 8192) << "the index in points, never scaled";
    }
    // The service is shared by all three passes, so its request count adds up across the loop.
    EXPECT_EQ(service.requests().size(), 3u) << "one call of the library for every stock";
}

// 200 stocks must go to the service in one request, and the source address carries no index
// parameter.
TEST_F(FinanceQuoteUpdate, TwoHundredStocksAreAskedInOneCall) {
    QuoteService service(folder, {"--session", "open", "--now", "2026-12-09 12:05"});
    useTestSource(service.base());
    std::vector<std::string> epics;
    for (int i = 0; i < 200; ++i) {
        epics.push_back("Q" + std::to_string(100 + i));
    }
    writeWatchList(epics, "finance-quote:quotarium_pence?suffix=.L");
    CliRun result = run("update fq.qtw");
    ASSERT_EQ(result.status, 0) << result.err;
    auto stocks = stocksByEpic();
    // 201 is the 200 Q-stocks plus the index the list starts with.
    ASSERT_EQ(stocks.size(), 201u);
    for (const std::string& epic : epics) {
        ASSERT_EQ(stocks[epic]["snapshots"].size(), 1u) << epic;
    }
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].find("FTSE"), std::string::npos)
        << "the source names no index symbol: " << service.requests()[0];
}

// An unknown symbol does not fail the run, which still exits 0. The library's own message is
// logged with the list, the source and the suffixed symbol. That stock is renamed "EPIC Not Found"
// and gets no snapshot, while VOD is still updated.
TEST_F(FinanceQuoteUpdate, ASymbolTheSourceDoesNotKnowIsLoggedInTheLibrarysWords) {
    QuoteService service(folder, {"--session", "open", "--now", "2026-12-09 12:05"});
    useTestSource(service.base());
    writeWatchList({"VOD", "NOPE1"}, "finance-quote:quotarium_pence?suffix=.L");
    CliRun result = run("update fq.qtw");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("fq.qtw: Finance::Quote quotarium_pence: NOPE1.L: Unknown symbol "
                              "NOPE1.L"),
              std::string::npos)
        << result.out;
    auto stocks = stocksByEpic();
    EXPECT_EQ(stocks["NOPE1"]["name"], "EPIC Not Found");
    EXPECT_EQ(stocks["NOPE1"]["snapshots"].size(), 0u);
    EXPECT_EQ(stocks["VOD"]["snapshots"].size(), 1u);
}

TEST_F(FinanceQuoteUpdate, EveryFailureIsReportedAndLeavesTheWatchListAlone) {
    QuoteService service(folder, {"--session", "open", "--now", "2026-12-09 12:05"});
    // A fake Finance/Quote.pm that only dies. The "no library" case points PERL5LIB here alone, so
    // loading the library fails as it would if the package were not installed.
    const std::filesystem::path noLibrary = folder / "no-library" / "Finance";
    std::filesystem::create_directories(noLibrary);
    // As perl says it when the package is not installed.
    std::ofstream(noLibrary / "Quote.pm")
        << "die q{Can't locate Finance/Quote.pm in @INC (you may need to install the "
           "Finance::Quote module) (@INC contains: /etc/perl /usr/share/perl5) at -e line 1.};\n";
    struct Case {
        const char* name;
        const char* source;
        const char* helper;  // in place of the installed one; "" for that
        std::string extraEnvironment;
        const char* expected;
    } cases[] = {
        {"unknown method", "finance-quote:no_such_method", "", "",
         "has no method \"no_such_method\""},
        {"source fails", "finance-quote:quotarium_dies", "", "",
         "the method failed: the quote server is on fire"},
        {"key refused", "finance-quote:quotarium_keyed?key=bad", "", "",
         "VOD: API key \"bad\" refused by the service"},
        {"no network", "finance-quote:quotarium_pence", "",
         "QUOTARIUM_TEST_QUOTE_SERVICE='http://127.0.0.1:1/'",
         "VOD: Error retrieving quote: 500 Can't connect to 127.0.0.1:1"},
        {"no library", "finance-quote:quotarium_pence", "",
         "PERL5LIB='" + (folder / "no-library").string() + "'",
         "Finance::Quote quotarium_pence: Finance::Quote is not installed: apt install "
         "libfinance-quote-perl"},
        {"garbage", "finance-quote:quotarium_pence",
         "print \"<html><body>Sorry</body></html>\\n\";", "",
         "Finance::Quote quotarium_pence is a web page, not a quote file"},
        {"nothing", "finance-quote:quotarium_pence", "exit 0;", "",
         "Finance::Quote quotarium_pence is empty"},
        {"endless", "finance-quote:quotarium_pence",
         "my $line = ('x' x 1023) . \"\\n\"; print $line for 1 .. 40000;", "",
         "Finance::Quote quotarium_pence wrote more than 32 MB"},
        {"hangs", "finance-quote:quotarium_hangs", "", "",
         "Finance::Quote quotarium_hangs gave no answer within 10 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useTestSource(service.base());
        // An empty helper text keeps the installed helper.
        if (*c.helper != '\0') {
            useHelper(c.helper);
        }
        // This comes after useTestSource's assignments on env's command line, so a PERL5LIB or
        // service address given here replaces the earlier one, since env applies assignments in
        // order. An empty extra adds only a space.
        environment += " " + c.extraEnvironment;
        writeWatchList({"VOD"}, c.source);
        const std::string before = fileText("fq.qtw");
        CliRun result = run("update --timeout 1 fq.qtw");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.rfind("quotarium-cli: fq.qtw: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.expected), std::string::npos) << result.err;
        EXPECT_NE(result.out.find("fq.qtw: "), std::string::npos) << "logged: " << result.out;
        EXPECT_EQ(result.out.find("Successful Session"), std::string::npos);
        EXPECT_EQ(fileText("fq.qtw"), before) << "byte for byte";
        EXPECT_FALSE(std::filesystem::exists(folder / "hswt.tmp"));
    }
}

// Cancelling an update ends the helper and the library it runs at once.
TEST(FinanceQuoteCancel, CancelEndsTheHelperAndEverythingItStarted) {
    // The client is driven in this process with no shell, so the library's variables are set with
    // setenv. They are unset afterwards, before the checks that can fail.
    quotarium::testing::TempFolder temp;
    setenv("FQ_LOAD_QUOTELET", "-defaults QuotariumTest", 1);
    setenv("PERL5LIB", FINANCE_QUOTE_TEST_SOURCES, 1);
    quotarium::FinanceQuoteHelper helper =
        quotarium::financeQuoteHelperIn(QUOTARIUM_CLI_FOLDER, std::chrono::seconds(60));
    quotarium::FinanceQuoteClient client(std::make_unique<quotarium::ScriptedHttpClient>(),
                                         std::make_unique<quotarium::PosixProcessRunner>(), helper);
    const quotarium::FinanceQuoteRequest request{"quotarium_hangs", "", {{"VOD", "VOD.L"}}};
    // After 500 ms the thread calls cancel while fetch is still blocked on the source that never
    // answers.
    std::thread canceller([&client] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        client.cancel();
    });
    const auto started = std::chrono::steady_clock::now();
    // The request address is built from the method and one EPIC and symbol pair, and the last
    // field puts the answer file in this test's own temporary folder.
    const quotarium::HttpOutcome outcome = client.fetch(
        {quotarium::financeQuoteRequestAddress(request), "", "", (temp.path() / "q.tmp").string()},
        {});
    canceller.join();
    EXPECT_EQ(outcome.message, quotarium::kCancelledMessage);
    unsetenv("FQ_LOAD_QUOTELET");
    unsetenv("PERL5LIB");
    // The helper was given 60 seconds, so ending well within that shows that cancel, not the
    // helper's time limit, stopped the fetch.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60))
        << "well before the time limit";
}

// The method list comes from running the helper, so it must hold both the library's own sources
// and the test source quotarium_pence.
TEST(FinanceQuoteMethods, AreThoseOfTheInstalledLibraryWithItsExtraSources) {
    setenv("FQ_LOAD_QUOTELET", "-defaults QuotariumTest", 1);
    setenv("PERL5LIB", FINANCE_QUOTE_TEST_SOURCES, 1);
    quotarium::PosixProcessRunner processes;
    const quotarium::FinanceQuoteHelper helper =
        quotarium::financeQuoteHelperIn(QUOTARIUM_CLI_FOLDER, std::chrono::seconds(30));
    std::string problem;
    const std::vector<std::string> methods =
        quotarium::installedFinanceQuoteMethods(processes, helper, problem);
    // Unset at once, so the checks below cannot leave these variables set for later tests.
    unsetenv("FQ_LOAD_QUOTELET");
    unsetenv("PERL5LIB");
    EXPECT_EQ(problem, "");
    for (const char* method : {"yahoo_json", "alphavantage", "quotarium_pence"}) {
        EXPECT_NE(std::find(methods.begin(), methods.end(), method), methods.end()) << method;
    }

    // A copy with its script pointed at a path that does not exist must give an empty list and set
    // `problem` to the reinstall message.
    quotarium::FinanceQuoteHelper missing = helper;
    missing.script = "/nonexistent/quotarium-finance-quote";
    EXPECT_TRUE(quotarium::installedFinanceQuoteMethods(processes, missing, problem).empty());
    EXPECT_EQ(problem,
              "the Finance::Quote helper /nonexistent/quotarium-finance-quote is missing: "
              "reinstall Quotarium");
}

}  // namespace
