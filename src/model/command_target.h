#pragma once

#include "model/display_mode.h"
#include "model/stockwatch.h"

namespace quotarium {

// What a stock or snapshot command needs to know of the view it came from:
// the table shown, the highlighted row, the picked stock and the range
// position. The view fills one per command; the commands never see the view.
struct CommandTarget {
    int displayMode = kDisplaySnap;
    int historyField = kHistoryMid;
    int selectedRow = -1;    // the view's highlighted data row; -1 none
    int selectedStock = -1;  // the Stockwatch's picked stock (also the Single table's); -1 none
    int rangeStart = 0;      // snapshots back from the newest; 0 the newest

    // The Stockwatch's saved display state with the view's own row and range position.
    static CommandTarget of(const Stockwatch& stockwatch, int selectedRow, int rangeStart) {
        CommandTarget target;
        target.displayMode = stockwatch.displayMode;
        target.historyField = stockwatch.historyField;
        target.selectedRow = selectedRow;
        target.selectedStock = stockwatch.selectedStock;
        target.rangeStart = rangeStart;
        return target;
    }

    bool inHistoryMode() const { return displayMode == kDisplayHistory; }
    bool inGraphMode() const { return displayMode == kDisplayGraph; }
    // The History tables of Bid, Offer, Spread and Volume leave out the FTSE
    // 100 row, so their row r shows the stock at position r + 1.
    bool rowsSkipIndex() const { return inHistoryMode() && historyLeavesOutIndex(historyField); }
    // The Single table's rows are fields of one stock, and a graph has no rows.
    bool rowsAreStocks() const {
        return !inGraphMode() && !(inHistoryMode() && historyField == kHistorySingle);
    }
};

// The position of the stock the highlighted row shows: the row itself, one
// on in the tables that leave out the FTSE 100, and the picked stock in the
// Single table and in Graph mode. -1 when no row is highlighted. The position
// may be one past the last stock (a click below the last drawn row).
inline int stockOfSelectedRow(const CommandTarget& target) {
    if (!target.rowsAreStocks()) {
        return target.selectedStock;
    }
    if (target.selectedRow < 0) {
        return -1;
    }
    return target.rowsSkipIndex() ? target.selectedRow + 1 : target.selectedRow;
}

}  // namespace quotarium
