#include "show_command.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "display/layout_factory.h"
#include "display/table_csv.h"
#include "display/table_layout.h"
#include "display/table_view_state.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "model/text_encoding.h"
#include "persistence/watch_list_file.h"

namespace quotarium {

namespace {

constexpr std::string_view kHistoryPrefix = "history:";
constexpr std::string_view kSinglePrefix = "single:";
constexpr std::array<std::string_view, 6> kHistoryFields = {"bid", "offer",  "spread",
                                                            "mid", "change", "volume"};
constexpr const char* kTableChoices =
    "snap, diff, alerts, portfolio, history:bid|offer|spread|mid|change|volume or single:EPIC";

// A table named on the command line.
struct TableChoice {
    int displayMode = kDisplaySnap;
    int historyField = kHistoryMid;
    std::string epic;  // the Single table's stock
};

TableChoice choose(int displayMode, int historyField = kHistoryMid, std::string epic = {}) {
    return {displayMode, historyField, std::move(epic)};
}

std::optional<TableChoice> parseTableChoice(const std::string& text) {
    std::string_view table = text;
    if (table == "snap") {
        return choose(kDisplaySnap);
    }
    if (table == "diff") {
        return choose(kDisplayDiff);
    }
    if (table == "alerts") {
        return choose(kDisplayAlerts);
    }
    if (table == "portfolio") {
        return choose(kDisplayPortfolio);
    }
    if (table.starts_with(kHistoryPrefix)) {
        auto field = std::find(kHistoryFields.begin(), kHistoryFields.end(),
                               table.substr(kHistoryPrefix.size()));
        if (field == kHistoryFields.end()) {
            return std::nullopt;
        }
        return choose(kDisplayHistory, static_cast<int>(field - kHistoryFields.begin()));
    }
    if (table.starts_with(kSinglePrefix) && table.size() > kSinglePrefix.size()) {
        return choose(kDisplayHistory, kHistorySingle,
                      std::string(table.substr(kSinglePrefix.size())));
    }
    return std::nullopt;
}

int fail(CliContext& context, const std::string& message) {
    context.err << "quotarium-cli: " << message << "\n";
    return kExitUserError;
}

// The range as the desktop program's range commands leave it: a length of 1
// to the most snapshots a stock can hold, ending no further back than leaves
// one older snapshot to compare with.
void clampRange(const Stockwatch& stockwatch, int& position, int& length) {
    const int bound = stockwatch.totalCapacity();
    if (length > bound) {
        length = bound;
    } else if (length < 1) {
        length = 1;
    }
    position = std::max(std::min(position, bound - length - 1), 0);
}

// SGR codes for the palette on a terminal; black is the terminal's own
// foreground, which stays readable on dark backgrounds too.
std::string_view ansiColour(int colour) {
    switch (colour) {
        case kCellRed:
            return "\x1b[31m";
        case kCellGreen:
            return "\x1b[32m";
        case kCellBlue:
            return "\x1b[34m";
        case kCellGrey:
            return "\x1b[90m";
        default:
            return {};
    }
}
constexpr std::string_view kAnsiReset = "\x1b[0m";

struct PlacedText {
    std::string_view text;
    int colour = kCellBlack;
    Alignment alignment = Alignment::kLeft;
};

// One table line: each text placed in its column as the screen places it
// (left, centred or flush right), columns one blank apart, no blanks at the
// end.
void printLine(std::ostream& out, const std::vector<PlacedText>& texts,
               const std::vector<int>& widths, bool colour) {
    std::size_t last = texts.size();
    while (last > 0 && texts[last - 1].text.empty()) {
        --last;
    }
    std::string line;
    for (std::size_t c = 0; c < last; ++c) {
        const PlacedText& placed = texts[c];
        const int width = c < widths.size() ? widths[c] : 0;
        const int spare = std::max(width - static_cast<int>(placed.text.size()), 0);
        int before = 0;
        if (placed.alignment == Alignment::kRight) {
            before = spare;
        } else if (placed.alignment == Alignment::kCentre) {
            before = spare / 2;
        }
        if (c > 0) {
            line += ' ';
        }
        line.append(static_cast<std::size_t>(before), ' ');
        const std::string_view code = colour ? ansiColour(placed.colour) : std::string_view();
        line += code;
        line += placed.text;
        if (!code.empty()) {
            line += kAnsiReset;
        }
        if (c + 1 < last) {
            line.append(static_cast<std::size_t>(spare - before), ' ');
        }
    }
    // Every byte of the table is one character on the screen; the terminal
    // takes UTF-8.
    out << windows1252ToUtf8(line) << '\n';
}

// Prints the header line and every row. Each column is as many characters
// wide as the layout makes it; where a text is longer (a long company name),
// its column grows to hold it. On screen the columns have room to spare for
// such texts, since a column allows 1.22 average characters per character of
// width; a terminal's fixed cells have none, and a text running into its
// neighbour would mix the two.
void printTable(std::ostream& out, TableLayout& layout, bool colour) {
    std::vector<int> widths;
    layout.columnWidths(widths);
    const std::vector<Alignment>& alignments = layout.columnAlignments();
    std::vector<std::string> headers;
    layout.columnHeaders(headers);
    std::vector<std::vector<Cell>> rows;
    std::vector<Cell> cells;
    for (bool more = layout.nextRow(cells, false, false); more;
         more = layout.nextRow(cells, true, false)) {
        rows.push_back(cells);
    }
    auto widen = [&widths](std::size_t column, const std::string& text) {
        if (column >= widths.size()) {
            widths.resize(column + 1, 0);
        }
        widths[column] = std::max(widths[column], static_cast<int>(text.size()));
    };
    for (std::size_t c = 0; c < headers.size(); ++c) {
        widen(c, headers[c]);
    }
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            widen(c, row[c].text);
        }
    }

    std::vector<PlacedText> texts;
    for (const std::string& header : headers) {
        texts.push_back({header, kCellBlack, Alignment::kCentre});
    }
    printLine(out, texts, widths, colour);
    for (const auto& row : rows) {
        texts.clear();
        for (std::size_t c = 0; c < row.size(); ++c) {
            const Alignment alignment = c < alignments.size() ? alignments[c] : Alignment::kLeft;
            texts.push_back({row[c].text, row[c].colour, alignment});
        }
        printLine(out, texts, widths, colour);
    }
}

// Colour only for a person at a terminal, and not when NO_COLOR asks for none.
bool colourWanted(const CliContext& context) {
    const char* noColour = std::getenv("NO_COLOR");
    return &context.out == &std::cout && isatty(STDOUT_FILENO) == 1 &&
           (noColour == nullptr || *noColour == '\0');
}

}  // namespace

std::string checkTableChoice(const std::string& table) {
    if (parseTableChoice(table)) {
        return {};
    }
    return std::string("must be one of ") + kTableChoices;
}

void addViewOptions(CLI::App& command, ShowOptions& options) {
    command.add_option("FILE", options.file, "A .qtw file")->required();
    command
        .add_option("--table", options.table,
                    std::string("The table: ") + kTableChoices +
                        " (default: the table the watch list was saved showing)")
        ->check(CLI::Validator(checkTableChoice, "TABLE", "table"));
    command.add_option("--range-start", options.rangeStart,
                       "How many snapshots back from the newest the range ends (default 0)");
    command.add_option("--range-size", options.rangeSize,
                       "Snapshots shown by the History and Single tables (default: the saved "
                       "size); both range options are held within the history limits as the "
                       "range commands hold them");
    CLI::Option* absolute =
        command.add_flag("--absolute", options.absolute, "Show differences in pence");
    CLI::Option* percent =
        command.add_flag("--percent", options.percent, "Show differences as percentages");
    absolute->excludes(percent);
    CLI::Option* values =
        command.add_flag("--values", options.values, "History tables show the values themselves");
    CLI::Option* diffs =
        command.add_flag("--diffs", options.diffs,
                         "History tables show each value's difference from the one before");
    values->excludes(diffs);
}

void addShowCommand(CLI::App& app, CliAction& action) {
    // The parsed arguments live as long as the program: the action reads them
    // after parsing.
    static ShowOptions options;
    CLI::App* show = app.add_subcommand(
        "show", "Print a table of a watch list as the desktop program shows it, or as CSV");
    addViewOptions(*show, options);
    show->add_flag("--csv", options.csv,
                   "Print the table as its CSV export file holds it: every field followed by "
                   "\",\", whole numbers without separators, lines ending in CR LF");
    show->callback([&] { action = [](CliContext& c) { return runShow(c, options); }; });
}

int applyViewOptions(CliContext& context, Stockwatch& stockwatch, const ShowOptions& options,
                     ViewRangeChoice& range) {
    // The options stand in for the view state the watch list was saved with.
    if (!options.table.empty()) {
        auto chosen = parseTableChoice(options.table);
        if (!chosen) {
            context.err << "quotarium-cli: --table " << checkTableChoice(options.table) << "\n";
            return kExitUsage;
        }
        stockwatch.displayMode = chosen->displayMode;
        stockwatch.historyField = chosen->historyField;
        if (!chosen->epic.empty()) {
            stockwatch.selectedStock = -1;
            const std::string epic = utf8ToWindows1252(chosen->epic);
            for (int i = 0; i < stockwatch.stockCount(); ++i) {
                if (stockwatch.stockAt(i)->epic == epic) {
                    stockwatch.selectedStock = i;
                    break;
                }
            }
            if (stockwatch.selectedStock < 0) {
                return fail(context,
                            "no stock with the EPIC " + chosen->epic + " in " + options.file);
            }
        }
    }
    if (options.absolute) {
        stockwatch.diffAsPercent = 0;
    } else if (options.percent) {
        stockwatch.diffAsPercent = 1;
    }
    if (options.values) {
        stockwatch.historyAsDiffs = 0;
    } else if (options.diffs) {
        stockwatch.historyAsDiffs = 1;
    }
    range.start = options.rangeStart.value_or(0);
    range.size = options.rangeSize.value_or(stockwatch.rangeSize);
    range.given = options.rangeStart || options.rangeSize;
    if (range.given) {
        clampRange(stockwatch, range.start, range.size);
    }
    return kExitOk;
}

int runShow(CliContext& context, const ShowOptions& options) {
    std::string error;
    std::unique_ptr<Stockwatch> stockwatch = readStockwatchFile(options.file, error);
    if (!stockwatch) {
        return fail(context, options.file + ": " + error);
    }

    ViewRangeChoice range;
    if (int status = applyViewOptions(context, *stockwatch, options, range); status != kExitOk) {
        return status;
    }
    int displayMode = stockwatch->displayMode;
    if (displayMode == kDisplayGraph) {
        displayMode = stockwatch->previousDisplayMode;
    }
    const int rangeStart = range.start;
    const int rangeSize = range.size;
    TableViewState state = TableViewState::of(*stockwatch, rangeStart);
    state.rangeSize = rangeSize;

    auto layout =
        makeTableLayout(*stockwatch, displayMode, stockwatch->historyField, state, context.clock);
    if (!layout) {
        return fail(context, options.file + ": the view it was saved with shows no table; " +
                                 "choose one with --table");
    }
    if (options.csv) {
        std::ostringstream csv;
        writeTableCsv(*layout, csv);
        context.out << windows1252ToUtf8(csv.str());
    } else {
        printTable(context.out, *layout, colourWanted(context));
    }
    context.out.flush();
    return kExitOk;
}

}  // namespace quotarium
