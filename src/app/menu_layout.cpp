/*
 * Builds the fixed menu and toolbar layout once and answers lookups from it. makeMenuBar describes
 * the bar as a tree of MenuItem values. menuBar keeps that tree in a function-local static, so
 * every call returns the same vector, and menuCommandIds walks it depth-first through collectIds.
 * The toolbars and the view popup are built once as statics in the same way. Item wording comes
 * from the command table through findCommand, and menuMnemonic reads the "&" marker in such texts.
 */
#include "app/menu_layout.h"

#include <cctype>
#include <utility>

#include "app/command_table.h"
#include "display/command_ids.h"

namespace quotarium {

namespace {

using Kind = MenuItem::Kind;

MenuItem command(int id) {
    return MenuItem{Kind::Command, id, {}, {}};
}

MenuItem separator() {
    return MenuItem{Kind::Separator, 0, {}, {}};
}

// Places carry id 0 and no title; only their kind tells the main window what to fill in.
MenuItem place(Kind kind) {
    return MenuItem{kind, 0, {}, {}};
}

MenuItem submenu(std::string title, std::vector<MenuItem> items) {
    return MenuItem{Kind::Submenu, 0, std::move(title), std::move(items)};
}

// The order of the lists here is the on-screen order. Submenus nest by value, so History, Move
// Range and Set Range sit inside View as whole trees.
std::vector<MenuItem> makeMenuBar() {
    return {
        submenu("&File", {command(kCommandNew),
                          command(kCommandOpen),
                          command(kCommandClose),
                          command(kCommandSave),
                          command(kCommandSaveAs),
                          command(kCommandSaveAll),
                          separator(),
                          command(kCommandExport),
                          command(kCommandExportGraphImage),
                          command(kCommandExportStock),
                          command(kCommandImportStock),
                          separator(),
                          command(kCommandPrintSetup),
                          command(kCommandPrint),
                          command(kCommandPrintPreview),
                          command(kCommandPrintDirect),
                          separator(),
                          command(kCommandPreferences),
                          command(kCommandFonts),
                          separator(),
                          place(Kind::RecentFiles),
                          separator(),
                          command(kCommandExit)}),
        submenu("&Edit",
                {command(kCommandCopy), separator(), command(kCommandEditStockwatchProperties),
                 command(kCommandEditMemo), separator(), command(kCommandEditGraphProperties),
                 command(kCommandToggleFtseOverlay)}),
        submenu(
            "&View",
            {command(kCommandSnapshot), command(kCommandAlerts), command(kCommandPortfolio),
             command(kCommandPreviousDiff),
             submenu("&History", {command(kCommandHistoryBid), command(kCommandHistoryOffer),
                                  command(kCommandHistorySpread), command(kCommandHistoryMid),
                                  command(kCommandHistoryChange), command(kCommandHistoryVolume),
                                  separator(), command(kCommandSingleStock)}),
             command(kCommandGraph), separator(), command(kCommandTogglePercent),
             command(kCommandToggleHistoryDiffs), separator(),
             submenu("&Move Range",
                     {command(kCommandRangeOldest), command(kCommandRangePreviousSet),
                      command(kCommandRangeBackOne), command(kCommandRangeForwardOne),
                      command(kCommandRangeNextSet), command(kCommandRangeLatest)}),
             submenu("Set Range",
                     {command(kCommandRangeFullSet), command(kCommandRangeIntraDaySet),
                      command(kCommandRangeExpandOne), command(kCommandRangeExpandOneSet),
                      command(kCommandRangeContractOne), command(kCommandRangeContractOneSet),
                      command(kCommandRangeSet10)}),
             separator(), command(kCommandSortCriterion)}),
        submenu(
            "&Stock",
            {command(kCommandAddStock), command(kCommandCopyStock), command(kCommandDeleteStock),
             command(kCommandStockName), separator(), command(kCommandEditSnapshotDetails),
             command(kCommandDeleteSnapshot), command(kCommandEditStockNotes), separator(),
             command(kCommandImportPriceHistory), command(kCommandImportAllPriceHistory),
             separator(), command(kCommandStockPurchase), command(kCommandStockSale),
             command(kCommandAverageUpDown), separator(), command(kCommandProfitCalculator)}),
        submenu("&Alerts", {command(kCommandEditStopLoss), command(kCommandEditStartRise),
                            command(kCommandEditAlertPrice), separator(),
                            command(kCommandAcknowledgeAlerts), command(kCommandAlertSummary)}),
        submenu("&Updates",
                {command(kCommandRemoteUpdate), command(kCommandRemoteUpdateAll),
                 command(kCommandCancelUpdate), separator(), command(kCommandStartAutoUpdate),
                 command(kCommandEndAutoUpdate), separator(), command(kCommandCommsErrorSummary)}),
        submenu("&Window", {command(kCommandWindowCascade), command(kCommandWindowTile),
                            command(kCommandWindowArrange), separator(), place(Kind::WindowList)}),
        submenu("&Help", {command(kCommandShowTip), separator(), command(kCommandAbout)}),
    };
}

// Walks depth-first, adding only Command ids and skipping separators and places. In View, for
// example, the seven commands of History come between Previous Diff and Graph.
void collectIds(const std::vector<MenuItem>& items, std::vector<int>& ids) {
    for (const MenuItem& item : items) {
        if (item.kind == Kind::Command) {
            ids.push_back(item.id);
        } else if (item.kind == Kind::Submenu) {
            collectIds(item.items, ids);
        }
    }
}

}  // namespace

const std::vector<MenuItem>& menuBar() {
    // Built on the first call only; C++ makes this initialisation thread-safe, and the returned
    // reference stays valid for the rest of the program.
    static const std::vector<MenuItem> bar = makeMenuBar();
    return bar;
}

const std::vector<int>& mainToolbar() {
    // Each 0 marks a gap between groups. The two toolbars are separate lists, so an id may appear
    // both here and in the menu bar.
    static const std::vector<int> ids = {
        kCommandNew,
        kCommandOpen,
        kCommandSave,
        kCommandSaveAll,
        0,
        kCommandHistoryMid,
        kCommandHistoryBid,
        kCommandHistoryOffer,
        kCommandHistoryVolume,
        kCommandGraph,
        kCommandSnapshot,
        kCommandPortfolio,
        kCommandAlerts,
        kCommandTogglePercent,
        kCommandToggleHistoryDiffs,
        kCommandProfitCalculator,
        0,
        kCommandRemoteUpdate,
        kCommandRemoteUpdateAll,
        0,
        kCommandStartAutoUpdate,
        kCommandEndAutoUpdate,
    };
    return ids;
}

const std::vector<int>& rangeToolbar() {
    static const std::vector<int> ids = {
        kCommandRangeOldest,
        kCommandRangePreviousSet,
        kCommandRangeBackOne,
        kCommandRangeForwardOne,
        kCommandRangeNextSet,
        kCommandRangeLatest,
        0,
        kCommandRangeFullSet,
        kCommandRangeIntraDaySet,
        kCommandRangeExpandOneSet,
        kCommandRangeExpandOne,
        kCommandRangeContractOne,
        kCommandRangeContractOneSet,
        kCommandRangeSet10,
        0,
        kCommandToggleFtseOverlay,
    };
    return ids;
}

// Returns a fresh vector on each call, built from the cached bar.
std::vector<int> menuCommandIds() {
    std::vector<int> ids;
    collectIds(menuBar(), ids);
    return ids;
}

// Looks only at direct children, so separators and places add no entry and the result can be
// shorter than `menu.items`. A command missing from the table still gives an empty string, which
// keeps the positions of the other texts.
std::vector<std::string> menuTexts(const MenuItem& menu) {
    std::vector<std::string> texts;
    for (const MenuItem& item : menu.items) {
        if (item.kind == Kind::Submenu) {
            texts.push_back(item.title);
        } else if (item.kind == Kind::Command) {
            const CommandEntry* entry = findCommand(item.id);
            texts.emplace_back(entry != nullptr ? entry->menuText : "");
        }
    }
    return texts;
}

// Stops before the last character, so a trailing "&" has nothing after it and gives no result. For
// example, "&File" gives 'f', and "R&&D &Set" skips the doubled "&" and gives 's'.
std::optional<char> menuMnemonic(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') {
            continue;
        }
        if (text[i + 1] == '&') {
            ++i;  // a literal "&"
            continue;
        }
        // The character is cast to unsigned char before tolower because passing a negative char is
        // undefined.
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return std::nullopt;
}

const std::vector<MenuEntry>& viewPopupMenu() {
    // The lambda runs once, and its result becomes the static vector.
    static const std::vector<MenuEntry> entries = [] {
        constexpr int kSeparator = 0;
        constexpr int kIds[] = {
            kCommandSortCriterion,
            kSeparator,
            kCommandEditStockwatchProperties,
            kCommandEditGraphProperties,
            kCommandEditSnapshotDetails,
            kCommandEditStockNotes,
            kCommandEditMemo,
            kSeparator,
            kCommandStockPurchase,
            kCommandStockSale,
            kCommandAddStock,
            kCommandCopyStock,
            kCommandDeleteStock,
            kSeparator,
            kCommandEditStopLoss,
            kCommandEditStartRise,
            kCommandEditAlertPrice,
            kSeparator,
            kCommandAcknowledgeAlerts,
        };
        std::vector<MenuEntry> made;
        for (int id : kIds) {
            // A separator and an id the command table lacks both take the separator branch, so an
            // unknown command shows as a separator line with id 0.
            const CommandEntry* command = id == kSeparator ? nullptr : findCommand(id);
            if (command == nullptr) {
                made.push_back({kSeparator, ""});
                continue;
            }
            // otherText is used whenever it is non-empty; otherwise the menu text is used.
            const std::string_view text =
                command->otherText.empty() ? command->menuText : command->otherText;
            made.push_back({id, std::string(text)});
        }
        return made;
    }();
    return entries;
}

}  // namespace quotarium
