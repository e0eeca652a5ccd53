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
    FontMetrics fontMetrics() const override { return {50, 20, 3}; }
};

// A window's paint that updates only part of the table.
class ClippedCanvas : public RecordingCanvas {
public:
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
        rising.marker = true;
        addQuote(addStock("LNG", "A name far too long for its column"), quote(5, 6, 5.5));
    }

    // The left edge of column `column` of `layout` for characters `charWidth` wide.
    static int columnLeft(const TableLayout& layout, int column, int charWidth) {
        std::vector<int> widths;
        layout.columnWidths(widths);
        int left = kTableLeftMargin;
        for (int c = 0; c < column; ++c) {
            left += widths[static_cast<std::size_t>(c)] * charWidth;
        }
        return left;
    }
};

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
            if (drawn.empty() || drawn.back() != text.y) {
                drawn.push_back(text.y);
            }
        }
        EXPECT_EQ(drawn, c.linesDrawn);
    }
}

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
    EXPECT_EQ(header[0].x, 4 + (20 * 9 - 4 * 8) / 2);
    EXPECT_EQ(header[1].x, 4 + 20 * 9 + (5 * 9 - 4 * 8) / 2);
    EXPECT_EQ(header[4].x, columnLeft(table, SnapTable::kSpreadPercent, 9) + (6 * 9 - 5 * 8) / 2);
}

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
    EXPECT_EQ(level->x, columnLeft(table, SnapTable::kMid, 9) + 8 * 9 - 7 * 8);
    EXPECT_EQ(level->y, line);
    EXPECT_EQ(level->colour, kRed);

    const auto* marker = canvas.findText("A");
    ASSERT_NE(marker, nullptr);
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
    for (const auto& text : canvas.texts()) {
        EXPECT_FALSE(text.text.empty());
        EXPECT_TRUE(text.opaque) << text.text;
    }
}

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

TEST_F(TableDrawing, RestoresTheCanvasColoursAndMode) {
    RecordingCanvas canvas;
    canvas.setTextColour(kGrey);
    canvas.setBackgroundColour(kWhite);
    canvas.setOpaqueText(false);
    SnapTable table(stockwatch, state());
    drawTable(canvas, table, 1);
    EXPECT_EQ(canvas.textColour(), kGrey);
    EXPECT_EQ(canvas.backgroundColour(), kWhite);
    EXPECT_FALSE(canvas.setOpaqueText(false));
}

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
        auto layout =
            makeTableLayout(stockwatch, c.displayMode, c.historyField, state(0, 3, 1), clock);
        ASSERT_NE(layout, nullptr);
        RecordingCanvas canvas;
        drawTable(canvas, *layout, -1);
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
        EXPECT_TRUE(canvas.textsAt(static_cast<int>(rows.size() + 1) * RecordingCanvas::kLineHeight)
                        .empty());
    }
}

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
    EXPECT_EQ(canvas.texts().size(), 8u);
    // Mid follows EPIC at once, centred in its own width: (8 - 3) x 9 / 2.
    const int midLeft = columnLeft(table, 2, 9);
    EXPECT_EQ(headerLefts[2], midLeft + (8 * 9 - 3 * 8) / 2);
}

}  // namespace
}  // namespace quotarium
