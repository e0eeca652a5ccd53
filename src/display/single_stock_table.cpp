/*
 * Builds the Single table: one row per snapshot field of a single stock, with the value columns
 * handled by HistoryTable. The stock captured at construction is found again by identity in the
 * Stockwatch at each use, so the rows follow it through re-sorting and lose their values once it
 * is deleted. nextRowIn and skipRows share the m_nextRow cursor, and a call with next false
 * restarts it at the first field.
 */
#include "display/single_stock_table.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "model/stock.h"
#include "model/stockwatch.h"

namespace quotarium {

namespace {

constexpr std::array<std::string_view, kSnapshotFieldCount> kRowLabels = {
    "Bid",    "Offer",     "Spread (%)", "Mid Price", "Mid Price Change",
    "Volume", "Stop Loss", "Start Rise"};

}  // namespace

// A field outside the array gets an empty label rather than an out-of-bounds read.
std::string_view singleStockRowLabel(int field) {
    return field >= 0 && field < kSnapshotFieldCount ? kRowLabels[static_cast<std::size_t>(field)]
                                                     : std::string_view();
}

// The stock is fixed here from selectedStock; when there is none, every row keeps only its label.
SingleStockTable::SingleStockTable(const Stockwatch& stockwatch, const TableViewState& state)
    : HistoryTable(stockwatch, state, {kColumnName, kColumnEpic},
                   {Alignment::kLeft, Alignment::kLeft}, kColumnVolume),
      m_stock(stockwatch.stockAt(state.selectedStock)) {}

double SingleStockTable::fieldValue(const Snapshot& /*snapshot*/) const {
    return 0;
}

// A linear search by pointer identity, so the remembered pointer is never dereferenced unless it
// is still in the list.
int SingleStockTable::stockIndex() const {
    if (m_stock == nullptr) {
        return -1;
    }
    const Stockwatch& watched = stockwatch();
    for (int i = 0; i < watched.stockCount(); ++i) {
        if (watched.stockAt(i) == m_stock) {
            return i;
        }
    }
    return -1;
}

const Stock* SingleStockTable::stock() const {
    return stockwatch().stockAt(stockIndex());
}

void SingleStockTable::columnHeaders(std::vector<std::string>& headers) const {
    const Stock* shown = stock();
    std::string title;
    if (shown != nullptr) {
        title = shown->name;
        const Snapshot* newest = shown->newest();
        if (newest != nullptr && newest->marker) {
            title += "  <A>";
        }
    }
    headers.push_back(std::move(title));
    headers.emplace_back(columnHeader(kColumnEpic));
    appendValueHeadings(headers, shown);
}

bool SingleStockTable::nextRowIn(std::vector<Cell>& cells, bool next, bool plainNumbers,
                                 ColumnSpan wanted) {
    if (!next) {
        m_nextRow = 0;
    }
    // After the last field, each further call reports no row until a call with next false restarts
    // the cursor.
    if (m_nextRow >= kRowCount) {
        return false;
    }
    // The row number is also the field index, so rows come in snapshotField's field order.
    const int field = m_nextRow++;
    clearCells(cells, {0, kLeadingColumns});
    const Stock* shown = stock();
    // Without a stock, the requested value cells are cleared here, because fillValueCells is never
    // reached.
    if (shown == nullptr) {
        // Every value cell is empty, as it would be without a single snapshot.
        clearCells(cells, wanted);
    }
    cells[0].text = singleStockRowLabel(field);
    if (shown == nullptr) {
        return true;
    }
    fillValueCells(
        cells, wanted, *shown, [field](const Snapshot& s) { return snapshotField(s, field); },
        field == kFieldVolume, plainNumbers);

    // A broken level stands out as in the Alerts table.
    if (field == kFieldStopLoss || field == kFieldStartRise) {
        const ColumnSpan columns = valueColumnsIn(wanted);
        // Value column j shows the snapshot leftmost - j positions back. With rangeStart 2 and 10
        // value columns, leftmost is 11, so column 0 shows position 11 and column 9 shows position
        // 2, with the newest at the right.
        const long long leftmost = static_cast<long long>(rangeStart()) + valueColumnCount() - 1;
        for (int j = columns.first; j < columns.end; ++j) {
            const long long position = leftmost - j;
            // Columns older than the stock's history have no snapshot, so they keep their default
            // colour.
            if (position < 0 || position >= shown->snapshotCount()) {
                continue;
            }
            const Snapshot& snapshot = *shown->snapshotAt(static_cast<int>(position));
            Cell& cell = cells[static_cast<std::size_t>(kLeadingColumns + j)];
            if (field == kFieldStopLoss) {
                const double level = snapshot.stopLossLevel();
                // Only a positive level is checked, so a level of zero or less never colours the
                // cell.
                if (level > 0 && snapshot.bid() < level) {
                    cell.colour = kCellRed;
                }
            } else {
                const double level = snapshot.startRiseLevel();
                if (level > 0 && snapshot.offer() > level) {
                    cell.colour = kCellBlue;
                }
            }
        }
    }
    return true;
}

int SingleStockTable::skipRows(int count, bool next) {
    if (!next) {
        m_nextRow = 0;
    }
    // With the cursor at 6 and a count of 5, only 2 rows remain, so 2 are skipped and returned; a
    // negative count skips none.
    const int rows = std::clamp(count, 0, std::max(kRowCount - m_nextRow, 0));
    m_nextRow += rows;
    return rows;
}

}  // namespace quotarium
