/*
 * Checks the conversion between FontSpec, with its height, weight, style flags, pitch and face
 * fields, and QFont, in both directions. Height follows a sign rule: negative is the pixel size of
 * the characters, positive is the whole cell height, and zero keeps the application's default
 * size. Several tests measure rendered text with QFontMetrics instead of trusting the font's
 * flags, because the fonts installed on the machine decide the outcome.
 */
#include "qt/qt_font.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include "app/app_settings.h"

namespace quotarium {
namespace {

// Only height, weight and face are set. Every other field keeps its default, which the plain case
// below expects to be not italic.
FontSpec logical(int height, int weight = 400, const char* face = "DejaVu Sans") {
    FontSpec font;
    font.height = height;
    font.weight = weight;
    font.faceName = face;
    return font;
}

TEST(QtFont, ANegativeHeightIsThePixelSize) {
    EXPECT_EQ(toQFont(logical(-13)).pixelSize(), 13);
    EXPECT_EQ(toQFont(logical(-20)).pixelSize(), 20);
}

TEST(QtFont, APositiveHeightIsTheCellHeight) {
    for (int cell : {12, 16, 24, 40}) {
        SCOPED_TRACE(cell);
        const QFont font = toQFont(logical(cell));
        // For a cell of 16, the line height must land in 14 to 16. The pixel size must fall below
        // 16, because part of the cell is internal leading.
        EXPECT_LE(QFontMetrics(font).height(), cell);
        EXPECT_LT(font.pixelSize(), cell);  // the cell includes the internal leading
        EXPECT_GE(QFontMetrics(font).height(), cell - 2);
    }
}

TEST(QtFont, HeightZeroKeepsTheApplicationsSize) {
    const QFont font = toQFont(logical(0));
    EXPECT_EQ(font.pointSizeF(), QFont().pointSizeF());
    EXPECT_EQ(font.pixelSize(), QFont().pixelSize());
}

TEST(QtFont, StyleAndFace) {
    FontSpec styled = logical(-14, 700, "DejaVu Serif");
    styled.italic = 1;
    styled.underline = 1;
    styled.strikeOut = 1;
    const QFont font = toQFont(styled);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_EQ(font.family(), "DejaVu Serif");
    EXPECT_EQ(QFontInfo(font).family(), "DejaVu Serif");

    const QFont plain = toQFont(logical(-14, 0));
    EXPECT_EQ(plain.weight(), QFont::Normal);  // weight 0 is "don't care"
    EXPECT_FALSE(plain.italic());
}

TEST(QtFont, FixedPitchAsksForAMonospaceFace) {
    // Each of the three pitch-and-family values must yield a monospace style hint. The face is
    // left empty so that the hint alone picks the face.
    for (int pitchAndFamily : {0x01, 0x31, 0x30}) {
        SCOPED_TRACE(pitchAndFamily);
        FontSpec fixed = logical(-13, 400, "");
        fixed.pitchAndFamily = pitchAndFamily;
        const QFont font = toQFont(fixed);
        EXPECT_EQ(font.styleHint(), QFont::Monospace);
        // What the user sees: every character as wide as the next. Some
        // monospace faces (Noto Sans Mono) leave the database's flag unset.
        const QFontMetrics metrics(font);
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("WWWW")),
                  metrics.horizontalAdvance(QStringLiteral("iiii")));
    }
}

// The tables' font until one is chosen: figures of the same width, so that a
// column's widest figure stays inside it.
TEST(QtFont, TheSystemFontOfTheTablesIsFixedPitch) {
    const QFont font = toQFont(AppSettings::systemFont());
    const QFontMetrics metrics(font);
    // Every digit and the point must advance exactly like an i, so 11456.00 is as wide as eight
    // i's.
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("11456.00")),
              metrics.horizontalAdvance(QStringLiteral("iiiiiiii")));
}

TEST(QtFont, RoundTripsThroughFontSpec) {
    FontSpec original = logical(-15, 700, "DejaVu Sans Mono");
    original.italic = 1;
    original.pitchAndFamily = 0x31;
    // The round trip to QFont and back must keep height, weight, italic and face. Converting the
    // result again must give an equal QFont.
    const FontSpec back = toFontSpec(toQFont(original));
    EXPECT_EQ(back.height, -15);
    EXPECT_EQ(back.weight, 700);
    EXPECT_EQ(back.italic, 1);
    EXPECT_EQ(back.underline, 0);
    EXPECT_EQ(back.faceName, "DejaVu Sans Mono");
    EXPECT_EQ(back.pitchAndFamily & 0x03, 0x01);
    EXPECT_EQ(toQFont(back), toQFont(original));
}

TEST(QtFont, APointSizedFontBecomesPixelsAtScreenResolution) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // The expected -16 is 12 * 96 / 72. The test therefore assumes a screen of 96 dots per inch
    // and a negative height for pixels.
    font.setPointSize(12);
    EXPECT_EQ(toFontSpec(font).height, -16);
}

}  // namespace
}  // namespace quotarium
