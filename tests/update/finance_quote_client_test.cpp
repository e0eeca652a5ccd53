/*
 * Tests FinanceQuoteClient, which sends finance-quote request addresses to a Perl helper run
 * through a ProcessRunner and any other address to an HTTP client. The fixture gives the client a
 * ScriptedHttpClient and a FakeProcessRunner, keeps raw pointers to both, and writes a one-line
 * helper script into a temporary folder. fetchQuotes turns a two-symbol request into an address,
 * fetches it into body() and counts how often a body begins. The tests check the helper's command
 * line and environment, the message for each way a run can fail, a missing script, and how
 * fetchAll and cancel reach both the runner and the web client.
 */
#include "update/finance_quote_client.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/process_runner.h"
#include "scripted/scripted_http_client.h"
#include "support/temp_folder.h"
#include "update/finance_quote_source.h"

namespace quotarium {
namespace {

// Runs nothing: records each run, writes `output` as the program's standard
// output and answers `outcome`.
class FakeProcessRunner : public ProcessRunner {
public:
    // Each run is recorded before anything else, and the answer starts as a copy of `outcome`, so
    // the status, exit code and error output a test sets pass through unchanged.
    ProcessOutcome run(const ProcessRun& run) override {
        runs.push_back(run);
        ProcessOutcome answer = outcome;
        // With no output path the text travels in the outcome; otherwise it is written to that
        // file in binary mode, so the CRLF line ends reach the body unchanged.
        if (run.outputPath.empty()) {
            answer.output = output;
        } else {
            std::ofstream(run.outputPath, std::ios::binary) << output;
        }
        return answer;
    }
    // Only records the call; run does not look at the flag.
    void cancel() override { cancelled = true; }

    std::vector<ProcessRun> runs;
    ProcessOutcome outcome;
    std::string output;
    bool cancelled = false;
};

class FinanceQuoteClientTest : public ::testing::Test {
protected:
    // The client owns both fakes once the unique_ptrs are moved in, so `web` and `processes` stay
    // valid only while `client` lives.
    FinanceQuoteClientTest() {
        auto ownedWeb = std::make_unique<ScriptedHttpClient>();
        auto ownedProcesses = std::make_unique<FakeProcessRunner>();
        web = ownedWeb.get();
        processes = ownedProcesses.get();
        FinanceQuoteHelper helper;
        // The script must exist on disk: AMissingHelperIsNamed deletes it to make the client
        // refuse before running anything.
        helper.script = (temp.path() / kFinanceQuoteHelperName).string();
        // This 3 seconds reaches the helper as "--timeout 3", while the run's own time limit is 30
        // seconds.
        helper.requestTimeout = std::chrono::seconds(3);
        std::ofstream(helper.script) << "# the helper\n";
        client = std::make_unique<FinanceQuoteClient>(std::move(ownedWeb),
                                                      std::move(ownedProcesses), helper);
    }

    HttpOutcome fetchQuotes(const std::string& key = "") {
        FinanceQuoteRequest request{"yahoo_json", key, {{"UKX", "^FTSE"}, {"VOD", "VOD.L"}}};
        // The callback counts body starts, so a test can tell a fetch that began writing a body
        // from one that failed before it.
        return client->fetch({financeQuoteRequestAddress(request), "", "", body().string()},
                             [this] { ++bodiesBegun; });
    }
    std::filesystem::path body() const { return temp.path() / "hswt.tmp"; }
    std::string bodyText() const {
        std::ifstream in(body(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testing::TempFolder temp;
    ScriptedHttpClient* web = nullptr;
    FakeProcessRunner* processes = nullptr;
    std::unique_ptr<FinanceQuoteClient> client;
    int bodiesBegun = 0;
};

TEST_F(FinanceQuoteClientTest, RunsTheHelperForEverySymbolAndKeepsTheKeyOffItsCommandLine) {
    processes->output = "Symbol,Name\r\nVOD,Vodafone\r\n";
    // Error output from a run that succeeds becomes a note prefixed with "Finance::Quote <method>:
    // ", with its trailing newline dropped.
    processes->outcome.errorOutput = "^FTSE: no listing for this name found\n";
    const HttpOutcome outcome = fetchQuotes("secret key");
    EXPECT_TRUE(outcome.answered());
    EXPECT_EQ(bodiesBegun, 1);
    EXPECT_EQ(bodyText(), "Symbol,Name\r\nVOD,Vodafone\r\n");
    EXPECT_EQ(outcome.notes,
              std::vector<std::string>{
                  "Finance::Quote yahoo_json: ^FTSE: no listing for this name found"});

    // Both symbols go to a single run of the helper.
    ASSERT_EQ(processes->runs.size(), 1u);
    const ProcessRun& run = processes->runs[0];
    // After the method, each symbol is passed as epic=symbol; the key appears nowhere among the
    // arguments.
    const std::vector<std::string> arguments = {
        "perl",       (temp.path() / kFinanceQuoteHelperName).string(),
        "--timeout",  "3",
        "yahoo_json", "UKX=^FTSE",
        "VOD=VOD.L"};
    EXPECT_EQ(run.arguments, arguments);
    EXPECT_EQ(run.outputPath, body().string());
    EXPECT_EQ(run.timeLimit, std::chrono::seconds(30));
    // The key travels only as the one environment variable.
    ASSERT_EQ(run.environment.size(), 1u);
    EXPECT_EQ(run.environment[0].first, kFinanceQuoteKeyVariable);
    EXPECT_EQ(run.environment[0].second, "secret key");
    EXPECT_TRUE(web->requests().empty());
}

// Every status here becomes a transport error. Several error lines are joined with "; ", and the
// exit code is quoted only when the helper wrote no error output.
TEST_F(FinanceQuoteClientTest, AHelperThatFailsIsAFailedFetchThatSaysWhy) {
    using Status = ProcessOutcome::Status;
    struct Case {
        Status status;
        int exitCode;
        const char* errorOutput;
        const char* message;
    } cases[] = {
        {Status::kExited, 1, "VOD.L: 500 Can't connect to query1.finance.yahoo.com\n^FTSE: same\n",
         "Finance::Quote yahoo_json: VOD.L: 500 Can't connect to query1.finance.yahoo.com; "
         "^FTSE: same"},
        {Status::kExited, 4, "", "Finance::Quote yahoo_json: the helper ended with status 4"},
        {Status::kTimedOut, 0, "", "Finance::Quote yahoo_json gave no answer within 30 seconds"},
        {Status::kTooMuchOutput, 0, "", "Finance::Quote yahoo_json wrote more than 32 MB"},
        {Status::kCancelled, 0, "", kCancelledMessage},
        {Status::kNotStarted, 0, "",
         "Finance::Quote needs perl, which cannot be run (no perl): apt install "
         "libfinance-quote-perl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Resetting the whole outcome keeps one case's fields from leaking into the next.
        processes->outcome = ProcessOutcome{};
        processes->outcome.status = c.status;
        processes->outcome.exitCode = c.exitCode;
        processes->outcome.errorOutput = c.errorOutput;
        // Only the not-started case shows this text in its message.
        processes->outcome.message = "no perl";
        const HttpOutcome outcome = fetchQuotes();
        EXPECT_EQ(outcome.status, HttpOutcome::Status::kTransportError);
        EXPECT_EQ(outcome.message, c.message);
    }
    // None of the failed runs reported a body start.
    EXPECT_EQ(bodiesBegun, 0);
}

TEST_F(FinanceQuoteClientTest, AMissingHelperIsNamed) {
    std::filesystem::remove(temp.path() / kFinanceQuoteHelperName);
    const HttpOutcome outcome = fetchQuotes();
    // The script's absence is caught before any run is attempted.
    EXPECT_TRUE(processes->runs.empty());
    EXPECT_EQ(outcome.message, "the Finance::Quote helper " +
                                   (temp.path() / kFinanceQuoteHelperName).string() +
                                   " is missing: reinstall Quotarium");
}

// One plain web address and one finance-quote address go through the same fetchAll, and each is
// sent to its own backend.
TEST_F(FinanceQuoteClientTest, WebAddressesGoToTheWebAndCancelReachesBoth) {
    web->serve("http://127.0.0.1:1/quotes.csv", "EPIC,Mid\r\n");
    const std::vector<HttpOutcome> outcomes = client->fetchAll(
        {{"http://127.0.0.1:1/quotes.csv", "", "", (temp.path() / "a.tmp").string()},
         {financeQuoteRequestAddress({"yahoo_json", "", {{"VOD", "VOD.L"}}}), "", "",
          (temp.path() / "b.tmp").string()}},
        4);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].answered());
    EXPECT_TRUE(outcomes[1].answered());
    EXPECT_EQ(web->requests().size(), 1u);
    EXPECT_EQ(processes->runs.size(), 1u);

    // Cancelling the client reaches the process runner and also the web client, which then answers
    // every fetch with the cancelled message.
    client->cancel();
    EXPECT_TRUE(processes->cancelled);
    EXPECT_EQ(web->fetch({"http://127.0.0.1:1/quotes.csv", "", "", ""}, {}).message,
              kCancelledMessage);
}

}  // namespace
}  // namespace quotarium
