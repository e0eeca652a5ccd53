// quotarium-cli: the command-line front end over the Quotarium core. Investors
// run it from scripts to create, update and inspect watch lists.

#include <exception>
#include <iostream>
#include <optional>
#include <regex>
#include <string>

#include <CLI/CLI.hpp>

#include "cli_commands.h"
#include "export_csv_command.h"
#include "graph_command.h"
#include "import_history_command.h"
#include "model/date.h"
#include "model/time.h"
#include "run_command.h"
#include "scripted/fixed_clock.h"
#include "scripted/system_clock.h"
#include "scripting/script.h"
#include "show_command.h"
#include "update_command.h"

namespace {

using namespace quotarium;

// Holds the raw text of the options shared by every subcommand. Dates and times are parsed only
// after CLI11 has finished, so their errors use this program's own messages.
struct GlobalOptions {
    std::string today;
    std::string now;
    std::string tradingStart;
    std::string tradingEnd;
    bool noAutoAdd = false;
    std::string esiBase;
    std::string yahooBase;
};

int run(int argc, char** argv) {
    // Named, so that help reads the same however the program was started.
    CLI::App app{"Quotarium: watch lists of London shares, from the command line.",
                 "quotarium-cli"};
    // Exactly one subcommand must be given; CLI11 reports a parse error otherwise.
    app.require_subcommand(1);
    // Lets the global options also follow the subcommand name, as in "show FILE --now 10:30".
    app.fallthrough();
    GlobalOptions global;
    app.add_option("--today", global.today, "Take this date (dd/mm/yyyy) as today");
    app.add_option("--now", global.now, "Take this time (hh:mm[:ss]) as now");
    app.add_option("--trading-start", global.tradingStart, "Start of the trading day (hh:mm)");
    app.add_option("--trading-end", global.tradingEnd, "End of the trading day (hh:mm)");
    app.add_flag("--no-auto-add", global.noAutoAdd,
                 "Do not add stocks that a quote page lists but the watch list lacks");
    app.add_option("--esi-base", global.esiBase,
                   "Base URL of the ESI service (else QUOTARIUM_ESI_BASE)")
        ->type_name("URL");
    app.add_option("--yahoo-base", global.yahooBase,
                   "Base URL of the Yahoo service (else QUOTARIUM_YAHOO_BASE)")
        ->type_name("URL");

    CliAction action;
    addFileCommands(app, action);
    addShowCommand(app, action);
    addExportCsvCommand(app, action);
    addGraphCommand(app, action);
    addUpdateCommands(app, action);
    addImportHistoryCommand(app, action);
    addRunCommand(app, action);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help or the error. Status 0, as after --help, maps to success, and
        // anything else maps to the usage code.
        int status = app.exit(error);
        return status == 0 ? kExitOk : kExitUsage;
    }

    auto usage = [](const std::string& message) {
        std::cerr << "quotarium-cli: " << message << "\n";
        return kExitUsage;
    };
    SystemClock systemClock;
    // Starts from the system time. --today replaces only the date fields and --now only the time
    // fields, so either one may be given alone.
    LocalDateTime moment = systemClock.now();
    if (!global.today.empty()) {
        auto date = parseCalendarDate(global.today);
        if (!date) {
            return usage("--today needs a date as dd/mm/yyyy");
        }
        moment.day = date->day();
        moment.month = date->month();
        moment.year = date->year();
    }
    if (!global.now.empty()) {
        auto time = parseClockTime(global.now);
        if (!time) {
            return usage("--now needs a time as hh:mm or hh:mm:ss");
        }
        moment.hour = time->hour();
        moment.minute = time->minute();
        moment.second = time->second();
    }
    // The fixed clock is always set, but it is chosen only when a date or time was given;
    // otherwise the live system clock serves.
    FixedClock fixedClock;
    fixedClock.set(moment.year, moment.month, moment.day, moment.hour, moment.minute,
                   moment.second);
    bool clockFixed = !global.today.empty() || !global.now.empty();
    const Clock& clock = clockFixed ? static_cast<const Clock&>(fixedClock) : systemClock;

    // Preferences start from their defaults; the trading times and the auto-add flag below
    // override them before any command runs.
    CliContext context{clock,     Preferences{},  std::cout,
                       std::cerr, global.esiBase, global.yahooBase};
    // One loop parses both trading-time options into their preference fields. An empty option
    // keeps the default, and an unparsable one stops with the usage code before the command runs.
    for (auto [text, target] :
         {std::pair{&global.tradingStart, &context.preferences.tradingStartTime},
          std::pair{&global.tradingEnd, &context.preferences.tradingEndTime}}) {
        if (text->empty()) {
            continue;
        }
        auto time = parseClockTime(*text);
        if (!time) {
            return usage("trading times are given as hh:mm");
        }
        *target = *time;
    }
    // Auto-add stays on unless --no-auto-add was given.
    context.preferences.autoAddStocks = !global.noAutoAdd;

    // The chosen subcommand's callback set action during parsing, and its result becomes the exit
    // status.
    return action(context);
}

}  // namespace

int main(int argc, char** argv) {
    // The last resort: whatever escapes a command (a failed allocation, a
    // fault of our own) ends in a message and a user error, not an abort.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "quotarium-cli: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "quotarium-cli: an unexpected error\n";
    }
    // Reached only after an exception; both catch branches end with the user-error code.
    return quotarium::kExitUserError;
}
