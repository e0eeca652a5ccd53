/*
 * Builds the alerts table one stock per row, walking the stocks through nextStock and filling a
 * fresh set of cells from the stock's snapshot at the range position. The column kinds handed to
 * TableLayout must stay in the order of the Column enum, since each cell is reached by that enum.
 * Only the first three alignments are given here; alignmentsWithRightTail extends them to
 * kColumnCount.
 */
#include "display/alerts_table.h"

#include "model/stock.h"

namespace quotarium {

AlertsTable::AlertsTable(const Stockwatch& stockwatch, const TableViewState& state)
    : TableLayout(stockwatch, state,
                  {kColumnName, kColumnEpic, kColumnMarker, kColumnBid, kColumnStopLoss,
                   kColumnStopLossPercent, kColumnOffer, kColumnStartRise, kColumnStartRisePercent,
                   kColumnMid, kColumnChange, kColumnChangePercent, kColumnAlert1, kColumnTime},
                  alignmentsWithRightTail({Alignment::kLeft, Alignment::kLeft, Alignment::kCentre},
                                          kColumnCount)) {}

// Answers false once no stock is left. plainNumbers goes unused, as no cell here holds a whole
// number.
bool AlertsTable::nextRow(std::vector<Cell>& cells, bool next, bool /*plainNumbers*/) {
    const Stock* stock = nextStock(next);
    if (stock == nullptr) {
        return false;
    }
    clearCells(cells);
    const Snapshot* shown = stock->snapshotAt(rangeStart());
    fillNameCells(cells, *stock, shown != nullptr);
    // A stock with no snapshot at the range position gets only its name cells, and fillNameCells
    // is told that nothing is shown.
    if (shown == nullptr) {
        return true;
    }
    if (shown->marker) {
        cells[kMarker].text = "A";
    }
    const double bid = shown->bid();
    const double offer = shown->offer();
    const double stopLoss = shown->stopLossLevel();
    const double startRise = shown->startRiseLevel();
    formatDecimal(cells[kBid].text, bid);
    formatDecimal(cells[kOffer].text, offer);
    formatDecimal(cells[kStopLoss].text, stopLoss);
    // A level of 0 counts as unset and is never coloured. For example, a stop-loss of 95 with a
    // bid of 94 turns the cell red.
    if (stopLoss > 0 && bid < stopLoss) {
        cells[kStopLoss].colour = kCellRed;
    }
    formatDecimal(cells[kStopLossPercent].text, stock->stopLossPercent);
    formatDecimal(cells[kStartRise].text, startRise);
    if (startRise > 0 && offer > startRise) {
        cells[kStartRise].colour = kCellBlue;
    }
    formatDecimal(cells[kStartRisePercent].text, stock->startRisePercent);

    // Mid and change share the sign colour of the change. The percentage is coloured by its own
    // sign, because a negative base can turn that sign.
    const int changeColour = signColour(shown->change());
    formatDecimal(cells[kMid].text, shown->midPrice);
    cells[kMid].colour = changeColour;
    formatDecimal(cells[kChange].text, shown->change());
    cells[kChange].colour = changeColour;
    const double percent = changePercent(*shown);
    formatDecimal(cells[kChangePercent].text, percent);
    cells[kChangePercent].colour = signColour(percent);
    formatDecimal(cells[kAlertPrice].text, stock->alertPrice);
    formatTimeLabel(cells[kTime].text, *shown);
    return true;
}

}  // namespace quotarium
