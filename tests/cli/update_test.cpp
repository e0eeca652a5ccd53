// End-to-end updates: quotarium-cli against the local quote service on
// 127.0.0.1, through the real HTTP client.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/watch_list_file.h"

extern char** environ;

namespace {

using quotarium::testing::CliRun;

// The quote service as a separate process on a free loopback port, stopped
// when the test ends (and by itself after two minutes at the latest).
class QuoteService {
public:
    QuoteService(const std::filesystem::path& folder, std::vector<std::string> options)
        : m_portFile(folder / "port.txt"), m_log(folder / "requests.log") {
        std::filesystem::remove(m_portFile);
        std::vector<std::string> arguments = {QUOTE_SERVICE, "--port-file", m_portFile.string(),
                                              "--log", m_log.string(), "--max-seconds", "120",
                                              "--seed", "7"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        EXPECT_EQ(posix_spawn(&m_pid, QUOTE_SERVICE, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        for (int waited = 0; waited < 500 && m_port.empty(); ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream(m_portFile) >> m_port;
        }
        EXPECT_FALSE(m_port.empty()) << "the quote service did not start";
    }
    ~QuoteService() {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }

    std::string base() const { return "http://127.0.0.1:" + m_port + "/"; }
    std::vector<std::string> requests() const {
        std::vector<std::string> lines;
        std::ifstream log(m_log);
        for (std::string line; std::getline(log, line);) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    std::filesystem::path m_portFile;
    std::filesystem::path m_log;
    pid_t m_pid = 0;
    std::string m_port;
};

class CliUpdate : public quotarium::testing::QuotariumCli {
protected:
    std::string bases(const QuoteService& service) {
        return "--esi-base " + service.base() + " --yahoo-base " + service.base();
    }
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
        stockwatch.setEsiSettings("1", "investor", "secret", 0);
        ASSERT_TRUE(quotarium::writeStockwatchFile((folder / name).string(), stockwatch));
    }
};

TEST_F(CliUpdate, EsiAsksForMissingStocksThenAppliesTheSecondPage) {
    QuoteService service(folder, {"--user", "investor:secret", "--page", "1=BP.,AZN,VOD"});
    writeWatchList("esi.qtw", {"AZN", "BP.", "TSCO", "VOD", "BARC"}, quotarium::kUpdateEsi);
    CliRun update = run(bases(service) + " update esi.qtw");
    ASSERT_EQ(update.status, 0) << update.err;

    std::vector<std::string> requests = service.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].rfind("GET /silver/shares.cgi?Page=1&TextOnly=yes investor 200", 0), 0u);
    EXPECT_NE(requests[1].find("?Page=1&AddStocks=TSCO&Add=Add investor"), std::string::npos);
    EXPECT_NE(requests[2].find("?Page=1&AddStocks=BARC&Add=Add investor"), std::string::npos);
    EXPECT_EQ(requests[3].rfind("GET /silver/shares.cgi?Page=1&TextOnly=yes", 0), 0u);
    for (const std::string& request : requests) {
        EXPECT_NE(request.find("\"text/*\" \"ZO_2\""), std::string::npos) << request;
    }
    nlohmann::json list = dump("esi.qtw");
    for (const auto& stock : list["stocks"]) {
        SCOPED_TRACE(stock["epic"].get<std::string>());
        EXPECT_EQ(stock["snapshots"].size(), 1u) << "one application of the second page";
        EXPECT_NE(stock["name"], "EPIC Not Found");
    }
    EXPECT_NE(update.out.find("Adding TSCO to esi.qtw"), std::string::npos);
    EXPECT_NE(update.out.find(": Successful Session"), std::string::npos);
}

TEST_F(CliUpdate, FreeLevelAsksForNoPageNumber) {
    QuoteService service(folder, {"--user", "investor:secret"});
    CliRun created = run("new free.qtw --source esi --esi-service free --esi-page 12 "
                         "--esi-user investor --esi-password secret");
    ASSERT_EQ(created.status, 0) << created.err;
    ASSERT_EQ(run(bases(service) + " update free.qtw").status, 0);
    std::vector<std::string> requests = service.requests();
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("GET /free/shares.cgi&TextOnly=yes investor 200", 0), 0u);
}

TEST_F(CliUpdate, YahooAppliesNothingWhenOneFetchFails) {
    QuoteService service(folder, {});
    // A space cannot stand in a URL: the second of the three fetches fails.
    writeWatchList("yahoo.qtw", {"B D", "VOD"}, quotarium::kUpdateYahoo);
    std::string before = fileText("yahoo.qtw");
    CliRun update = run(bases(service) + " update yahoo.qtw");
    EXPECT_EQ(update.status, 1);
    EXPECT_EQ(update.err,
              "quotarium-cli: yahoo.qtw: An error occurred opening the request\n");
    EXPECT_EQ(fileText("yahoo.qtw"), before) << "nothing applied, nothing saved";
    EXPECT_NE(update.out.find(" : An error occurred opening the request"), std::string::npos);

    writeWatchList("good.qtw", {"BARC", "VOD"}, quotarium::kUpdateYahoo);
    ASSERT_EQ(run(bases(service) + " update good.qtw").status, 0);
    nlohmann::json list = dump("good.qtw");
    EXPECT_EQ(list["stocks"][1]["name"], "Barclays");
    EXPECT_EQ(list["stocks"][2]["snapshots"].size(), 1u);
}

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
        EXPECT_NE(update.out.find("Ready"), std::string::npos);
        EXPECT_EQ(fileText("esi.qtw"), before);
    }
}

TEST_F(CliUpdate, ErrorPagesAreReadAsPagesWithoutQuotes) {
    // The HTTP status is not looked at: an error page is a page on which no
    // stock is found, so every stock repeats its newest quote.
    for (const char* fault : {"401", "500", "not-a-quote-page"}) {
        SCOPED_TRACE(fault);
        QuoteService service(folder, {"--user", "investor:secret"});
        writeWatchList("esi.qtw", {"VOD"}, quotarium::kUpdateEsi);
        ASSERT_EQ(run(bases(service) + " update esi.qtw").status, 0);
        QuoteService faulty(folder, {"--user", "investor:secret", "--fault", fault});
        CliRun update = run(bases(faulty) + " update esi.qtw");
        EXPECT_EQ(update.status, 0) << update.err;
        nlohmann::json list = dump("esi.qtw");
        const auto& vodafone = list["stocks"][1];
        EXPECT_EQ(vodafone["name"], "EPIC Not Found");
        ASSERT_EQ(vodafone["snapshots"].size(), 2u);
        EXPECT_EQ(vodafone["snapshots"][0]["mid"], vodafone["snapshots"][1]["mid"]);
    }
}

}  // namespace
