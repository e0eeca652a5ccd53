#include "qt/qt_text_cache.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_settings.h"
#include "display/layout_factory.h"
#include "display/table_drawing.h"
#include "display/table_fixture.h"
#include "picture_path.h"
#include "qt/qt_canvas.h"

namespace quotarium {
namespace {

// Paints with `draw` on an image of `size` (in device-independent pixels) at
// `pixelRatio`, scrolled by `scroll`, through a canvas that lays out every
// text anew, or through `cache` when given.
QImage paint(Size size, qreal pixelRatio, QPoint scroll, QtTextCache* cache,
             const std::function<void(Canvas&)>& draw) {
    QImage image(qRound(size.width * pixelRatio), qRound(size.height * pixelRatio),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-scroll);
    QtCanvas canvas(painter, size);
    if (cache != nullptr) {
        canvas.useTextCache(*cache);
    }
    draw(canvas);
    return image;
}

int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

// Expects `cached` to be `reference` pixel for pixel, leaving both as
// pictures to compare when not.
void expectSamePixels(const QImage& cached, const QImage& reference, const char* name) {
    const int differing = differingPixels(cached, reference);
    EXPECT_EQ(differing, 0) << name << ": pixels differ from laying out each text";
    if (differing != 0) {
        cached.save(testing::picturePath((std::string(name) + "_cached.png").c_str()));
        reference.save(testing::picturePath((std::string(name) + "_reference.png").c_str()));
    }
}

FontSpec fontOf(const char* face, int height, int weight = 400, int pitchAndFamily = 0) {
    FontSpec font;
    font.faceName = face;
    font.height = height;
    font.weight = weight;
    font.pitchAndFamily = pitchAndFamily;
    return font;
}

// Fixed and proportional, em and cell heights, bold: whatever fonts the
// machine has stand in for these, and both paintings use the same.
const std::vector<FontSpec>& fonts() {
    static const std::vector<FontSpec> all{
        fontOf(kSystemFontFace, -13),
        fontOf(kSystemFontFace, 15),
        fontOf("Sans", -12, 700, 0x22),
        fontOf("Serif", -17, 400, 0x12),
    };
    return all;
}

// Awkward texts: characters beyond ASCII that a font may lack (a pound, a
// euro, an e acute, a dash), spaces, a single character and the empty text.
const std::vector<std::string>& awkwardTexts() {
    static const std::vector<std::string> all{
        "1,234.56",
        "-0.25%",
        "\xA3"
        "12.50",
        "\x80"
        "3",
        "Caf\xE9 \x97 plc",
        " a  b ",
        "|",
        "",
    };
    return all;
}

// A watch list whose History and Snap tables have rising, falling and
// unchanged figures, names beyond ASCII and a highlighted row.
class QtTextCacheTable : public testing::TableTest {
protected:
    QtTextCacheTable() {
        const char* names[] = {"Rising plc", "Caf\xE9 Soci\xE9t\xE9 \xA3 \x80", "Falling \x97 Ltd",
                               "A name far too long for its column"};
        for (int s = 0; s < 4; ++s) {
            Stock& stock = addStock("S" + std::to_string(s), names[s]);
            for (int n = 0; n < 12; ++n) {
                const double mid = 50 + s * 37.5 + (n % 5) * (s % 2 == 0 ? 1.25 : -0.75);
                addQuote(stock, quote(mid - 1, mid + 1, mid, (n % 3) - 1.0, 1000u * n));
            }
        }
    }

    // The table of `displayMode` with every Snapshot a column.
    std::function<void(Canvas&)> table(int displayMode, const FontSpec& font) {
        return [this, displayMode, font](Canvas& canvas) {
            canvas.selectFont(font);
            auto layout =
                makeTableLayout(stockwatch, displayMode, kHistoryMid, state(0, 12), clock);
            drawTable(canvas, *layout, 2);
        };
    }
};

TEST_F(QtTextCacheTable, TablesComePixelForPixelAsWhenEachTextIsLaidOutAnew) {
    constexpr Size kWindow{900, 140};
    for (const FontSpec& font : fonts()) {
        for (qreal pixelRatio : {1.0, 2.0}) {
            SCOPED_TRACE(font.faceName + " " + std::to_string(font.height) + " at " +
                         std::to_string(pixelRatio));
            // One cache through the paints, as a window keeps it: the first
            // lays the texts out, the next find them, also scrolled.
            QtTextCache cache;
            for (int displayMode : {kDisplayHistory, kDisplaySnap}) {
                for (QPoint scroll : {QPoint(0, 0), QPoint(0, 0), QPoint(7, 23)}) {
                    const auto draw = table(displayMode, font);
                    expectSamePixels(paint(kWindow, pixelRatio, scroll, &cache, draw),
                                     paint(kWindow, pixelRatio, scroll, nullptr, draw),
                                     "text_cache_table");
                }
            }
            EXPECT_GT(cache.size(), 0u);
        }
    }
}

TEST(QtTextCache, AwkwardTextsInEveryColourAndFontComeAsWhenLaidOutAnew) {
    const auto draw = [](Canvas& canvas) {
        const Colour colours[] = {kBlack, kRed, kGreen, kBlue};
        int y = 0;
        int n = 0;
        for (const FontSpec& font : fonts()) {
            canvas.selectFont(font);
            for (const std::string& text : awkwardTexts()) {
                canvas.setOpaqueText(n % 2 == 0);
                canvas.setBackgroundColour(colours[(n + 1) % 4]);
                canvas.setTextColour(colours[n % 4]);
                canvas.drawText(3 + (n % 3) * 90, y, text);
                // A line between texts takes the painter's pen: the next
                // text must still come in its own colour.
                canvas.selectPen(colours[(n + 2) % 4]);
                canvas.moveTo(0, y);
                canvas.lineTo(2, y + 5);
                y += canvas.fontMetrics().height / 2;
                ++n;
            }
        }
    };
    for (qreal pixelRatio : {1.0, 2.0}) {
        SCOPED_TRACE(pixelRatio);
        QtTextCache cache;
        for (int paints = 0; paints < 2; ++paints) {
            expectSamePixels(paint({300, 400}, pixelRatio, {}, &cache, draw),
                             paint({300, 400}, pixelRatio, {}, nullptr, draw), "text_cache_texts");
        }
    }
}

TEST(QtTextCache, TextsComeInTheirColourAfterALineInAnother) {
    const auto draw = [](Canvas& canvas) {
        canvas.selectFont(fonts()[0]);
        canvas.setTextColour(kRed);
        canvas.drawText(10, 10, "8888");
        canvas.selectPen(kBlue);
        canvas.moveTo(0, 0);
        canvas.lineTo(0, 5);
        canvas.drawText(10, 40, "8888");
    };
    QtTextCache cache;
    const QImage image = paint({100, 100}, 1, {}, &cache, draw);
    const auto inkColours = [&image](int top) {
        std::vector<QRgb> colours;
        for (int y = top; y < top + 20; ++y) {
            for (int x = 10; x < 60; ++x) {
                if (image.pixel(x, y) != QColor(Qt::white).rgb()) {
                    colours.push_back(image.pixel(x, y));
                }
            }
        }
        return colours;
    };
    for (int top : {10, 40}) {
        SCOPED_TRACE(top);
        const std::vector<QRgb> ink = inkColours(top);
        ASSERT_FALSE(ink.empty());
        for (QRgb colour : ink) {
            // Antialiased edges blend red into white: no blue, no green.
            EXPECT_EQ(qBlue(colour), qGreen(colour));
            EXPECT_EQ(qRed(colour), 255);
        }
    }
}

TEST(QtTextCache, HoldsNoMoreTextsThanItsCapacity) {
    QtTextCache cache(3);
    const QFont font;
    for (int n = 0; n < 10; ++n) {
        const std::string text = std::to_string(n);
        const QStaticText* laidOut = cache.laidOut(text, font, 1);
        ASSERT_NE(laidOut, nullptr);
        EXPECT_EQ(laidOut->text().toStdString(), text);
        EXPECT_LE(cache.size(), 3u);
    }
    // A text held is found again, not added.
    const std::size_t held = cache.size();
    cache.laidOut("9", font, 1);
    EXPECT_EQ(cache.size(), held);
}

TEST(QtTextCache, KeepsEachFontsTextsApartAndDropsAllForAnotherPixelRatio) {
    QtTextCache cache;
    QFont bold;
    bold.setBold(true);
    cache.laidOut("12.5", QFont(), 1);
    cache.laidOut("12.5", bold, 1);
    EXPECT_EQ(cache.size(), 2u);
    cache.laidOut("12.5", bold, 2);
    EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace quotarium
