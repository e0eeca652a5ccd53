#pragma once

#include "platform/canvas.h"

namespace quotarium {

class TableLayout;
struct TablePage;

// The grid's measures in pixels, from the font selected on the canvas.
struct TableTextMetrics {
    int charWidth = 0;   // the average character width x 1.22, truncated
    int lineHeight = 0;  // the font's height plus its external leading
};

TableTextMetrics tableTextMetrics(const Canvas& canvas);

// Where the first column starts, in pixels from the left.
inline constexpr int kTableLeftMargin = 4;

// Draws `layout`'s table with the font selected on `canvas`: the header line
// at y 0, each header centred in its column, then row r at (r + 1) line
// heights, each cell left-aligned, centred or flush right in its column as
// the layout says, in its colour of the canvas's palette, on an opaque
// background; row `selectedRow` (-1 none) on one band of the highlight colour
// across the table. Columns are as wide as their characters times the
// character width and start at kTableLeftMargin; texts are not clipped. An
// empty cell paints nothing. Only the lines that reach into the canvas's clip
// box are measured and drawn. The canvas's colours and opaque mode are
// restored afterwards.
void drawTable(Canvas& canvas, TableLayout& layout, int selectedRow);

// Draws the part `page` of `layout`'s table as drawTable draws the whole: the
// header line at y 0, the page's first row under it, and its columns side by
// side from kTableLeftMargin, the key columns first.
void drawTablePage(Canvas& canvas, TableLayout& layout, int selectedRow, const TablePage& page);

// Draws the table as drawTable does, in a window that shows the part
// `visible` of it (in the table's coordinates, as drawTable's): the header
// line stays at the top of that part and the key columns (Name, EPIC) at its
// left, drawn over the rows and columns scrolled under them, so that every
// figure in view can be told by its column and its stock.
void drawScrolledTable(Canvas& canvas, TableLayout& layout, int selectedRow, const Rect& visible);

}  // namespace quotarium
