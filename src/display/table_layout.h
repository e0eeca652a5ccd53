#pragma once

#include <string>
#include <vector>

#include "display/cell_format.h"
#include "display/column_catalogue.h"
#include "display/table_view_state.h"

namespace quotarium {

class Stock;
class Stockwatch;

// The size of a table: its width in characters and its lines, the header
// line included.
struct TableExtent {
    int width = 0;
    int lines = 0;
    friend bool operator==(const TableExtent&, const TableExtent&) = default;
};

// The columns [first, end) of a table.
struct ColumnSpan {
    int first = 0;
    int end = 0;
    friend bool operator==(const ColumnSpan&, const ColumnSpan&) = default;
};

// Decides what one kind of table shows: its columns, their headers, widths
// and alignments, and the text and colour of every cell, row by row. One
// object per view, built for the view's mode and range; it reads its
// Stockwatch (not owned) each time it produces rows, so it always shows the
// current figures.
//
// Rows are produced in display order by nextRow. The layout walks the stocks
// with a position of its own and Stockwatch::stockAt, never with the
// Stockwatch's shared stock cursor: a paint of this table can then never be
// derailed by another walk of the same Stockwatch between two rows (another
// view painting, an update's alert pass), nor derail one itself.
class TableLayout {
public:
    virtual ~TableLayout() = default;
    TableLayout(const TableLayout&) = delete;
    TableLayout& operator=(const TableLayout&) = delete;

    // Appends each column's width in characters.
    void columnWidths(std::vector<int>& widths) const;
    // Appends each column's header text: the catalogue's, unless the table
    // makes its own.
    virtual void columnHeaders(std::vector<std::string>& headers) const;
    const std::vector<Alignment>& columnAlignments() const { return m_alignments; }
    const std::vector<ColumnKind>& columnKinds() const { return m_columns; }
    int columnCount() const { return static_cast<int>(m_columns.size()); }

    // Fills `cells` (one per column; resized when it has another size) with
    // the next row and answers whether there was one. `next` false starts
    // again at the first row. With `plainNumbers` whole numbers carry no
    // thousands separators (for files). Every cell of the row is written.
    virtual bool nextRow(std::vector<Cell>& cells, bool next, bool plainNumbers) = 0;

    // As nextRow, but only the cells of the key columns (Name, EPIC; see
    // keyColumnCount) and of `wanted` are sure to be written: a table of
    // many columns leaves the others as they were, so that a repaint formats
    // only the figures it shows. The other tables write every cell.
    virtual bool nextRowIn(std::vector<Cell>& cells, bool next, bool plainNumbers,
                           ColumnSpan wanted);

    // Moves the walk of rows past the next `count` rows as that many nextRow
    // calls would (with `next` false from the first row on), without
    // producing their cells, and answers how many rows there were to pass.
    // `count` is at least 1 when `next` is false.
    // Tables of one row per stock only move their position.
    virtual int skipRows(int count, bool next);

    // The sum of the column widths and the number of stocks plus the header
    // line, for every table alike: the view sizes its scrolling and bounds its
    // hit test with it.
    TableExtent extent() const;

    int rangeStart() const { return m_rangeStart; }
    void setRangeStart(int position) { m_rangeStart = position; }
    int rangeSize() const { return m_rangeSize; }

    // The position of the stock the table is about (the Single table); -1
    // for the tables of all stocks.
    virtual int stockIndex() const { return -1; }

    const Stockwatch& stockwatch() const { return *m_stockwatch; }

protected:
    TableLayout(const Stockwatch& stockwatch, const TableViewState& state,
                std::vector<ColumnKind> columns, std::vector<Alignment> alignments);

    // The stock of the next row: with `next` false the one at `firstPosition`,
    // otherwise the one after the last given; nullptr when there is none (and
    // again on every later call until the walk is restarted).
    const Stock* nextStock(bool next, int firstPosition = 0);
    // skipRows for a table of one row per stock from `firstPosition` on.
    int skipStocks(int count, bool next, int firstPosition = 0);
    // The position of the stock nextStock last gave.
    int currentPosition() const { return m_nextPosition - 1; }

    // Sizes `cells` to the columns and empties every cell, in black.
    void clearCells(std::vector<Cell>& cells) const;
    // Sizes `cells` to the columns and empties those of `span`, in black.
    void clearCells(std::vector<Cell>& cells, ColumnSpan span) const;
    // Name and EPIC (the first two columns) of `stock`: red when it has
    // alerted and the row shows a snapshot, else black.
    static void fillNameCells(std::vector<Cell>& cells, const Stock& stock, bool showsSnapshot);

    // The two difference toggles, as the Stockwatch holds them now.
    bool diffAsPercent() const;
    bool historyAsDiffs() const;

private:
    const Stockwatch* m_stockwatch;
    int m_rangeStart;
    int m_rangeSize;
    std::vector<ColumnKind> m_columns;
    std::vector<Alignment> m_alignments;
    int m_nextPosition = 0;
};

// Alignments of a table whose first `leading` columns are given and whose
// other columns are right-aligned.
std::vector<Alignment> alignmentsWithRightTail(std::vector<Alignment> leading, int columnCount);

}  // namespace quotarium
