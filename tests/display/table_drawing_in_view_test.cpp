// A window's repaint produces and draws only the rows and columns in view;
// what it shows must be, pixel for pixel, what drawing every row and column
// and letting the canvas cut them away showed.

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/history_table.h"
#include "display/layout_factory.h"
#include "display/snap_table.h"
#include "display/table_drawing.h"
#include "display/table_pagination.h"
#include "scripted/recording_canvas.h"
#include "table_fixture.h"

namespace quotarium {
namespace {

// Every character the canvases paint is a box of this width and one line high.
constexpr int kCharWidth = RecordingCanvas::kCharWidth;
constexpr int kLine = RecordingCanvas::kLineHeight;

// What one pixel shows: the character painted over it (0 for none), where
// within that character, in which colour, on which background.
struct Pixel {
    // A value of 0 means no character covers the pixel, as after a fill.
    char character = 0;
    int dx = 0;
    int dy = 0;
    Colour colour;
    Colour background;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// Paints texts (every character a kCharWidth x kLine box) and fills into the
// pixels of `area`, and cuts the drawing at `clip` as a window's paint does.
class PixelCanvas : public RecordingCanvas {
public:
    // A clip covering the whole int range, so painting is limited only by the canvas's area.
    static constexpr Rect kNoClip{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};

    // The pixels form a row-major grid of the area's width times its height, starting at the
    // area's top-left corner.
    PixelCanvas(Rect area, Rect clip = kNoClip)
        : m_area(area),
          m_clip(clip),
          m_pixels(static_cast<std::size_t>((area.right - area.left) * (area.bottom - area.top))) {}

    // Reports the clip, so the drawing under test can restrict itself to it, the way a window's
    // paint would.
    Rect clipBox() const override { return m_clip; }

    // Records the text through the base class, then paints each character's box. The background is
    // changed only when the recorded text is opaque; a transparent text leaves the earlier fill
    // showing through.
    void drawText(int x, int y, std::string_view text) override {
        RecordingCanvas::drawText(x, y, text);
        const Text& drawn = texts().back();
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int left = x + static_cast<int>(i) * kCharWidth;
            paint({left, y, left + kCharWidth, y + kLine}, [&](Pixel& pixel, int px, int py) {
                pixel.character = text[i];
                pixel.dx = px - left;
                pixel.dy = py - y;
                pixel.colour = drawn.colour;
                if (drawn.opaque) {
                    pixel.background = drawn.background;
                }
            });
        }
    }

    void fillRect(const Rect& area, Colour colour) override {
        RecordingCanvas::fillRect(area, colour);
        // A fill removes any character and its offsets and sets only the background.
        paint(area, [&](Pixel& pixel, int, int) { pixel = {0, 0, 0, {}, colour}; });
    }

    const std::vector<Pixel>& pixels() const { return m_pixels; }

    // Where two canvases of the same area first differ, for a failure message.
    std::string firstDifference(const PixelCanvas& other) const {
        const int width = m_area.right - m_area.left;
        for (std::size_t i = 0; i < m_pixels.size(); ++i) {
            if (!(m_pixels[i] == other.m_pixels[i])) {
                const int x = m_area.left + static_cast<int>(i) % width;
                const int y = m_area.top + static_cast<int>(i) / width;
                return "at (" + std::to_string(x) + ", " + std::to_string(y) + "): '" +
                       std::string(1, m_pixels[i].character) + "' against '" +
                       std::string(1, other.m_pixels[i].character) + "'";
            }
        }
        return "none";
    }

private:
    template <typename Change>
    void paint(const Rect& box, Change change) {
        // The painted box is the intersection of the box, the area and the clip. When they do not
        // overlap, the loops run zero times.
        const int left = std::max({box.left, m_area.left, m_clip.left});
        const int right = std::min({box.right, m_area.right, m_clip.right});
        const int top = std::max({box.top, m_area.top, m_clip.top});
        const int bottom = std::min({box.bottom, m_area.bottom, m_clip.bottom});
        const int width = m_area.right - m_area.left;
        for (int py = top; py < bottom; ++py) {
            for (int px = left; px < right; ++px) {
                change(m_pixels[static_cast<std::size_t>((py - m_area.top) * width + px -
                                                         m_area.left)],
                       px, py);
            }
        }
    }

    Rect m_area;
    Rect m_clip;
    std::vector<Pixel> m_pixels;
};

// The tables as they were drawn before a repaint made only what is in view:
// every row and every column produced and drawn, for the canvas to cut. It
// is the reference the drawing of the part in view is held to.
class EveryCellDrawer {
public:
    // Columns are placed left to right from the margin. A column is shown if it is a key column or
    // lies in [firstColumn, endColumn); a hidden column gets -1 and takes no width, so later
    // columns close up. Widths are given in characters and turned into pixels. m_keyRight is the
    // right edge of the last key column, or the margin when there are no key columns.
    EveryCellDrawer(Canvas& canvas, TableLayout& layout, const TablePage& page)
        : m_canvas(canvas), m_layout(layout) {
        const TableTextMetrics metrics = tableTextMetrics(canvas);
        m_lineHeight = metrics.lineHeight;
        std::vector<int> widths;
        layout.columnWidths(widths);
        int right = kTableLeftMargin;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const int column = static_cast<int>(c);
            const bool shown =
                column < page.keyColumns || (column >= page.firstColumn && column < page.endColumn);
            m_lefts.push_back(shown ? right : -1);
            m_widths.push_back(widths[c] * metrics.charWidth);
            right += shown ? m_widths.back() : 0;
        }
        m_right = right;
        m_keyColumns = keyColumnCount(layout);
        m_keyRight = m_keyColumns > 0 ? m_lefts[static_cast<std::size_t>(m_keyColumns - 1)] +
                                            m_widths[static_cast<std::size_t>(m_keyColumns - 1)]
                                      : kTableLeftMargin;
    }

    // drawTablePage as it was.
    void page(int selectedRow, const TablePage& page) {
        // The header is drawn at y 0 and row r at (r - firstRow + 1) line heights down. Rows
        // before firstRow are still produced but not drawn, and the walk stops after rowCount
        // drawn rows. The selected row's band is filled before its text.
        const Modes modes(m_canvas);
        std::vector<std::string> headers;
        m_layout.columnHeaders(headers);
        line(headers, {}, 0, 0, [](int) { return true; });
        std::vector<Cell> cells;
        int row = 0;
        // The first call passes false and every later call true, which moves on to the next row.
        for (bool more = m_layout.nextRow(cells, false, false);
             more && row - page.firstRow < page.rowCount;
             more = m_layout.nextRow(cells, true, false), ++row) {
            if (row < page.firstRow) {
                continue;
            }
            const int y = (row - page.firstRow + 1) * m_lineHeight;
            if (row == selectedRow) {
                m_canvas.fillRect({kTableLeftMargin, y, m_right, y + m_lineHeight},
                                  m_canvas.palette().highlight);
            }
            onRow(row == selectedRow);
            line({}, cells, y, 0, [](int) { return true; });
        }
    }

    // drawScrolledTable as it was.
    void scrolled(int selectedRow, const Rect& visible) {
        // Rows come first, then the header on top of them, drawn last at the window's top. In each
        // line the body columns go at table positions first; the key area is then filled with the
        // row's band colour and the key columns are drawn shifted by visible.left, so they stay at
        // the window's left edge and cover any body text scrolled beneath them.
        const Modes modes(m_canvas);
        const DisplayPalette& palette = m_canvas.palette();
        auto isKey = [this](int c) { return c < m_keyColumns; };
        auto isBody = [this](int c) { return c >= m_keyColumns; };
        // The band reaches the window's right edge even when the table is narrower than the
        // window.
        const int bandRight = std::max(m_right, visible.right);
        std::vector<Cell> cells;
        int row = 0;
        for (bool more = m_layout.nextRow(cells, false, false); more;
             more = m_layout.nextRow(cells, true, false), ++row) {
            const int y = (row + 1) * m_lineHeight;
            // This skips a row whose top is at or above the window's top, where the header line
            // will cover it. With visible.top at 20 lines, rows 0 to 19 are skipped and row 20, at
            // 21 lines, is the first drawn.
            if (y + m_lineHeight <= visible.top + m_lineHeight) {
                continue;
            }
            const Colour band = row == selectedRow ? palette.highlight : palette.background;
            if (row == selectedRow) {
                m_canvas.fillRect({visible.left, y, bandRight, y + m_lineHeight}, band);
            }
            onRow(row == selectedRow);
            line({}, cells, y, 0, isBody);
            // The key area is filled after the body, so a body cell scrolled under the key columns
            // is covered rather than showing through.
            m_canvas.fillRect({visible.left, y, visible.left + m_keyRight, y + m_lineHeight}, band);
            line({}, cells, y, visible.left, isKey);
        }
        std::vector<std::string> headers;
        m_layout.columnHeaders(headers);
        const int top = visible.top;
        m_canvas.fillRect({visible.left, top, bandRight, top + m_lineHeight}, palette.background);
        onRow(false);
        line(headers, {}, top, 0, isBody);
        m_canvas.fillRect({visible.left, top, visible.left + m_keyRight, top + m_lineHeight},
                          palette.background);
        line(headers, {}, top, visible.left, isKey);
    }

private:
    // Opaque texts in the text colour, put back afterwards.
    struct Modes {
        // Turns on opaque text in palette colour 0 on the palette background, saving the previous
        // settings; the destructor restores them in reverse order.
        explicit Modes(Canvas& canvas)
            : canvas(canvas),
              opaque(canvas.setOpaqueText(true)),
              text(canvas.setTextColour(canvas.palette().colour(0))),
              background(canvas.setBackgroundColour(canvas.palette().background)) {}
        ~Modes() {
            canvas.setBackgroundColour(background);
            canvas.setTextColour(text);
            canvas.setOpaqueText(opaque);
        }
        Canvas& canvas;
        bool opaque;
        Colour text;
        Colour background;
    };

    // Opaque texts take their background from this setting, so highlighted row text sits on the
    // highlight colour.
    void onRow(bool highlighted) {
        m_canvas.setBackgroundColour(highlighted ? m_canvas.palette().highlight
                                                 : m_canvas.palette().background);
    }

    // Headers (centred) when `headers` are given, otherwise cells.
    void line(const std::vector<std::string>& headers, const std::vector<Cell>& cells, int y,
              int shift, const std::function<bool(int)>& wanted) {
        // Works through the headers if any are given, otherwise the cells, never past the known
        // columns, and skips hidden, empty and unwanted ones.
        const std::size_t count = headers.empty() ? cells.size() : headers.size();
        for (std::size_t c = 0; c < count && c < m_lefts.size(); ++c) {
            const std::string& text = headers.empty() ? cells[c].text : headers[c];
            if (m_lefts[c] < 0 || text.empty() || !wanted(static_cast<int>(c))) {
                continue;
            }
            const int width = m_canvas.textExtent(text).width;
            int offset = (m_widths[c] - width) / 2;
            if (headers.empty()) {
                // Cells follow the layout's alignment while headers stay centred. For a column 80
                // pixels wide and a text 24 wide, right alignment gives an offset of 56, left
                // gives 0 and centred gives 28.
                const Alignment alignment = m_layout.columnAlignments()[c];
                offset = alignment == Alignment::kRight  ? m_widths[c] - width
                         : alignment == Alignment::kLeft ? 0
                                                         : offset;
            }
            // Cells use their own palette colour and headers colour 0. The previous colour is put
            // back after each text.
            const Colour previous = m_canvas.setTextColour(
                m_canvas.palette().colour(headers.empty() ? cells[c].colour : 0));
            m_canvas.drawText(shift + m_lefts[c] + offset, y, text);
            m_canvas.setTextColour(previous);
        }
    }

    Canvas& m_canvas;
    TableLayout& m_layout;
    int m_lineHeight = 0;
    // Entries are pixel positions from the table's left edge, before any scroll shift.
    std::vector<int> m_lefts;  // -1 for a column off the page
    std::vector<int> m_widths;
    int m_right = 0;
    int m_keyColumns = 0;
    int m_keyRight = 0;
};

// A wide and long watch list: 60 stocks with 40 Snapshots each, whose figures
// rise and fall, one with a name and figures too long for their columns, and
// a stock without any Snapshot.
class TableDrawingInView : public testing::TableTest {
protected:
    static constexpr int kStocks = 60;
    static constexpr int kSnapshots = 40;

    // The index is already stock 0. S1 to S59 are added after it, then NONE at index 60, which the
    // snapshot loop (indexes 0 to 59) never reaches. Ordinary mids vary with i, e.g. s = 2 and i =
    // 4 give 100 + 2 + 1 - 0.5 + 0.04 = 102.54. Stock 7's mids run past a hundred million to
    // overflow its columns.
    TableDrawingInView() {
        for (int s = 1; s < kStocks; ++s) {
            const std::string name =
                s == 7 ? "A name far too long for its column at all" : "Stock " + std::to_string(s);
            addStock("S" + std::to_string(s), name);
        }
        addStock("NONE", "No snapshots");
        for (int s = 0; s < kStocks; ++s) {
            for (int i = 0; i < kSnapshots; ++i) {
                const double mid = s == 7 ? 123456789.5 + i * 1000.25
                                          : 100 + s + (i % 7) * 0.25 - (i % 3) * 0.5 + i * 0.01;
                Quote q = quote(mid - 0.5, mid + 0.5, mid, (i % 5) - 2.0,
                                static_cast<std::uint32_t>(1000 * i));
                q.date = Date::fromParts(1 + i % 28, 3, 2026);
                q.time = Time(9 + i % 8, i % 60);
                Snapshot& added = addQuote(*stockwatch.stockAt(s), q);
                // Markers fall where (s + i) is a multiple of 11, so they are scattered over rows
                // and columns.
                added.marker = (s + i) % 11 == 0;
            }
        }
        stockwatch.stockAt(3)->alerted = true;
    }

    // Every kind of table, History ones over the whole history.
    std::vector<std::unique_ptr<TableLayout>> everyLayout() {
        std::vector<std::unique_ptr<TableLayout>> layouts;
        for (int mode : {kDisplaySnap, kDisplayAlerts, kDisplayPortfolio, kDisplayDiff}) {
            layouts.push_back(makeTableLayout(stockwatch, mode, 0, state(), clock));
        }
        for (int field = kHistoryBid; field <= kHistorySingle; ++field) {
            layouts.push_back(makeTableLayout(stockwatch, kDisplayHistory, field,
                                              state(0, kSnapshots, 5), clock));
        }
        return layouts;
    }
};

// Window positions over the table: top left, scrolled down, right and both,
// at the end, past the end, and paints of part of a window.
struct View {
    Rect visible;
    Rect clip;
};

std::vector<View> viewsOf(int tableWidth, int tableHeight) {
    // The window is 640 pixels wide and 12 lines high. The positions are the top left, 20 lines
    // down, 300 pixels right, an offset not on line or character edges, the last full window
    // (clamped at 0 when the table is smaller), and one entirely past the right edge.
    const Rect window{0, 0, 640, 12 * kLine};
    auto at = [&](int x, int y) { return Rect{x, y, x + window.right, y + window.bottom}; };
    std::vector<View> views;
    for (const Rect& visible :
         {at(0, 0), at(0, 20 * kLine), at(300, 0), at(517, 33 * kLine + 5),
          at(std::max(tableWidth - window.right, 0), std::max(tableHeight - window.bottom, 0)),
          at(tableWidth + 50, 0)}) {
        // Each position is painted three ways: whole, as a band not aligned to lines, and as its
        // part from 333 pixels across.
        views.push_back({visible, visible});
        // A paint of a band across the window's middle, and of its right part.
        views.push_back(
            {visible,
             {visible.left, visible.top + 3 * kLine + 7, visible.right, visible.top + 7 * kLine}});
        views.push_back(
            {visible, {visible.left + 333, visible.top, visible.right, visible.bottom}});
    }
    return views;
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// The reference canvas covers only the clip's area and reports no clip, so it shows every cell cut
// by the area alone. The canvas under test reports the clip, so drawScrolledTable may leave out
// what lies outside it. Both draw row 4 as selected and must match pixel for pixel, with History
// values both as values and as differences.
TEST_F(TableDrawingInView, AScrolledWindowShowsWhatDrawingEveryCellShowed) {
    for (int asDiffs : {0, 1}) {
        stockwatch.historyAsDiffs = asDiffs;
        for (auto& layout : everyLayout()) {
            ASSERT_NE(layout, nullptr);
            // A plain RecordingCanvas gives the character and line sizes used to turn the table's
            // extent into pixels for the views.
            const TableTextMetrics metrics = tableTextMetrics(RecordingCanvas());
            const TableExtent extent = layout->extent();
            for (const View& view :
                 viewsOf(extent.width * metrics.charWidth, extent.lines * metrics.lineHeight)) {
                SCOPED_TRACE(::testing::Message()
                             << layout->columnCount() << " columns, diffs " << asDiffs
                             << ", window " << describe(view.visible) << ", clip "
                             << describe(view.clip));
                PixelCanvas everything(view.clip);
                EveryCellDrawer(everything, *layout, wholeTable(layout->columnCount()))
                    .scrolled(4, view.visible);
                PixelCanvas inView(view.clip, view.clip);
                drawScrolledTable(inView, *layout, 4, view.visible);
                ASSERT_TRUE(inView.pixels() == everything.pixels())
                    << "first difference " << inView.firstDifference(everything);
            }
        }
    }
}

TEST_F(TableDrawingInView, APageCutByTheClipShowsWhatDrawingEveryCellShowed) {
    for (auto& layout : everyLayout()) {
        ASSERT_NE(layout, nullptr);
        const int columns = layout->columnCount();
        const int keys = keyColumnCount(*layout);
        // Three pages, the whole table and two partial ones, are each cut by a clip at the top
        // left, a clip not on line boundaries, and one reaching past the origin on both axes. Row
        // 6 is drawn as selected.
        for (const TablePage& page :
             {wholeTable(columns), TablePage{5, 30, keys, keys + 2, columns - 3},
              TablePage{0, 8, 0, 3, columns}}) {
            for (const Rect& clip :
                 {Rect{0, 0, 500, 10 * kLine}, Rect{200, 13 * kLine + 3, 900, 29 * kLine},
                  Rect{-40, -40, 800, 600}}) {
                SCOPED_TRACE(::testing::Message()
                             << columns << " columns, page from row " << page.firstRow
                             << ", column " << page.firstColumn << ", clip " << describe(clip));
                PixelCanvas everything(clip);
                EveryCellDrawer(everything, *layout, page).page(6, page);
                PixelCanvas inView(clip, clip);
                drawTablePage(inView, *layout, 6, page);
                ASSERT_TRUE(inView.pixels() == everything.pixels())
                    << "first difference " << inView.firstDifference(everything);
            }
        }
    }
}

// A repaint low down a long table passes the rows above without making them.
TEST_F(TableDrawingInView, RowsAboveTheWindowAreNotMade) {
    // Each nextRow call is counted, so rows passed by any other route do not add to the total.
    class CountingSnapTable : public SnapTable {
    public:
        using SnapTable::SnapTable;
        bool nextRow(std::vector<Cell>& cells, bool next, bool plainNumbers) override {
            ++made;
            return SnapTable::nextRow(cells, next, plainNumbers);
        }
        int made = 0;
    };
    CountingSnapTable table(stockwatch, state());
    RecordingCanvas canvas;
    drawScrolledTable(canvas, table, -1, {0, 40 * kLine, 640, 48 * kLine});
    EXPECT_LE(table.made, 9) << "the eight rows in view and the one ending the walk";
    ASSERT_NE(canvas.findText("Stock 40"), nullptr);
    EXPECT_EQ(canvas.findText("Stock 39"), nullptr) << "under the header line";
}

// A History table asked for some of its columns leaves the others as they
// were, and writes those asked for as the whole row has them.
TEST_F(TableDrawingInView, AHistoryRowMakesOnlyTheColumnsAskedFor) {
    stockwatch.historyAsDiffs = 1;
    for (int field : {kHistoryMid, kHistoryVolume, kHistorySingle}) {
        auto layout =
            makeTableLayout(stockwatch, kDisplayHistory, field, state(0, kSnapshots, 5), clock);
        ASSERT_NE(layout, nullptr);
        const auto rows = testing::rowsOf(*layout);
        const int columns = layout->columnCount();
        const ColumnSpan wanted{columns - 12, columns - 5};
        const int keys = keyColumnCount(*layout);
        ASSERT_GE(rows.size(), 8u);
        for (int first : {0, 3, 7}) {
            SCOPED_TRACE(::testing::Message() << "field " << field << ", from row " << first);
            std::vector<Cell> cells(static_cast<std::size_t>(columns), Cell{"untouched", 9});
            // Row 0 is made by the first call with false. Later rows are reached by skipping first
            // rows, then making the next one with true.
            const bool made = first == 0 ? layout->nextRowIn(cells, false, false, wanted)
                                         : layout->skipRows(first, false) == first &&
                                               layout->nextRowIn(cells, true, false, wanted);
            ASSERT_TRUE(made);
            const auto& whole = rows[static_cast<std::size_t>(first)];
            for (int c = 0; c < columns; ++c) {
                const auto i = static_cast<std::size_t>(c);
                if (c < keys || (c >= wanted.first && c < wanted.end)) {
                    EXPECT_EQ(cells[i], whole[i]) << "column " << c;
                } else if (c >= HistoryTable::kLeadingColumns) {
                    EXPECT_EQ(cells[i].text, "untouched") << "column " << c;
                }
            }
        }
    }
}

// Passing rows lands where producing them would have, for every table.
TEST_F(TableDrawingInView, SkippingRowsLandsOnTheRowAfterThem) {
    // Stock 2 gets a purchase price and a quantity, so its rows carry those figures in every
    // table.
    stockwatch.stockAt(2)->purchasePrice = 90;
    stockwatch.stockAt(2)->quantity = 100;
    for (auto& layout : everyLayout()) {
        ASSERT_NE(layout, nullptr);
        const auto rows = testing::rowsOf(*layout);
        const int count = static_cast<int>(rows.size());
        for (int skip : {1, 2, count / 2, count - 1, count, count + 5}) {
            SCOPED_TRACE(::testing::Message()
                         << layout->columnCount() << " columns, skipping " << skip);
            // skipRows with false starts from the top and returns how many rows it passed, at most
            // the row count. After it, nextRow with true must give row skip, or report the end
            // once every row has been passed.
            EXPECT_EQ(layout->skipRows(skip, false), std::min(skip, count));
            std::vector<Cell> cells;
            const bool more = layout->nextRow(cells, true, false);
            ASSERT_EQ(more, skip < count);
            if (more) {
                EXPECT_EQ(cells, rows[static_cast<std::size_t>(skip)]);
            }
        }
        // Passing in steps is passing at once.
        if (count >= 4) {
            // Passing 1 row from the top and then 2 more with true continues from where it
            // stopped, so the next row made is row 3.
            EXPECT_EQ(layout->skipRows(1, false), 1);
            EXPECT_EQ(layout->skipRows(2, true), 2);
            std::vector<Cell> cells;
            ASSERT_TRUE(layout->nextRow(cells, true, false));
            EXPECT_EQ(cells, rows[3]);
        }
    }
}

}  // namespace
}  // namespace quotarium
