#include "display/table_drawing.h"

#include <string>
#include <vector>

#include "display/table_layout.h"
#include "display/table_pagination.h"
#include "platform/canvas.h"

namespace quotarium {

namespace {

// Where a text of `textWidth` starts within a column `columnWidth` wide.
int alignedOffset(Alignment alignment, int columnWidth, int textWidth) {
    switch (alignment) {
        case Alignment::kCentre:
            return (columnWidth - textWidth) / 2;
        case Alignment::kRight:
            return columnWidth - textWidth;
        case Alignment::kLeft:
        default:
            return 0;
    }
}

}  // namespace

TableTextMetrics tableTextMetrics(const Canvas& canvas) {
    const FontMetrics font = canvas.fontMetrics();
    // x 1.22 in whole numbers: 1.22 has no exact binary form, and 50 x 1.22
    // in floating point truncates to 60.
    return {font.averageCharWidth * 122 / 100, font.height + font.externalLeading};
}

void drawTable(Canvas& canvas, TableLayout& layout, int selectedRow) {
    drawTablePage(canvas, layout, selectedRow, wholeTable(layout.columnCount()));
}

void drawTablePage(Canvas& canvas, TableLayout& layout, int selectedRow, const TablePage& page) {
    const TableTextMetrics metrics = tableTextMetrics(canvas);
    std::vector<int> widths;
    layout.columnWidths(widths);
    const std::vector<Alignment>& alignments = layout.columnAlignments();
    const std::size_t columns = widths.size();
    // Columns off the page take no room and draw nothing.
    std::vector<bool> shown(columns, false);
    std::vector<int> lefts(columns);
    std::vector<int> pixelWidths(columns);
    int left = kTableLeftMargin;
    for (std::size_t c = 0; c < columns; ++c) {
        const int column = static_cast<int>(c);
        shown[c] =
            column < page.keyColumns || (column >= page.firstColumn && column < page.endColumn);
        if (!shown[c]) {
            continue;
        }
        lefts[c] = left;
        pixelWidths[c] = widths[c] * metrics.charWidth;
        left += pixelWidths[c];
    }

    const bool wasOpaque = canvas.setOpaqueText(true);
    const Colour previousText = canvas.setTextColour(kBlack);

    // Only the lines that the canvas will show are measured and drawn: a
    // window on a long table shows a few dozen of its rows.
    const Rect clip = canvas.clipBox();
    auto lineShows = [&](int y) { return y < clip.bottom && y + metrics.lineHeight > clip.top; };

    std::vector<std::string> headers;
    layout.columnHeaders(headers);
    for (std::size_t c = 0; c < columns && c < headers.size() && lineShows(0); ++c) {
        if (!shown[c] || headers[c].empty()) {
            continue;
        }
        const int textWidth = canvas.textExtent(headers[c]).width;
        canvas.drawText(lefts[c] + (pixelWidths[c] - textWidth) / 2, 0, headers[c]);
    }

    std::vector<Cell> cells(columns);
    int row = 0;
    for (bool more = layout.nextRow(cells, false, false);
         more && row - page.firstRow < page.rowCount;
         more = layout.nextRow(cells, true, false), ++row) {
        if (row < page.firstRow) {
            continue;
        }
        const int y = (row - page.firstRow + 1) * metrics.lineHeight;
        if (y >= clip.bottom) {
            break;
        }
        if (!lineShows(y)) {
            continue;
        }
        const bool highlighted = row == selectedRow;
        for (std::size_t c = 0; c < columns && c < cells.size(); ++c) {
            const Cell& cell = cells[c];
            if (!shown[c] || cell.text.empty()) {
                continue;
            }
            const int textWidth = canvas.textExtent(cell.text).width;
            const Alignment alignment = c < alignments.size() ? alignments[c] : Alignment::kLeft;
            const int x = lefts[c] + alignedOffset(alignment, pixelWidths[c], textWidth);
            Colour background{};
            if (highlighted) {
                background = canvas.setBackgroundColour(kLightGrey);
            }
            const Colour text = canvas.setTextColour(paletteColour(cell.colour));
            canvas.drawText(x, y, cell.text);
            canvas.setTextColour(text);
            if (highlighted) {
                canvas.setBackgroundColour(background);
            }
        }
    }

    canvas.setTextColour(previousText);
    canvas.setOpaqueText(wasOpaque);
}

}  // namespace quotarium
