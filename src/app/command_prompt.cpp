/*
 * Gives each command its status-bar prompt. When the id is listed in kPrompts, the prompt is that
 * fixed wording. Otherwise it is the command's menu text from the command table, with its
 * ampersands removed and its trailing dots and spaces trimmed. The list is searched in order, so
 * if an id appeared twice, its first entry would win.
 */
#include "app/command_prompt.h"

#include <string_view>
#include <utility>

#include "app/command_table.h"
#include "display/command_ids.h"

namespace quotarium {

namespace {

// The prompts the program words itself; a command not listed here shows its
// menu text without the "&" and the trailing "...".
constexpr std::pair<int, std::string_view> kPrompts[] = {
    {kCommandNew, "Create a new watch list"},
    {kCommandOpen, "Open an existing watch list"},
    {kCommandClose, "Close the active watch list"},
    {kCommandSave, "Save the active watch list"},
    {kCommandSaveAs, "Save the active watch list with a new name"},
    {kCommandSaveAll, "Save all open watch lists"},
    {kCommandExit, "Quit the application; prompts to save watch lists"},
    {kCommandAbout, "Display program information and version number"},
    {kCommandSnapshot, "Show the latest snapshot of every stock"},
    {kCommandAlerts, "Show the alert settings of every stock"},
    {kCommandPortfolio, "Show the holdings and their profit"},
    {kCommandPreviousDiff, "Show the differences from the previous snapshot"},
    {kCommandHistoryBid, "Show the bid price history"},
    {kCommandHistoryOffer, "Show the offer price history"},
    {kCommandHistorySpread, "Show the spread history"},
    {kCommandHistoryMid, "Show the mid price history"},
    {kCommandHistoryChange, "Show the price change history"},
    {kCommandHistoryVolume, "Show the volume history"},
    {kCommandSingleStock, "Show every field of the selected stock"},
    {kCommandGraph, "Graph the selected stock"},
    {kCommandTogglePercent, "Toggle percentage or absolute differences"},
    {kCommandToggleHistoryDiffs, "Toggle historic differences or values"},
    {kCommandRangeOldest, "Move to the oldest snapshots"},
    {kCommandRangePreviousSet, "Move back one set of snapshots"},
    {kCommandRangeBackOne, "Move back one snapshot"},
    {kCommandRangeForwardOne, "Move forward one snapshot"},
    {kCommandRangeNextSet, "Move forward one set of snapshots"},
    {kCommandRangeLatest, "Move to the latest snapshots"},
    {kCommandRangeFullSet, "Show all the history"},
    {kCommandRangeIntraDaySet, "Show the intra-day history"},
    {kCommandRangeExpandOne, "Show one more snapshot"},
    {kCommandRangeExpandOneSet, "Show twice as many snapshots"},
    {kCommandRangeContractOne, "Show one snapshot fewer"},
    {kCommandRangeContractOneSet, "Show half as many snapshots"},
    {kCommandRangeSet10, "Show ten snapshots"},
    {kCommandEditGraphProperties, "Edit graph properties"},
    {kCommandToggleFtseOverlay, "Toggle FTSE 100 Overlay"},
    {kCommandEditStopLoss, "Edit stop loss value"},
    {kCommandEditStartRise, "Edit start rise value"},
    {kCommandEditAlertPrice, "Enter an alert price"},
    {kCommandAcknowledgeAlerts, "Acknowledge alerts"},
    {kCommandAlertSummary, "View alert summary report"},
    {kCommandProfitCalculator, "Profit Calculator"},
    {kCommandRemoteUpdate, "Update the active watch list from its quote source"},
    {kCommandRemoteUpdateAll, "Update every open watch list from its quote source"},
    {kCommandCancelUpdate, "Stop the update under way, changing nothing"},
    {kCommandStartAutoUpdate, "Set up and start the auto update cycle"},
    {kCommandEndAutoUpdate, "End the auto update cycle"},
    {kCommandCommsErrorSummary, "View the communications error report"},
    {kCommandFonts, "Choose the font of the tables"},
    {kCommandPrintSetup, "Change the printer and printing options"},
    {kCommandPrint, "Print the active window"},
    {kCommandPrintDirect, "Print the active window on the default printer"},
    {kCommandPrintPreview, "Show the printed pages of the active window"},
    {kCommandCopy, "Copy the table or the graph to the clipboard"},
    {kCommandExportGraphImage, "Write the graph to a PNG or SVG picture file"},
    {kCommandWindowCascade, "Arrange windows so they overlap"},
    {kCommandWindowTile, "Arrange windows as non-overlapping tiles"},
    {kCommandWindowArrange, "Arrange icons at the bottom of the window"},
};

}  // namespace

// Each call scans the prompt list and then the command table. The result is a new string, so the
// caller holds nothing that points into either table.
std::string commandPrompt(int id) {
    // A listed wording wins even when the command table also has menu text for the same id.
    for (const auto& [promptId, prompt] : kPrompts) {
        if (promptId == id) {
            return std::string(prompt);
        }
    }
    const CommandEntry* entry = findCommand(id);
    // An id found in neither place gives an empty prompt rather than an error, which leaves the
    // status bar blank.
    if (entry == nullptr) {
        return {};
    }
    std::string text;
    for (char c : entry->menuText) {
        // Every '&' is dropped, not only the first: "&Save &All" becomes "Save All", and a doubled
        // "&&" leaves no ampersand at all.
        if (c != '&') {
            text += c;
        }
    }
    // Dots and spaces are trimmed from the end in any mix, so "Print Set&up..." gives "Print
    // Setup" and "Options . . ." gives "Options"; dots and spaces inside the text stay. Text made
    // only of dots and spaces ends up empty, and the empty check stops the loop there.
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

}  // namespace quotarium
