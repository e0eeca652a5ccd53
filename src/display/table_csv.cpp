#include "display/table_csv.h"

#include <ostream>
#include <string>
#include <vector>

#include "display/table_layout.h"

namespace quotarium {

namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

void writeTableCsv(TableLayout& layout, std::ostream& out) {
    std::vector<std::string> headers;
    layout.columnHeaders(headers);
    for (const std::string& header : headers) {
        out << header << ',';
    }
    out << kLineEnd;
    std::vector<Cell> cells;
    for (bool more = layout.nextRow(cells, false, true); more;
         more = layout.nextRow(cells, true, true)) {
        for (const Cell& cell : cells) {
            out << cell.text << ',';
        }
        out << kLineEnd;
    }
}

}  // namespace quotarium
