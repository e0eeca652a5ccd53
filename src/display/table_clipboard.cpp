/*
 * Builds both clipboard forms of a table in one pass. addLine appends each line to the
 * tab-separated text and, as a tr row, to the HTML table that clipboardTable opens and closes.
 * plainCell keeps a cell from breaking the text's columns, and escapedCell keeps it from breaking
 * the markup.
 */
#include "display/table_clipboard.h"

#include <string>
#include <string_view>
#include <vector>

#include "display/table_csv.h"

namespace quotarium {

namespace {

// Each tab, carriage return or line feed becomes one blank, so the length is kept: "a\tb" gives "a
// b".
std::string plainCell(std::string_view cell) {
    std::string text(cell);
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

// Each input character is handled once, so the & of an escape just written is never escaped again.
std::string escapedCell(std::string_view cell) {
    std::string html;
    for (char c : cell) {
        switch (c) {
            case '&':
                html += "&amp;";
                break;
            case '<':
                html += "&lt;";
                break;
            case '>':
                html += "&gt;";
                break;
            case '"':
                html += "&quot;";
                break;
            default:
                html += c;
        }
    }
    return html;
}

void addLine(ClipboardTable& table, const std::vector<std::string>& cells, bool header) {
    const char* cell = header ? "th" : "td";
    table.html += "<tr>";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            table.text += '\t';
        }
        table.text += plainCell(cells[i]);
        table.html += std::string("<") + cell + ">" + escapedCell(cells[i]) + "</" + cell + ">";
    }
    table.text += '\n';
    table.html += "</tr>\n";
}

}  // namespace

ClipboardTable clipboardTable(const TableLines& lines, int onlyRow) {
    ClipboardTable table;
    table.html = "<table>\n";
    const int rows = static_cast<int>(lines.rows.size());
    // Any onlyRow outside the rows, the default -1 or one past the end, gives the whole table with
    // its header.
    if (onlyRow >= 0 && onlyRow < rows) {
        addLine(table, lines.rows[static_cast<std::size_t>(onlyRow)], false);
    } else {
        addLine(table, lines.headers, true);
        for (const std::vector<std::string>& row : lines.rows) {
            addLine(table, row, false);
        }
    }
    table.html += "</table>\n";
    return table;
}

}  // namespace quotarium
