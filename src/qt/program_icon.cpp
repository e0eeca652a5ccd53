/*
 * Draws the program's picture with QPainter on a 64-unit grid scaled to the asked pixel size, then
 * gathers one pixmap per listed size into a QIcon. programIcon walks programIconSizes and paints
 * each size through paintProgramIcon onto its own transparent pixmap.
 */
#include "qt/program_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quotarium {

const std::vector<int>& programIconSizes() {
    // Built once on the first call, so the returned reference stays valid for the rest of the run.
    static const std::vector<int> sizes{16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

void paintProgramIcon(QPainter& painter, int size) {
    // Drawn on a 64-unit grid; small sizes drop the finer details.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Maps the grid onto pixels: at size 16 one unit is a quarter pixel, so the 62-unit tile
    // covers 15.5 pixels.
    painter.scale(size / 64.0, size / 64.0);

    QLinearGradient ground(0, 0, 0, 64);
    ground.setColorAt(0, QColor(0x2f, 0x7f, 0xd8));
    ground.setColorAt(1, QColor(0x15, 0x3f, 0x7a));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawRoundedRect(QRectF(1, 1, 62, 62), 12, 12);

    // Column heights in grid units; each column stands on y 56, eight units right of the last, so
    // the first spans x 9 to 15 with its top at 46.
    const double columns[] = {10, 16, 8, 20, 14, 24};
    painter.setBrush(QColor(255, 255, 255, 70));
    for (int i = 0; i < 6; ++i) {
        painter.drawRect(QRectF(9 + i * 8, 56 - columns[i], 6, columns[i]));
    }

    // Below 32 pixels a one-unit line would be under half a pixel wide.
    if (size >= 32) {
        painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
        for (double y : {16.0, 28.0, 40.0}) {
            painter.drawLine(QPointF(8, y), QPointF(56, y));
        }
    }

    QPainterPath line;
    line.moveTo(8, 44);
    line.lineTo(20, 32);
    line.lineTo(30, 38);
    line.lineTo(42, 20);
    line.lineTo(52, 14);
    // The width is in grid units, so at 16 pixels a 7-unit pen is 1.75 pixels; the thicker pen
    // keeps the line visible at small sizes.
    QPen pen(Qt::white, size < 32 ? 7 : 5);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf2, 0xb0, 0x1e));
    painter.drawEllipse(QPointF(52, 14), 6, 6);
    // Undoes the scale and render hint set above, leaving the caller's painter as it was.
    painter.restore();
}

QIcon programIcon() {
    QIcon icon;
    for (int size : programIconSizes()) {
        QPixmap pixmap(size, size);
        // A new QPixmap's contents are uninitialised, so it is cleared before drawing.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintProgramIcon(painter, size);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace quotarium
