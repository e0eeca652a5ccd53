/*
 * Carries out the core's Canvas drawing calls (text, filled rectangles, one-pixel lines) on a
 * QPainter. The canvas keeps the colour and font state itself and hands it to the painter only
 * when a drawing call needs it. A canvas made from a size alone has no painter: it still measures
 * text, but its drawing calls do nothing. Choosing a font rebuilds the QFont and its metrics and
 * clears a per-byte advance cache, and text widths are summed from that cache. Text and lines
 * share the painter's one pen, so setting either marks the other as stale.
 */
#include "qt/qt_canvas.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <algorithm>

#include "qt/qt_font.h"
#include "qt/qt_text.h"
#include "qt/qt_text_cache.h"

namespace quotarium {

namespace {

// Points are 1/72 inch, so a point size times this over 72 gives screen pixels.
constexpr double kScreenDotsPerInch = 96;

QColor toQColor(Colour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

Colour fromQColor(const QColor& colour) {
    return {colour.red(), colour.green(), colour.blue()};
}

// Where the painter can paint, in its own coordinates.
QRectF visibleArea(const QPainter& painter) {
    // Without a clip, the device rectangle is mapped back through the inverse transform: a painter
    // scaled by 2 on a 200-pixel device sees 0 to 100. With no device the result is empty, which
    // clipBox takes as no clip.
    if (painter.hasClipping()) {
        return painter.clipBoundingRect();
    }
    const QPaintDevice* device = painter.device();
    if (device == nullptr) {
        return {};
    }
    return painter.transform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, Size clientSize, FontUnits units)
    : m_painter(&painter),
      m_units(units),
      m_size(clientSize),
      m_visible(visibleArea(painter)),
      m_font(fontFor(m_spec)),
      m_metrics(metricsFor(m_font)) {
    // Passed to the laid-out text cache; it keeps its default when the painter has no device.
    if (painter.device() != nullptr) {
        m_pixelRatio = painter.device()->devicePixelRatio();
    }
    measureSelectedFont();
}

QtCanvas::QtCanvas(Size clientSize)
    : m_size(clientSize), m_font(toQFont(m_spec)), m_metrics(metricsFor(m_font)) {
    measureSelectedFont();
}

QFontMetrics QtCanvas::metricsFor(const QFont& font) const {
    // Measuring against the painter's device makes the widths match the resolution that is drawn
    // on.
    return m_painter != nullptr && m_painter->device() != nullptr
               ? QFontMetrics(font, m_painter->device())
               : QFontMetrics(font);
}

QFont QtCanvas::fontFor(const FontSpec& logical) const {
    QFont font = toQFont(logical);
    if (m_units == FontUnits::ScreenPixels && font.pixelSize() <= 0) {
        // A 9-point font becomes 9 × 96 / 72 = 12 pixels; the max keeps at least one pixel. This
        // is skipped for fonts that already have a pixel size.
        font.setPixelSize(std::max(1, qRound(font.pointSizeF() * kScreenDotsPerInch / 72.0)));
    }
    return font;
}

Rect QtCanvas::clipBox() const {
    if (m_painter == nullptr || m_visible.isEmpty()) {
        return Canvas::clipBox();
    }
    const QRect whole = m_visible.toAlignedRect();
    // Rect's right and bottom are exclusive while QRect's are inclusive, so QRect(0, 0, 100, 50)
    // gives right 100 and bottom 50.
    return {whole.left(), whole.top(), whole.right() + 1, whole.bottom() + 1};
}

FontSpec QtCanvas::selectFont(const FontSpec& font) {
    FontSpec previous = m_spec;
    m_spec = font;
    m_font = fontFor(font);
    measureSelectedFont();
    // Makes the next drawText hand the new font to the painter.
    m_fontSet = false;
    return previous;
}

void QtCanvas::measureSelectedFont() {
    m_metrics = metricsFor(m_font);
    // -1 marks every byte's advance as not yet measured.
    m_advances.fill(-1);
    if (m_painter != nullptr && m_painter->device() != nullptr) {
        // Static text is placed by its top, while plain text is placed by the whole-pixel ascent.
        // Adding the difference (11 minus 10.7 gives 0.3) puts both on the same baseline.
        m_laidOutTextOffset =
            m_metrics.ascent() - QFontMetricsF(m_font, m_painter->device()).ascent();
    }
}

FontMetrics QtCanvas::fontMetrics() const {
    return {m_metrics.averageCharWidth(), m_metrics.height(), m_metrics.leading()};
}

Size QtCanvas::textExtent(std::string_view text) const {
    return {textWidth(text), m_metrics.height()};
}

int QtCanvas::textWidth(std::string_view text) const {
    // The fonts have neither kerning nor ligatures (see toQFont), so a text's
    // width is the sum of its characters' advances.
    int width = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A byte is measured alone on first use and reused until selectFont clears the cache: "aa"
        // is measured once and counted twice.
        if (m_advances[byte] < 0) {
            const QString character = toQString(std::string_view(&c, 1));
            m_advances[byte] = m_metrics.horizontalAdvance(character);
        }
        width += m_advances[byte];
    }
    return width;
}

Colour QtCanvas::setTextColour(Colour colour) {
    Colour previous = m_textColour;
    m_textColour = colour;
    return previous;
}

Colour QtCanvas::setBackgroundColour(Colour colour) {
    Colour previous = m_background;
    m_background = colour;
    return previous;
}

bool QtCanvas::setOpaqueText(bool opaque) {
    bool previous = m_opaque;
    m_opaque = opaque;
    return previous;
}

void QtCanvas::drawText(int x, int y, std::string_view text) {
    // Text wholly below, above or right of the visible area is dropped before measuring; the left
    // test needs the width, so it comes after.
    if (m_painter == nullptr || y >= m_visible.bottom() ||
        y + m_metrics.height() <= m_visible.top() || x >= m_visible.right()) {
        return;
    }
    const int width = textWidth(text);
    if (x + width <= m_visible.left()) {
        return;
    }
    if (!m_fontSet) {
        m_painter->setFont(m_font);
        m_fontSet = true;
    }
    if (m_opaque) {
        // The background covers the text's whole advance width and the line height.
        m_painter->fillRect(x, y, width, m_metrics.height(), toQColor(m_background));
    }
    useTextPen();
    const QStaticText* laidOut =
        m_texts != nullptr ? m_texts->laidOut(text, m_font, m_pixelRatio) : nullptr;
    if (laidOut != nullptr) {
        m_painter->drawStaticText(QPointF(x, y + m_laidOutTextOffset), *laidOut);
    } else {
        m_painter->drawText(x, y + m_metrics.ascent(), toQString(text));
    }
}

void QtCanvas::useTextPen() {
    // Sets the pen only when the colour changed or a line pen replaced it, then marks the line pen
    // stale.
    if (!m_textPenSet || m_textPen != m_textColour) {
        m_painter->setPen(toQColor(m_textColour));
        m_textPen = m_textColour;
        m_textPenSet = true;
        m_penSet = false;
    }
}

void QtCanvas::fillRect(const Rect& area, Colour colour) {
    // Empty or inverted rectangles draw nothing; since right and bottom are exclusive, the width
    // is right minus left.
    if (m_painter != nullptr && area.right > area.left && area.bottom > area.top) {
        m_painter->fillRect(area.left, area.top, area.right - area.left, area.bottom - area.top,
                            toQColor(colour));
    }
}

void QtCanvas::selectPen(Colour colour) {
    m_pen = colour;
    m_penSet = false;
}

void QtCanvas::moveTo(int x, int y) {
    m_x = x;
    m_y = y;
}

void QtCanvas::lineTo(int x, int y) {
    if (m_painter != nullptr) {
        if (!m_penSet) {
            QPen pen(toQColor(m_pen));
            pen.setWidth(1);
            // Flat caps keep each line from reaching past its end points.
            pen.setCapStyle(Qt::FlatCap);
            m_painter->setPen(pen);
            m_penSet = true;
            m_textPenSet = false;
        }
        m_painter->drawLine(m_x, m_y, x, y);
    }
    // The position advances even without a painter, so moveTo and lineTo sequences stay in step.
    m_x = x;
    m_y = y;
}

DisplayPalette displayPaletteOf(const QPalette& palette) {
    // The background is taken from the palette's Base role and the text colour from its Text role.
    return displayPaletteOn(fromQColor(palette.color(QPalette::Base)),
                            fromQColor(palette.color(QPalette::Text)));
}

}  // namespace quotarium
