#pragma once

#include <optional>
#include <string>

#include "cli_commands.h"

namespace quotarium {

// Registers `show FILE`: prints one table of a watch list as the desktop
// program shows it (the same headers and cell texts, each column as wide as
// its characters and aligned as on screen, in colour on a terminal), or with
// --csv as the table's CSV export file holds it.
void addShowCommand(CLI::App& app, CliAction& action);

struct ShowOptions {
    std::string file;
    // snap, diff, alerts, portfolio, history:FIELD or single:EPIC; empty for
    // the table the watch list was saved showing.
    std::string table;
    std::optional<int> rangeStart;
    std::optional<int> rangeSize;
    bool absolute = false;  // differences in pence, not percentages
    bool percent = false;   // differences as percentages
    bool values = false;    // History values themselves
    bool diffs = false;     // History values as differences
    bool csv = false;
};

// The check of --table: empty when `table` names a table, else the reason.
std::string checkTableChoice(const std::string& table);

int runShow(CliContext& context, const ShowOptions& options);

}  // namespace quotarium
