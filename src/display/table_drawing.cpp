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

// The columns from `firstColumn` on whose texts can reach into the pixels
// [left, right) across: those shown whose place meets it, widened on either
// side by the widest column, so that a text running over its column's edge
// into view is still drawn.
ColumnSpan columnsReaching(const ColumnPlaces& places, int firstColumn, int left, int right) {
    const int count = static_cast<int>(places.shown.size());
    if (count == 0) {
        return {firstColumn, firstColumn};
    }
    // Wide, so that a clip without bounds does not overflow.
    const long long margin = *std::max_element(places.widths.begin(), places.widths.end());
    const long long reachLeft = left - margin;
    const long long reachRight = right + margin;
    int first = count;
    int end = firstColumn;
    for (int c = std::max(firstColumn, 0); c < count; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (places.shown[i] && places.lefts[i] < reachRight &&
            places.lefts[i] + places.widths[i] > reachLeft) {
            first = std::min(first, c);
            end = c + 1;
        }
    }
    return first < end ? ColumnSpan{first, end} : ColumnSpan{firstColumn, firstColumn};
}

// How many lines of `lineHeight` from y 0 end at or above `y`.
int linesEndingAbove(int y, int lineHeight) {
    if (lineHeight <= 0 || y <= 0) {
        return 0;
    }
    return y / lineHeight;
}

// Starts the walk of `layout`'s rows at row `firstRow`, filling `cells` with
// it (the columns of `wanted`); false when the table ends before it.
bool firstRowFrom(TableLayout& layout, std::vector<Cell>& cells, int firstRow, ColumnSpan wanted) {
    if (firstRow <= 0) {
        return layout.nextRowIn(cells, false, false, wanted);
    }
    return layout.skipRows(firstRow, false) == firstRow &&
           layout.nextRowIn(cells, true, false, wanted);
}

// Draws one table line: the shown columns of `texts` in `columns`, `shift`
// pixels to the right of their places, each aligned in its column and in its
// colour when `colours` are given (the header's are centred, in the text
// colour).
class LineDrawer {
public:
    LineDrawer(Canvas& canvas, const TableLayout& layout, const ColumnPlaces& places)
        : m_canvas(canvas), m_alignments(layout.columnAlignments()), m_places(places) {}

    void headers(const std::vector<std::string>& texts, int y, int shift, ColumnSpan columns) {
        const std::size_t end = endOf(columns, texts.size());
        for (auto c = static_cast<std::size_t>(std::max(columns.first, 0)); c < end; ++c) {
            if (!m_places.shown[c] || texts[c].empty()) {
                continue;
            }
            const int textWidth = m_canvas.textExtent(texts[c]).width;
            m_canvas.drawText(shift + m_places.lefts[c] + (m_places.widths[c] - textWidth) / 2, y,
                              texts[c]);
        }
    }

    void cells(const std::vector<Cell>& cells, int y, int shift, ColumnSpan columns) {
        const DisplayPalette& palette = m_canvas.palette();
        const std::size_t end = endOf(columns, cells.size());
        for (auto c = static_cast<std::size_t>(std::max(columns.first, 0)); c < end; ++c) {
            const Cell& cell = cells[c];
            if (!m_places.shown[c] || cell.text.empty()) {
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
    // Past the last column of `columns` that both the places and the line have.
    std::size_t endOf(ColumnSpan columns, std::size_t lineSize) const {
        return std::min(
            {static_cast<std::size_t>(std::max(columns.end, 0)), m_places.shown.size(), lineSize});
    }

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

    // Only what the canvas will show is produced and drawn: a window on a
    // long, wide table shows a few dozen of its rows and columns. The key
    // columns come with every row.
    const Rect clip = canvas.clipBox();
    const ColumnSpan keys{0, std::min(keyColumnCount(layout), layout.columnCount())};
    const ColumnSpan body = columnsReaching(places, keys.end, clip.left, clip.right);
    auto lineShows = [&](int y) { return y < clip.bottom && y + metrics.lineHeight > clip.top; };

    if (lineShows(0)) {
        std::vector<std::string> headers;
        layout.columnHeaders(headers);
        line.headers(headers, 0, 0, keys);
        line.headers(headers, 0, 0, body);
    }

    // The rows whose lines end above the clip are passed over unmade.
    const int hidden = std::max(linesEndingAbove(clip.top, metrics.lineHeight) - 1, 0);
    const int first = page.firstRow + std::min(hidden, std::max(page.rowCount, 0));
    std::vector<Cell> cells(places.shown.size());
    int row = first;
    for (bool more = firstRowFrom(layout, cells, first, body);
         more && row - page.firstRow < page.rowCount;
         more = layout.nextRowIn(cells, true, false, body), ++row) {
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
        line.cells(cells, y, 0, keys);
        line.cells(cells, y, 0, body);
    }
}

void drawScrolledTable(Canvas& canvas, TableLayout& layout, int selectedRow, const Rect& visible) {
    const TableTextMetrics metrics = tableTextMetrics(canvas);
    const int lineHeight = metrics.lineHeight;
    const ColumnPlaces places = placeColumns(layout, metrics, wholeTable(layout.columnCount()));
    const int keyColumns = std::min(keyColumnCount(layout), layout.columnCount());
    const int keyRight = keyColumns > 0
                             ? places.lefts[static_cast<std::size_t>(keyColumns - 1)] +
                                   places.widths[static_cast<std::size_t>(keyColumns - 1)]
                             : kTableLeftMargin;
    const DisplayPalette& palette = canvas.palette();
    LineDrawer line(canvas, layout, places);
    TableTextMode mode(canvas);
    // The frozen parts stay where the window's left and top edges are now.
    const int shift = visible.left;
    const int bandRight = std::max(places.right, visible.right);

    const Rect clip = canvas.clipBox();
    const int top = std::max(visible.top, clip.top);
    const int bottom = std::min(visible.bottom, clip.bottom);
    // Only the rows and columns in view are produced and drawn: not those
    // outside the window or the clip, nor those under the frozen header line
    // and key columns, which would be painted over.
    const ColumnSpan keys{0, keyColumns};
    const ColumnSpan body =
        columnsReaching(places, keyColumns, std::max(shift + keyRight, clip.left),
                        std::min(visible.right, clip.right));
    const int hidden =
        std::max(linesEndingAbove(std::max(top, visible.top + lineHeight), lineHeight) - 1, 0);
    std::vector<Cell> cells(places.shown.size());
    int row = hidden;
    for (bool more = firstRowFrom(layout, cells, hidden, body); more;
         more = layout.nextRowIn(cells, true, false, body), ++row) {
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
        line.cells(cells, y, 0, body);
        // The key columns go over whatever scrolled under them.
        canvas.fillRect({visible.left, y, shift + keyRight, y + lineHeight}, band);
        line.cells(cells, y, shift, keys);
    }

    if (visible.top < clip.bottom && visible.top + lineHeight > clip.top) {
        std::vector<std::string> headers;
        layout.columnHeaders(headers);
        const int headerTop = visible.top;
        canvas.fillRect({visible.left, headerTop, bandRight, headerTop + lineHeight},
                        palette.background);
        mode.onRow(false);
        line.headers(headers, headerTop, 0, body);
        canvas.fillRect({visible.left, headerTop, shift + keyRight, headerTop + lineHeight},
                        palette.background);
        line.headers(headers, headerTop, shift, keys);
    }
}

}  // namespace quotarium
