#pragma once

#include <string>
#include <vector>

namespace quotarium {

class TableLayout;

// The texts of a table as a window draws them (whole numbers with thousands
// separators), for those who cannot see the drawing: assistive technology,
// or a terminal.
struct TableText {
    std::vector<std::string> headers;
    // Each row has one text per header.
    std::vector<std::vector<std::string>> rows;
    // The highlighted row, -1 none.
    int selectedRow = -1;
};

// Every line of `layout`'s table, from its first row. `selectedRow` is kept
// when it is one of the rows and becomes -1 otherwise (a click below the last
// row of a table that leaves the FTSE 100 out highlights nothing).
TableText shownTableText(TableLayout& layout, int selectedRow = -1);

}  // namespace quotarium
