/*
 * Implements the watch-list file subcommands of the command-line tool. addFileCommands registers
 * them with CLI11; when one is parsed, it stores a lambda in the caller's action, and that lambda
 * later calls the matching run function with the shared CliContext. Each run function opens the
 * .qtw file through open, which prints any read error, then prints or changes the watch list.
 * runNew, runApplyEsi and runImportStock then write it back through save. Errors go to context.err
 * as one line and return kExitUserError, success returns kExitOk, and text crosses between the
 * UTF-8 command line and the list's Windows-1252.
 */
#include "cli_commands.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "alerts/alert_evaluation.h"
#include "alerts/alert_log.h"
#include "model/ftse_index.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "model/text_encoding.h"
#include "model/timestamped_log.h"
#include "persistence/stock_file.h"
#include "persistence/watch_list_file.h"
#include "quote/esi_page.h"
#include "quote/london_symbol.h"
#include "stockwatch_json.h"

namespace quotarium {

namespace {

// Prints the message after the program's prefix on one line of context.err and returns
// kExitUserError, so callers can return its result directly.
int fail(CliContext& context, const std::string& message) {
    context.err << "quotarium-cli: " << message << "\n";
    return kExitUserError;
}

// Returns null after printing "FILE: error" when the file cannot be read; the status fail gives is
// dropped here, so each caller returns kExitUserError itself. version is passed straight through
// to readStockwatchFile, and only runDump asks for it.
std::unique_ptr<Stockwatch> open(CliContext& context, const std::string& file,
                                 float* version = nullptr) {
    std::string error;
    auto stockwatch = readStockwatchFile(file, error, version);
    if (!stockwatch) {
        fail(context, file + ": " + error);
    }
    return stockwatch;
}

// Writes the whole watch list to file; a failed write is reported as the file name followed by
// kFailedToSaveDocument's text.
int save(CliContext& context, const std::string& file, const Stockwatch& stockwatch) {
    if (!writeStockwatchFile(file, stockwatch)) {
        return fail(context, file + ": " + kFailedToSaveDocument);
    }
    return kExitOk;
}

// Linear search for an exact match of the EPIC, starting at row 0; returns the first matching
// position, or -1 when no stock matches, which runExportStock reports as an unknown EPIC.
int positionOf(const Stockwatch& stockwatch, const std::string& epic) {
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        if (stockwatch.stockAt(i)->epic == epic) {
            return i;
        }
    }
    return -1;
}

// Rounds to two decimals, so 1234.567 gives "1234.57", the form runList puts in its price columns.
std::string priceText(double price) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", price);
    return text;
}

}  // namespace

// All subcommands share one static Arguments: FILE goes to arguments.file and the second
// positional (PAGE, EPIC or QTK) to arguments.second. The callbacks capture action by reference,
// so it must outlive parsing; the lambdas they store capture nothing and read the static arguments
// only when run.
void addFileCommands(CLI::App& app, CliAction& action) {
    // The parsed arguments live as long as the program: the action reads them
    // after parsing.
    struct Arguments {
        std::string file;
        std::string second;
        NewWatchListOptions source;
    };
    static Arguments arguments;
    // Adds a subcommand whose required FILE positional fills arguments.file; the returned pointer
    // receives the rest of its options and its callback.
    auto command = [&](const char* name, const char* help, const char* fileHelp) {
        CLI::App* sub = app.add_subcommand(name, help);
        sub->add_option("FILE", arguments.file, fileHelp)->required();
        return sub;
    };
    CLI::App* creating = command("new", "Create a new watch list file", "The .qtw file to create");
    // These names, in this order, must match kSources in runNew, where a name's position becomes
    // updateType: yahoo gives 3.
    creating->add_option("--source", arguments.source.source, "Where updates come from")
        ->check(CLI::IsMember({"none", "esi", "hswt", "yahoo"}));
    creating->add_option("--esi-page", arguments.source.esiPage, "ESI Stockwatch page number");
    creating->add_option("--esi-user", arguments.source.esiUser, "ESI user name");
    creating->add_option("--esi-password", arguments.source.esiPassword, "ESI password");
    // Must match kServices in runNew, where the position is the level of service: silver 0, bronze
    // 1, free 2.
    creating->add_option("--esi-service", arguments.source.esiService, "ESI level of service")
        ->check(CLI::IsMember({"silver", "bronze", "free"}));
    creating->add_option("--hswt-file", arguments.source.hswtFile,
                         "Saved ESI page or CSV quote file to update from, or the http:// or "
                         "https:// address of a CSV quote file, or finance-quote:METHOD for the "
                         "Finance::Quote library (finance-quote:yahoo_json)");
    // With the comma delimiter, "--epics AZN,VOD.L" gives two entries; runNew checks each one and
    // drops repeats.
    creating
        ->add_option("--epics", arguments.source.epics,
                     "The stocks to follow, by EPIC or London symbol (AZN,VOD.L)")
        ->delimiter(',');
    // Runs only when `new` is parsed, and it stores the action rather than running it, so the
    // global options reach the context first.
    creating->callback([&] {
        action = [](CliContext& c) { return runNew(c, arguments.file, arguments.source); };
    });
    command("dump", "Print the whole watch list as JSON", "A .qtw file")->callback([&] {
        action = [](CliContext& c) { return runDump(c, arguments.file); };
    });
    command("list", "Print each stock's latest quote", "A .qtw file")->callback([&] {
        action = [](CliContext& c) { return runList(c, arguments.file); };
    });

    CLI::App* apply =
        command("apply-esi", "Update a watch list from a saved ESI quote page", "A .qtw file");
    // PAGE here, EPIC and QTK below all land in arguments.second, which each command's action
    // reads in its own meaning.
    apply->add_option("PAGE", arguments.second, "The saved ESI page")->required();
    apply->callback([&] {
        action = [](CliContext& c) { return runApplyEsi(c, arguments.file, arguments.second); };
    });
    CLI::App* exporting =
        command("export-stock", "Write one stock to EPIC.qtk in the current folder", "A .qtw file");
    exporting->add_option("EPIC", arguments.second, "The stock's EPIC")->required();
    exporting->callback([&] {
        action = [](CliContext& c) { return runExportStock(c, arguments.file, arguments.second); };
    });
    CLI::App* importing =
        command("import-stock", "Put the stock of a .qtk file into a watch list", "A .qtw file");
    importing->add_option("QTK", arguments.second, "The .qtk file")->required();
    importing->callback([&] {
        action = [](CliContext& c) { return runImportStock(c, arguments.file, arguments.second); };
    });
}

int runNew(CliContext& context, const std::string& file, const NewWatchListOptions& options) {
    Stockwatch stockwatch;
    stockwatch.stockAt(0)->name = kFtseName;  // as a new document names its index row
    static const std::vector<std::string> kSources = {"none", "esi", "hswt", "yahoo"};
    static const std::vector<std::string> kServices = {"silver", "bronze", "free"};
    auto indexOf = [](const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    // A name not in the list yields the list's size as its index, 4 for sources and 3 for
    // services; the option checks admit only listed names.
    stockwatch.updateType = indexOf(kSources, options.source);
    // The command line speaks UTF-8, the watch list Windows-1252.
    stockwatch.setEsiSettings(
        utf8ToWindows1252(options.esiPage), utf8ToWindows1252(options.esiUser),
        utf8ToWindows1252(options.esiPassword), indexOf(kServices, options.esiService));
    stockwatch.setHswtFile(utf8ToWindows1252(options.hswtFile));
    // Each symbol must read as a London EPIC: the first that does not stops the command before
    // anything is saved, so no file is created. An EPIC given twice is added once.
    for (const std::string& symbol : options.epics) {
        const LondonSymbol read = readLondonSymbol(symbol);
        if (read.kind != LondonSymbol::Kind::kEpic) {
            context.err << "quotarium-cli: " << symbol
                        << " is no EPIC of the London Stock Exchange\n";
            return kExitUserError;
        }
        if (stockwatch.findByEpic(read.epic) == nullptr) {
            stockwatch.appendStock(read.epic);
        }
    }
    // The confirmation is printed only when the write succeeded; the status is returned either
    // way.
    int status = save(context, file, stockwatch);
    if (status == kExitOk) {
        context.out << file << " created\n";
    }
    return status;
}

int runDump(CliContext& context, const std::string& file) {
    float version = 0;
    auto stockwatch = open(context, file, &version);
    if (!stockwatch) {
        return kExitUserError;
    }
    // The version read with the file is handed to the JSON conversion, and the result is indented
    // by two spaces.
    context.out << stockwatchToJson(*stockwatch, version).dump(2) << "\n";
    return kExitOk;
}

int runList(CliContext& context, const std::string& file) {
    auto stockwatch = open(context, file);
    if (!stockwatch) {
        return kExitUserError;
    }
    // One 256-byte buffer serves the header and every row; snprintf cuts off a row that would be
    // longer, such as one with a very long title.
    char line[256];
    std::snprintf(line, sizeof line, "%-30s %10s %10s %10s %9s %12s  %-8s %-5s %5s\n", "Stock",
                  "Bid", "Offer", "Mid", "Change", "Volume", "Date", "Time", "Count");
    context.out << line;
    for (int i = 0; i < stockwatch->stockCount(); ++i) {
        const Stock& stock = *stockwatch->stockAt(i);
        // A trailing " !" marks a stock whose alerted flag is set.
        std::string title = stock.title() + (stock.alerted ? " !" : "");
        const Snapshot* s = stock.newest();
        // A stock with no snapshot shows only its title and a dash under Bid.
        if (!s) {
            std::snprintf(line, sizeof line, "%-30s %10s\n", title.c_str(), "-");
        } else {
            std::snprintf(line, sizeof line, "%-30s %10s %10s %10s %9s %12u  %-8s %-5s %5d\n",
                          title.c_str(), priceText(s->bid()).c_str(), priceText(s->offer()).c_str(),
                          priceText(s->midPrice).c_str(), priceText(s->change()).c_str(), s->volume,
                          s->date.format().c_str(), s->time.format().c_str(),
                          stock.snapshotCount());
        }
        // Rows are built from the list's Windows-1252 text and converted as a whole for the UTF-8
        // output.
        context.out << windows1252ToUtf8(line);
    }
    return kExitOk;
}

int runApplyEsi(CliContext& context, const std::string& file, const std::string& page) {
    auto stockwatch = open(context, file);
    if (!stockwatch) {
        return kExitUserError;
    }
    // A page that does not decode stops the command before alerts are checked or anything is
    // saved.
    if (!applyEsiPage(*stockwatch, page, context.preferences, context.clock)) {
        return fail(context, page + ": Error decoding HTML file");
    }
    // Alerts are checked after the update, so they see the new prices. The log is walked backwards
    // to print its lines oldest first, as printLog does.
    AlertLog log;
    checkStockwatchAlerts(*stockwatch, log, context.clock);
    for (auto line = log.lines().rbegin(); line != log.lines().rend(); ++line) {
        context.out << windows1252ToUtf8(*line) << "\n";
    }
    // Saved even when no alert fired, since the update itself changed the list.
    return save(context, file, *stockwatch);
}

int runExportStock(CliContext& context, const std::string& file, const std::string& epic) {
    auto stockwatch = open(context, file);
    if (!stockwatch) {
        return kExitUserError;
    }
    // The list holds its text in Windows-1252, so the EPIC is converted before matching; the UTF-8
    // epic is kept for messages.
    const std::string heldEpic = utf8ToWindows1252(epic);
    // exportStock is given only the watch list, so the stock to write is chosen through
    // selectedStock. The list is never saved here, so the new selection stays in memory.
    stockwatch->selectedStock = positionOf(*stockwatch, heldEpic);
    if (stockwatch->selectedStock < 0) {
        return fail(context, "no stock with the EPIC " + epic + " in " + file);
    }
    std::string message = windows1252ToUtf8(exportStock(*stockwatch));
    // Success is recognised only by the exact message "EPIC.qtk created", built from the user's
    // UTF-8 epic; any other message is reported as a failure.
    if (message != epic + ".qtk created") {
        return fail(context, message);
    }
    context.out << message << "\n";
    return kExitOk;
}

int runImportStock(CliContext& context, const std::string& file, const std::string& stockFile) {
    auto stockwatch = open(context, file);
    if (!stockwatch) {
        return kExitUserError;
    }
    // A failed import reports the outcome's message and leaves the file unsaved; on success, the
    // list with the new stock is written over FILE.
    ImportOutcome outcome = importStock(*stockwatch, stockFile);
    if (!outcome.imported) {
        return fail(context, outcome.message);
    }
    return save(context, file, *stockwatch);
}

// Walks the lines backwards so that they come out oldest first, each converted from Windows-1252
// to UTF-8.
void printLog(CliContext& context, const TimestampedLog& log) {
    for (auto line = log.lines().rbegin(); line != log.lines().rend(); ++line) {
        context.out << windows1252ToUtf8(*line) << "\n";
    }
}

}  // namespace quotarium
