/*
 * Checks clipboardTable, which turns TableLines (a header row plus rows of cells) into
 * tab-separated text and an HTML table: either the whole table with its header, or a single row
 * without it. A tab in a cell becomes a blank in the text but stays in the HTML. The HTML escapes
 * &, <, > and the double quote, while the text keeps them as they are.
 */
#include "display/table_clipboard.h"

#include <string>

#include <gtest/gtest.h>

#include "display/table_csv.h"

namespace quotarium {
namespace {

// The cells hold an ampersand, angle brackets, a tab, a double quote and a comma, one of each case
// the two formats treat differently.
const TableLines kLines = {
    {"Name", "EPIC", "", "Mid"},
    {{"Smith & <Jones>", "SJ", "A", "1.00"}, {"Tab\there", "T\"X", "", "2,000"}}};

TEST(ClipboardTable, EveryLineGoesWithTabsAndAsAnHtmlTable) {
    const ClipboardTable table = clipboardTable(kLines);
    EXPECT_EQ(table.text,
              "Name\tEPIC\t\tMid\n"
              "Smith & <Jones>\tSJ\tA\t1.00\n"
              // A tab inside a cell would start another column.
              "Tab here\tT\"X\t\t2,000\n");
    EXPECT_EQ(table.html,
              "<table>\n"
              "<tr><th>Name</th><th>EPIC</th><th></th><th>Mid</th></tr>\n"
              "<tr><td>Smith &amp; &lt;Jones&gt;</td><td>SJ</td><td>A</td><td>1.00</td></tr>\n"
              "<tr><td>Tab\there</td><td>T&quot;X</td><td></td><td>2,000</td></tr>\n"
              "</table>\n");
}

TEST(ClipboardTable, OneRowGoesAloneWithoutTheHeader) {
    const ClipboardTable table = clipboardTable(kLines, 1);
    EXPECT_EQ(table.text, "Tab here\tT\"X\t\t2,000\n");
    EXPECT_EQ(
        table.html,
        "<table>\n<tr><td>Tab\there</td><td>T&quot;X</td><td></td><td>2,000</td></tr>\n</table>\n");
}

// A negative row, the row just past the last one (2) and a far one all fall back to the whole
// table with its header.
TEST(ClipboardTable, ARowOutsideTheTableGivesTheWholeTable) {
    for (int row : {-1, 2, 100}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(clipboardTable(kLines, row), clipboardTable(kLines));
    }
}

TEST(ClipboardTable, LineBreaksInsideACellBecomeBlanks) {
    const ClipboardTable table = clipboardTable({{"A\r\nB"}, {}});
    // Each of '\r' and '\n' becomes its own blank, so "A\r\nB" gives two blanks between the
    // letters. A table with a header and no rows gives one text line.
    EXPECT_EQ(table.text, "A  B\n");
}

}  // namespace
}  // namespace quotarium
