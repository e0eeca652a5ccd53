/*
 * Draws tables onto a recording canvas and checks where each text lands, in which colours, and
 * which fills are made. The fixture builds three rows: an index level falling by 20, a quote
 * rising by 2 with a marker and a volume, and a name too long for its column. columnLeft
 * recomputes a column's left edge from the layout's widths, so the expected positions follow the
 * layout. Canvas subclasses change the font figures, the clip box or the palette. The expected x
 * positions count each drawn character as 8 wide and a column character as 9.
 */
#include "display/table_drawing.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/layout_factory.h"
#include "display/snap_table.h"
#include "display/table_pagination.h"
#include "scripted/recording_canvas.h"
#include "table_fixture.h"

namespace quotarium {
namespace {

using testing::rowsOf;

// A proportional font's figures: 50 x 1.22 is 61 exactly, which floating
// point would truncate to 60.
class WideFontCanvas : public RecordingCanvas {
public:
    // The expected line height of 23 is the second and third figures added (20 + 3).
    FontMetrics fontMetrics() const override { return {50, 20, 3}; }
};

// A window's paint that updates only part of the table.
class ClippedCanvas : public RecordingCanvas {
public:
    // The clip is taken as half-open, so a line is drawn only if it starts before `bottom` and
    // ends after `top`.
    explicit ClippedCanvas(Rect clip) : m_clip(clip) {}
    Rect clipBox() const override { return m_clip; }

private:
    Rect m_clip;
};

class TableDrawing : public testing::TableTest {
protected:
    TableDrawing() {
        addQuote(index(), quote(0, 0, 6000, -20));
        Snapshot& rising =
            addQuote(addStock("RIS", "Rising plc"), quote(100, 102, 101, 2, 1234567));
        // The marker makes the marker column draw a text, looked for below as "A".
        rising.marker = true;
        addQuote(addStock("LNG", "A name far too long for its column"), quote(5, 6, 5.5));
    }

    // The left edge of column `column` of `layout` for characters `charWidth` wide.
    static int columnLeft(const TableLayout& layout, int column, int charWidth) {
        // Widths are in characters and are scaled by charWidth. For example, with Name 20 and EPIC
        // 5 at 9 per character, column 2 starts at 4 + 25 x 9 = 229. Passing column ==
        // columnCount() gives the table's right edge.
        std::vector<int> widths;
        layout.columnWidths(widths);
        int left = kTableLeftMargin;
        for (int c = 0; c < column; ++c) {
            left += widths[static_cast<std::size_t>(c)] * charWidth;
        }
        return left;
    }
};

// The character width is the font's figure times 1.22, truncated, so 8 becomes 9.
TEST_F(TableDrawing, MeasuresCharactersAndLinesFromTheFont) {
    RecordingCanvas fixed;
    EXPECT_EQ(tableTextMetrics(fixed).charWidth, 9);  // 8 x 1.22 = 9.76
    EXPECT_EQ(tableTextMetrics(fixed).lineHeight, 16);
    WideFontCanvas wide;
    EXPECT_EQ(tableTextMetrics(wide).charWidth, 61);
    EXPECT_EQ(tableTextMetrics(wide).lineHeight, 23);
}

TEST_F(TableDrawing, DrawsOnlyTheLinesInTheClipBox) {
    const int line = RecordingCanvas::kLineHeight;  // header 0-15, rows at 16, 32, 48
    struct Case {
        Rect clip;
        std::vector<int> linesDrawn;
    } cases[] = {
        {{0, 0, 800, line}, {0}},
        {{0, line + 4, 800, 2 * line + 1}, {line, 2 * line}},
        {{0, 3 * line, 800, 4 * line}, {3 * line}},
        {{0, 3 * line - 1, 800, 3 * line}, {2 * line}},
        {{0, 10 * line, 800, 20 * line}, {}},
        {{0, -100, 800, 1000}, {0, line, 2 * line, 3 * line}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "clip " << c.clip.top << "-" << c.clip.bottom);
        ClippedCanvas canvas(c.clip);
        SnapTable table(stockwatch, state());
        drawTable(canvas, table, -1);
        std::vector<int> drawn;
        for (const auto& text : canvas.texts()) {
            // Texts on one line are recorded one after another, so each line's y is collapsed to a
            // single entry.
            if (drawn.empty() || drawn.back() != text.y) {
                drawn.push_back(text.y);
            }
        }
        EXPECT_EQ(drawn, c.linesDrawn);
    }
}

// A header is centred as column left + (width x 9 - length x 8) / 2.
TEST_F(TableDrawing, CentresTheHeadersOnTheFirstLine) {
    RecordingCanvas canvas;
    SnapTable table(stockwatch, state());
    drawTable(canvas, table, -1);
    auto header = canvas.textsAt(0);
    std::vector<std::string> texts;
    for (const auto& text : header) {
        texts.push_back(text.text);
        EXPECT_EQ(text.colour, kBlack);
    }
    // The marker column's empty header paints nothing.
    EXPECT_EQ(texts, (std::vector<std::string>{"Name", "EPIC", "Bid", "Off", "%Sprd", "Mid", "Chng",
                                               "%Chng", "High", "Low", "Opn", "Vol", "Time"}));
    // Name is 20 wide: 4 + (180 - 32) / 2 = 78.
    EXPECT_EQ(header[0].x, 4 + (20 * 9 - 4 * 8) / 2);
    // EPIC is 5 wide. Integer division gives 4 + 180 + 13 / 2 = 190.
    EXPECT_EQ(header[1].x, 4 + 20 * 9 + (5 * 9 - 4 * 8) / 2);
    // %Sprd is 6 wide and 5 characters long, so it is offset by (54 - 40) / 2 = 7.
    EXPECT_EQ(header[4].x, columnLeft(table, SnapTable::kSpreadPercent, 9) + (6 * 9 - 5 * 8) / 2);
}

// Names are left-aligned at the margin. Numbers are right-aligned as column left + width x 9 -
// length x 8. The marker is centred.
TEST_F(TableDrawing, AlignsEachCellInItsColumnAndColour) {
    RecordingCanvas canvas;
    SnapTable table(stockwatch, state());
    drawTable(canvas, table, -1);
    const int line = RecordingCanvas::kLineHeight;

    const auto* index = canvas.findText("FTSE 100");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->x, 4);
    EXPECT_EQ(index->y, line);
    const auto* level = canvas.findText("6000.00");
    ASSERT_NE(level, nullptr);
    // Mid is 8 wide: 72 - 56 puts the level 16 in from its column's left edge.
    EXPECT_EQ(level->x, columnLeft(table, SnapTable::kMid, 9) + 8 * 9 - 7 * 8);
    EXPECT_EQ(level->y, line);
    // The index fell by 20, so its level is red; the rising quote's mid is expected in blue.
    EXPECT_EQ(level->colour, kRed);

    const auto* marker = canvas.findText("A");
    ASSERT_NE(marker, nullptr);
    // The marker column is 2 wide: (18 - 8) / 2 = 5.
    EXPECT_EQ(marker->x, columnLeft(table, SnapTable::kMarker, 9) + (2 * 9 - 8) / 2);
    EXPECT_EQ(marker->y, 2 * line);
    const auto* volume = canvas.findText("1,234,567");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->x, columnLeft(table, SnapTable::kVolume, 9) + 10 * 9 - 9 * 8);
    EXPECT_EQ(volume->colour, kBlack);
    EXPECT_EQ(canvas.findText("101.00")->colour, kBlue);

    // Texts are not clipped at the column's edge.
    const auto* name = canvas.findText("A name far too long for its column");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->x, 4);
    EXPECT_EQ(name->y, 3 * line);
    // Empty cells paint nothing, and every drawn text is opaque, so its background covers what was
    // there before.
    for (const auto& text : canvas.texts()) {
        EXPECT_FALSE(text.text.empty());
        EXPECT_TRUE(text.opaque) << text.text;
    }
}

// Selected row 1 is the second data line, at y = 2 x 16, below the header and row 0.
TEST_F(TableDrawing, TheSelectedRowIsDrawnOnLightGrey) {
    RecordingCanvas canvas;
    canvas.setBackgroundColour(kWhite);
    SnapTable table(stockwatch, state());
    drawTable(canvas, table, 1);
    const int line = RecordingCanvas::kLineHeight;
    for (int y : {0, line, 2 * line, 3 * line}) {
        SCOPED_TRACE(y);
        auto drawn = canvas.textsAt(y);
        ASSERT_FALSE(drawn.empty());
        for (const auto& text : drawn) {
            EXPECT_EQ(text.background, y == 2 * line ? kLightGrey : kWhite) << text.text;
        }
    }
}

TEST_F(TableDrawing, TheSelectedRowIsOneBandAcrossTheTable) {
    RecordingCanvas canvas;
    SnapTable table(stockwatch, state());
    drawTable(canvas, table, 1);
    const int line = RecordingCanvas::kLineHeight;
    // Exactly one fill is expected: the selected row's band, painted once rather than per cell.
    ASSERT_EQ(canvas.fills().size(), 1u);
    const RecordingCanvas::Fill& band = canvas.fills()[0];
    EXPECT_EQ(band.colour, kLightGrey);
    EXPECT_EQ(band.area.top, 2 * line);
    EXPECT_EQ(band.area.bottom, 3 * line);
    EXPECT_EQ(band.area.left, kTableLeftMargin);
    // The band runs from the left margin to the right edge of the last column.
    EXPECT_EQ(band.area.right, columnLeft(table, table.columnCount(), 9)) << "to the last column";
}

// A window scrolled down and right: the header line and the Name and EPIC
// columns stay at its top and left edges.
TEST_F(TableDrawing, AScrolledWindowKeepsTheHeaderAndKeyColumnsInView) {
    // The 20 stocks added here make 23 rows, so the table overflows the window both down and
    // across.
    for (int i = 0; i < 20; ++i) {
        addQuote(addStock("S" + std::to_string(i), "Stock " + std::to_string(i)),
                 quote(10 + i, 11 + i, 10.5 + i));
    }
    const int line = RecordingCanvas::kLineHeight;
    SnapTable table(stockwatch, state());
    // This is the right edge of the two key columns, 229 at 9 per character.
    const int keyRight = columnLeft(table, 2, 9);
    // The window covers x 300-700 and y 80-208.
    const Rect visible{300, 5 * line, 300 + 400, 5 * line + 8 * line};
    RecordingCanvas canvas;
    // Row 6 (the fourth added stock) is selected, so its band is at y 112.
    drawScrolledTable(canvas, table, 6, visible);

    // The header line at the window's top: key headers at its left edge,
    // the others where their columns are.
    const auto* name = canvas.findText("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->y, visible.top);
    // A key header is shifted by the window's left edge. A non-key header such as Vol stays at its
    // table position.
    EXPECT_EQ(name->x, visible.left + 4 + (20 * 9 - 4 * 8) / 2);
    const auto* volume = canvas.findText("Vol");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->y, visible.top);
    EXPECT_EQ(volume->x, columnLeft(table, SnapTable::kVolume, 9) + (10 * 9 - 3 * 8) / 2);

    // Row r is at (r + 1) lines; rows 0-3 are above the window and row 4's
    // line is under the header line, so the first row in view is row 5: the
    // index, RIS and LNG come before S0, S1 and S2.
    EXPECT_EQ(canvas.findText("Stock 1"), nullptr) << "under the header line";
    const auto* first = canvas.findText("Stock 2");
    ASSERT_NE(first, nullptr);
    // The first row in view is row 5, drawn at its own y of 96 and shifted right like the key
    // columns.
    EXPECT_EQ(first->y, 6 * line);
    EXPECT_EQ(first->x, visible.left + 4);
    const auto* epic = canvas.findText("S2");
    ASSERT_NE(epic, nullptr);
    EXPECT_EQ(epic->x, visible.left + columnLeft(table, 1, 9));
    // Row 15 would be at 256, past the window's bottom of 208. The last row in view is row 11, at
    // 192.
    EXPECT_EQ(canvas.findText("Stock 12"), nullptr) << "below the window";

    // The key columns and the header are laid over what scrolled under them,
    // and the selected row's band runs across the window.
    bool keyBand = false;
    bool headerBand = false;
    bool selectedBand = false;
    for (const RecordingCanvas::Fill& fill : canvas.fills()) {
        // The key columns' cover for row 5 is white and spans 0-229 from the window's left edge.
        keyBand |= fill.area.left == visible.left && fill.area.right == visible.left + keyRight &&
                   fill.area.top == 6 * line && fill.colour == kWhite;
        headerBand |= fill.area.top == visible.top && fill.area.left == visible.left &&
                      fill.area.right >= visible.right && fill.colour == kWhite;
        selectedBand |= fill.area.top == 7 * line && fill.area.left == visible.left &&
                        fill.area.right >= visible.right && fill.colour == kLightGrey;
    }
    EXPECT_TRUE(keyBand);
    EXPECT_TRUE(headerBand);
    EXPECT_TRUE(selectedBand);
    // The header band comes after every row, so nothing is drawn over it.
    ASSERT_FALSE(canvas.texts().empty());
    EXPECT_EQ(canvas.texts().back().y, visible.top);
}

// The palette's background fills the header and its text colour draws it. The selected row uses
// its highlight, and cell colours come from its mapping of the cell colour indices.
TEST_F(TableDrawing, DrawsInTheColoursOfTheCanvasPalette) {
    class DarkCanvas : public RecordingCanvas {
    public:
        const DisplayPalette& palette() const override { return darkPalette; }
        // The first colour is the background and the second the text colour.
        DisplayPalette darkPalette = displayPaletteOn({30, 30, 30}, {230, 230, 230});
    };
    DarkCanvas canvas;
    SnapTable table(stockwatch, state());
    drawTable(canvas, table, 1);
    const DisplayPalette& dark = canvas.darkPalette;
    const auto* header = canvas.findText("Name");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->colour, (Colour{230, 230, 230}));
    EXPECT_EQ(header->background, (Colour{30, 30, 30}));
    ASSERT_NE(canvas.findText("6000.00"), nullptr);
    EXPECT_EQ(canvas.findText("6000.00")->colour, dark.colour(kCellRed));
    ASSERT_NE(canvas.findText("101.00"), nullptr);
    EXPECT_EQ(canvas.findText("101.00")->colour, dark.colour(kCellBlue));
    EXPECT_EQ(canvas.findText("101.00")->background, dark.highlight) << "the selected row";
}

// On a light background the default palette's cell colours and highlight are kept, and only the
// background and black take the given colours.
TEST(DisplayPalette, KeepsPapersColoursOnLightThemesAndBrightensThemOnDarkOnes) {
    const DisplayPalette paper;
    const DisplayPalette light = displayPaletteOn({250, 250, 245}, {20, 20, 20});
    EXPECT_EQ(light.colour(kCellRed), paper.colour(kCellRed));
    EXPECT_EQ(light.highlight, paper.highlight);
    EXPECT_EQ(light.background, (Colour{250, 250, 245}));
    EXPECT_EQ(light.colour(kCellBlack), (Colour{20, 20, 20}));

    // On a dark background every colour must stand out from it clearly.
    const Colour background{35, 38, 41};
    const DisplayPalette dark = displayPaletteOn(background, {239, 240, 241});
    // Weighted brightness on a 0-255 scale. The background here gives 37445 / 1000 = 37 and the
    // text 239, so each cell colour must reach 107 and the highlight must fall strictly between 37
    // and 169.
    auto luminance = [](Colour c) { return (c.red * 299 + c.green * 587 + c.blue * 114) / 1000; };
    for (int index : {kCellBlack, kCellRed, kCellGreen, kCellBlue, kCellGrey}) {
        SCOPED_TRACE(index);
        EXPECT_GE(luminance(dark.colour(index)) - luminance(background), 70);
    }
    EXPECT_GT(luminance(dark.highlight), luminance(background));
    EXPECT_LT(luminance(dark.highlight), luminance(dark.colour(kCellBlack)) - 70)
        << "text stays readable on the selected row";
    EXPECT_NE(dark.colour(kCellRed), dark.colour(kCellGreen));
}

// drawTable is expected to put back the text colour, the background colour and the text mode it
// found on the canvas.
TEST_F(TableDrawing, RestoresTheCanvasColoursAndMode) {
    RecordingCanvas canvas;
    canvas.setTextColour(kGrey);
    canvas.setBackgroundColour(kWhite);
    canvas.setOpaqueText(false);
    SnapTable table(stockwatch, state());
    drawTable(canvas, table, 1);
    EXPECT_EQ(canvas.textColour(), kGrey);
    EXPECT_EQ(canvas.backgroundColour(), kWhite);
    // setOpaqueText's result is read as the mode before the call, so false means the transparent
    // mode was restored.
    EXPECT_FALSE(canvas.setOpaqueText(false));
}

// With the 61-wide characters the level ends 8 x 61 from its column's left edge, while its text is
// still 7 x 8 long. Lines are 23 apart, so row 1 is at 46.
TEST_F(TableDrawing, UsesTheFontsCharacterWidthAndLineHeight) {
    WideFontCanvas canvas;
    SnapTable table(stockwatch, state());
    drawTable(canvas, table, -1);
    const auto* level = canvas.findText("6000.00");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->x, columnLeft(table, SnapTable::kMid, 61) + 8 * 61 - 7 * 8);
    EXPECT_EQ(level->y, 23);
    EXPECT_EQ(canvas.findText("Rising plc")->y, 46);
}

TEST_F(TableDrawing, DrawsWhatEveryLayoutProduces) {
    // A purchase price and quantity on stock 1 give the portfolio layout figures to show for it.
    stockwatch.stockAt(1)->purchasePrice = 90;
    stockwatch.stockAt(1)->quantity = 100;
    struct Case {
        int displayMode;
        int historyField;
    } cases[] = {
        {kDisplaySnap, 0},    {kDisplayAlerts, 0},  {kDisplayPortfolio, 0}, {kDisplayDiff, 0},
        {kDisplayHistory, 0}, {kDisplayHistory, 1}, {kDisplayHistory, 2},   {kDisplayHistory, 3},
        {kDisplayHistory, 4}, {kDisplayHistory, 5}, {kDisplayHistory, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.displayMode << "/" << c.historyField);
        // Each display mode is checked, and each of the history fields 0-6. Stock 1 is selected,
        // with a range of 3 from 0.
        auto layout =
            makeTableLayout(stockwatch, c.displayMode, c.historyField, state(0, 3, 1), clock);
        ASSERT_NE(layout, nullptr);
        RecordingCanvas canvas;
        drawTable(canvas, *layout, -1);
        // rowsOf starts the layout over from its first row, so it reads the same rows drawTable
        // just drew.
        auto rows = rowsOf(*layout);
        ASSERT_FALSE(rows.empty());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(r);
            std::vector<std::string> expected;
            for (const Cell& cell : rows[r]) {
                if (!cell.text.empty()) {
                    expected.push_back(cell.text);
                }
            }
            std::vector<std::string> drawn;
            for (const auto& text :
                 canvas.textsAt(static_cast<int>(r + 1) * RecordingCanvas::kLineHeight)) {
                drawn.push_back(text.text);
            }
            EXPECT_EQ(drawn, expected);
        }
        // Nothing is drawn on the line after the last row.
        EXPECT_TRUE(canvas.textsAt(static_cast<int>(rows.size() + 1) * RecordingCanvas::kLineHeight)
                        .empty());
    }
}

// The TablePage fields in order are first row 1, one row, two key columns, and columns 6 up to but
// not including 8.
TEST_F(TableDrawing, APageDrawsTheHeaderTheKeyColumnsAndItsOwnRowsAndColumnsOnly) {
    SnapTable table(stockwatch, state());
    RecordingCanvas canvas;
    // Row 1 (Rising plc) in the key columns and Mid, Chng.
    drawTablePage(canvas, table, 1, TablePage{1, 1, 2, 6, 8});
    std::vector<std::string> header;
    std::vector<int> headerLefts;
    for (const auto& text : canvas.textsAt(0)) {
        header.push_back(text.text);
        headerLefts.push_back(text.x);
    }
    ASSERT_EQ(header, (std::vector<std::string>{"Name", "EPIC", "Mid", "Chng"}));
    std::vector<std::string> row;
    for (const auto& text : canvas.textsAt(RecordingCanvas::kLineHeight)) {
        row.push_back(text.text);
        // The page's selected row is highlighted as in the window.
        EXPECT_EQ(text.background, kLightGrey);
    }
    EXPECT_EQ(row, (std::vector<std::string>{"Rising plc", "RIS", "101.00", "2.00"}));
    // The page draws 8 texts: four headers and four cells.
    EXPECT_EQ(canvas.texts().size(), 8u);
    // Mid follows EPIC at once, centred in its own width: (8 - 3) x 9 / 2.
    const int midLeft = columnLeft(table, 2, 9);
    EXPECT_EQ(headerLefts[2], midLeft + (8 * 9 - 3 * 8) / 2);
}

}  // namespace
}  // namespace quotarium
