#include "qt/qt_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "app/app_settings.h"
#include "qt/qt_text.h"

namespace quotarium {

namespace {

// The pitch and family bits of a logical font.
constexpr int kFixedPitch = 0x01;
constexpr int kVariablePitch = 0x02;
constexpr int kPitchMask = 0x03;
constexpr int kFamilyMask = 0xF0;
constexpr int kRoman = 0x10;
constexpr int kSwiss = 0x20;
constexpr int kModern = 0x30;
constexpr int kScript = 0x40;
constexpr int kDecorative = 0x50;

constexpr int kNormalWeight = 400;
constexpr double kScreenDotsPerInch = 96;
constexpr double kPointsPerInch = 72;

void applyPitchAndFamily(QFont& font, int pitchAndFamily) {
    const int family = pitchAndFamily & kFamilyMask;
    if ((pitchAndFamily & kPitchMask) == kFixedPitch || family == kModern) {
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    } else if (family == kRoman) {
        font.setStyleHint(QFont::Serif);
    } else if (family == kSwiss) {
        font.setStyleHint(QFont::SansSerif);
    } else if (family == kScript) {
        font.setStyleHint(QFont::Cursive);
    } else if (family == kDecorative) {
        font.setStyleHint(QFont::Decorative);
    }
}

// A positive logical height is the cell (ascent plus descent); Qt sizes the
// em, so shrink the pixel size until the cell fits.
void setCellHeight(QFont& font, int cell) {
    int pixels = cell;
    font.setPixelSize(pixels);
    for (int tries = 0; tries < 4; ++tries) {
        const int height = QFontMetrics(font).height();
        if (height <= cell || pixels <= 1) {
            return;
        }
        pixels = std::max(1, static_cast<int>(std::lround(pixels * double(cell) / height)));
        if (pixels == font.pixelSize()) {
            --pixels;
        }
        font.setPixelSize(pixels);
    }
}

}  // namespace

QFont toQFont(const FontSpec& logical) {
    QFont font;
    // Whole-pixel advances and no kerning or ligatures, as logical fonts
    // draw: a text is then exactly as wide as its characters added up, so
    // table columns add up and measuring is cheap.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    applyPitchAndFamily(font, logical.pitchAndFamily);
    if (logical.faceName == kSystemFontFace) {
        // The system font of the tables until the user picks one. The desktop's
        // general font is proportional, and its wide figures would run into
        // the next column; its fixed font keeps every column's figures apart.
        font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    } else if (!logical.faceName.empty()) {
        font.setFamily(toQString(logical.faceName));
    } else if (font.styleHint() == QFont::Monospace) {
        // The application font names its family, which outweighs a style hint.
        font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    }
    if (logical.height < 0) {
        font.setPixelSize(-logical.height);
    } else if (logical.height > 0) {
        setCellHeight(font, logical.height);
    }
    const int weight = logical.weight <= 0 ? kNormalWeight : std::clamp(logical.weight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(logical.italic != 0);
    font.setUnderline(logical.underline != 0);
    font.setStrikeOut(logical.strikeOut != 0);
    return font;
}

FontSpec toFontSpec(const QFont& font) {
    FontSpec logical;
    if (font.pixelSize() > 0) {
        logical.height = -font.pixelSize();
    } else {
        logical.height =
            -static_cast<int>(std::lround(font.pointSizeF() * kScreenDotsPerInch / kPointsPerInch));
    }
    logical.weight = static_cast<int>(font.weight());
    logical.italic = font.italic() ? 1 : 0;
    logical.underline = font.underline() ? 1 : 0;
    logical.strikeOut = font.strikeOut() ? 1 : 0;
    const bool fixed = font.fixedPitch() || font.styleHint() == QFont::Monospace;
    int family = fixed ? kModern : 0;
    if (!fixed) {
        switch (font.styleHint()) {
            case QFont::Serif:
                family = kRoman;
                break;
            case QFont::SansSerif:
                family = kSwiss;
                break;
            case QFont::Cursive:
                family = kScript;
                break;
            case QFont::Decorative:
                family = kDecorative;
                break;
            default:
                break;
        }
    }
    logical.pitchAndFamily = (fixed ? kFixedPitch : kVariablePitch) | family;
    logical.faceName = fromQString(font.family());
    return logical;
}

}  // namespace quotarium
