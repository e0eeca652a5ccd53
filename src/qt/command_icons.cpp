/*
 * Turns the program's drawn command pictures into the icons the toolbar and menus use. In a light
 * theme the drawn icon is returned as it is; in a dark theme each of its three sizes is redrawn
 * over a light rim.
 */
#include "qt/command_icons.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include "qt/command_icon_art.h"

namespace quotarium {

namespace {

constexpr int kIconSizes[] = {16, 24, 32};

bool darkTheme() {
    // Dark when the window colour's grey level is below the middle of 0-255, so a window of grey
    // 40 counts as dark.
    return qGray(QGuiApplication::palette().color(QPalette::Window).rgb()) < 128;
}

// `pixmap` on a light rim one pixel wide around everything it draws: the
// icons' dark inks would otherwise vanish on a dark toolbar.
QPixmap withLightRim(const QPixmap& pixmap) {
    const QImage drawn = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage rimmed(drawn.size(), QImage::Format_ARGB32_Premultiplied);
    rimmed.fill(Qt::transparent);
    const QRgb rim = qPremultiply(qRgba(235, 238, 242, 200));
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            // Pixels fainter than alpha 96 get no rim, so faint edge pixels do not widen the rim.
            if (qAlpha(drawn.pixel(x, y)) < 96) {
                continue;
            }
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (rimmed.valid(x + dx, y + dy)) {
                        rimmed.setPixel(x + dx, y + dy, rim);
                    }
                }
            }
        }
    }
    QPainter painter(&rimmed);
    // The picture is drawn over the rim, so the rim shows only in the pixel around its shapes.
    painter.drawImage(0, 0, drawn);
    painter.end();
    return QPixmap::fromImage(rimmed);
}

}  // namespace

QIcon commandIcon(int id) {
    const QIcon drawn = drawnCommandIcon(id);
    if (drawn.isNull() || !darkTheme()) {
        return drawn;
    }
    QIcon rimmed;
    for (int size : kIconSizes) {
        rimmed.addPixmap(withLightRim(drawn.pixmap(size, size)));
    }
    return rimmed;
}

}  // namespace quotarium
