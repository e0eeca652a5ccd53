#pragma once

#include <iosfwd>
#include <string>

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
};

// Exit statuses: 0 success, 1 a user error (reported on one line), 2 bad usage.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUserError = 1;
inline constexpr int kExitUsage = 2;

int runNew(CliContext& context, const std::string& file);
int runDump(CliContext& context, const std::string& file);
int runList(CliContext& context, const std::string& file);
int runApplyEsi(CliContext& context, const std::string& file, const std::string& page);
int runExportStock(CliContext& context, const std::string& file, const std::string& epic);
int runImportStock(CliContext& context, const std::string& file, const std::string& stockFile);

}  // namespace quotarium
