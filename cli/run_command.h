#pragma once

#include <string>
#include <vector>

#include "cli_commands.h"

namespace quotarium {

// Registers `run [FILE...] --script SCRIPT [--no-save]`: the desktop program
// without a display. Opens the files as documents, each in a window, runs the
// script's commands through the command router, prints every message box,
// form and status text, saves the modified documents (unless --no-save) and
// keeps Quotarium.ini in the working directory as the program does.
void addRunCommand(CLI::App& app, CliAction& action);

struct RunOptions {
    std::vector<std::string> files;
    std::string script;
    bool noSave = false;
};

int runScript(CliContext& context, const RunOptions& options);

}  // namespace quotarium
