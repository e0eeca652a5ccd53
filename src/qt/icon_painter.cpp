/*
 * Maps a 16-unit design grid onto a square of m_size pixels and snaps each point. Fills go to
 * pixel edges, and outlines go to the positions that keep a line of whole pixels unblurred. The
 * constructor saves the painter's state and turns on antialiasing; the destructor restores it, so
 * settings changed through an IconPainter last only as long as it does. Mirroring is applied by
 * flipX after snapping. path alone maps its shape through a transform with no snapping.
 */
#include "qt/icon_painter.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

namespace quotarium {

IconPainter::IconPainter(QPainter& painter, int size) : m_painter(painter), m_size(size) {
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, true);
}

IconPainter::~IconPainter() {
    m_painter.restore();
}

// Worked through: weight 1 gives floor(1.25) = 1 at 16 pixels (scale 1), floor(1.75) = 1 at 24
// (scale 1.5) and floor(2.25) = 2 at 32 (scale 2); the max keeps thin weights at one pixel.
int IconPainter::penPixels(double weight) const {
    // Rounded down a little, so that a 24-pixel picture keeps 1-pixel lines.
    return std::max(1, static_cast<int>(std::floor(weight * scale() + 0.25)));
}

// At 24 pixels, u = 3.5 gives 5.25, which rounds to the edge at 5.
double IconPainter::edge(double u) const {
    return std::round(u * scale());
}

// Odd widths land on half pixels, even widths on edges. At 16 pixels, u = 3.5 with 1 pixel gives
// round(3.0) + 0.5 = 3.5, a pixel centre. At 32 pixels with 2 pixels it gives round(6) + 1 = 7, so
// the line covers pixels 6 and 7 whole.
double IconPainter::centre(double u, int pixels) const {
    return std::round(u * scale() - pixels / 2.0) + pixels / 2.0;
}

double IconPainter::flipX(double pixel) const {
    // Mirrored after snapping, so that both pictures of a pair round alike.
    return m_mirrored ? m_size - pixel : pixel;
}

QPointF IconPainter::strokePoint(QPointF p, int pixels) const {
    return {flipX(centre(p.x(), pixels)), centre(p.y(), pixels)};
}

// An invalid colour means no outline. Miter joins keep corners square, and square caps let a
// line's ends cover their last pixel.
void IconPainter::setPen(const QColor& stroke, int pixels) {
    if (!stroke.isValid()) {
        m_painter.setPen(Qt::NoPen);
        return;
    }
    QPen pen(stroke, pixels);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    m_painter.setPen(pen);
}

void IconPainter::fillRect(double x0, double y0, double x1, double y1, const QColor& fill) {
    // After mirroring, left may lie right of right, so the rectangle is built from their min and
    // max.
    double left = flipX(edge(x0));
    double right = flipX(edge(x1));
    m_painter.fillRect(
        QRectF(QPointF(std::min(left, right), edge(y0)), QPointF(std::max(left, right), edge(y1))),
        fill);
}

void IconPainter::box(double x0, double y0, double x1, double y1, const QColor& fill,
                      const QColor& stroke, double weight) {
    // Filled rather than stroked: a stroked rectangle's corners come out
    // partly covered, which blurs them.
    int pixels = penPixels(weight);
    // The outline's centre lines are snapped first; outer and inner then lie half a pen outside
    // and inside them. Example at 16 pixels, weight 1, from 2 to 14: the centres are 2.5 and 14.5,
    // the outer edges 2 and 15, and the inner edges 3 and 14.
    QPointF a = strokePoint({x0, y0}, pixels);
    QPointF b = strokePoint({x1, y1}, pixels);
    QRectF centres = QRectF(a, b).normalized();
    double half = pixels / 2.0;
    QRectF outer = centres.adjusted(-half, -half, half, half);
    QRectF inner = centres.adjusted(half, half, -half, -half);
    // When the outlines meet or overlap, inner has no area and is not valid, so the fill is
    // skipped.
    if (fill.isValid() && inner.isValid()) {
        m_painter.fillRect(inner, fill);
    }
    if (stroke.isValid()) {
        // The top and bottom strips span the whole outer width, and the side strips only the inner
        // height, so no corner pixel is painted twice.
        m_painter.fillRect(QRectF(outer.left(), outer.top(), outer.width(), pixels), stroke);
        m_painter.fillRect(QRectF(outer.left(), inner.bottom(), outer.width(), pixels), stroke);
        m_painter.fillRect(QRectF(outer.left(), inner.top(), pixels, inner.height()), stroke);
        m_painter.fillRect(QRectF(inner.right(), inner.top(), pixels, inner.height()), stroke);
    }
}

void IconPainter::polyline(std::initializer_list<QPointF> points, const QColor& stroke,
                           double weight) {
    int pixels = penPixels(weight);
    QPolygonF line;
    for (QPointF p : points) {
        line << strokePoint(p, pixels);
    }
    setPen(stroke, pixels);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolyline(line);
}

void IconPainter::polygon(std::initializer_list<QPointF> points, const QColor& fill,
                          const QColor& stroke, double weight) {
    int pixels = penPixels(weight);
    QPolygonF shape;
    for (QPointF p : points) {
        // With an outline, corners sit on stroke centres so the pen's width stays on whole pixels;
        // without one, they sit on pixel edges.
        shape << (stroke.isValid() ? strokePoint(p, pixels)
                                   : QPointF(flipX(edge(p.x())), edge(p.y())));
    }
    setPen(stroke, pixels);
    m_painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    m_painter.drawPolygon(shape);
}

void IconPainter::ellipse(QPointF centrePoint, double rx, double ry, const QColor& fill,
                          const QColor& stroke, double weight) {
    QPainterPath shape;
    shape.addEllipse(centrePoint, rx, ry);
    path(shape, fill, stroke, weight);
}

void IconPainter::path(const QPainterPath& units, const QColor& fill, const QColor& stroke,
                       double weight) {
    // QTransform applies the left factor first, so the mirrored case scales, then maps x to m_size
    // - x.
    QTransform toPixels = QTransform::fromScale(scale(), scale());
    if (m_mirrored) {
        toPixels = QTransform::fromScale(-1, 1) * QTransform::fromTranslate(m_size, 0);
        toPixels = QTransform::fromScale(scale(), scale()) * toPixels;
    }
    setPen(stroke, penPixels(weight));
    if (stroke.isValid()) {
        // Flat caps let curved and open paths end where their points do, instead of half a pen
        // beyond them.
        QPen pen = m_painter.pen();
        pen.setCapStyle(Qt::FlatCap);
        m_painter.setPen(pen);
    }
    m_painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    m_painter.drawPath(toPixels.map(units));
}

}  // namespace quotarium
