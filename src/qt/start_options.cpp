/*
 * Builds a CLI11 parser over the StartOptions fields and parses the command line. A parse error,
 * which CLI11 also throws for --help, becomes the exit status to end with.
 */
#include "qt/start_options.h"

#include <CLI/CLI.hpp>

namespace quotarium {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;

}  // namespace

std::optional<int> parseStartOptions(int argc, char** argv, StartOptions& options) {
    CLI::App cli("Quotarium: watch lists of London shares, their quotes, alerts and holdings",
                 "quotarium");
    // The positional FILE collects every remaining bare argument into the vector.
    cli.add_option("FILE", options.files, "Watch lists (.qtw) to open");
    cli.add_option("--script", options.script,
                   "Run the statements of SCRIPT through the windows (as quotarium-cli run)");
    cli.add_flag("--no-save", options.noSave, "With --script: leave modified watch lists unsaved");
    cli.add_flag("--no-splash", options.noSplash, "Start without the start-up picture");
    cli.add_option("--today", options.today, "Take this date (dd/mm/yyyy) as today");
    cli.add_option("--now", options.now, "Take this time (hh:mm[:ss]) as now");
    cli.add_option("--esi-base", options.esiBase, "Base address of the ESI quote service");
    cli.add_option("--yahoo-base", options.yahooBase, "Base address of the Yahoo quote service");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // cli.exit prints the help or error text and returns its code. A code of 0, as after
        // --help, gives 0; any other code gives 2.
        return cli.exit(error) == 0 ? kExitOk : kExitUsage;
    }
    // No value means the program goes on with the filled-in options.
    return std::nullopt;
}

}  // namespace quotarium
