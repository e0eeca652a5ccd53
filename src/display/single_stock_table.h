#pragma once

#include "display/history_table.h"

namespace quotarium {

// The history of every figure of one stock: eight rows, one per field (bid,
// offer, spread %, mid, change, volume, stop-loss and start-rise levels),
// with rangeSize value columns as the History tables show them. The stock is
// the one selected when the table is built; the table keeps showing it
// wherever sorting moves it.
class SingleStockTable final : public HistoryTable {
public:
    SingleStockTable(const Stockwatch& stockwatch, const TableViewState& state);

    // Not used: the rows differ in their figure.
    double fieldValue(const Snapshot& snapshot) const override;

    // The stock's name (with "  <A>" while its newest snapshot has the
    // marker), "EPIC", then the time labels of the stock's own snapshots.
    void columnHeaders(std::vector<std::string>& headers) const override;
    // The eight field rows; each row's Name cell is its field's label and
    // its EPIC cell stays empty.
    bool nextRowIn(std::vector<Cell>& cells, bool next, bool plainNumbers,
                   ColumnSpan wanted) override;
    int skipRows(int count, bool next) override;

    // The position of the shown stock now; -1 when there was none to show or
    // it has been deleted since.
    int stockIndex() const override;

    // The stock shown, or nullptr (see stockIndex).
    const Stock* stock() const;

    static constexpr int kRowCount = kSnapshotFieldCount;
    static constexpr int kLeadingColumns = 2;  // Name, EPIC

private:
    // Remembered by identity, but only ever used after finding it among the
    // Stockwatch's stocks, so a deleted stock is never read.
    const Stock* m_stock;
    int m_nextRow = 0;
};

// The label of each row of the Single table, in field order.
std::string_view singleStockRowLabel(int field);

}  // namespace quotarium
