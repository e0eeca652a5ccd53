#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "model/preferences.h"
#include "platform/clock.h"

namespace quotarium {

// What every subcommand needs: the clock and preferences the user fixed on the
// command line, and where to print.
struct CliContext {
    const Clock& clock;
    Preferences preferences;
    std::ostream& out;
    std::ostream& err;
    // --esi-base and --yahoo-base as given (empty: the environment's or the
    // default address).
    std::string esiBase;
    std::string yahooBase;
};

class TimestampedLog;

// Prints the lines of `log`, oldest first, as they were written (in UTF-8).
void printLog(CliContext& context, const TimestampedLog& log);

// Exit statuses: 0 success, 1 a user error (reported on one line), 2 bad usage.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUserError = 1;
inline constexpr int kExitUsage = 2;

// The subcommand chosen on the command line, run once the global options have
// been read into the context.
using CliAction = std::function<int(CliContext&)>;

// Registers the watch-list file commands (new, dump, list, apply-esi,
// export-stock, import-stock); the one parsed stores itself in `action`.
void addFileCommands(CLI::App& app, CliAction& action);

// How `new` sets a watch list's update source; the defaults are a new
// document's.
struct NewWatchListOptions {
    std::string source = "yahoo";
    std::string esiPage;
    std::string esiUser;
    std::string esiPassword;
    std::string esiService = "silver";
    std::string hswtFile;
    std::vector<std::string> epics;  // the stocks to follow, after the FTSE 100
};

int runNew(CliContext& context, const std::string& file,
           const NewWatchListOptions& options = NewWatchListOptions{});
int runDump(CliContext& context, const std::string& file);
int runList(CliContext& context, const std::string& file);
int runApplyEsi(CliContext& context, const std::string& file, const std::string& page);
int runExportStock(CliContext& context, const std::string& file, const std::string& epic);
int runImportStock(CliContext& context, const std::string& file, const std::string& stockFile);

}  // namespace quotarium
