#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quotarium {

// The desktop program's command line.
struct StartOptions {
    std::vector<std::string> files;
    std::string script;
    bool noSave = false;
    bool noSplash = false;
    std::string today;
    std::string now;
    std::string esiBase;
    std::string yahooBase;

    bool scripted() const { return !script.empty(); }
    // The start-up picture is left out when asked, and when a script drives
    // the windows.
    bool showsStartUpPicture() const { return !noSplash && !scripted(); }
};

// Reads the command line into `options` (Qt's own options already taken out
// of it). Returns the exit status when the program ends here: 0 after --help,
// 2 after bad usage, each with its text printed; none when it goes on.
std::optional<int> parseStartOptions(int argc, char** argv, StartOptions& options);

}  // namespace quotarium
