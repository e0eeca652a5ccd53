/*
 * tableLines walks a TableLayout's rows and keeps only their cell texts, and writeTableCsv writes
 * those lines out; the layout overload does both steps.
 */
#include "display/table_csv.h"

#include <ostream>
#include <string>
#include <vector>

#include "display/table_layout.h"

namespace quotarium {

namespace {

constexpr const char* kLineEnd = "\r\n";

// A comma follows every field, the last one included, so each line ends ",\r\n".
void writeLine(const std::vector<std::string>& fields, std::ostream& out) {
    for (const std::string& field : fields) {
        out << field << ',';
    }
    out << kLineEnd;
}

}  // namespace

TableLines tableLines(TableLayout& layout) {
    TableLines lines;
    layout.columnHeaders(lines.headers);
    std::vector<Cell> cells;
    // The first nextRow call passes false and each later one true. Rows are copied until nextRow
    // reports there are no more.
    for (bool more = layout.nextRow(cells, false, true); more;
         more = layout.nextRow(cells, true, true)) {
        std::vector<std::string>& row = lines.rows.emplace_back();
        row.reserve(cells.size());
        for (const Cell& cell : cells) {
            row.push_back(cell.text);
        }
    }
    return lines;
}

void writeTableCsv(const TableLines& lines, std::ostream& out) {
    writeLine(lines.headers, out);
    for (const std::vector<std::string>& row : lines.rows) {
        writeLine(row, out);
    }
}

void writeTableCsv(TableLayout& layout, std::ostream& out) {
    writeTableCsv(tableLines(layout), out);
}

}  // namespace quotarium
