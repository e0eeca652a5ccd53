/*
 * Tests check the SVG text that SvgCanvas builds from drawing calls, the font pixel sizes it
 * picks, and the XML escaping of text. Each test draws on a fresh canvas and then searches the
 * string from document() for expected fragments. Text measurement and drawing are tested together
 * because the width from textExtent is also written out as the element's textLength. The last test
 * checks that the graph font's five-digit labels fit their margin.
 */
#include "scripted/svg_canvas.h"

#include <string>

#include <gtest/gtest.h>

#include "graphs/graph_drawing.h"

namespace quotarium {
namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Counts matches that overlap, because the search restarts one byte after each match: count("aaa",
// "aa") is 2.
int count(const std::string& text, const std::string& part) {
    int found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

TEST(SvgCanvas, IsADocumentOfTheCanvasSize) {
    SvgCanvas canvas({640, 480});
    EXPECT_EQ(canvas.clientSize(), (Size{640, 480}));
    std::string svg = canvas.document();
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_TRUE(contains(svg, "width=\"640\" height=\"480\" viewBox=\"0 0 640 480\""));
    EXPECT_TRUE(contains(svg, "fill=\"#ffffff\""));
    // The document must end with the closing svg tag and a newline, which are the last seven
    // bytes.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

// A pen's strokes are kept as one path until the pen changes: a moveTo only adds an M step, while
// selectPen closes the path and starts a new one, so exactly two paths are expected.
TEST(SvgCanvas, ConnectedLinesOfOnePenAreOnePath) {
    SvgCanvas canvas({100, 100});
    canvas.selectPen(kGrey);
    canvas.moveTo(10, 20);
    canvas.lineTo(30, 40);
    canvas.lineTo(50, 60);
    canvas.moveTo(0, 5);
    canvas.lineTo(7, 5);
    canvas.selectPen(kRed);
    canvas.moveTo(1, 2);
    canvas.lineTo(3, 4);
    std::string svg = canvas.document();
    EXPECT_TRUE(contains(svg, "<path d=\"M10 20L30 40L50 60M0 5L7 5\" stroke=\"#969696\""));
    EXPECT_TRUE(contains(svg, "<path d=\"M1 2L3 4\" stroke=\"#ff0000\""));
    EXPECT_EQ(count(svg, "<path "), 2);
}

TEST(SvgCanvas, FontSizeFollowsTheFont) {
    struct {
        int height;
        int pixels;
    } cases[] = {{-14, 14}, {-11, 11}, {24, 20}, {0, 12}, {-100000, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        FontSpec font;
        font.height = c.height;
        EXPECT_EQ(SvgCanvas::pixelSize(font), c.pixels);
    }
}

TEST(SvgCanvas, TextIsMeasuredAsItIsDrawn) {
    SvgCanvas canvas({200, 100});
    FontSpec font;
    font.height = -20;
    font.faceName = "Courier New";
    font.weight = 700;
    canvas.selectFont(font);
    canvas.setTextColour(kBlue);
    // Canvas text is Windows-1252, as the core holds it: "\xA3" is the pound sign.
    Size extent = canvas.textExtent("\xA3 1,234");
    // Width is the character count times a fixed charWidth: the seven characters give 7 *
    // charWidth, and the one-byte sign counts as one character.
    EXPECT_EQ(extent.width, 7 * canvas.charWidth());
    EXPECT_EQ(extent.height, canvas.lineHeight());
    EXPECT_EQ(canvas.fontMetrics().averageCharWidth, canvas.charWidth());
    EXPECT_GT(canvas.lineHeight(), canvas.ascent());
    canvas.drawText(5, 30, "\xA3 1,234");
    std::string svg = canvas.document();
    // drawText's y is the top of the text, so the baseline in the SVG is y plus the font's ascent:
    // 30 + ascent.
    std::string expected = "<text x=\"5\" y=\"" + std::to_string(30 + canvas.ascent()) +
                           "\" font-family=\"'Courier New', monospace\" font-size=\"20\" "
                           "font-weight=\"bold\" fill=\"#0000ff\"";
    EXPECT_TRUE(contains(svg, expected)) << svg;
    EXPECT_TRUE(contains(svg, "textLength=\"" + std::to_string(extent.width) + "\""));
    EXPECT_TRUE(contains(svg, ">£ 1,234</text>"));
}

TEST(SvgCanvas, OpaqueTextStandsOnItsBackground) {
    SvgCanvas canvas({200, 100});
    canvas.setBackgroundColour(kLightGrey);
    // Opaque text starts off, so the setter gives back false.
    EXPECT_FALSE(canvas.setOpaqueText(true));
    canvas.drawText(4, 6, "ab");
    Size extent = canvas.textExtent("ab");
    // The background rectangle starts at the text's top-left point (4, 6), not at its baseline,
    // and uses the text's measured size.
    EXPECT_TRUE(contains(canvas.document(), "<rect x=\"4\" y=\"6\" width=\"" +
                                                std::to_string(extent.width) + "\" height=\"" +
                                                std::to_string(extent.height) +
                                                "\" fill=\"#dcdcdc\""));
}

TEST(SvgCanvas, SettersGiveBackThePreviousValue) {
    SvgCanvas canvas({10, 10});
    // A new canvas starts with black text, a white background and a default FontSpec.
    EXPECT_EQ(canvas.setTextColour(kRed), kBlack);
    EXPECT_EQ(canvas.setTextColour(kBlack), kRed);
    EXPECT_EQ(canvas.setBackgroundColour(kGrey), kWhite);
    FontSpec font;
    font.faceName = "Arial";
    EXPECT_EQ(canvas.selectFont(font), FontSpec());
    EXPECT_EQ(canvas.selectFont(FontSpec()), font);
}

TEST(SvgCanvas, TextIsEscapedForXml) {
    struct {
        const char* why;
        std::string text;
        std::string escaped;
    } cases[] = {
        {"markup", "M&S <plc> \"A\" 'B'", "M&amp;S &lt;plc&gt; &quot;A&quot; &apos;B&apos;"},
        {"UTF-8 passes", "Nestl\xC3\xA9 \xE2\x82\xAC", "Nestl\xC3\xA9 \xE2\x82\xAC"},
        {"a Latin-1 pound sign",
         "\xA3"
         "5",
         "\xC2\xA3"
         "5"},
        {"a cut sequence", "a\xE2\x82", "a\xC3\xA2\xC2\x82"},
        {"an overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"control characters",
         std::string("a\x01"
                     "b\0c",
                     5),
         "a?b?c"},
        {"tabs and line ends stay", "a\tb\n", "a\tb\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(escapeXml(c.text), c.escaped);
    }
    SvgCanvas canvas({100, 100});
    // Measuring counts input characters rather than output bytes, so two bytes in give 2 *
    // charWidth even though escaping makes the result longer.
    EXPECT_EQ(canvas
                  .textExtent("\xA3"
                              "5")
                  .width,
              2 * canvas.charWidth());
}

// The core's texts are Windows-1252 (names from quote pages and old files);
// the document is UTF-8 and must stay valid XML whatever bytes a name holds.
TEST(SvgCanvas, DrawnTextIsWindows1252ConvertedToUtf8) {
    // Unlike escapeXml, drawText converts every byte from Windows-1252, even when the bytes would
    // pass as UTF-8. The characters count sets textLength to characters * charWidth.
    struct {
        const char* why;
        std::string text;
        std::string drawn;
        int characters;
    } cases[] = {
        {"accent and euro", "Nestl\xE9 \x80", "Nestl\xC3\xA9 \xE2\x82\xAC", 8},
        {"pound sign",
         "\xA3"
         "5",
         "\xC2\xA3"
         "5",
         2},
        {"bytes that look like UTF-8 are two characters", "\xC3\xA9", "\xC3\x83\xC2\xA9", 2},
        {"markup", "M&S", "M&amp;S", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SvgCanvas canvas({200, 100});
        canvas.drawText(1, 1, c.text);
        const std::string svg = canvas.document();
        EXPECT_TRUE(contains(svg, ">" + c.drawn + "</text>")) << svg;
        EXPECT_TRUE(contains(
            svg, "textLength=\"" + std::to_string(c.characters * canvas.charWidth()) + "\""));
    }
}

TEST(SvgCanvas, NothingIsDrawnForEmptyText) {
    SvgCanvas canvas({100, 100});
    canvas.drawText(1, 1, "");
    // Empty text adds no text element, and so no empty text node.
    EXPECT_FALSE(contains(canvas.document(), "<text"));
}

TEST(SvgCanvas, TheGraphFontFitsFiveDigitsBesideThePlot) {
    // Prices in pence run to five digits; their right-hand labels stand
    // kValueLabelRight pixels from the edge.
    SvgCanvas canvas({100, 100});
    canvas.selectFont(graphFont());
    // The widest five-digit price must leave at least two pixels of space inside the label margin.
    EXPECT_LE(canvas.textExtent("11425").width, kValueLabelRight - 2);
}

}  // namespace
}  // namespace quotarium
