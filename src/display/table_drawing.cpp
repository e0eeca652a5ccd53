#include "display/table_drawing.h"

#include <algorithm>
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

// Where each column of a table is drawn, in pixels; columns off the page take
// no room and draw nothing.
struct ColumnPlaces {
    std::vector<bool> shown;
    std::vector<int> lefts;
    std::vector<int> widths;
    int right = kTableLeftMargin;  // past the last column shown
};

ColumnPlaces placeColumns(const TableLayout& layout, const TableTextMetrics& metrics,
                          const TablePage& page) {
    std::vector<int> widths;
    layout.columnWidths(widths);
    ColumnPlaces places;
    places.shown.assign(widths.size(), false);
    places.lefts.assign(widths.size(), 0);
    places.widths.assign(widths.size(), 0);
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const int column = static_cast<int>(c);
        places.shown[c] =
            column < page.keyColumns || (column >= page.firstColumn && column < page.endColumn);
        if (places.shown[c]) {
            places.lefts[c] = places.right;
            places.widths[c] = widths[c] * metrics.charWidth;
            places.right += places.widths[c];
        }
    }
    return places;
}

// Draws one table line: the shown columns of `texts` that `wanted` picks,
// `shift` pixels to the right of their places, each aligned in its column
// and in its colour when `colours` are given (the header's are centred, in
// the text colour).
class LineDrawer {
public:
    LineDrawer(Canvas& canvas, const TableLayout& layout, const ColumnPlaces& places)
        : m_canvas(canvas), m_alignments(layout.columnAlignments()), m_places(places) {}

    template <typename Wanted>
    void headers(const std::vector<std::string>& texts, int y, int shift, Wanted wanted) {
        for (std::size_t c = 0; c < m_places.shown.size() && c < texts.size(); ++c) {
            if (!m_places.shown[c] || texts[c].empty() || !wanted(c)) {
                continue;
            }
            const int textWidth = m_canvas.textExtent(texts[c]).width;
            m_canvas.drawText(shift + m_places.lefts[c] + (m_places.widths[c] - textWidth) / 2, y,
                              texts[c]);
        }
    }

    template <typename Wanted>
    void cells(const std::vector<Cell>& cells, int y, int shift, Wanted wanted) {
        const DisplayPalette& palette = m_canvas.palette();
        for (std::size_t c = 0; c < m_places.shown.size() && c < cells.size(); ++c) {
            const Cell& cell = cells[c];
            if (!m_places.shown[c] || cell.text.empty() || !wanted(c)) {
                continue;
            }
            const int textWidth = m_canvas.textExtent(cell.text).width;
            const Alignment alignment =
                c < m_alignments.size() ? m_alignments[c] : Alignment::kLeft;
            const int x =
                shift + m_places.lefts[c] + alignedOffset(alignment, m_places.widths[c], textWidth);
            const Colour text = m_canvas.setTextColour(palette.colour(cell.colour));
            m_canvas.drawText(x, y, cell.text);
            m_canvas.setTextColour(text);
        }
    }

private:
    Canvas& m_canvas;
    const std::vector<Alignment>& m_alignments;
    const ColumnPlaces& m_places;
};

// Sets the canvas up for a table's texts (opaque, in the text colour) and
// puts back what it had when the table is drawn.
class TableTextMode {
public:
    explicit TableTextMode(Canvas& canvas)
        : m_canvas(canvas),
          m_wasOpaque(canvas.setOpaqueText(true)),
          m_previousText(canvas.setTextColour(canvas.palette().colour(0))),
          m_previousBackground(canvas.setBackgroundColour(canvas.palette().background)) {}
    ~TableTextMode() {
        m_canvas.setBackgroundColour(m_previousBackground);
        m_canvas.setTextColour(m_previousText);
        m_canvas.setOpaqueText(m_wasOpaque);
    }
    TableTextMode(const TableTextMode&) = delete;
    TableTextMode& operator=(const TableTextMode&) = delete;

    // The background of the texts that follow: the highlight's on the
    // selected row, the surface's elsewhere.
    void onRow(bool highlighted) {
        const DisplayPalette& palette = m_canvas.palette();
        m_canvas.setBackgroundColour(highlighted ? palette.highlight : palette.background);
    }

private:
    Canvas& m_canvas;
    bool m_wasOpaque;
    Colour m_previousText;
    Colour m_previousBackground;
};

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
    const ColumnPlaces places = placeColumns(layout, metrics, page);
    LineDrawer line(canvas, layout, places);
    TableTextMode mode(canvas);
    auto every = [](std::size_t) { return true; };

    // Only the lines that the canvas will show are measured and drawn: a
    // window on a long table shows a few dozen of its rows.
    const Rect clip = canvas.clipBox();
    auto lineShows = [&](int y) { return y < clip.bottom && y + metrics.lineHeight > clip.top; };

    if (lineShows(0)) {
        std::vector<std::string> headers;
        layout.columnHeaders(headers);
        line.headers(headers, 0, 0, every);
    }

    std::vector<Cell> cells(places.shown.size());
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
        if (highlighted) {
            // One band across the row, not a patch behind each text.
            canvas.fillRect({kTableLeftMargin, y, places.right, y + metrics.lineHeight},
                            canvas.palette().highlight);
        }
        mode.onRow(highlighted);
        line.cells(cells, y, 0, every);
    }
}

void drawScrolledTable(Canvas& canvas, TableLayout& layout, int selectedRow, const Rect& visible) {
    const TableTextMetrics metrics = tableTextMetrics(canvas);
    const int lineHeight = metrics.lineHeight;
    const ColumnPlaces places = placeColumns(layout, metrics, wholeTable(layout.columnCount()));
    const std::size_t keyColumns = static_cast<std::size_t>(keyColumnCount(layout));
    const int keyRight = keyColumns > 0 && keyColumns <= places.lefts.size()
                             ? places.lefts[keyColumns - 1] + places.widths[keyColumns - 1]
                             : kTableLeftMargin;
    const DisplayPalette& palette = canvas.palette();
    LineDrawer line(canvas, layout, places);
    TableTextMode mode(canvas);
    auto isKey = [keyColumns](std::size_t c) { return c < keyColumns; };
    auto isBody = [keyColumns](std::size_t c) { return c >= keyColumns; };
    // The frozen parts stay where the window's left and top edges are now.
    const int shift = visible.left;
    const int bandRight = std::max(places.right, visible.right);

    const Rect clip = canvas.clipBox();
    const int top = std::max(visible.top, clip.top);
    const int bottom = std::min(visible.bottom, clip.bottom);
    std::vector<Cell> cells(places.shown.size());
    int row = 0;
    for (bool more = layout.nextRow(cells, false, false); more;
         more = layout.nextRow(cells, true, false), ++row) {
        const int y = (row + 1) * lineHeight;
        if (y >= bottom) {
            break;
        }
        // Rows wholly under the frozen header line are hidden by it.
        if (y + lineHeight <= top || y + lineHeight <= visible.top + lineHeight) {
            continue;
        }
        const bool highlighted = row == selectedRow;
        const Colour band = highlighted ? palette.highlight : palette.background;
        if (highlighted) {
            canvas.fillRect({visible.left, y, bandRight, y + lineHeight}, band);
        }
        mode.onRow(highlighted);
        line.cells(cells, y, 0, isBody);
        // The key columns go over whatever scrolled under them.
        canvas.fillRect({visible.left, y, shift + keyRight, y + lineHeight}, band);
        line.cells(cells, y, shift, isKey);
    }

    if (visible.top < clip.bottom && visible.top + lineHeight > clip.top) {
        std::vector<std::string> headers;
        layout.columnHeaders(headers);
        const int headerTop = visible.top;
        canvas.fillRect({visible.left, headerTop, bandRight, headerTop + lineHeight},
                        palette.background);
        mode.onRow(false);
        line.headers(headers, headerTop, 0, isBody);
        canvas.fillRect({visible.left, headerTop, shift + keyRight, headerTop + lineHeight},
                        palette.background);
        line.headers(headers, headerTop, shift, isKey);
    }
}

}  // namespace quotarium
