// End-to-end: quotarium-cli show prints the tables of a watch list updated
// from the demo's saved ESI pages, checked against the watch list's own
// figures as `dump` gives them.

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace {

using quotarium::testing::CliRun;

// Two decimals, as the program prints figures; e.g. 11426 gives "11426.00".
std::string decimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Splits `text` at every `separator`; a trailing separator gives no empty piece.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    // Worked: splitting "a\r\nb\r\n" on "\r\n" gives {"a", "b"}, because start reaches the text's
    // size after "b" and the loop ends. An empty text gives no pieces.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return pieces;
}

// The fields of a CSV line, each of which is followed by ",".
std::vector<std::string> fields(const std::string& line) {
    // Only the text before each comma is kept. "a,,b," gives {"a", "", "b"}, and any text after
    // the last comma is dropped.
    EXPECT_FALSE(line.empty());
    EXPECT_TRUE(line.ends_with(',')) << line;
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t comma = line.find(','); comma != std::string::npos;
         comma = line.find(',', start)) {
        result.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    return result;
}

// The time label of a snapshot as `dump` gives it.
std::string timeLabel(const nlohmann::json& snapshot) {
    // Worked: a daily "09/12/2026" gives "09/12", a close gives "09-CL", and other snapshots give
    // day and time, e.g. "10-12:05" for time "12:05:00".
    const std::string date = snapshot["date"];  // dd/mm/yyyy
    const std::string time = snapshot["time"];  // hh:mm:ss
    if (snapshot["isDaily"]) {
        return date.substr(0, 5);
    }
    if (snapshot["isClose"]) {
        return date.substr(0, 2) + "-CL";
    }
    return date.substr(0, 2) + "-" + time.substr(0, 5);
}

// Four updates on three days give the watch list intraday, closing and next-day snapshots. The
// fixture's dump, `list`, is then the reference every table is checked against.
class ShowCommand : public quotarium::testing::QuotariumCli {
protected:
    void SetUp() override {
        QuotariumCli::SetUp();
        ASSERT_EQ(run("new list.qtw").status, 0);
        const char* updates[][3] = {
            {"09/12/2026", "12:01", "esi-2026-12-09-1200.htm"},
            {"09/12/2026", "17:45", "esi-2026-12-09-close.htm"},
            {"10/12/2026", "12:06", "esi-2026-12-10-1205.htm"},
            {"11/12/2026", "16:36", "esi-2026-12-11-1635.htm"},
        };
        for (const auto& update : updates) {
            // The --today and --now values make each update's timestamp match its page.
            CliRun applied = run(std::string("--today ") + update[0] + " --now " + update[1] +
                                 " apply-esi list.qtw " + page(update[2]));
            ASSERT_EQ(applied.status, 0) << applied.err;
        }
        list = dump("list.qtw");
        stocks = list["stocks"];
        // More than three stocks are needed, since the tests use the index at 0 and stocks 1 and
        // 2.
        ASSERT_GT(stocks.size(), 3u);
    }

    // Runs the program with its output on a terminal and returns what it wrote.
    std::string runOnTerminal(const std::string& arguments) {
        // The command runs in the test folder through sh, so relative file names in `arguments`
        // resolve there.
        std::string command = "cd '" + folder.string() + "' && '" QUOTARIUM_CLI "' " + arguments;
        int terminal = -1;
        // forkpty makes a pseudo-terminal the child's output, so the program sees a terminal, as
        // it would for a person.
        pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
        if (child == 0) {
            // NO_COLOR is removed in the child only, so a value inherited from the test's
            // environment cannot turn colour off.
            unsetenv("NO_COLOR");
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit skips the parent's atexit handlers and stdio
            // buffers copied into the child.
            _exit(127);
        }
        EXPECT_GT(child, 0);
        std::string out;
        char buffer[4096];
        for (;;) {
            ssize_t count = read(terminal, buffer, sizeof buffer);
            if (count > 0) {
                out.append(buffer, static_cast<std::size_t>(count));
            } else if (count < 0 && errno == EINTR) {
                continue;
            } else {
                break;  // end of output (EIO once the program has closed the terminal)
            }
        }
        close(terminal);
        int status = 0;
        // The child is reaped only after its output is drained; waiting first could block if the
        // program filled the terminal's buffer.
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return out;
    }

    // The CSV lines of a table, checking that every line ends in CR LF.
    std::vector<std::string> csv(const std::string& options) {
        // After the CR LF check on the last line, any \n left inside a piece would mean a line
        // ended without CR.
        CliRun result = run("show list.qtw --csv " + options);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_GE(result.out.size(), 2u);
        EXPECT_EQ(result.out.substr(result.out.size() - 2), "\r\n");
        auto lines = split(result.out, "\r\n");
        for (const auto& line : lines) {
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
        return lines;
    }

    nlohmann::json list;
    nlohmann::json stocks;
};

TEST_F(ShowCommand, SnapCsvHoldsEachStocksNewestFigures) {
    auto lines = csv("--table snap");
    // One line per stock, plus the header.
    ASSERT_EQ(lines.size(), stocks.size() + 1);
    EXPECT_EQ(lines[0], "Name,EPIC,,Bid,Off,%Sprd,Mid,Chng,%Chng,High,Low,Opn,Vol,Time,");
    for (std::size_t i = 0; i < stocks.size(); ++i) {
        const auto& stock = stocks[i];
        const auto& newest = stock["snapshots"][0];
        SCOPED_TRACE(stock["epic"].get<std::string>());
        auto row = fields(lines[i + 1]);
        ASSERT_EQ(row.size(), 14u);
        EXPECT_EQ(row[0], stock["name"]);
        EXPECT_EQ(row[1], stock["epic"]);
        EXPECT_EQ(row[2], newest["marker"] ? "A" : "");
        EXPECT_EQ(row[6], decimal(newest["mid"]));
        EXPECT_EQ(row[7], decimal(newest["change"]));
        EXPECT_EQ(row[13], timeLabel(newest));
        // Stock 0 is the index, which has no bid or volume, so those cells are empty.
        if (i == 0) {
            EXPECT_EQ(row[3], "");
            EXPECT_EQ(row[12], "");
        } else {
            EXPECT_EQ(row[3], decimal(newest["bid"]));
            EXPECT_EQ(row[4], decimal(newest["offer"]));
            EXPECT_EQ(row[12], std::to_string(newest["volume"].get<unsigned>()));
        }
    }
}

TEST_F(ShowCommand, TheTextTableAlignsItsColumns) {
    CliRun shown = run("show list.qtw --table snap");
    ASSERT_EQ(shown.status, 0) << shown.err;
    // Output to a pipe, not a terminal, carries no escape codes.
    EXPECT_EQ(shown.out.find('\x1b'), std::string::npos);  // not a terminal: no colour
    auto lines = split(shown.out, "\n");
    ASSERT_EQ(lines.size(), stocks.size() + 1);
    // "Name" is the first non-blank text of the header.
    EXPECT_EQ(lines[0].find("Name"), lines[0].find_first_not_of(' '));
    std::size_t bidEnd = 0;
    for (std::size_t i = 1; i < stocks.size(); ++i) {
        const auto& stock = stocks[i];
        SCOPED_TRACE(stock["epic"].get<std::string>());
        const std::string& line = lines[i + 1];
        EXPECT_EQ(line.find(stock["name"].get<std::string>()), 0u);
        // Right-aligned columns end at one place on every line; Time ends the line.
        EXPECT_EQ(line.size(), lines[2].size());
        std::size_t epic = line.find(" " + stock["epic"].get<std::string>() + " ");
        ASSERT_NE(epic, std::string::npos);
        std::string bid = decimal(stock["snapshots"][0]["bid"]);
        // The search starts at the EPIC so that digits in the name cannot match the bid.
        std::size_t at = line.find(bid, epic);
        ASSERT_NE(at, std::string::npos);
        if (i == 1) {
            bidEnd = at + bid.size();
        }
        // bidEnd is taken from stock 1's line, and every later bid must end at that same column.
        EXPECT_EQ(at + bid.size(), bidEnd);
        // Volumes have their thousands separated on screen.
        unsigned volume = stock["snapshots"][0]["volume"];
        if (volume >= 1000) {
            // A volume of 1000 or more never appears as a bare digit run between spaces, because
            // separators break it up.
            EXPECT_EQ(line.find(" " + std::to_string(volume) + " "), std::string::npos);
        }
    }
}

TEST_F(ShowCommand, PrintsEveryTable) {
    const std::size_t n = stocks.size();
    struct Case {
        std::string table;
        std::size_t rows;
        std::string firstHeader;
    } cases[] = {
        {"snap", n, "Name"},
        {"diff", n, "Name"},
        {"alerts", n, "Name"},
        {"portfolio", n + 1, "Name"},    // and the totals
        {"history:bid", n - 1, "Name"},  // without the index
        {"history:offer", n - 1, "Name"},
        {"history:spread", n - 1, "Name"},
        {"history:mid", n, "Name"},
        {"history:change", n, "Name"},
        {"history:volume", n - 1, "Name"},
        {"single:" + stocks[2]["epic"].get<std::string>(), 8, stocks[2]["name"]},
    };
    // Each table is checked twice: as text, where the header may be padded with leading spaces,
    // and as CSV, where the first field must match exactly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        CliRun shown = run("show list.qtw --table " + c.table);
        ASSERT_EQ(shown.status, 0) << shown.err;
        auto lines = split(shown.out, "\n");
        // Header plus c.rows lines; split drops the empty piece after the final "\n".
        ASSERT_EQ(lines.size(), c.rows + 1);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].substr(lines[0].find_first_not_of(' '), c.firstHeader.size()),
                  c.firstHeader);
        auto csvLines = csv("--table " + c.table);
        ASSERT_EQ(csvLines.size(), c.rows + 1);
        EXPECT_EQ(fields(csvLines[0])[0], c.firstHeader);
    }
}

// The ASSERT records the display mode list.qtw was saved with, which makes the default output the
// snap table's.
TEST_F(ShowCommand, WithoutATableShowsTheOneTheWatchListWasSavedShowing) {
    CliRun saved = run("show list.qtw");
    ASSERT_EQ(saved.status, 0) << saved.err;
    ASSERT_EQ(list["displayMode"], 0);
    EXPECT_EQ(saved.out, run("show list.qtw --table snap").out);
}

TEST_F(ShowCommand, TheRangeOptionsChooseTheColumns) {
    // The reference stock is the first after the index; it holds every snapshot.
    const auto& snapshots = stocks[1]["snapshots"];
    ASSERT_EQ(snapshots.size(), 4u);
    // Worked: --range-size 3 shows the three newest snapshots, oldest on the left: [2], [1], [0].
    // --range-start 1 shifts the range one further back. Size 5 with four snapshots pads the
    // oldest column with "None".
    struct Case {
        std::string options;
        std::vector<std::string> headings;
    } cases[] = {
        {"--range-size 3",
         {timeLabel(snapshots[2]), timeLabel(snapshots[1]), timeLabel(snapshots[0])}},
        {"--range-start 1 --range-size 2", {timeLabel(snapshots[2]), timeLabel(snapshots[1])}},
        {"--range-size 5",
         {"None", timeLabel(snapshots[3]), timeLabel(snapshots[2]), timeLabel(snapshots[1]),
          timeLabel(snapshots[0])}},
        // Held as the range commands hold them: at least one column, and no
        // further back than 300 - 2 - 1 with the default limits.
        {"--range-size 0", {timeLabel(snapshots[0])}},
        {"--range-start 100000 --range-size 2", {"None", "None"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        auto lines = csv("--table history:mid " + c.options);
        ASSERT_FALSE(lines.empty());
        auto headings = fields(lines[0]);
        // The first three CSV fields are not time columns, so the headings start at index 3.
        ASSERT_EQ(headings.size(), 3 + c.headings.size());
        EXPECT_EQ(std::vector<std::string>(headings.begin() + 3, headings.end()), c.headings);
    }
}

// Worked: with newer 110 and older 200, the percent form gives "-45.00" and --absolute gives
// "-90.00". The saved toggles pick the percent form until an option overrides them.
TEST_F(ShowCommand, DifferenceOptionsOverrideTheSavedToggles) {
    ASSERT_EQ(list["diffAsPercent"], 1);
    ASSERT_EQ(list["historyAsDiffs"], 0);
    const auto& stock = stocks[1];
    const double newer = stock["snapshots"][0]["mid"];
    const double older = stock["snapshots"][1]["mid"];
    struct Case {
        std::string options;
        std::size_t column;
        std::string expected;
    } cases[] = {
        {"--table diff", 6, decimal((newer - older) / older * 100)},
        {"--table diff --absolute", 6, decimal(newer - older)},
        {"--table diff --absolute --percent", 0, ""},  // refused below
        {"--table history:mid --range-size 1", 3, decimal(newer)},
        {"--table history:mid --range-size 1 --diffs --absolute", 3, decimal(newer - older)},
        {"--table history:mid --range-size 1 --diffs", 3, decimal((newer - older) / older * 100)},
        {"--table history:mid --range-size 1 --values", 3, decimal(newer)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // An empty expected value marks an option pair the command refuses with status 2.
        if (c.expected.empty()) {
            EXPECT_EQ(run("show list.qtw " + c.options).status, 2);
            continue;
        }
        auto lines = csv(c.options);
        ASSERT_GT(lines.size(), 2u);
        // lines[2] is stock 1's row, after the header and the index.
        EXPECT_EQ(fields(lines[2])[c.column], c.expected);
    }
}

// Status 1 is for a missing file or stock, and 2 for an option the command does not accept.
TEST_F(ShowCommand, ReportsBadTablesAndUnknownStocks) {
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    } cases[] = {
        {"show list.qtw --table single:NOPE", 1,
         "quotarium-cli: no stock with the EPIC NOPE in list.qtw\n"},
        {"show missing.qtw", 1, "quotarium-cli: missing.qtw: Failed to open document.\n"},
        {"show list.qtw --table history:price", 2, ""},
        {"show list.qtw --table graph", 2, ""},
        {"show list.qtw --values --diffs", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        CliRun result = run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        // A failing show prints nothing on stdout, only its error.
        EXPECT_TRUE(result.out.empty());
        if (!c.message.empty()) {
            EXPECT_EQ(result.err, c.message);
        } else {
            EXPECT_FALSE(result.err.empty());
        }
    }
}

TEST_F(ShowCommand, ColoursCellsOnATerminal) {
    std::string fall;
    std::string rise;
    // The loop starts at 1 to skip the index and takes the first falling and the first rising
    // change.
    for (std::size_t i = 1; i < stocks.size(); ++i) {
        const double change = stocks[i]["snapshots"][0]["change"];
        if (change < 0 && fall.empty()) {
            fall = decimal(change);
        }
        if (change > 0 && rise.empty()) {
            rise = decimal(change);
        }
    }
    ASSERT_FALSE(fall.empty());
    ASSERT_FALSE(rise.empty());
    std::string shown = runOnTerminal("show list.qtw --table snap");
    // \x1b[31m is the ANSI red foreground, \x1b[34m blue, and \x1b[0m resets; each coloured figure
    // is wrapped in its own pair.
    EXPECT_NE(shown.find("\x1b[31m" + fall + "\x1b[0m"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\x1b[34m" + rise + "\x1b[0m"), std::string::npos);
    // Black is the terminal's own colour; CSV is never coloured.
    EXPECT_NE(shown.find(stocks[1]["name"].get<std::string>()), std::string::npos);
    EXPECT_EQ(runOnTerminal("show list.qtw --table snap --csv").find('\x1b'), std::string::npos);
}

}  // namespace
