#pragma once

#include "cli_commands.h"
#include "show_command.h"

namespace quotarium {

// Registers `export-csv FILE OUT [--all|--displayed]`: runs the desktop
// program's "&Export..." on a view of the watch list (its saved view state,
// overridden by the options `show` takes) and writes the same file.
void addExportCsvCommand(CLI::App& app, CliAction& action);

struct ExportCsvOptions {
    ShowOptions view;
    std::string out;
    bool displayed = false;  // "Displayed data only" rather than "All stored data"
};

int runExportCsv(CliContext& context, const ExportCsvOptions& options);

}  // namespace quotarium
