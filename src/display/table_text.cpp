/*
 * Collects a layout's header and cell texts by walking every row from the first, then keeps the
 * selection only if it names a row produced.
 */
#include "display/table_text.h"

#include <string>
#include <vector>

#include "display/table_layout.h"

namespace quotarium {

TableText shownTableText(TableLayout& layout, int selectedRow) {
    TableText table;
    layout.columnHeaders(table.headers);
    std::vector<Cell> cells;
    for (bool more = layout.nextRow(cells, false, false); more;
         more = layout.nextRow(cells, true, false)) {
        std::vector<std::string>& row = table.rows.emplace_back();
        row.reserve(cells.size());
        for (const Cell& cell : cells) {
            row.push_back(cell.text);
        }
    }
    // The selection is checked against the rows produced, not the stocks, because a table may
    // leave rows out.
    const bool shown = selectedRow >= 0 && selectedRow < static_cast<int>(table.rows.size());
    table.selectedRow = shown ? selectedRow : -1;
    return table;
}

}  // namespace quotarium
