#pragma once

#include <vector>

#include "platform/canvas.h"

namespace quotarium {

class TableLayout;

// The part of a table that one printed page shows: the header line, then the
// rows [firstRow, firstRow + rowCount), each in the key columns
// [0, keyColumns) followed by the columns [firstColumn, endColumn).
struct TablePage {
    int firstRow = 0;
    int rowCount = 0;
    int keyColumns = 0;
    int firstColumn = 0;
    int endColumn = 0;
    friend bool operator==(const TablePage&, const TablePage&) = default;
};

// The whole of a table of `columns` columns, every row it has, as one part.
TablePage wholeTable(int columns);

// How many rows `layout` produces now (a Portfolio table's totals row
// included, a History table's left-out FTSE 100 not).
int tableRowCount(TableLayout& layout);

// How many leading columns of `layout` name the stock (Name, EPIC): every
// page repeats them, so that each row can be read on its own.
int keyColumnCount(const TableLayout& layout);

// Splits a table into pages of `page` size (canvas units) for printing. The
// columns are `pixelWidths` wide and start kTableLeftMargin from the left;
// the first `keyColumns` of them and the header line are on every page. A
// page takes as many whole rows and columns as fit (at least one of each,
// however small the page); the pages run down the rows first, then across to
// the next columns, as spreadsheets print. A table without rows still gives
// its header: one page per column band, with no rows.
std::vector<TablePage> paginateTable(const std::vector<int>& pixelWidths, int keyColumns, int rows,
                                     int lineHeight, Size page);

}  // namespace quotarium
