#pragma once

#include "display/table_layout.h"

namespace quotarium {

// Each stock's alert settings beside its prices at the range position: the
// trailing stop-loss and start-rise levels (coloured when broken), their
// percentages and the alert price.
class AlertsTable : public TableLayout {
public:
    AlertsTable(const Stockwatch& stockwatch, const TableViewState& state);

    bool nextRow(std::vector<Cell>& cells, bool next, bool plainNumbers) override;
    int skipRows(int count, bool next) override { return skipStocks(count, next); }

    // Column positions.
    enum Column : int {
        kName,
        kEpic,
        kMarker,
        kBid,
        kStopLoss,
        kStopLossPercent,
        kOffer,
        kStartRise,
        kStartRisePercent,
        kMid,
        kChange,
        kChangePercent,
        kAlertPrice,
        kTime,
        kColumnCount
    };
};

}  // namespace quotarium
