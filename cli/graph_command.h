#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "cli_commands.h"

namespace quotarium {

struct GraphCommandArguments {
    std::string file;
    std::string epic;
    std::string output;
    std::string slot;  // empty: the stock's current graph
    std::string size;  // "WxH"; empty: the default size
};

// The canvas size when none is given, and the sizes accepted.
inline constexpr int kDefaultGraphWidth = 800;
inline constexpr int kDefaultGraphHeight = 600;
inline constexpr int kSmallestGraphSide = 100;
inline constexpr int kLargestGraphSide = 10000;

// Registers `graph FILE EPIC OUT.svg [--slot NAME] [--size WxH]`; when parsed
// it stores itself in `action`.
void addGraphCommand(CLI::App& app, CliAction& action);

// Draws the stock's current graph, or the graph of the named slot (made with
// the filter off when the stock has none there), as the window would, and
// writes it as SVG. The watch list is not changed.
int runGraph(CliContext& context, const GraphCommandArguments& arguments);

}  // namespace quotarium
