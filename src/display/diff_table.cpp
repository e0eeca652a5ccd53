/*
 * Builds the difference table, one stock per row. Each figure of the snapshot at the range
 * position is compared with the snapshot one position further on, where positions count back from
 * the newest. Each difference goes through difference() and is coloured by its sign, as a
 * percentage while diffAsPercent is set.
 */
#include "display/diff_table.h"

#include "model/stock.h"

namespace quotarium {

DiffTable::DiffTable(const Stockwatch& stockwatch, const TableViewState& state)
    : TableLayout(
          stockwatch, state,
          {kColumnName, kColumnEpic, kColumnMarker, kColumnBid, kColumnOffer, kColumnSpreadPercent,
           kColumnMid, kColumnHigh, kColumnLow, kColumnOpen, kColumnVolume, kColumnTime},
          alignmentsWithRightTail({Alignment::kLeft, Alignment::kLeft, Alignment::kCentre},
                                  kColumnCount)) {}

bool DiffTable::nextRow(std::vector<Cell>& cells, bool next, bool plainNumbers) {
    const Stock* stock = nextStock(next);
    if (stock == nullptr) {
        return false;
    }
    clearCells(cells);
    const Snapshot* newer = stock->snapshotAt(rangeStart());
    // A higher position is an older snapshot, so rangeStart() + 1 is the one just before the shown
    // one.
    const Snapshot* older = stock->snapshotAt(rangeStart() + 1);
    // Without both snapshots there is nothing to compare.
    if (newer == nullptr || older == nullptr) {
        fillNameCells(cells, *stock, false);
        return true;
    }
    fillNameCells(cells, *stock, true);
    if (newer->marker) {
        cells[kMarker].text = "A";
    }
    const bool asPercent = diffAsPercent();
    // As an example, a newer mid of 110 against an older one of 100 gives 10.00 plain or 10.00 as
    // a percentage, both blue. An older value of 0 in percent mode gives 0, which is green.
    auto put = [&](int column, double newerValue, double olderValue) {
        const double moved = difference(newerValue, olderValue, asPercent);
        formatDecimal(cells[column].text, moved);
        cells[column].colour = signColour(moved);
    };
    put(kMid, newer->midPrice, older->midPrice);
    formatTimeLabel(cells[kTime].text, *newer);
    // At current position 0 the row stops after mid and time, leaving bid through volume blank.
    if (currentPosition() == 0) {
        return true;
    }
    put(kBid, newer->bid(), older->bid());
    put(kOffer, newer->offer(), older->offer());
    put(kSpreadPercent, newer->spreadPercent(), older->spreadPercent());
    put(kHigh, newer->high(), older->high());
    put(kLow, newer->low(), older->low());
    put(kOpen, newer->open(), older->open());
    // The volume difference is truncated toward zero and written whole, so a 12.7% rise shows as
    // 12. It is grouped with commas unless plainNumbers is set.
    const double volumeMoved = difference(newer->volume, older->volume, asPercent);
    formatWhole(cells[kVolume].text, truncateToWhole(volumeMoved), !plainNumbers);
    return true;
}

}  // namespace quotarium
