#pragma once

#include <QFont>

#include "platform/canvas.h"

class QPainter;

namespace quotarium {

// A Canvas on a QPainter: text with its top-left corner at the point given,
// opaque text on a box of its extent in the background colour, solid pens one
// pixel wide. Without a painter it only measures (drawing does nothing), with
// the metrics of the screen.
class QtCanvas : public Canvas {
public:
    // Draws with `painter` (kept by reference; it must outlive the canvas) on
    // a surface whose visible client area is `clientSize`.
    QtCanvas(QPainter& painter, Size clientSize);
    // Measures only.
    explicit QtCanvas(Size clientSize = {});

    void setClientSize(Size size) { m_size = size; }

    Size clientSize() const override { return m_size; }
    FontSpec selectFont(const FontSpec& font) override;
    FontMetrics fontMetrics() const override;
    Size textExtent(std::string_view text) const override;
    Colour setTextColour(Colour colour) override;
    Colour setBackgroundColour(Colour colour) override;
    bool setOpaqueText(bool opaque) override;
    void drawText(int x, int y, std::string_view text) override;
    void selectPen(Colour colour) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;

private:
    QPainter* m_painter = nullptr;
    Size m_size;
    FontSpec m_spec;
    QFont m_font;
    Colour m_textColour = kBlack;
    Colour m_background = kWhite;
    bool m_opaque = false;
    Colour m_pen = kBlack;
    int m_x = 0;
    int m_y = 0;
};

// A canvas for measuring text outside painting.
class QtMeasuringCanvas : public QtCanvas {
public:
    explicit QtMeasuringCanvas(Size clientSize = {}) : QtCanvas(clientSize) {}
};

}  // namespace quotarium
