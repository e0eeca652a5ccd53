/*
 * Holds the columns and alignments a derived table hands in and sums their widths for the extent.
 * It also keeps the table's own walk position, which nextStock and skipStocks move through
 * Stockwatch::stockAt. Derived tables build each row with clearCells and fillNameCells. The base
 * nextRowIn and skipRows fall back to plain nextRow calls.
 */
#include "display/table_layout.h"

#include <algorithm>
#include <utility>

#include "model/stock.h"
#include "model/stockwatch.h"

namespace quotarium {

TableLayout::TableLayout(const Stockwatch& stockwatch, const TableViewState& state,
                         std::vector<ColumnKind> columns, std::vector<Alignment> alignments)
    : m_stockwatch(&stockwatch),
      m_rangeStart(state.rangeStart),
      m_rangeSize(state.rangeSize),
      m_columns(std::move(columns)),
      m_alignments(std::move(alignments)) {}

void TableLayout::columnWidths(std::vector<int>& widths) const {
    for (ColumnKind kind : m_columns) {
        widths.push_back(columnWidth(kind));
    }
}

void TableLayout::columnHeaders(std::vector<std::string>& headers) const {
    for (ColumnKind kind : m_columns) {
        headers.emplace_back(columnHeader(kind));
    }
}

TableExtent TableLayout::extent() const {
    TableExtent size;
    for (ColumnKind kind : m_columns) {
        size.width += columnWidth(kind);
    }
    // Counts stocks rather than the rows nextRow yields, so extra or left-out rows of a derived
    // table do not change the line count.
    size.lines = m_stockwatch->stockCount() + 1;
    return size;
}

bool TableLayout::nextRowIn(std::vector<Cell>& cells, bool next, bool plainNumbers,
                            ColumnSpan /*wanted*/) {
    // The base ignores `wanted` and writes every cell, which meets the contract for tables that
    // always fill whole rows.
    return nextRow(cells, next, plainNumbers);
}

int TableLayout::skipRows(int count, bool next) {
    std::vector<Cell> passed;
    int rows = 0;
    // Only the first call may restart the walk; later ones pass next true, so with next false the
    // count runs from the first row. The cells are built and thrown away.
    while (rows < count && nextRow(passed, next || rows > 0, false)) {
        ++rows;
    }
    return rows;
}

int TableLayout::skipStocks(int count, bool next, int firstPosition) {
    if (!next) {
        m_nextPosition = firstPosition;
    }
    // Clamped at zero so a position past the end skips nothing. Example: 10 stocks, position 7,
    // count 5 gives left 3, rows 3, position 10.
    const int left = std::max(m_stockwatch->stockCount() - m_nextPosition, 0);
    const int rows = std::clamp(count, 0, left);
    m_nextPosition += rows;
    return rows;
}

const Stock* TableLayout::nextStock(bool next, int firstPosition) {
    if (!next) {
        m_nextPosition = firstPosition;
    }
    const Stock* stock = m_stockwatch->stockAt(m_nextPosition);
    // The position moves only on a hit, so currentPosition stays on the last stock given.
    if (stock != nullptr) {
        ++m_nextPosition;
    }
    return stock;
}

void TableLayout::clearCells(std::vector<Cell>& cells) const {
    // resize keeps the text of cells already there, so each cell is cleared explicitly.
    cells.resize(m_columns.size());
    for (Cell& cell : cells) {
        cell.text.clear();
        cell.colour = kCellBlack;
    }
}

void TableLayout::clearCells(std::vector<Cell>& cells, ColumnSpan span) const {
    cells.resize(m_columns.size());
    // The span is clipped to the columns: span {-1, 99} on 5 columns clears cells 0 to 4. Cells
    // outside the span keep their old text and colour.
    const int end = std::min(span.end, columnCount());
    for (int c = std::max(span.first, 0); c < end; ++c) {
        Cell& cell = cells[static_cast<std::size_t>(c)];
        cell.text.clear();
        cell.colour = kCellBlack;
    }
}

void TableLayout::fillNameCells(std::vector<Cell>& cells, const Stock& stock, bool showsSnapshot) {
    // The alert colour applies only to rows showing a snapshot. `cells` must already hold at least
    // two cells, as clearCells leaves it.
    const int colour = stock.alerted && showsSnapshot ? kCellRed : kCellBlack;
    cells[0] = {stock.name, colour};
    cells[1] = {stock.epic, colour};
}

bool TableLayout::diffAsPercent() const {
    return m_stockwatch->diffAsPercent != 0;
}

bool TableLayout::historyAsDiffs() const {
    return m_stockwatch->historyAsDiffs != 0;
}

std::vector<Alignment> alignmentsWithRightTail(std::vector<Alignment> leading, int columnCount) {
    // A shorter list is padded with kRight; a longer one is cut to columnCount.
    leading.resize(static_cast<std::size_t>(columnCount), Alignment::kRight);
    return leading;
}

}  // namespace quotarium
