/*
 * Draws and measures text and lines for a Canvas through Qt. Font, colours, text opacity and pen
 * are only recorded when set, and are applied to the painter at each drawText or lineTo, so a
 * setting takes effect from the next draw. Without a painter, measuring uses the screen's metrics,
 * drawText does nothing and lineTo only moves the current point.
 */
#include "platform/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "platform/qt/qt_font.h"
#include "platform/qt/qt_text.h"

namespace quotarium {

namespace {

// The Colour's red, green and blue parts become a QColor, which is opaque by default.
QColor toQColor(Colour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

}  // namespace

// m_font is built from m_spec, which is declared before it and so is already initialised here.
QtCanvas::QtCanvas(QPainter& painter, Size clientSize)
    : m_painter(&painter), m_size(clientSize), m_font(toQFont(m_spec)) {}

QtCanvas::QtCanvas(Size clientSize) : m_size(clientSize), m_font(toQFont(m_spec)) {}

// Returns the font selected before, so a caller can restore it by passing it back.
FontSpec QtCanvas::selectFont(const FontSpec& font) {
    FontSpec previous = m_spec;
    m_spec = font;
    m_font = toQFont(font);
    return previous;
}

FontMetrics QtCanvas::fontMetrics() const {
    // Metrics taken against the painter's device match what drawText lays out there; without a
    // painter they are the screen's.
    const QFontMetrics metrics =
        m_painter != nullptr ? QFontMetrics(m_font, m_painter->device()) : QFontMetrics(m_font);
    return {metrics.averageCharWidth(), metrics.height(), metrics.leading()};
}

Size QtCanvas::textExtent(std::string_view text) const {
    const QFontMetrics metrics =
        m_painter != nullptr ? QFontMetrics(m_font, m_painter->device()) : QFontMetrics(m_font);
    return {metrics.horizontalAdvance(toQString(text)), metrics.height()};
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
    if (m_painter == nullptr) {
        return;
    }
    const QString shown = toQString(text);
    // The selected font goes onto the painter first, so the metrics below match the text drawn.
    m_painter->setFont(m_font);
    const QFontMetrics metrics = m_painter->fontMetrics();
    if (m_opaque) {
        m_painter->fillRect(x, y, metrics.horizontalAdvance(shown), metrics.height(),
                            toQColor(m_background));
    }
    m_painter->setPen(toQColor(m_textColour));
    // Qt draws at the baseline, so adding the ascent makes y the text's top edge: y 10 with an
    // ascent of 12 puts the baseline at 22.
    m_painter->drawText(x, y + metrics.ascent(), shown);
}

// Only recorded; lineTo builds the pen from it.
void QtCanvas::selectPen(Colour colour) {
    m_pen = colour;
}

void QtCanvas::moveTo(int x, int y) {
    m_x = x;
    m_y = y;
}

// The end point becomes the current point whether or not a painter draws, so successive calls make
// a connected line.
void QtCanvas::lineTo(int x, int y) {
    if (m_painter != nullptr) {
        QPen pen(toQColor(m_pen));
        pen.setWidth(1);
        // Flat caps keep each segment from reaching past its end points.
        pen.setCapStyle(Qt::FlatCap);
        m_painter->setPen(pen);
        m_painter->drawLine(m_x, m_y, x, y);
    }
    m_x = x;
    m_y = y;
}

}  // namespace quotarium
