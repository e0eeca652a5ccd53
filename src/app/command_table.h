#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/command_state.h"

namespace quotarium {

class CQuotariumApp;
class CQuotariumDoc;
class CQuotariumView;
class Clock;
class CommandRouter;
class DocumentManager;

// The commands of the main window and the application that the view ids
// (display/command_ids.h) leave out. The framework's own numbers first, then
// the menus' numbers, then numbers of our own for commands the menus never
// numbered.
inline constexpr int kCommandNew = 57600;
inline constexpr int kCommandOpen = 57601;
inline constexpr int kCommandClose = 57602;
inline constexpr int kCommandSave = 57603;
inline constexpr int kCommandSaveAs = 57604;
inline constexpr int kCommandPrintSetup = 57606;
inline constexpr int kCommandPrint = 57607;
inline constexpr int kCommandPrintDirect = 57608;
inline constexpr int kCommandPrintPreview = 57609;
inline constexpr int kCommandCopy = 57634;
inline constexpr int kCommandAbout = 57664;
inline constexpr int kCommandExit = 57665;
inline constexpr int kCommandSaveAll = 32794;
inline constexpr int kCommandRemoteUpdate = 32814;
inline constexpr int kCommandRemoteUpdateAll = 32815;
inline constexpr int kCommandStartAutoUpdate = 32816;
inline constexpr int kCommandEndAutoUpdate = 32819;
inline constexpr int kCommandProfitCalculator = 32861;
// Our own numbers.
inline constexpr int kCommandExportStock = 32901;
inline constexpr int kCommandImportStock = 32902;
inline constexpr int kCommandPreferences = 32903;
inline constexpr int kCommandCommsErrorSummary = 32904;
inline constexpr int kCommandAlertSummary = 32905;
inline constexpr int kCommandShowTip = 32906;
inline constexpr int kCommandFonts = 32907;
inline constexpr int kCommandCancelUpdate = 32920;
inline constexpr int kCommandExportGraphImage = 32908;
inline constexpr int kCommandImportPriceHistory = 32909;
inline constexpr int kCommandImportAllPriceHistory = 32910;
// The framework's window arrangements.
inline constexpr int kCommandWindowArrange = 57649;
inline constexpr int kCommandWindowCascade = 57650;
inline constexpr int kCommandWindowTile = 57651;

// Who handles a command, in the order commands are offered: the active view
// (with the document window's other commands), its document, the application
// with its main window.
enum class CommandLevel { View, Document, Application };

// What a handler reaches: the application, and the active view and its
// document when there is one (both nullptr otherwise).
struct CommandContext {
    CQuotariumApp& app;
    CommandRouter& router;
    CQuotariumView* view = nullptr;
    CQuotariumDoc* document = nullptr;
    int id = 0;
};

// Runs the command; returns whether it took it (a document command with no
// active document does not).
using CommandHandlerFunction = bool (*)(CommandContext& context);

// What a command of a document window reaches: the window's view, the open
// documents (Copy Stock's destinations) and the clock (the date of a deal).
struct ViewCommandContext {
    CQuotariumView& view;
    DocumentManager& documents;
    const Clock& clock;
};

// Runs a command of a document window (view_commands.h); returns whether it
// took it.
using ViewCommandFunction = bool (*)(ViewCommandContext& context);

// What carries a command out: a view command's function for the View level,
// a handler for the other levels.
using CommandAction = std::variant<ViewCommandFunction, CommandHandlerFunction>;

struct CommandEntry {
    int id = 0;
    std::string_view menuText;   // as the menu shows it, with its "&"
    std::string_view otherText;  // the popup menu's or toolbar's other wording; may be empty
    CommandLevel level = CommandLevel::View;
    CommandAction handler{};
    // Whether the command is enabled or checked now; nullptr for the rule of
    // its level (see commandState).
    CommandStateRule state = nullptr;
    // The keys that run it from anywhere in the main window, in the portable
    // form "Ctrl+1", "Shift+F5", several separated by ", "; empty for none.
    // A view's own keys (view_keys.h) are taken before these while it has
    // the focus.
    std::string_view shortcut{};
    // Whether it changes or closes the active document, and so must wait
    // while that document is being updated: greyed out, and refused with a
    // message when a key or a window's close button asks for it.
    bool changesDocument = false;
};

// Every command of the program, each once: the menus' commands, and the
// keys' commands that no menu shows (with an empty menu text).
const std::vector<CommandEntry>& commandTable();

// Whether a menu shows the command; the keys' own commands have no menu text.
inline bool isMenuCommand(const CommandEntry& entry) {
    return !entry.menuText.empty();
}

// The entry of `id`, or nullptr.
const CommandEntry* findCommand(int id);
// Runs view command `id` in `view`; false when `id` is no view command or
// the command did not take it. The command router runs them this way for
// the active view.
bool runViewCommand(int id, CQuotariumView& view, DocumentManager& documents, const Clock& clock);
// The entry whose menu text (or other text) matches `text` when "&", a
// trailing "..." and surrounding blanks are left out of both, ignoring case;
// nullptr when none does.
const CommandEntry* findCommandByText(std::string_view text);
// `text` as findCommandByText compares it: lower case, without "&", a trailing
// "..." and surrounding blanks.
std::string normalizeMenuText(std::string_view text);

}  // namespace quotarium
