#pragma once

namespace quotarium {

class CommandRouter;
class CQuotariumApp;
class CQuotariumView;

// How a menu item or toolbar button of a command looks now: greyed out or
// not, ticked or not.
struct CommandState {
    bool enabled = true;
    bool checked = false;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

// What a state rule reads: the router (the main window's hooks), the
// application and the active view (nullptr when no window is open).
struct CommandStateContext {
    const CommandRouter& router;
    CQuotariumApp& app;
    const CQuotariumView* view = nullptr;
};

using CommandStateRule = CommandState (*)(const CommandStateContext& context);

// The state of command `id` as the menus and toolbars show it. A command
// without a rule of its own is enabled when its handler can run: view and
// document commands need an open window, the others always can. A command
// that would change or close a document is disabled while that document is
// being updated (or waits for it). An unknown id is disabled.
CommandState commandState(int id, const CommandRouter& router);

// Whether command `id` changes or closes the active document, as its entry
// in the command table says; false for an unknown id.
bool changesDocument(int id);

// The rules the command table gives its entries.
namespace state_rules {
// Checked while the active view shows this display mode.
CommandState snapMode(const CommandStateContext& c);
CommandState alertsMode(const CommandStateContext& c);
CommandState portfolioMode(const CommandStateContext& c);
CommandState diffMode(const CommandStateContext& c);
CommandState graphMode(const CommandStateContext& c);
// Checked while the active view shows this History table.
CommandState historyBid(const CommandStateContext& c);
CommandState historyOffer(const CommandStateContext& c);
CommandState historySpread(const CommandStateContext& c);
CommandState historyMid(const CommandStateContext& c);
CommandState historyChange(const CommandStateContext& c);
CommandState historyVolume(const CommandStateContext& c);
CommandState historySingle(const CommandStateContext& c);
// Checked while the toggle is on.
CommandState percentToggle(const CommandStateContext& c);
CommandState historyDiffsToggle(const CommandStateContext& c);
// Enabled only in Graph mode.
CommandState inGraphMode(const CommandStateContext& c);
// In Graph mode only; checked while the graph carries the FTSE 100 overlay.
CommandState ftseOverlayToggle(const CommandStateContext& c);
// Enabled while an update runs or waits, and while none does.
CommandState updateUnderWay(const CommandStateContext& c);
CommandState noUpdateUnderWay(const CommandStateContext& c);
// Enabled only while an auto-update cycle runs.
CommandState autoUpdateCycling(const CommandStateContext& c);
// Enabled when the main window offers a font chooser.
CommandState fontChooser(const CommandStateContext& c);
// Enabled with a window open when the main window prints.
CommandState printing(const CommandStateContext& c);
// Enabled when the main window prints.
CommandState printSetup(const CommandStateContext& c);
// Enabled with a window open when the main window has the clipboard.
CommandState copying(const CommandStateContext& c);
// Enabled in Graph mode when the main window makes image files.
CommandState graphImageExport(const CommandStateContext& c);
// Enabled when the main window arranges windows and one is open.
CommandState windowArrangement(const CommandStateContext& c);
}  // namespace state_rules

}  // namespace quotarium
