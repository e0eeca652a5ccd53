#pragma once

#include <initializer_list>

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace quotarium {

// Draws the program's small pictures on a design grid of 16 units that maps
// onto a square of `size` pixels at the painter's origin. Outlines are placed
// on whole or half pixels to match their width, so the pictures stay crisp at
// 16, 24 and 32 pixels instead of blurring across pixel edges. Outlines drawn
// on the grid's half units (3.5) fall on pixel centres at 16 pixels.
class IconPainter {
public:
    IconPainter(QPainter& painter, int size);
    ~IconPainter();
    IconPainter(const IconPainter&) = delete;
    IconPainter& operator=(const IconPainter&) = delete;

    int size() const { return m_size; }
    // Mirrors every later drawing left to right, for pictures that come in
    // pairs (back and forward).
    void setMirrored(bool mirrored) { m_mirrored = mirrored; }

    // An outline `weight` units wide, in whole pixels: 1 pixel at 16 and 24
    // pixels for weight 1, 2 at 32.
    int penPixels(double weight) const;

    void fillRect(double x0, double y0, double x1, double y1, const QColor& fill);
    // A rectangle whose outline runs along the given lines.
    void box(double x0, double y0, double x1, double y1, const QColor& fill, const QColor& stroke,
             double weight = 1);
    void polyline(std::initializer_list<QPointF> points, const QColor& stroke, double weight = 1);
    // A filled shape with corners on pixel edges; an invalid `stroke` draws
    // no outline.
    void polygon(std::initializer_list<QPointF> points, const QColor& fill,
                 const QColor& stroke = QColor(), double weight = 1);
    void ellipse(QPointF centre, double rx, double ry, const QColor& fill, const QColor& stroke,
                 double weight = 1);
    // Any shape given in grid units, smoothed rather than snapped.
    void path(const QPainterPath& units, const QColor& fill, const QColor& stroke,
              double weight = 1);

private:
    double scale() const { return m_size / 16.0; }
    // The pixel coordinate of a pixel edge nearest grid position `u`.
    double edge(double u) const;
    // The pixel coordinate of an outline `pixels` wide centred near `u`.
    double centre(double u, int pixels) const;
    double flipX(double pixel) const;
    QPointF strokePoint(QPointF p, int pixels) const;
    void setPen(const QColor& stroke, int pixels);

    QPainter& m_painter;
    int m_size;
    bool m_mirrored = false;
};

}  // namespace quotarium
