/*
 * Builds the program's single command table and looks commands up in it by id or by menu wording.
 * Each entry pairs an id with its menu text, level, action, optional state rule, shortcut and
 * changesDocument flag. View-level entries hold a view command function, which runViewCommand
 * calls with a ViewCommandContext. The other entries hold one of the handlers defined here, and
 * each of these returns true. The table is built on the first call to commandTable and is never
 * changed afterwards, so the entry pointers that findCommand and findCommandByText return stay
 * valid. normalizeMenuText lets wording that differs in "&", a trailing "..." or case still find
 * its entry.
 */
#include "app/command_table.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "alerts/alert_commands.h"
#include "app/command_router.h"
#include "app/quotarium_app.h"
#include "app/view_commands.h"
#include "display/command_ids.h"
#include "display/quotarium_view.h"
#include "display/stock_commands.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/stock_file.h"
#include "platform/file_chooser.h"
#include "platform/form_host.h"
#include "portfolio/profit_calculator.h"

namespace quotarium {

namespace {

// Filter in "description|pattern" form; it goes to chooseFileToOpen together with the default
// extension.
inline constexpr const char* kStockFileFilter = "Stock files (*.qtk)|*.qtk";
inline constexpr const char* kStockFileExtension = "qtk";

// Message boxes and dialogs of these handlers all go through the document manager's form host.
FormHost& formsOf(CommandContext& c) {
    return c.app.documents().forms();
}

// Precondition for this and the other Document-level handlers: c.document is non-null, because it
// is dereferenced without a check.
bool saveCommand(CommandContext& c) {
    c.document->saveCommand();
    return true;
}

bool saveAsCommand(CommandContext& c) {
    c.document->saveAsCommand();
    return true;
}

bool closeCommand(CommandContext& c) {
    CQuotariumDoc& document = *c.document;
    DocumentManager& documents = c.app.documents();
    // When saveModified returns false nothing is closed, yet the command still counts as taken.
    if (!documents.saveModified(document)) {
        return true;
    }
    // The windows go before the document they show; the main window may
    // make another one active.
    if (c.router.activeView() != nullptr && &c.router.activeView()->document() == &document) {
        // The router's active view is cleared first when it shows this document, so the router is
        // not left pointing at a view whose window is about to close.
        c.router.setActiveView(nullptr);
    }
    // Without a closeWindows hook, only the document itself is closed.
    if (c.router.frame().closeWindows) {
        c.router.frame().closeWindows(document);
    }
    document.setModified(false);  // asked about already
    documents.closeDocument(document);
    return true;
}

bool remoteUpdateCommand(CommandContext& c) {
    c.app.remoteUpdate(*c.document);
    return true;
}

bool importPriceHistoryCommand(CommandContext& c) {
    const Stock* stock = c.view != nullptr ? c.view->selectedStock() : nullptr;
    // With no view or no selected stock, the user is asked to select one and nothing is imported.
    if (stock == nullptr) {
        formsOf(c).messageBox(kSelectAStockFirst);
        return true;
    }
    c.app.importPriceHistory(*c.document, stock->epic);
    return true;
}

bool importAllPriceHistoryCommand(CommandContext& c) {
    // Passes an empty epic where the single-stock command passes the selected stock's epic.
    c.app.importPriceHistory(*c.document, "");
    return true;
}

bool exportStockCommand(CommandContext& c) {
    // exportStock returns the text that the message box then shows.
    formsOf(c).messageBox(exportStock(c.document->stockwatch()));
    return true;
}

bool importStockCommand(CommandContext& c) {
    std::optional<std::string> path =
        c.app.documents().files().chooseFileToOpen("", kStockFileFilter, kStockFileExtension);
    // No path means the chooser was dismissed, so the watch list is left untouched.
    if (!path) {
        return true;
    }
    ImportOutcome outcome = importStock(c.document->stockwatch(), *path);
    // On failure the document is neither marked modified nor redrawn, and only the import's
    // message is shown.
    if (!outcome.imported) {
        formsOf(c).messageBox(outcome.message);
        return true;
    }
    // Marking the document modified makes saveModified ask about it before a later close; every
    // view of the document is redrawn with the imported stock.
    c.document->setModified(true);
    c.document->redrawAllViews();
    return true;
}

bool newCommand(CommandContext& c) {
    // The document is created even when the main window has no openWindow hook; it then has no
    // window.
    CQuotariumDoc& document = c.app.documents().newDocument();
    if (c.router.frame().openWindow) {
        c.router.frame().openWindow(document);
    }
    return true;
}

bool openCommand(CommandContext& c) {
    // nullptr means nothing was opened, so no window is requested.
    CQuotariumDoc* document = c.app.documents().openCommand();
    if (document != nullptr && c.router.frame().openWindow) {
        c.router.frame().openWindow(*document);
    }
    return true;
}

bool saveAllCommand(CommandContext& c) {
    c.app.saveAllCommand();
    return true;
}

bool remoteUpdateAllCommand(CommandContext& c) {
    c.app.remoteUpdateAll();
    return true;
}

bool preferencesCommand(CommandContext& c) {
    c.app.preferencesCommand();
    return true;
}

bool startAutoUpdateCommand(CommandContext& c) {
    c.app.scheduler().startAutoUpdateCommand();
    return true;
}

bool cancelUpdateCommand(CommandContext& c) {
    c.app.cancelUpdates();
    return true;
}

bool endAutoUpdateCommand(CommandContext& c) {
    c.app.endAutoUpdateCommand();
    return true;
}

bool aboutCommand(CommandContext& c) {
    c.app.aboutCommand();
    return true;
}

bool commsErrorSummaryCommand(CommandContext& c) {
    c.app.commsErrorSummaryCommand();
    return true;
}

bool alertSummaryCommand(CommandContext& c) {
    showAlertSummary(c.app.alertLog(), formsOf(c));
    return true;
}

// The calculator takes the dealing costs of the active watch list, or a new
// watch list's when no window is open.
bool profitCalculatorCommand(CommandContext& c) {
    // c.document is nullptr when no window is open, which this Application-level handler allows.
    if (c.document != nullptr) {
        showProfitCalculator(c.document->stockwatch(), formsOf(c));
    } else {
        // A default-constructed Stockwatch supplies the dealing costs.
        const Stockwatch defaults;
        showProfitCalculator(defaults, formsOf(c));
    }
    return true;
}

bool showTipCommand(CommandContext& c) {
    c.app.showTipCommand();
    return true;
}

// A new font goes to every table at once; without a chooser nothing happens.
bool fontsCommand(CommandContext& c) {
    if (c.router.frame().chooseFont) {
        // The current display font seeds the chooser; nullopt, when nothing is chosen, leaves the
        // font unchanged.
        std::optional<FontSpec> font = c.router.frame().chooseFont(c.app.settings().displayFont);
        if (font) {
            c.app.setDisplayFont(*font);
        }
    }
    return true;
}

// The print commands, "&Copy" and "Export Graph Image..." are the main
// window's to carry out; their state rules grey them out without it.
bool printCommand(CommandContext& c) {
    if (c.router.frame().print) {
        // Print Setup is Application-level and gets a nullptr view; the other print commands pass
        // the active view, which R::printing requires. For example, kCommandPrintPreview calls
        // print(kCommandPrintPreview, view).
        c.router.frame().print(c.id, c.id == kCommandPrintSetup ? nullptr : c.view);
    }
    return true;
}

// In Graph mode the graph goes as a picture of the window's size; otherwise
// the shown table's cells.
bool copyCommand(CommandContext& c) {
    const FrameHooks& frame = c.router.frame();
    // Dereferenced without a check; R::copying enables Copy only while a view is active.
    CQuotariumView& view = *c.view;
    if (view.inGraphMode()) {
        // In Graph mode nothing is copied when no stock is selected.
        if (frame.copyPicture && view.selectedStock() != nullptr) {
            // The picture is the size of the window's client area and is drawn by the view's own
            // drawPage with a default TablePage.
            frame.copyPicture(view.host().clientSize(),
                              [&view](Canvas& canvas) { view.drawPage(canvas, TablePage{}); });
        }
    } else if (frame.copyTable) {
        // Outside Graph mode the cells come from copyCells, and only the copyTable hook is needed.
        frame.copyTable(view.copyCells());
    }
    return true;
}

bool exportGraphImageCommand(CommandContext& c) {
    // The makeImage hook is passed on even when it is empty; R::graphImageExport greys the command
    // out in that case.
    exportGraphImage(*c.view, formsOf(c), c.app.documents().files(), c.router.frame().makeImage);
    return true;
}

bool arrangeWindowsCommand(CommandContext& c) {
    if (c.router.frame().arrangeWindows) {
        // The id tells the hook which arrangement to make: kCommandWindowCascade,
        // kCommandWindowTile or kCommandWindowArrange.
        c.router.frame().arrangeWindows(c.id);
    }
    return true;
}

bool exitCommand(CommandContext& c) {
    if (c.router.frame().exit) {
        c.router.frame().exit();
    }
    return true;
}

using L = CommandLevel;
namespace R = state_rules;
namespace V = view_commands;

// An entry of a command that changes or closes its document.
CommandEntry changing(CommandEntry entry) {
    // Sets the flag that commandState reads to grey the command out while its document is being
    // updated.
    entry.changesDocument = true;
    return entry;
}

// Entries are written in field order (id, menuText, otherText, level, handler, state, shortcut);
// fields left off take their defaults: no rule, so the level default applies, no shortcut, and not
// changing. Table order matters, since both lookups return the first match. View entries hold V::
// functions, which take the ViewCommandFunction alternative of the variant; the others take the
// handlers above.
std::vector<CommandEntry> makeTable() {
    return {
        // The view: display modes and toggles.
        {kCommandSnapshot, "S&napshot", "", L::View, V::showTable<kDisplaySnap>, R::snapMode,
         "Ctrl+1"},
        {kCommandAlerts, "&Alerts", "", L::View, V::showTable<kDisplayAlerts>, R::alertsMode,
         "Ctrl+2"},
        {kCommandPortfolio, "Port&folio", "", L::View, V::showTable<kDisplayPortfolio>,
         R::portfolioMode, "Ctrl+3"},
        {kCommandPreviousDiff, "&Previous Diff", "", L::View, V::showTable<kDisplayDiff>,
         R::diffMode, "Ctrl+4"},
        {kCommandHistoryBid, "&Bid", "", L::View, V::showHistory<kHistoryBid>, R::historyBid,
         "Ctrl+5"},
        {kCommandHistoryOffer, "&Offer", "", L::View, V::showHistory<kHistoryOffer>,
         R::historyOffer, "Ctrl+6"},
        {kCommandHistorySpread, "&Spread", "", L::View, V::showHistory<kHistorySpread>,
         R::historySpread, "Ctrl+7"},
        {kCommandHistoryMid, "&Mid", "", L::View, V::showHistory<kHistoryMid>, R::historyMid,
         "Ctrl+8"},
        {kCommandHistoryChange, "&Change", "", L::View, V::showHistory<kHistoryChange>,
         R::historyChange, "Ctrl+9"},
        {kCommandHistoryVolume, "&Volume", "", L::View, V::showHistory<kHistoryVolume>,
         R::historyVolume, "Ctrl+0"},
        {kCommandSingleStock, "Single Stoc&k", "", L::View, V::singleStock, R::historySingle,
         "Ctrl+K"},
        {kCommandGraph, "&Graph", "", L::View, V::graph, R::graphMode, "Ctrl+G"},
        {kCommandTogglePercent, "Toggle Percentage/A&bsolute", "", L::View, V::togglePercentage,
         R::percentToggle},
        {kCommandToggleHistoryDiffs, "Toggle Historic &Differences/Values", "", L::View,
         V::toggleHistoryDiffs, R::historyDiffsToggle},
        // The view: range navigation.
        {kCommandRangeOldest, "&Oldest", "", L::View, V::moveRange<range_step::oldest>},
        {kCommandRangePreviousSet, "&Previous Set", "", L::View,
         V::moveRange<range_step::previousSet>},
        {kCommandRangeBackOne, "&Back One", "", L::View, V::moveRange<range_step::backOne>},
        {kCommandRangeForwardOne, "&Forward One", "", L::View,
         V::moveRange<range_step::forwardOne>},
        {kCommandRangeNextSet, "&Next Set", "", L::View, V::moveRange<range_step::nextSet>},
        {kCommandRangeLatest, "&Latest", "", L::View, V::moveRange<range_step::latest>},
        {kCommandRangeFullSet, "&Full Set", "", L::View, V::moveRange<range_step::fullSet>},
        {kCommandRangeIntraDaySet, "&Intra-day set", "", L::View,
         V::moveRange<range_step::intraDaySet>},
        {kCommandRangeExpandOne, "&Expand One", "", L::View, V::moveRange<range_step::expandOne>},
        {kCommandRangeExpandOneSet, "Expand One Set", "", L::View,
         V::moveRange<range_step::expandOneSet>},
        {kCommandRangeContractOne, "Contract One", "", L::View,
         V::moveRange<range_step::contractOne>},
        {kCommandRangeContractOneSet, "&Contract One Set", "", L::View,
         V::moveRange<range_step::contractOneSet>},
        {kCommandRangeSet10, "&Set 10", "", L::View, V::moveRange<range_step::setTen>},
        // The view: sorting and export.
        changing({kCommandSortCriterion, "Sort Criterion...", "", L::View, V::sortCriterion}),
        {kCommandExport, "&Export...", "", L::View, V::exportTable},
        // The view: keys of the graph that no menu shows (view_keys.h).
        {kCommandGraphNextStock, "", "", L::View, V::graphNextStock},
        {kCommandGraphPreviousStock, "", "", L::View, V::graphPreviousStock},
        {kCommandReturnToTable, "", "", L::View, V::returnToTable},
        // The window's pictures: on paper, on the clipboard, in a file.
        {kCommandPrint, "&Print...", "", L::Document, printCommand, R::printing, "Ctrl+P"},
        {kCommandPrintDirect, "Print &Direct", "", L::Document, printCommand, R::printing},
        {kCommandPrintPreview, "Print Pre&view", "", L::Document, printCommand, R::printing},
        {kCommandCopy, "&Copy", "", L::Document, copyCommand, R::copying, "Ctrl+C"},
        {kCommandExportGraphImage, "Export &Graph Image...", "", L::Document,  // ours
         exportGraphImageCommand, R::graphImageExport},
        // The document window's other commands (view_commands.h).
        changing({kCommandEditStockwatchProperties, "Stockwatch &Properties...",
                  "&Edit Stockwatch Properties...", L::View, V::stockwatchProperties}),
        changing({kCommandEditGraphProperties, "&Graph Properties...", "Edit &Graph Properties...",
                  L::View, V::graphProperties}),
        changing({kCommandEditSnapshotDetails, "Stock Snapshot De&tails...",
                  "Edit Snapshot Details...", L::View, V::snapshotDetails}),
        changing({kCommandEditStockNotes, "Stock &Notes...", "Edit Stock &Notes...", L::View,
                  V::stockNotes}),
        changing({kCommandEditMemo, "StockWatch &Memo...", "Edit StockWatch &Memo...", L::View,
                  V::memo}),
        changing({kCommandStockPurchase, "Stoc&k Purchase...", "", L::View, V::stockPurchase}),
        changing({kCommandStockSale, "Stock Sale...", "", L::View, V::stockSale}),
        changing(
            {kCommandAverageUpDown, "Average Up/Down...", "", L::View, V::averageUpDown}),  // ours
        changing({kCommandAddStock, "Add Stock...", "", L::View, V::addStock}),
        changing({kCommandCopyStock, "C&opy Stock...", "&Copy Stock...", L::View, V::copyStock}),
        changing({kCommandDeleteStock, "&Delete Stock", "", L::View, V::deleteStock}),
        changing({kCommandStockName, "Stock Name", "", L::View, V::stockName}),
        changing({kCommandDeleteSnapshot, "Delete Snapshot", "", L::View, V::deleteSnapshot}),
        changing(
            {kCommandEditStopLoss, "&Stop Loss...", "Edit Stop &Loss...", L::View, V::stopLoss}),
        changing({kCommandEditStartRise, "Start &Rise...", "Edit Start &Rise...", L::View,
                  V::startRise}),
        changing({kCommandEditAlertPrice, "A&lert Price...", "Edit Alert Price...", L::View,
                  V::alertPrice}),
        changing(
            {kCommandAcknowledgeAlerts, "&Acknowledge Alerts", "", L::View, V::acknowledgeAlerts}),
        {kCommandToggleFtseOverlay, "Toggle FTSE 100 Overlay", "", L::View, V::toggleFtseOverlay,
         R::ftseOverlayToggle},
        // The document.
        changing({kCommandClose, "&Close", "", L::Document, closeCommand, nullptr, "Ctrl+W"}),
        {kCommandSave, "&Save", "", L::Document, saveCommand, nullptr, "Ctrl+S"},
        changing({kCommandSaveAs, "Save &As...", "", L::Document, saveAsCommand}),
        changing({kCommandRemoteUpdate, "Remote Update ", "", L::Document, remoteUpdateCommand,
                  nullptr, "F5"}),
        {kCommandExportStock, "Export Stoc&k", "", L::Document, exportStockCommand},  // ours
        changing({kCommandImportStock, "&Import Stock...", "", L::Document,
                  importStockCommand}),                                                     // ours
        changing({kCommandImportPriceHistory, "Import Price &History...", "", L::Document,  // ours
                  importPriceHistoryCommand}),
        changing({kCommandImportAllPriceHistory, "Import Price History for A&ll...", "",  // ours
                  L::Document, importAllPriceHistoryCommand}),
        // The main window and the application.
        {kCommandNew, "&New", "", L::Application, newCommand, nullptr, "Ctrl+N"},
        {kCommandOpen, "&Open...", "", L::Application, openCommand, nullptr, "Ctrl+O"},
        {kCommandSaveAll, "Save A&ll", "", L::Application, saveAllCommand},
        {kCommandRemoteUpdateAll, "Remote Update All", "", L::Application, remoteUpdateAllCommand,
         R::noUpdateUnderWay, "Shift+F5"},
        {kCommandCancelUpdate, "&Cancel Update", "", L::Application, cancelUpdateCommand,  // ours
         R::updateUnderWay, "Esc"},
        {kCommandPreferences, "Pre&ferences...", "", L::Application, preferencesCommand},  // ours
        {kCommandStartAutoUpdate, "Start Auto Update...", "", L::Application,
         startAutoUpdateCommand},
        {kCommandEndAutoUpdate, "End Auto Update", "", L::Application, endAutoUpdateCommand,
         R::autoUpdateCycling},
        {kCommandAbout, "&About Quotarium...", "", L::Application, aboutCommand},
        {kCommandCommsErrorSummary, "Comms Error Summary...", "", L::Application,  // ours
         commsErrorSummaryCommand},
        {kCommandAlertSummary, "Alert Summary...", "", L::Application,  // ours
         alertSummaryCommand},
        {kCommandProfitCalculator, "Profit &Calculator...", "", L::Application,
         profitCalculatorCommand},
        {kCommandShowTip, "Show Tip", "", L::Application, showTipCommand},               // ours
        {kCommandFonts, "Fon&ts...", "", L::Application, fontsCommand, R::fontChooser},  // ours
        {kCommandPrintSetup, "P&rint Setup...", "", L::Application, printCommand, R::printSetup},
        {kCommandWindowCascade, "&Cascade", "", L::Application, arrangeWindowsCommand,
         R::windowArrangement},
        {kCommandWindowTile, "&Tile", "", L::Application, arrangeWindowsCommand,
         R::windowArrangement},
        {kCommandWindowArrange, "&Arrange Icons", "", L::Application, arrangeWindowsCommand,
         R::windowArrangement},
        {kCommandExit, "E&xit", "", L::Application, exitCommand, nullptr, "Ctrl+Q"},
    };
}

}  // namespace

const std::vector<CommandEntry>& commandTable() {
    // A function-local static, built once on first use with thread-safe initialisation; nothing
    // adds to it later, so references into it stay valid.
    static const std::vector<CommandEntry> table = makeTable();
    return table;
}

const CommandEntry* findCommand(int id) {
    // A linear scan; the first entry with the id wins.
    for (const CommandEntry& entry : commandTable()) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

bool runViewCommand(int id, CQuotariumView& view, DocumentManager& documents, const Clock& clock) {
    const CommandEntry* entry = findCommand(id);
    if (entry == nullptr) {
        return false;
    }
    // Entries that hold a CommandHandlerFunction make get_if return nullptr, so they are refused
    // here with false.
    const auto* run = std::get_if<ViewCommandFunction>(&entry->handler);
    if (run == nullptr) {
        return false;
    }
    // Built fresh for each call from the arguments; the handler's return value becomes this
    // function's result.
    ViewCommandContext context{view, documents, clock};
    return (*run)(context);
}

// Example: "  &Print...  " loses "&" and is lowered to "  print...  ", then loses its trailing
// blanks to give "  print...", its dots to give "  print", and its leading blanks to give "print".
std::string normalizeMenuText(std::string_view text) {
    std::string plain;
    for (char c : text) {
        if (c != '&') {
            plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    // Trailing blanks go before the "..." check so that "Export... " still loses its dots, and
    // again afterwards so that "Fonts ..." becomes "fonts".
    while (!plain.empty() && isBlank(plain.back())) {
        plain.pop_back();
    }
    // Only one "..." is removed: "a...." becomes "a.".
    if (plain.ends_with("...")) {
        plain.resize(plain.size() - 3);
    }
    while (!plain.empty() && isBlank(plain.back())) {
        plain.pop_back();
    }
    auto first = std::find_if_not(plain.begin(), plain.end(), isBlank);
    return std::string(first, plain.end());
}

const CommandEntry* findCommandByText(std::string_view text) {
    const std::string wanted = normalizeMenuText(text);
    // Text made only of "&", blanks or "..." normalises to empty; refusing it keeps it from
    // matching the keys' commands, whose empty menu text also normalises to empty.
    if (wanted.empty()) {
        return nullptr;
    }
    for (const CommandEntry& entry : commandTable()) {
        // An empty otherText is skipped so that it never matches, and an empty menuText normalises
        // to empty, which cannot equal the non-empty wanted; the first entry in table order wins.
        if (normalizeMenuText(entry.menuText) == wanted ||
            (!entry.otherText.empty() && normalizeMenuText(entry.otherText) == wanted)) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace quotarium
