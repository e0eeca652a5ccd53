#pragma once

#include "cli_commands.h"

namespace quotarium {

// Registers `update FILE...` (the remote update of each watch list from the
// source it is set to, then saved) and `apply-yahoo FILE DIR` (the Yahoo
// pages already saved in DIR applied as an update would apply them), with the
// options --esi-base and --yahoo-base.
void addUpdateCommands(CLI::App& app, CliAction& action);

}  // namespace quotarium
