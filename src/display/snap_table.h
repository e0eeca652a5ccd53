#pragma once

#include "display/table_layout.h"

namespace quotarium {

// The latest figures: each stock's snapshot at the range position, one row
// per stock, the FTSE 100 first (which has no bid, offer, spread, high, low,
// open or volume of its own).
class SnapTable : public TableLayout {
public:
    SnapTable(const Stockwatch& stockwatch, const TableViewState& state);

    bool nextRow(std::vector<Cell>& cells, bool next, bool plainNumbers) override;
    int skipRows(int count, bool next) override { return skipStocks(count, next); }

    // Column positions.
    enum Column : int {
        kName,
        kEpic,
        kMarker,
        kBid,
        kOffer,
        kSpreadPercent,
        kMid,
        kChange,
        kChangePercent,
        kHigh,
        kLow,
        kOpen,
        kVolume,
        kTime,
        kColumnCount
    };
};

}  // namespace quotarium
