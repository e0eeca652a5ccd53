#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRectF>
#include <array>

#include "platform/canvas.h"

class QPainter;
class QPalette;

namespace quotarium {

class QtTextCache;

// A Canvas on a QPainter: text with its top-left corner at the point given,
// opaque text on a box of its extent in the background colour, solid pens one
// pixel wide. Text lying wholly outside the painter's clip (or its device,
// when it has none) as it was when the canvas was made is not drawn, so that
// a large table paints only the cells a window shows. Without a painter
// it only measures (drawing does nothing), with the metrics of the screen.
class QtCanvas : public Canvas {
public:
    // How font sizes are read. On a window the platform's sizes stand; on
    // paper and in pictures every size becomes pixels of a 96-dot screen, so
    // that text keeps its size against the drawing's other measures
    // whatever the device's resolution (a printer's painter is scaled to the
    // same 96 units an inch): a font of 10 points prints 10 points high.
    enum class FontUnits { Device, ScreenPixels };

    // Draws with `painter` (kept by reference; it must outlive the canvas) on
    // a surface whose visible client area is `clientSize`.
    QtCanvas(QPainter& painter, Size clientSize, FontUnits units = FontUnits::Device);
    // Measures only.
    explicit QtCanvas(Size clientSize = {});

    // Draws texts laid out once in `cache` (which must outlive the canvas)
    // instead of laying out each anew: a window's repaints then shape only
    // the texts that came into view. The pixels are the same either way.
    void useTextCache(QtTextCache& cache) { m_texts = &cache; }

    void setClientSize(Size size) { m_size = size; }
    // The colours of the surface: a window's theme; paper's unless set.
    void setPalette(const DisplayPalette& palette) { m_palette = palette; }
    const DisplayPalette& palette() const override { return m_palette; }

    Size clientSize() const override { return m_size; }

    // What the painter will show (its clip, else its device); no bounds when
    // only measuring.
    Rect clipBox() const override;

    FontSpec selectFont(const FontSpec& font) override;
    FontMetrics fontMetrics() const override;
    Size textExtent(std::string_view text) const override;
    Colour setTextColour(Colour colour) override;
    Colour setBackgroundColour(Colour colour) override;
    bool setOpaqueText(bool opaque) override;
    void drawText(int x, int y, std::string_view text) override;
    void fillRect(const Rect& area, Colour colour) override;
    void selectPen(Colour colour) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;

private:
    QFontMetrics metricsFor(const QFont& font) const;
    QFont fontFor(const FontSpec& logical) const;
    int textWidth(std::string_view text) const;
    void measureSelectedFont();
    void useTextPen();

    QPainter* m_painter = nullptr;
    FontUnits m_units = FontUnits::Device;
    Size m_size;
    QRectF m_visible;  // in the painter's coordinates; empty for no painter
    FontSpec m_spec;
    QFont m_font;
    QFontMetrics m_metrics;
    QtTextCache* m_texts = nullptr;
    qreal m_pixelRatio = 1;
    // From a text's top, where a laid-out text must be put for its baseline
    // to fall where drawText puts it (the font's ascent rounded to pixels).
    qreal m_laidOutTextOffset = 0;
    // The advance of each byte's character in the selected font, -1 until
    // first needed: tables measure every cell, so measuring must be cheap.
    mutable std::array<int, 256> m_advances{};
    bool m_fontSet = false;     // m_font is the painter's font
    bool m_penSet = false;      // m_pen is the painter's pen
    bool m_textPenSet = false;  // m_textPen is the painter's pen
    Colour m_textPen = kBlack;
    DisplayPalette m_palette;
    Colour m_textColour = kBlack;
    Colour m_background = kWhite;
    bool m_opaque = false;
    Colour m_pen = kBlack;
    int m_x = 0;
    int m_y = 0;
};

// The palette of tables and graphs in a window showing `palette`'s theme.
DisplayPalette displayPaletteOf(const QPalette& palette);

// A canvas for measuring text outside painting.
class QtMeasuringCanvas : public QtCanvas {
public:
    explicit QtMeasuringCanvas(Size clientSize = {}) : QtCanvas(clientSize) {}
};

}  // namespace quotarium
