#pragma once

#include <iosfwd>

namespace quotarium {

class TableLayout;

// Writes `layout`'s table as a comma-separated file: the header line, then one
// line per row with whole numbers unseparated; every field (the marker's empty
// header too) is followed by "," and every line ends with "\r\n". Texts are
// written as they are, unquoted: a comma in a name shifts that line's later
// fields, as readers of these files have always found them.
void writeTableCsv(TableLayout& layout, std::ostream& out);

}  // namespace quotarium
