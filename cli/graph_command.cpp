/*
 * Implements the graph subcommand, which draws one stock's graph into an SVG file. Registration
 * binds FILE, EPIC, OUT, --slot and --size to a static argument block. When this subcommand is
 * parsed, it stores an action that later calls runGraph with that block. runGraph checks --size
 * and --slot before reading any file, so bad options fail with the usage status. It then loads the
 * watch list, finds the stock and picks a slot, creating a graph there when the slot is empty. It
 * draws onto a canvas of the chosen size and writes the SVG text to OUT, reporting any failure
 * through fail.
 */
#include "graph_command.h"

#include <array>
#include <optional>
#include <ostream>
#include <regex>

#include "graphs/graph_drawing.h"
#include "model/graph_settings.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "model/text_encoding.h"
#include "persistence/file_io.h"
#include "persistence/watch_list_file.h"
#include "scripted/svg_canvas.h"

namespace quotarium {

namespace {

// The --slot names, indexed by graph slot.
constexpr std::array<const char*, GraphSettings::kSlotCount> kSlotNames = {
    "mid", "bid", "offer", "spread", "change", "volume", "voldiff"};

// A linear search of kSlotNames, where the position found is the slot number: "spread" gives 3. A
// name that is not in the table gives -1, which runGraph reports as a usage error.
int slotOf(const std::string& name) {
    for (int slot = 0; slot < GraphSettings::kSlotCount; ++slot) {
        if (name == kSlotNames[static_cast<std::size_t>(slot)]) {
            return slot;
        }
    }
    return -1;
}

// Each side has at most five digits, so stoi cannot overflow. "1024x768" gives width 1024 and
// height 768. "50x600" matches the pattern but fails the 100..10000 range check and yields
// nullopt. "800X600" does not match at all, since regex_match needs the whole string to fit.
std::optional<Size> parseSize(const std::string& text) {
    static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) {
        return std::nullopt;
    }
    Size size{std::stoi(match[1]), std::stoi(match[2])};
    auto fits = [](int side) { return side >= kSmallestGraphSide && side <= kLargestGraphSide; };
    if (!fits(size.width) || !fits(size.height)) {
        return std::nullopt;
    }
    return size;
}

// Every message is prefixed with the program name. The status defaults to the user-error code, and
// option errors pass kExitUsage instead.
int fail(CliContext& context, const std::string& message, int status = kExitUserError) {
    context.err << "quotarium-cli: " << message << "\n";
    return status;
}

}  // namespace

void addGraphCommand(CLI::App& app, CliAction& action) {
    // The parsed arguments live as long as the program: the action reads them
    // after parsing.
    static GraphCommandArguments arguments;
    CLI::App* graph = app.add_subcommand(
        "graph", "Write a stock's graph, as the Graph view draws it, to an SVG file");
    graph->add_option("FILE", arguments.file, "A .qtw file")->required();
    graph->add_option("EPIC", arguments.epic, "The stock's EPIC")->required();
    graph->add_option("OUT", arguments.output, "The SVG file to write")->required();
    std::string slots;
    // Builds the "mid|bid|..." help text from the same table that slotOf searches, so the help and
    // the accepted names come from one list.
    for (const char* name : kSlotNames) {
        slots += slots.empty() ? name : std::string("|") + name;
    }
    // CLI11 rejects a name outside the table while parsing, and runGraph checks again through
    // slotOf.
    graph
        ->add_option("--slot", arguments.slot,
                     "The graph to draw (" + slots + "); default: the stock's current graph")
        ->check(CLI::IsMember(std::vector<std::string>(kSlotNames.begin(), kSlotNames.end())));
    graph->add_option("--size", arguments.size,
                      "Width and height in pixels, as WxH (default " +
                          std::to_string(kDefaultGraphWidth) + "x" +
                          std::to_string(kDefaultGraphHeight) + ")");
    // The callback runs only when this subcommand is parsed. The stored action captures nothing
    // and reads the static arguments when main calls it after parsing.
    graph->callback([&] { action = [](CliContext& c) { return runGraph(c, arguments); }; });
}

int runGraph(CliContext& context, const GraphCommandArguments& arguments) {
    // The default 800x600 applies unless --size was given and parses.
    Size size{kDefaultGraphWidth, kDefaultGraphHeight};
    if (!arguments.size.empty()) {
        std::optional<Size> parsed = parseSize(arguments.size);
        if (!parsed) {
            return fail(context,
                        "--size needs WxH, each between " + std::to_string(kSmallestGraphSide) +
                            " and " + std::to_string(kLargestGraphSide),
                        kExitUsage);
        }
        size = *parsed;
    }
    // -1 means that no slot was named; after the stock is loaded it is replaced by the stock's
    // current graph.
    int slot = -1;
    if (!arguments.slot.empty()) {
        slot = slotOf(arguments.slot);
        if (slot < 0) {
            return fail(context,
                        "--slot must be one of mid, bid, offer, spread, change, "
                        "volume, voldiff",
                        kExitUsage);
        }
    }

    std::string error;
    auto stockwatch = readStockwatchFile(arguments.file, error);
    if (!stockwatch) {
        return fail(context, arguments.file + ": " + error);
    }
    // EPICs are held in Windows-1252, so the UTF-8 text from the command line is converted before
    // the lookup.
    Stock* stock = stockwatch->findByEpic(utf8ToWindows1252(arguments.epic));
    if (!stock) {
        return fail(context, "no stock with the EPIC " + arguments.epic + " in " + arguments.file);
    }
    GraphSettings& graphs = stock->graph();
    if (slot < 0) {
        slot = graphs.currentGraph();
    }
    // As the view's Graph command does: a slot without a graph gets one.
    if (!graphs.hasGraph(slot)) {
        // The 0 passed here makes the new graph with the filter off, as the header describes.
        graphs.createGraph(slot, 0);
    }
    // Selecting the slot changes only the stock in memory, so drawGraph draws the chosen slot
    // while FILE itself is not rewritten.
    graphs.select(slot);

    SvgCanvas canvas(size);
    drawGraph(canvas, *stock, context.preferences);
    // A failed write is a user error naming OUT. On success, one confirmation line goes to the
    // output stream.
    if (!writeFileAtomically(arguments.output, canvas.document())) {
        return fail(context, arguments.output + ": the file could not be written");
    }
    context.out << arguments.output << " written\n";
    return kExitOk;
}

}  // namespace quotarium
