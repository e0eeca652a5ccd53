/*
 * Fills the Snap table with one row per stock, in the order nextStock walks them, using each
 * stock's snapshot at the range position. The name cells are always filled. A stock with no
 * snapshot there shows nothing else. Otherwise the row gets its mid, change and change-percent,
 * coloured by sign, and its time label. The row at position 0 stops there and leaves its price,
 * spread, high, low, open and volume cells empty.
 */
#include "display/snap_table.h"

#include "model/stock.h"

namespace quotarium {

SnapTable::SnapTable(const Stockwatch& stockwatch, const TableViewState& state)
    : TableLayout(stockwatch, state,
                  {kColumnName, kColumnEpic, kColumnMarker, kColumnBid, kColumnOffer,
                   kColumnSpreadPercent, kColumnMid, kColumnChange, kColumnChangePercent,
                   kColumnHigh, kColumnLow, kColumnOpen, kColumnVolume, kColumnTime},
                  alignmentsWithRightTail({Alignment::kLeft, Alignment::kLeft, Alignment::kCentre},
                                          kColumnCount)) {}

bool SnapTable::nextRow(std::vector<Cell>& cells, bool next, bool plainNumbers) {
    const Stock* stock = nextStock(next);
    if (stock == nullptr) {
        return false;
    }
    // Every cell is cleared first, so cells that the row leaves blank can't keep text from the
    // previous row.
    clearCells(cells);
    const Snapshot* shown = stock->snapshotAt(rangeStart());
    fillNameCells(cells, *stock, shown != nullptr);
    if (shown == nullptr) {
        return true;
    }
    if (shown->marker) {
        cells[kMarker].text = "A";
    }
    const int changeColour = signColour(shown->change());
    formatDecimal(cells[kMid].text, shown->midPrice);
    cells[kMid].colour = changeColour;
    formatDecimal(cells[kChange].text, shown->change());
    cells[kChange].colour = changeColour;
    const double percent = changePercent(*shown);
    formatDecimal(cells[kChangePercent].text, percent);
    cells[kChangePercent].colour = signColour(percent);
    formatTimeLabel(cells[kTime].text, *shown);

    // The index has a level, not prices at which shares change hands.
    if (currentPosition() == 0) {
        return true;
    }
    formatDecimal(cells[kBid].text, shown->bid());
    formatDecimal(cells[kOffer].text, shown->offer());
    formatDecimal(cells[kSpreadPercent].text, shown->spreadPercent());
    formatDecimal(cells[kHigh].text, shown->high());
    formatDecimal(cells[kLow].text, shown->low());
    formatDecimal(cells[kOpen].text, shown->open());
    formatWhole(cells[kVolume].text, shown->volume, !plainNumbers);
    return true;
}

}  // namespace quotarium
