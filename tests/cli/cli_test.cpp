// End-to-end: runs quotarium-cli as a user would and checks what it prints and
// writes.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "model/graph_settings.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/watch_list_file.h"

namespace {

using quotarium::testing::CliRun;
using quotarium::testing::QuotariumCli;

// A fresh list holds the index alone. Its memo is empty, no stock is selected (-1), and its graph
// has seven slots, of which the first is null. The dump is parsed as JSON so that each field is
// checked by name rather than by the program's text layout.
TEST_F(QuotariumCli, NewWatchListHoldsTheFtseAlone) {
    CliRun created = run("new list.qtw");
    ASSERT_EQ(created.status, 0) << created.err;
    EXPECT_EQ(created.out, "list.qtw created\n");
    nlohmann::json list = dump("list.qtw");
    EXPECT_EQ(list["version"], 2.21);
    EXPECT_EQ(list["intraDayHistory"], 200);
    EXPECT_EQ(list["updateType"], 3);
    EXPECT_EQ(list["selectedStock"], -1);
    EXPECT_EQ(list["memo"], nlohmann::json::array());
    ASSERT_EQ(list["stocks"].size(), 1u);
    EXPECT_EQ(list["stocks"][0]["epic"], "UKX");
    EXPECT_EQ(list["stocks"][0]["name"], "FTSE 100");
    EXPECT_EQ(list["stocks"][0]["graph"]["pointsShown"], 300);
    EXPECT_EQ(list["stocks"][0]["graph"]["graphs"].size(), 7u);
    EXPECT_TRUE(list["stocks"][0]["graph"]["graphs"][0].is_null());
}

// Two pages of one day are applied in turn to the same file. The dump then lists the close
// snapshot (16:30:00, isClose) before the midday one, so snapshot 0 is the later of the two.
TEST_F(QuotariumCli, AppliesSavedEsiPagesDayAfterDay) {
    ASSERT_EQ(run("new list.qtw").status, 0);
    CliRun first =
        run("--today 09/12/2026 --now 12:01 apply-esi list.qtw " + page("esi-2026-12-09-1200.htm"));
    ASSERT_EQ(first.status, 0) << first.err;
    // With --now 17:45 after --trading-end 16:30, the run falls after the close. That is why this
    // page's snapshot is stamped 16:30:00 and flagged as a close rather than timed 17:45.
    CliRun second = run("--today 09/12/2026 --now 17:45 --trading-end 16:30 apply-esi list.qtw " +
                        page("esi-2026-12-09-close.htm"));
    ASSERT_EQ(second.status, 0) << second.err;

    nlohmann::json list = dump("list.qtw");
    EXPECT_EQ(list["version"], 2.17) << "the index and AstraZeneca lie beyond 16-bit deltas";
    // 13 is the index plus the twelve stocks the pages added. Adding is on unless --no-auto-add is
    // given, as the next test shows.
    ASSERT_EQ(list["stocks"].size(), 13u);
    const auto& ftse = list["stocks"][0];
    EXPECT_EQ(ftse["name"], "FTSE 100");
    ASSERT_EQ(ftse["snapshots"].size(), 2u);
    EXPECT_EQ(ftse["snapshots"][0]["mid"], 9729.0);
    EXPECT_EQ(ftse["snapshots"][0]["isClose"], true);
    EXPECT_EQ(ftse["snapshots"][0]["time"], "16:30:00");
    EXPECT_EQ(ftse["snapshots"][1]["date"], "09/12/2026");
    EXPECT_EQ(ftse["snapshots"][1]["time"], "12:00:00");
    const auto& astra = list["stocks"][1];
    EXPECT_EQ(astra["epic"], "AZN");
    // The name keeps the trailing space it comes with, and the comparison is exact.
    EXPECT_EQ(astra["name"], "AstraZeneca ");
    EXPECT_EQ(astra["snapshots"][1]["mid"], 11482.0);
    EXPECT_EQ(astra["snapshots"][1]["bid"], 11474.0);
    EXPECT_EQ(astra["snapshots"][1]["volume"], 500000);

    CliRun listed = run("list list.qtw");
    EXPECT_EQ(listed.status, 0);
    EXPECT_NE(listed.out.find("London Stock Exchange  (LSEG)"), std::string::npos) << listed.out;
}

// With --no-auto-add the page still updates the index, which gets its one snapshot, but no stock
// is added, so the count stays at one.
TEST_F(QuotariumCli, WithoutAutoAddOnlyTheIndexIsUpdated) {
    ASSERT_EQ(run("new list.qtw").status, 0);
    ASSERT_EQ(run("--no-auto-add apply-esi list.qtw " + page("esi-2026-12-09-1200.htm")).status, 0);
    nlohmann::json list = dump("list.qtw");
    ASSERT_EQ(list["stocks"].size(), 1u);
    EXPECT_EQ(list["stocks"][0]["snapshots"].size(), 1u);
}

// export-stock names the file after the EPIC in the current folder. Importing it into a fresh list
// places TSCO after the index, at row 1, with the single snapshot it had.
TEST_F(QuotariumCli, MovesAStockBetweenWatchLists) {
    ASSERT_EQ(run("new from.qtw").status, 0);
    ASSERT_EQ(run("apply-esi from.qtw " + page("esi-2026-12-09-1200.htm")).status, 0);
    CliRun exported = run("export-stock from.qtw TSCO");
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "TSCO.qtk created\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "TSCO.qtk"));

    ASSERT_EQ(run("new to.qtw").status, 0);
    CliRun imported = run("import-stock to.qtw TSCO.qtk");
    ASSERT_EQ(imported.status, 0) << imported.err;
    nlohmann::json list = dump("to.qtw");
    ASSERT_EQ(list["stocks"].size(), 2u);
    EXPECT_EQ(list["stocks"][1]["epic"], "TSCO");
    EXPECT_EQ(list["stocks"][1]["snapshots"].size(), 1u);
}

// Every text of the file is Windows-1252, the graph overlay's EPIC included:
// it reaches the JSON as UTF-8 like the names do.
TEST_F(QuotariumCli, DumpGivesEveryTextOfTheFileAsUtf8) {
    // The list is built through the model and written directly. This puts code-page bytes, 0xE9 in
    // the name and 0xF7 in an overlay's text, into the file without going through a page.
    quotarium::Stockwatch stockwatch;
    quotarium::Stock& stock = stockwatch.appendStock("VOD");
    stock.name = "Caf\xe9 plc";
    quotarium::GraphSetRecord graphs;
    // Only the third field of the one series in graph 0 is checked, as "extra"; the two numbers
    // are just there to make a valid series.
    graphs.graphs[0] = quotarium::GraphSetRecord::Graph{0, {{10, 1, "\xf7X"}}};
    stock.graph().fromRecord(graphs);
    ASSERT_TRUE(quotarium::writeStockwatchFile((folder / "odd.qtw").string(), stockwatch));
    nlohmann::json list = dump("odd.qtw");
    // Two stocks, because a new Stockwatch already holds one stock before appendStock adds VOD at
    // row 1.
    ASSERT_EQ(list["stocks"].size(), 2u);
    EXPECT_EQ(list["stocks"][1]["name"], "Caf\u00e9 plc");
    ASSERT_EQ(list["stocks"][1]["graph"]["graphs"][0]["series"].size(), 1u);
    EXPECT_EQ(list["stocks"][1]["graph"]["graphs"][0]["series"][0]["extra"], "\u00f7X");
}

// Each bad command must exit with its own status, 1 for a failed operation and 2 for a bad option
// value. It must print exactly one stderr line prefixed "quotarium-cli: ", and it must leave
// list.qtw byte-identical.
TEST_F(QuotariumCli, ReportsErrorsOnOneLineAndChangesNothing) {
    ASSERT_EQ(run("new list.qtw").status, 0);
    // A file that exists but is no watch list, so "Unexpected file format" is told apart from the
    // "Failed to open document" of a missing file.
    std::ofstream(folder / "junk.qtw") << "not a watch list";
    struct {
        std::string arguments;
        int status;
        std::string message;
    } cases[] = {
        {"dump missing.qtw", 1, "quotarium-cli: missing.qtw: Failed to open document.\n"},
        {"dump junk.qtw", 1, "quotarium-cli: junk.qtw: Unexpected file format.\n"},
        {"apply-esi list.qtw nowhere.htm", 1,
         "quotarium-cli: nowhere.htm: Error decoding HTML file\n"},
        {"export-stock list.qtw NOPE", 1,
         "quotarium-cli: no stock with the EPIC NOPE in list.qtw\n"},
        {"import-stock list.qtw missing.qtk", 1,
         "quotarium-cli: Unable to open missing.qtk for reading\n"},
        {"--today 30/02/2026 list list.qtw", 2,
         "quotarium-cli: --today needs a date as dd/mm/yyyy\n"},
        {"--now 25:00 list list.qtw", 2,
         "quotarium-cli: --now needs a time as hh:mm or hh:mm:ss\n"},
    };
    // The bytes are read after setup and in binary mode, so the final comparison catches any
    // rewrite. 30/02/2026 has a valid shape but is no real date.
    std::ifstream before(folder / "list.qtw", std::ios::binary);
    std::string original((std::istreambuf_iterator<char>(before)),
                         std::istreambuf_iterator<char>());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        CliRun result = run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.message);
    }
    std::ifstream after(folder / "list.qtw", std::ios::binary);
    std::string now((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>());
    EXPECT_EQ(now, original);
}

// An empty command line, an unknown command, and "new" without its file name all exit 2. --help
// exits 0 and names the apply-esi command.
TEST_F(QuotariumCli, BadUsageExitsWithTwo) {
    EXPECT_EQ(run("").status, 2);
    EXPECT_EQ(run("frobnicate").status, 2);
    EXPECT_EQ(run("new").status, 2);
    CliRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("apply-esi"), std::string::npos);
}

}  // namespace

namespace {

using quotarium::testing::CliRun;
using quotarium::testing::QuotariumCli;

// export-csv with --displayed must write the very bytes that show --csv prints, CRLF line ends
// included. A target inside a folder that does not exist must give status 1.
TEST_F(QuotariumCli, ExportCsvWritesWhatTheExportCommandWrites) {
    ASSERT_EQ(run("new list.qtw").status, 0);
    ASSERT_EQ(run("apply-esi list.qtw " + page("esi-2026-12-09-1200.htm")).status, 0);
    CliRun exported = run("export-csv list.qtw out.csv --table snap --displayed");
    ASSERT_EQ(exported.status, 0) << exported.err;
    CliRun shown = run("show list.qtw --table snap --csv");
    std::ifstream file(folder / "out.csv", std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, shown.out);
    EXPECT_NE(written.find("\r\n"), std::string::npos);
    EXPECT_EQ(run("export-csv list.qtw nowhere/out.csv").status, 1);
}

}  // namespace
