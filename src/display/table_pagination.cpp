/*
 * Splits a table into printable pages. The columns after the key columns are grouped into bands
 * that fit beside the key columns, and each band is then cut into runs of rows that fit under the
 * header line. tableRowCount and keyColumnCount measure a layout for this split, and wholeTable
 * describes an unsplit table.
 */
#include "display/table_pagination.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "display/column_catalogue.h"
#include "display/table_drawing.h"
#include "display/table_layout.h"

namespace quotarium {

namespace {

// The column bands [first, end) after the key columns, each as wide as fits
// beside them.
std::vector<std::pair<int, int>> columnBands(const std::vector<int>& widths, int keyColumns,
                                             int pageWidth) {
    const int columns = static_cast<int>(widths.size());
    // The key width includes the left margin, so each band is measured from the page's left edge.
    int keyWidth = kTableLeftMargin;
    for (int c = 0; c < keyColumns; ++c) {
        keyWidth += widths[static_cast<std::size_t>(c)];
    }
    std::vector<std::pair<int, int>> bands;
    int first = keyColumns;
    while (first < columns) {
        int end = first;
        int width = keyWidth;
        // The do-while takes at least one column even when it alone overflows. Example: margin 4,
        // widths 50, 50, 300, 50, two key columns, page 200: key width 104 gives band {2,3} (404
        // wide), then {3,4}.
        do {
            width += widths[static_cast<std::size_t>(end)];
            ++end;
        } while (end < columns && width + widths[static_cast<std::size_t>(end)] <= pageWidth);
        bands.emplace_back(first, end);
        first = end;
    }
    // With no columns after the keys, one empty band still yields pages carrying the key columns.
    if (bands.empty()) {
        bands.emplace_back(columns, columns);
    }
    return bands;
}

}  // namespace

TablePage wholeTable(int columns) {
    // The largest int as row count, so the count never limits a whole-table draw.
    return {0, std::numeric_limits<int>::max(), 0, 0, columns};
}

int tableRowCount(TableLayout& layout) {
    std::vector<Cell> cells;
    int rows = 0;
    for (bool more = layout.nextRow(cells, false, false); more;
         more = layout.nextRow(cells, true, false)) {
        ++rows;
    }
    return rows;
}

int keyColumnCount(const TableLayout& layout) {
    int count = 0;
    for (ColumnKind kind : layout.columnKinds()) {
        if (kind != kColumnName && kind != kColumnEpic) {
            break;
        }
        ++count;
    }
    return count;
}

std::vector<TablePage> paginateTable(const std::vector<int>& pixelWidths, int keyColumns, int rows,
                                     int lineHeight, Size page) {
    const int columns = static_cast<int>(pixelWidths.size());
    keyColumns = std::clamp(keyColumns, 0, columns);
    const int linesPerPage = lineHeight > 0 ? page.height / lineHeight : 0;
    const int rowsPerPage = std::max(1, linesPerPage - 1);
    std::vector<TablePage> pages;
    for (const auto& [first, end] : columnBands(pixelWidths, keyColumns, page.width)) {
        int row = 0;
        // The do-while gives each band one page even when rows is 0, with a row count of 0.
        do {
            const int count = std::min(rowsPerPage, rows - row);
            pages.push_back({row, count, keyColumns, first, end});
            row += count;
        } while (row < rows);
    }
    return pages;
}

}  // namespace quotarium
