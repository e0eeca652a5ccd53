/*
 * Runs the stock-level commands on a Stockwatch: deleting a stock, copying it to another open
 * watch list, renaming it, and editing its notes or the watch list's memo. Each command first
 * checks the CommandTarget and reports any refusal in a message box. It then builds a
 * FormDescription and hands it to FormHost::runForm. The model changes only after OK, Yes, Add or
 * Overwrite. pickedStockOrComplain shares the "select a stock first" refusal, and splitFormLines
 * turns a multi-line form text back into the lines that notes and the memo store.
 */
#include "display/stock_commands.h"

#include <cstddef>
#include <utility>

#include "model/command_target.h"
#include "model/ftse_index.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "platform/form_host.h"
#include "platform/forms.h"

namespace quotarium {

namespace {

// The picked stock, or nullptr after telling the person to pick one.
Stock* pickedStockOrComplain(const Stockwatch& stockwatch, const CommandTarget& target,
                             FormHost& forms) {
    // Uses the Stockwatch's selected stock, not the highlighted row that deleteStockCommand works
    // from.
    Stock* stock = stockwatch.stockAt(target.selectedStock);
    if (stock == nullptr) {
        forms.messageBox(kSelectAStockFirst);
    }
    return stock;
}

// "Add" or "Overwrite" for a stock whose EPIC the destination already holds;
// anything else calls the copy off.
std::string askAddOrOverwrite(const Stock& stock, FormHost& forms) {
    FormDescription form(kAddOverwriteTitle);
    form.addFixedText(stock.title())
        .addFixedText("already exists ")
        .addButton(kAddButton)
        .addButton(kOverwriteButton)
        .addCancel();
    // The result is the label of the button pressed; the caller compares it with kAddButton and
    // kOverwriteButton, so Cancel or any other result calls the copy off.
    return forms.runForm(form);
}

}  // namespace

std::vector<std::string> splitFormLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Same cutting as a split: "a\nb\n" gives "a", "b" and a final empty line.
    for (std::size_t feed = text.find('\n'); feed != std::string_view::npos;
         feed = text.find('\n', start)) {
        lines.emplace_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

bool deleteStockCommand(Stockwatch& stockwatch, const CommandTarget& target, FormHost& forms) {
    if (target.inHistoryMode() &&
        (target.historyField == kHistoryVolume || target.historyField == kHistorySingle)) {
        forms.messageBox(kCannotDeleteInThisMode);
        return false;
    }
    // Volume is refused above, so only Bid, Offer and Spread shift the rows here.
    const int position = target.selectedRow < 0   ? -1
                         : target.rowsSkipIndex() ? target.selectedRow + 1
                                                  : target.selectedRow;
    const Stock* stock = stockwatch.stockAt(position);
    if (stock == nullptr) {
        forms.messageBox(kNoStockSelectedToDelete);
        return false;
    }
    if (stock->epic == kFtseEpic) {
        forms.messageBox(kFtseCannotBeDeleted);
        return false;
    }
    if (!forms.askYesNo("Are you sure you want to delete " + stock->title())) {
        return false;
    }
    stockwatch.deleteStockAt(position);
    // The old selection index no longer names the stock that was picked, so it is cleared.
    stockwatch.selectedStock = -1;
    return true;
}

Stockwatch* copyStockCommand(const Stockwatch& source, const CommandTarget& target,
                             const std::vector<CopyDestination>& destinations, FormHost& forms) {
    const Stock* stock = pickedStockOrComplain(source, target, forms);
    if (stock == nullptr) {
        return nullptr;
    }
    // Every watch list holds the FTSE 100 at its first position: a second one
    // could never be deleted, and overwriting the first would move it from there.
    if (stock->epic == kFtseEpic) {
        forms.messageBox(kFtseCannotBeCopied, MessageKind::Warning);
        return nullptr;
    }
    // offered and titles are filled in step, so the index chosen in the list box maps straight
    // back into offered; null destinations and the source itself are skipped.
    std::vector<Stockwatch*> offered;
    std::vector<std::string> titles;
    for (const CopyDestination& destination : destinations) {
        if (destination.stockwatch != nullptr && destination.stockwatch != &source) {
            offered.push_back(destination.stockwatch);
            titles.push_back(destination.title);
        }
    }
    if (offered.empty()) {
        forms.messageBox(kNoOtherWatchList);
        return nullptr;
    }
    FormDescription form(kCopyStockTitle);
    form.addFixedText("Copying")
        .addFixedText(stock->title())
        .addListBox(kCopyTargetLabel, std::move(titles), -1)
        .addOkCancel();
    if (forms.runForm(form) != kOkButton) {
        return nullptr;
    }
    const int chosen = form.selection(kCopyTargetLabel);
    // The list box starts with nothing chosen (-1), so OK without a choice, or any index outside
    // the list, ends the command quietly with nothing changed.
    if (chosen < 0 || chosen >= static_cast<int>(offered.size())) {
        return nullptr;
    }
    Stockwatch& destination = *offered[static_cast<std::size_t>(chosen)];
    // When the destination lacks the EPIC, the copy is added without asking.
    if (destination.findByEpic(stock->epic) == nullptr) {
        destination.addStockCopy(*stock);
        return &destination;
    }
    const std::string choice = askAddOrOverwrite(*stock, forms);
    if (choice == kAddButton) {
        destination.addStockCopy(*stock);
    } else if (choice == kOverwriteButton) {
        destination.replaceOrAddStock(*stock);
    } else {
        return nullptr;
    }
    return &destination;
}

bool stockNameCommand(Stockwatch& stockwatch, const CommandTarget& target, FormHost& forms) {
    Stock* stock = pickedStockOrComplain(stockwatch, target, forms);
    if (stock == nullptr) {
        return false;
    }
    FormDescription form(kStockNameTitle);
    form.addFixedText("Edit stock name for " + stock->epic)
        .addText(kStockNameLabel, stock->name)
        .addOkCancel();
    if (forms.runForm(form) != kOkButton) {
        return false;
    }
    // The name is stored exactly as typed, even when empty. It is re-sorted afterwards, so the
    // stock's position may change.
    stock->name = form.text(kStockNameLabel);
    stockwatch.sortStocks();
    return true;
}

bool stockNotesCommand(Stockwatch& stockwatch, const CommandTarget& target, FormHost& forms) {
    Stock* stock = pickedStockOrComplain(stockwatch, target, forms);
    if (stock == nullptr) {
        return false;
    }
    FormDescription form(kStockNotesTitle);
    form.addFixedText("Edit Stock Notes for")
        .addFixedText(stock->title())
        .addTextLines(kStockNotesLabel, stock->notes, false)
        .addOkCancel();
    if (forms.runForm(form) != kOkButton) {
        return false;
    }
    // An emptied box stores one empty line, not an empty list of notes.
    stock->notes = splitFormLines(form.text(kStockNotesLabel));
    return true;
}

bool stockwatchMemoCommand(Stockwatch& stockwatch, const std::string& documentTitle,
                           FormHost& forms) {
    FormDescription form(kMemoTitle);
    form.addFixedText("Edit Memo for")
        .addFixedText(documentTitle)
        .addTextLines(kMemoLabel, stockwatch.memo, false)
        .addCheckBox(kClearMemoLabel, false)
        .addOkCancel();
    if (forms.runForm(form) != kOkButton) {
        return false;
    }
    // Cleared first, so a checked "Clear Memo" leaves the memo empty whatever text was typed.
    stockwatch.memo.clear();
    if (!form.checked(kClearMemoLabel)) {
        stockwatch.memo = splitFormLines(form.text(kMemoLabel));
    }
    return true;
}

}  // namespace quotarium
