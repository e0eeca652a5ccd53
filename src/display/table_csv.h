#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quotarium {

class TableLayout;

// The texts of a table as files and the clipboard carry them: the header
// texts, then each row's cell texts, whole numbers without thousands
// separators. Colours are left out.
struct TableLines {
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;
};

// Every line of `layout`'s table, from its first row.
TableLines tableLines(TableLayout& layout);

// Writes `lines` as a comma-separated file: the header line, then one line
// per row; every field (the marker's empty header too) is followed by ","
// and every line ends with "\r\n". Texts are written as they are, unquoted: a
// comma in a name shifts that line's later fields, as readers of these files
// have always found them.
void writeTableCsv(const TableLines& lines, std::ostream& out);
// The same for `layout`'s table.
void writeTableCsv(TableLayout& layout, std::ostream& out);

}  // namespace quotarium
