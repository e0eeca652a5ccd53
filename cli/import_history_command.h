#pragma once

#include "cli_commands.h"

namespace quotarium {

// Registers `import-history FILE EPIC SOURCE`: the daily price history in
// SOURCE (a file, or a web address that may hold the stock's placeholder)
// added to the stock's history, then the watch list saved.
void addImportHistoryCommand(CLI::App& app, CliAction& action);

}  // namespace quotarium
