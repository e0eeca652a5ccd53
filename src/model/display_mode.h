#pragma once

namespace quotarium {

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

}  // namespace quotarium
