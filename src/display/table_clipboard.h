#pragma once

#include <string>

namespace quotarium {

struct TableLines;

// A table as the clipboard carries it: tab-separated text for any program,
// and an HTML table so that a spreadsheet keeps the columns apart.
struct ClipboardTable {
    std::string text;
    std::string html;
    friend bool operator==(const ClipboardTable&, const ClipboardTable&) = default;
};

// The clipboard form of `lines` (the cells a CSV export writes): the header
// line and every row, or only row `onlyRow` (0 the first row under the
// header) without the header when it is a row of the table. Text fields are
// separated by a tab and lines end with "\n"; a tab or line break inside a
// cell becomes a blank, so that it cannot shift the columns. The HTML is one
// table, the header in th cells, with markup characters escaped. Texts stay in
// the watch list's single-byte character set.
ClipboardTable clipboardTable(const TableLines& lines, int onlyRow = -1);

}  // namespace quotarium
