#pragma once

#include <optional>
#include <string>

#include "cli_commands.h"

namespace quotarium {

class Stockwatch;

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

// Adds FILE and the options that override the saved view state (all of
// ShowOptions but --csv) to `command`.
void addViewOptions(CLI::App& command, ShowOptions& options);

// The range the options ask for, held within the history limits; `given`
// false when they ask for none (the saved size at the newest snapshot).
struct ViewRangeChoice {
    int start = 0;
    int size = 0;
    bool given = false;
};

// Writes the table, EPIC and toggle options into `stockwatch`'s saved view
// state and works out the range. Returns kExitOk, or the exit status after
// reporting the problem.
int applyViewOptions(CliContext& context, Stockwatch& stockwatch, const ShowOptions& options,
                     ViewRangeChoice& range);

}  // namespace quotarium
