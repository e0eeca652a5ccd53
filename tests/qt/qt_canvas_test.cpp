/*
 * Checks how QtCanvas draws onto a QImage through a QPainter: text hung from its top-left corner,
 * opaque backgrounds, text and pen colours, one-pixel lines, clipping, measuring without a
 * painter, and font sizing at different resolutions. The table and graph tests draw the same
 * picture twice, once on a RecordingCanvas and once on a QtCanvas wrapped in RecordingQtCanvas.
 * That wrapper writes down each text and line while passing every call on to the real canvas. The
 * two records are then compared item by item, and the drawn pixels are checked against each
 * recorded item. Each drawing is saved through picturePath so it can be looked at.
 */
#include "qt/qt_canvas.h"

#include <QFontMetrics>

#include <QImage>
#include <QPainter>
#include <QRect>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "display/snap_table.h"
#include "display/table_drawing.h"
#include "display/table_fixture.h"
#include "graphs/graph_drawing.h"
#include "graphs/graph_fixture.h"
#include "model/preferences.h"
#include "picture_path.h"
#include "qt/qt_font.h"
#include "qt/qt_text.h"
#include "scripted/recording_canvas.h"

namespace quotarium {
namespace {

// DejaVu Sans Mono at the pixel size whose cells are the recording canvas's
// (kCharWidth by kLineHeight, no leading), so that a drawing laid out on
// either canvas puts every text at the same place; nothing when no size fits.
std::optional<FontSpec> fontLikeTheRecordingCanvas() {
    // Tries the sizes in rising order and returns the first that fits. A QtMeasuringCanvas is
    // enough here, since only metrics are read.
    for (int pixels = 8; pixels <= 24; ++pixels) {
        FontSpec font;
        font.height = -pixels;
        font.faceName = "DejaVu Sans Mono";
        font.pitchAndFamily = 0x31;
        QtMeasuringCanvas canvas;
        canvas.selectFont(font);
        const FontMetrics metrics = canvas.fontMetrics();
        // Matching average width and height alone could be chance, so the digits and punctuation a
        // table is made of must also measure exactly 14 cells. With 8-pixel cells, that is 112
        // pixels.
        if (metrics.averageCharWidth == RecordingCanvas::kCharWidth &&
            metrics.height == RecordingCanvas::kLineHeight && metrics.externalLeading == 0 &&
            canvas.textExtent("0123456789 ,.%").width == 14 * RecordingCanvas::kCharWidth) {
            return font;
        }
    }
    // Callers assert on this, so a machine without a fitting face fails outright rather than
    // comparing misplaced texts.
    return std::nullopt;
}

// Passes every call on to a QtCanvas, writing down the texts and lines as
// drawn. With `onlyFont` every font selected is that one, as on the recording
// canvas, whose characters are all the same size whatever the font.
class RecordingQtCanvas : public Canvas {
public:
    // Keeps a reference, so `drawn` must outlive this object. Selecting `onlyFont` at once means
    // text drawn before any selectFont call is already in that font.
    explicit RecordingQtCanvas(QtCanvas& drawn, std::optional<FontSpec> onlyFont = std::nullopt)
        : m_drawn(drawn), m_onlyFont(std::move(onlyFont)) {
        if (m_onlyFont) {
            m_drawn.selectFont(*m_onlyFont);
        }
    }

    Size clientSize() const override { return m_drawn.clientSize(); }
    // Returns the font previously asked for, not the one forwarded, so callers restoring fonts get
    // their own specs back; m_font starts as a default FontSpec.
    FontSpec selectFont(const FontSpec& font) override {
        FontSpec previous = m_font;
        m_font = font;
        m_drawn.selectFont(m_onlyFont ? *m_onlyFont : font);
        return previous;
    }
    FontMetrics fontMetrics() const override { return m_drawn.fontMetrics(); }
    Size textExtent(std::string_view text) const override { return m_drawn.textExtent(text); }
    Colour setTextColour(Colour colour) override {
        m_text = colour;
        return m_drawn.setTextColour(colour);
    }
    Colour setBackgroundColour(Colour colour) override {
        m_background = colour;
        return m_drawn.setBackgroundColour(colour);
    }
    bool setOpaqueText(bool opaque) override {
        m_opaque = opaque;
        return m_drawn.setOpaqueText(opaque);
    }
    // Each text is stored with the colours, opacity and requested font in force when it was drawn,
    // in RecordingCanvas::Text's field order, before it is forwarded.
    void drawText(int x, int y, std::string_view text) override {
        texts.push_back({x, y, std::string(text), m_text, m_background, m_opaque, m_font});
        m_drawn.drawText(x, y, text);
    }
    void selectPen(Colour colour) override {
        m_pen = colour;
        m_drawn.selectPen(colour);
    }
    void moveTo(int x, int y) override {
        m_x = x;
        m_y = y;
        m_drawn.moveTo(x, y);
    }
    // A segment runs from the last moveTo or lineTo point, or from (0,0) if neither came first.
    // Moving the position on makes chained calls record joined segments.
    void lineTo(int x, int y) override {
        lines.push_back({m_x, m_y, x, y, m_pen});
        m_x = x;
        m_y = y;
        m_drawn.lineTo(x, y);
    }

    // Public, so tests read the records directly.
    std::vector<RecordingCanvas::Text> texts;
    std::vector<RecordingCanvas::Line> lines;

private:
    QtCanvas& m_drawn;
    std::optional<FontSpec> m_onlyFont;
    FontSpec m_font;
    // These start values match what QtCanvas's setters return on their first call in the tests
    // below: black text, white background, transparent.
    Colour m_text = kBlack;
    Colour m_background = kWhite;
    bool m_opaque = false;
    Colour m_pen = kBlack;
    int m_x = 0;
    int m_y = 0;
};

// The QColor gets full alpha, so it compares equal to pixels read from a Format_RGB32 image.
QColor toQColor(Colour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

// The smallest rectangle holding every pixel of `image` that is not `paper`.
QRect inkBounds(const QImage& image, QColor paper, QRect within) {
    // Starts null, and uniting a null QRect with another gives the other, so the result stays null
    // when no pixel differs; tests use isNull as "nothing drawn". Only pixels inside `within` are
    // looked at.
    QRect ink;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (image.pixelColor(x, y) != paper) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// Needs an exact match, so blended anti-aliased edge pixels do not count. Stops at the first hit.
bool hasColour(const QImage& image, QColor colour, QRect within) {
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

class QtCanvasTest : public ::testing::Test {
protected:
    // Every test paints on this white 400 by 200 image and ends its painter before reading pixels.
    QtCanvasTest() : image(400, 200, QImage::Format_RGB32) { image.fill(Qt::white); }

    FontSpec mono() const {
        FontSpec font;
        // With this font the canvas reports a line height of 19, which the clip test asserts its
        // pixel bounds on.
        font.height = -16;
        font.faceName = "DejaVu Sans Mono";
        return font;
    }

    QImage image;
};

TEST_F(QtCanvasTest, TextHangsFromTheTopLeftCornerGiven) {
    QPainter painter(&image);
    QtCanvas canvas(painter, {400, 200});
    canvas.selectFont(mono());
    // Measured before drawing, so the box below is the extent the text was laid out in.
    const Size extent = canvas.textExtent("Hg|");
    canvas.drawText(50, 40, "Hg|");
    // The painter is ended so that every drawing is on the image before pixels are read.
    painter.end();
    const QRect box(50, 40, extent.width, extent.height);
    const QRect ink = inkBounds(image, Qt::white, image.rect());
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(box.contains(ink))
        << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // The capital reaches up near the top of the cell, the descender down
    // near its foot: the text is not hung from its baseline.
    EXPECT_LT(ink.top() - box.top(), extent.height / 3);
    EXPECT_GT(ink.bottom(), box.top() + extent.height * 2 / 3);
}

TEST_F(QtCanvasTest, OpaqueTextFillsItsExtentWithTheBackground) {
    QPainter painter(&image);
    QtCanvas canvas(painter, {400, 200});
    canvas.selectFont(mono());
    // Setters return the value they replace; white is the starting background.
    EXPECT_EQ(canvas.setBackgroundColour(kLightGrey), kWhite);
    EXPECT_FALSE(canvas.setOpaqueText(true));
    // Spaces leave no glyph ink, so the only pixels changed are the opaque background box, and its
    // bounds must equal the extent exactly.
    const Size extent = canvas.textExtent("   ");
    canvas.drawText(10, 20, "   ");
    EXPECT_TRUE(canvas.setOpaqueText(false));
    canvas.setBackgroundColour(kRed);
    canvas.drawText(10, 100, "   ");  // transparent: no box
    painter.end();
    // The red transparent row left nothing, so the grey box is all there is.
    EXPECT_EQ(inkBounds(image, Qt::white, image.rect()),
              QRect(10, 20, extent.width, extent.height));
    EXPECT_EQ(image.pixelColor(10, 20), toQColor(kLightGrey));
}

TEST_F(QtCanvasTest, TextComesInTheTextColour) {
    QPainter painter(&image);
    QtCanvas canvas(painter, {400, 200});
    canvas.selectFont(mono());
    EXPECT_EQ(canvas.setTextColour(kRed), kBlack);
    canvas.drawText(10, 10, "-12.50");
    painter.end();
    EXPECT_TRUE(hasColour(image, toQColor(kRed), image.rect()));
    // No black at all shows that no part of the text fell back to the default colour.
    EXPECT_FALSE(hasColour(image, Qt::black, image.rect()));
}

TEST_F(QtCanvasTest, LinesAreSolidOnePixelWideFromTheCurrentPosition) {
    QPainter painter(&image);
    QtCanvas canvas(painter, {400, 200});
    canvas.selectPen(kBlue);
    canvas.moveTo(10, 20);
    canvas.lineTo(50, 20);
    canvas.lineTo(50, 60);  // on from where the last line ended
    painter.end();
    // Stops before x 50, which belongs to the vertical line; the white rows above and below show
    // the line is one pixel thick.
    for (int x = 10; x < 50; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(image.pixelColor(x, 20), toQColor(kBlue));
        EXPECT_EQ(image.pixelColor(x, 19), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(x, 21), QColor(Qt::white));
    }
    for (int y = 20; y < 60; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(image.pixelColor(50, y), toQColor(kBlue));
        // Checks x 49 one row down, because (49, 20) is the horizontal line's last pixel.
        EXPECT_EQ(image.pixelColor(49, y + 1), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(51, y), QColor(Qt::white));
    }
}

// Rows a window does not show are skipped; rows it shows in part are drawn.
TEST_F(QtCanvasTest, TextOutsideTheClipIsLeftOutAndTextPartlyInsideIsDrawn) {
    struct Case {
        const char* how;
        std::function<void(QPainter&)> prepare;
        std::vector<int> ys;
        int inkTop;  // in device pixels, for a font 19 pixels high
        int inkBottom;
    };
    // Traced with 19-pixel rows. Clipped to rows 50 to 99: the text at 0 is outside, the one at 40
    // is cut at 50, the one at 60 ends at 78, and the one at 150 is outside. Scrolled up by 100:
    // the text at 10 lands at -90 and is off the image, 90 lands at -10 and shows from 0, 150
    // lands at 50 and ends at 68, and 320 lands past the 200-pixel image.
    const Case cases[] = {
        {"clipped",
         [](QPainter& painter) { painter.setClipRect(0, 50, 400, 50); },
         {0, 40, 60, 150},
         50,
         78},
        {"scrolled",
         [](QPainter& painter) { painter.translate(0, -100); },
         {10, 90, 150, 320},
         0,
         68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The image is shared between cases, so it is cleared each time.
        image.fill(Qt::white);
        QPainter painter(&image);
        c.prepare(painter);
        QtCanvas canvas(painter, {400, 200});
        canvas.selectFont(mono());
        // The expected bounds above assume this height.
        ASSERT_EQ(canvas.fontMetrics().height, 19);
        // An opaque red box fills each text's whole cell, so the ink edges are cell edges rather
        // than glyph edges.
        canvas.setOpaqueText(true);
        canvas.setBackgroundColour(kRed);
        for (int y : c.ys) {
            canvas.drawText(10, y, "888");
        }
        painter.end();
        const QRect ink = inkBounds(image, Qt::white, image.rect());
        EXPECT_EQ(ink.top(), c.inkTop);
        EXPECT_EQ(ink.bottom(), c.inkBottom);
    }
}

TEST_F(QtCanvasTest, TextLeftOrRightOfTheClipIsLeftOut) {
    QPainter painter(&image);
    // Only columns 100 to 199 can be drawn on.
    painter.setClipRect(100, 0, 100, 200);
    QtCanvas canvas(painter, {400, 200});
    canvas.selectFont(mono());
    canvas.setOpaqueText(true);
    canvas.setBackgroundColour(kRed);
    const int width = canvas.textExtent("888").width;
    // At 100 - width the text ends at column 99 and is fully outside. At 90 it straddles the clip
    // and is cut at 100. At 150 it ends at 150 + width - 1. At 200 it starts past the clip. So the
    // ink spans from 100 to that end.
    for (int x : {100 - width, 90, 150, 200}) {
        canvas.drawText(x, 10, "888");
    }
    painter.end();
    const QRect ink = inkBounds(image, Qt::white, image.rect());
    EXPECT_EQ(ink.left(), 100);
    EXPECT_EQ(ink.right(), 150 + width - 1);
}

// Measuring adds up the characters' advances; the fonts are made so that this
// is exactly the width Qt lays the text out in.
TEST(QtCanvasMeasure, ATextIsAsWideAsQtLaysItOut) {
    const char* faces[] = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"};
    // The empty text is included: it must measure zero wide yet still have the font's height.
    const char* texts[] = {"", "Tesco plc", "AV. 1,234,567 -0.25%", "Waffle fix: LT AW To",
                           "caf\xe9 \x80\xa3 \x93quoted\x94"};
    for (const char* face : faces) {
        for (int weight : {400, 700}) {
            FontSpec font;
            font.height = -15;
            font.weight = weight;
            font.faceName = face;
            QtMeasuringCanvas canvas;
            canvas.selectFont(font);
            const QFontMetrics metrics(toQFont(font));
            for (const char* text : texts) {
                SCOPED_TRACE(std::string(face) + " " + std::to_string(weight) + " " + text);
                // Width is compared with Qt's own advance for the same text after toQString;
                // height must be the font's line height, whatever the text.
                EXPECT_EQ(canvas.textExtent(text).width,
                          metrics.horizontalAdvance(toQString(text)));
                EXPECT_EQ(canvas.textExtent(text).height, metrics.height());
            }
        }
    }
}

TEST_F(QtCanvasTest, MeasuresWithoutAPainterAsWithOne) {
    QtMeasuringCanvas measuring({640, 480});
    EXPECT_EQ(measuring.clientSize(), (Size{640, 480}));
    QPainter painter(&image);
    QtCanvas drawing(painter, {400, 200});
    for (QtCanvas* canvas : {static_cast<QtCanvas*>(&measuring), &drawing}) {
        // Both canvases start with a default FontSpec, which is what the first selectFont hands
        // back.
        EXPECT_EQ(canvas->selectFont(mono()), FontSpec{});
    }
    EXPECT_EQ(measuring.textExtent("Portfolio 1,234.56"), drawing.textExtent("Portfolio 1,234.56"));
    EXPECT_EQ(measuring.fontMetrics().height, drawing.fontMetrics().height);
    EXPECT_EQ(measuring.fontMetrics().averageCharWidth, drawing.fontMetrics().averageCharWidth);
    // Guards against an extent that ignores the text.
    EXPECT_GT(measuring.textExtent("WWW").width, measuring.textExtent("W").width);
    // Drawing calls on a canvas with no painter are accepted and do nothing visible.
    measuring.drawText(0, 0, "nothing to draw on");  // and no harm done
    measuring.lineTo(10, 10);
}

class QtCanvasTable : public testing::TableTest {
protected:
    // Adds an index quote and three stocks: one with its marker set, and one with a name longer
    // than its column.
    QtCanvasTable() {
        addQuote(index(), quote(0, 0, 6000, -20));
        Snapshot& rising =
            addQuote(addStock("RIS", "Rising plc"), quote(100, 102, 101, 2, 1234567));
        rising.marker = true;
        addQuote(addStock("FAL", "Falling plc"), quote(50, 52, 51, -3));
        addQuote(addStock("LNG", "A name far too long for its column"), quote(5, 6, 5.5));
    }
};

TEST_F(QtCanvasTable, DrawsTheTextsOfATableWhereTheRecordingCanvasHasThem) {
    const std::optional<FontSpec> font = fontLikeTheRecordingCanvas();
    ASSERT_TRUE(font.has_value()) << "no size of DejaVu Sans Mono has 8 x 16 pixel cells";
    // Both drawings are given this same row as the selected one.
    constexpr int kSelected = 1;

    SnapTable sizing(stockwatch, state());
    const int width = kTableLeftMargin + sizing.extent().width * 9 + 8;  // 8 x 1.22 = 9 a character
    RecordingCanvas recording({width, 120});
    recording.selectFont(*font);
    SnapTable recordedTable(stockwatch, state());
    drawTable(recording, recordedTable, kSelected);

    QImage table(width, 120, QImage::Format_RGB32);
    table.fill(Qt::white);
    QPainter painter(&table);
    QtCanvas qt(painter, {width, 120});
    // Without onlyFont, every font the table selects reaches Qt as asked.
    RecordingQtCanvas drawn(qt);
    drawn.selectFont(*font);
    SnapTable drawnTable(stockwatch, state());
    drawTable(drawn, drawnTable, kSelected);
    painter.end();
    // The picture is saved for inspection; only success of the save is checked.
    EXPECT_TRUE(table.save(testing::picturePath("canvas_table.png")));

    // The records must have the same length and order, because they are compared pair by pair.
    ASSERT_EQ(drawn.texts.size(), recording.texts().size());
    ASSERT_FALSE(drawn.texts.empty());
    for (std::size_t i = 0; i < drawn.texts.size(); ++i) {
        const RecordingCanvas::Text& want = recording.texts()[i];
        const RecordingCanvas::Text& got = drawn.texts[i];
        SCOPED_TRACE(want.text);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.colour, want.colour);
        EXPECT_EQ(got.background, want.background);

        // On the image: the text's own colour inside its cell, on its background.
        const QRect cell(got.x, got.y,
                         static_cast<int>(got.text.size()) * RecordingCanvas::kCharWidth,
                         RecordingCanvas::kLineHeight);
        ASSERT_TRUE(table.rect().contains(cell));
        EXPECT_TRUE(hasColour(table, toQColor(got.colour), cell));
        // The cell's top-left pixel shows the background, since glyphs do not reach that corner.
        EXPECT_EQ(table.pixelColor(cell.topLeft()), toQColor(got.background));
    }
    // Nothing was drawn below the last row.
    const int rows = 1 + stockwatch.stockCount();
    EXPECT_TRUE(inkBounds(table, Qt::white,
                          QRect(0, rows * RecordingCanvas::kLineHeight, width,
                                120 - rows * RecordingCanvas::kLineHeight))
                    .isNull());
}

class QtCanvasGraph : public testing::GraphFixture {
protected:
    Preferences preferences;
};

TEST_F(QtCanvasGraph, DrawsTheLinesAndLabelsOfAGraphWhereTheRecordingCanvasHasThem) {
    const std::optional<FontSpec> font = fontLikeTheRecordingCanvas();
    ASSERT_TRUE(font.has_value());
    useGraph(0);
    add(kSeriesOfferPrice);
    add(kSeriesMovingAverage, 3);
    // Forty quotes on a sine wave with an upward drift: i 0 to 19 fall on day 2 and 20 to 39 on
    // day 3.
    for (int i = 0; i < 40; ++i) {
        const double mid = 100 + 10 * std::sin(i / 5.0) + i / 4.0;
        addTo(stock, mid - 1, mid + 1, mid, testing::day(2 + i / 20),
              (i % 20) * 25);  // 09:00-16:55
    }
    constexpr Size kSize{640, 360};

    RecordingCanvas recording(kSize);
    drawGraph(recording, stock, preferences);

    QImage graph(kSize.width, kSize.height, QImage::Format_RGB32);
    graph.fill(Qt::white);
    QPainter painter(&graph);
    QtCanvas qt(painter, kSize);
    // The recording canvas measures every font alike, so Qt is made to draw every font the graph
    // selects in the matched font.
    RecordingQtCanvas drawn(qt, font);
    drawGraph(drawn, stock, preferences);
    painter.end();
    EXPECT_TRUE(graph.save(testing::picturePath("canvas_graph.png")));

    ASSERT_EQ(drawn.texts.size(), recording.texts().size());
    for (std::size_t i = 0; i < drawn.texts.size(); ++i) {
        SCOPED_TRACE(recording.texts()[i].text);
        EXPECT_EQ(drawn.texts[i].text, recording.texts()[i].text);
        EXPECT_EQ(drawn.texts[i].x, recording.texts()[i].x);
        EXPECT_EQ(drawn.texts[i].y, recording.texts()[i].y);
        EXPECT_EQ(drawn.texts[i].colour, recording.texts()[i].colour);
    }
    ASSERT_EQ(drawn.lines.size(), recording.lines().size());
    ASSERT_FALSE(drawn.lines.empty());
    for (std::size_t i = 0; i < drawn.lines.size(); ++i) {
        const RecordingCanvas::Line& want = recording.lines()[i];
        const RecordingCanvas::Line& got = drawn.lines[i];
        SCOPED_TRACE(i);
        // std::tie compares all four end points in one check.
        EXPECT_EQ(std::tie(got.x1, got.y1, got.x2, got.y2),
                  std::tie(want.x1, want.y1, want.x2, want.y2));
        EXPECT_EQ(got.colour, want.colour);
    }
    // Every colour drawn in is on the picture, and the last line is on top.
    for (Colour colour : {kBlack, kBlue, kRed}) {
        EXPECT_TRUE(hasColour(graph, toQColor(colour), graph.rect()))
            << colour.red << "," << colour.green << "," << colour.blue;
    }
    const RecordingCanvas::Line& last = drawn.lines.back();
    // The 3 by 3 box around the midpoint allows for rounding and for line rasterising; being drawn
    // last, the line's colour must show there.
    const QPoint middle((last.x1 + last.x2) / 2, (last.y1 + last.y2) / 2);
    EXPECT_TRUE(hasColour(graph, toQColor(last.colour), QRect(middle - QPoint(1, 1), QSize(3, 3))));
}

// A font's height in canvas units on an image of `dotsPerInch`.
int fontHeightAt(int dotsPerInch, QtCanvas::FontUnits units, const FontSpec& font) {
    QImage image(100, 100, QImage::Format_RGB32);
    // Converts dots per inch to dots per metre, as QImage stores them: 96 gives 3780, and 1200
    // gives 47244.
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    // `units` decides whether font sizes follow the image's resolution or a 96-dot screen.
    QtCanvas canvas(painter, {100, 100}, units);
    canvas.selectFont(font);
    return canvas.fontMetrics().height;
}

TEST(QtCanvasFontUnits, OnPaperAndPicturesEverySizeIsInPixelsOfA96DotScreen) {
    FontSpec pointSized;  // height 0: the platform's size, in points
    FontSpec pixelSized;
    pixelSized.height = -16;
    const auto screen = QtCanvas::FontUnits::ScreenPixels;
    const auto device = QtCanvas::FontUnits::Device;
    // A printer's resolution changes nothing: its painter is scaled instead.
    EXPECT_EQ(fontHeightAt(1200, screen, pointSized), fontHeightAt(96, screen, pointSized));
    EXPECT_EQ(fontHeightAt(1200, screen, pixelSized), fontHeightAt(96, screen, pixelSized));
    // The platform's own sizes grow with the resolution.
    EXPECT_GT(fontHeightAt(1200, device, pointSized), 4 * fontHeightAt(96, device, pointSized));
    // The point size on a 96-dot screen.
    const double points = QFont().pointSizeF();
    // For example, a 9-point default font expects 12 pixels, within 5.4 either way.
    EXPECT_NEAR(fontHeightAt(1200, screen, pointSized), points * 96 / 72, points * 0.6);
}

}  // namespace
}  // namespace quotarium
