#pragma once

namespace quotarium {

class Stockwatch;

// What the view shows, as saved in the Stockwatch's displayMode.
enum DisplayMode : int {
    kDisplaySnap = 0,
    kDisplayAlerts = 1,
    kDisplayPortfolio = 2,
    kDisplayDiff = 3,
    kDisplayHistory = 4,
    kDisplayGraph = 5,
};

// What a History table shows, as saved in the Stockwatch's historyField.
enum HistoryField : int {
    kHistoryBid = 0,
    kHistoryOffer = 1,
    kHistorySpread = 2,
    kHistoryMid = 3,
    kHistoryChange = 4,
    kHistoryVolume = 5,
    kHistorySingle = 6,  // one stock, every field
};

// Whether the History table of `field` leaves out the FTSE 100 row, so that
// its row r shows the stock at position r + 1.
inline bool historyLeavesOutIndex(int field) {
    return field == kHistoryBid || field == kHistoryOffer || field == kHistorySpread ||
           field == kHistoryVolume;
}

// What a table layout takes from its view when it is built: the range the
// view shows and the stock the Single table is about. The view owns the
// range position (it is not saved); the rest comes from the Stockwatch.
//
// The two difference toggles (diffAsPercent, historyAsDiffs) are not here: a
// toggle changes the table without rebuilding its layout, so layouts read them
// from the Stockwatch each time they produce a row.
struct TableViewState {
    int rangeStart = 0;      // snapshots back from the newest; 0 the newest
    int rangeSize = 10;      // value columns of the History and Single tables
    int selectedStock = -1;  // position of the Single table's stock; -1 none

    // The Stockwatch's saved range size and selected stock, at `rangeStart`.
    static TableViewState of(const Stockwatch& stockwatch, int rangeStart = 0);
};

}  // namespace quotarium
