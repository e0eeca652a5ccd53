#pragma once

#include "display/table_layout.h"

namespace quotarium {

// How each stock's figures moved: the snapshot at the range position against
// the one before it, as differences (percentages while the Stockwatch's
// diffAsPercent is set). The Snap table's columns without the change ones.
class DiffTable : public TableLayout {
public:
    DiffTable(const Stockwatch& stockwatch, const TableViewState& state);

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
        kHigh,
        kLow,
        kOpen,
        kVolume,
        kTime,
        kColumnCount
    };
};

}  // namespace quotarium
