/*
 * Draws the start-up picture once, at the screen's pixel ratio, and shows it in a frameless,
 * always-on-top window. The window closes when its single-shot timer runs out or at the first key
 * or mouse press anywhere in the program. showCentred places the window, starts the timer and
 * installs an application-wide event filter. closeEvent undoes both and emits closed, which the
 * local event loop in waitUntilClosed waits on. The picture is built in layers from back to front:
 * gradient ground, price chart, icon, title text, then a thin border.
 */
#include "qt/splash_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <iterator>

#include "app/about_box.h"
#include "qt/program_icon.h"
#include "qt/qt_text.h"

namespace quotarium {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 300;
constexpr int kIconSize = 80;
const QColor kGroundTop(0x17, 0x3a, 0x6b);
const QColor kGroundBottom(0x0a, 0x1b, 0x33);
const QColor kGold(0xf2, 0xb0, 0x1e);

// A day of prices drawn as a line over its volume columns across the lower
// part of the picture; the same shape every time.
void paintChart(QPainter& painter, const QRectF& area) {
    // Each price is a fraction of the chart's height, measured up from its bottom, so 0.30 sits
    // 30% of the way up; volumes are fractions of the column height set below.
    const double prices[] = {0.30, 0.42, 0.36, 0.50, 0.46, 0.58, 0.52, 0.64,
                             0.60, 0.55, 0.70, 0.66, 0.78, 0.74, 0.86, 0.92};
    const double volumes[] = {0.30, 0.55, 0.25, 0.40, 0.65, 0.35, 0.50, 0.45,
                              0.30, 0.70, 0.40, 0.35, 0.60, 0.30, 0.50, 0.80};
    // Both arrays hold 16 values, and count is taken from prices alone. With 16 points, step is
    // the width divided by 15, so the first point sits on the left edge and the last on the right;
    // for the splash's 424-wide area, step is about 28.3.
    const int count = static_cast<int>(std::size(prices));
    const double step = area.width() / (count - 1);

    painter.setPen(QPen(QColor(255, 255, 255, 28), 1));
    // Three faint rules at a quarter, a half and three quarters of the height; for the 120-high
    // chart area they fall 30, 60 and 90 down from its top.
    for (int i = 1; i <= 3; ++i) {
        const double y = area.top() + area.height() * i / 4;
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 36));
    const double columnHeight = area.height() * 0.35;
    for (int i = 0; i < count; ++i) {
        const double h = columnHeight * volumes[i];
        // Each column is centred on its price point and is 0.6 step wide, so the first and last
        // columns stick out 0.3 step past the area's edges.
        painter.drawRect(
            QRectF(area.left() + i * step - step * 0.3, area.bottom() - h, step * 0.6, h));
    }

    QPainterPath line;
    for (int i = 0; i < count; ++i) {
        const QPointF p(area.left() + i * step, area.bottom() - area.height() * prices[i]);
        if (i == 0) {
            line.moveTo(p);
        } else {
            line.lineTo(p);
        }
    }
    // The copy of the line is closed down to the bottom corners to make the region under it. It is
    // filled with a blue that fades to transparent at the bottom, and the pen is still NoPen from
    // the columns, so the region has no outline.
    QPainterPath under = line;
    under.lineTo(area.right(), area.bottom());
    under.lineTo(area.left(), area.bottom());
    under.closeSubpath();
    QLinearGradient shade(0, area.top(), 0, area.bottom());
    shade.setColorAt(0, QColor(0x4f, 0xa3, 0xff, 90));
    shade.setColorAt(1, QColor(0x4f, 0xa3, 0xff, 0));
    painter.setBrush(shade);
    painter.drawPath(under);

    QPen pen(QColor(0xd8, 0xea, 0xff), 3);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kGold);
    // The path's current position is its last point, so the gold dot marks the final price at the
    // right edge.
    painter.drawEllipse(line.currentPosition(), 6, 6);
}

// Program name in 40-pixel bold at the area's top left, then the tagline 50 pixels and the version
// 72 pixels lower, both 2 pixels in.
void paintTitle(QPainter& painter, const QRectF& area) {
    QFont font = painter.font();
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, toQString(kProgramName));

    font.setPixelSize(15);
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(QColor(0xc8, 0xd8, 0xec));
    painter.drawText(area.adjusted(2, 50, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Watch lists of London shares"));
    painter.setPen(kGold);
    painter.drawText(area.adjusted(2, 72, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     toQString(versionText()));
}

}  // namespace

SplashWindow::SplashWindow(int shownMs)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(picture(qApp->devicePixelRatio())) {
    // The size comes from the image's device-independent size: at ratio 2 the 960×600 image gives
    // a 480×300 window.
    setFixedSize(m_picture.deviceIndependentSize().toSize());
    m_timer.setSingleShot(true);
    m_timer.setInterval(shownMs);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::close);
}

void SplashWindow::showCentred() {
    // primaryScreen can be null; the window is then shown without being moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed(QPoint(), size());
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
    show();
    raise();
    m_timer.start();
    // A press meant for another window (the first tip, say) ends the
    // picture too; the press itself goes on to that window.
    QCoreApplication::instance()->installEventFilter(this);
}

void SplashWindow::waitUntilClosed() {
    // Without this check the loop below would never end, since closed is emitted only by a close.
    if (!isVisible()) {
        return;
    }
    QEventLoop waiting;
    connect(this, &SplashWindow::closed, &waiting, &QEventLoop::quit);
    waiting.exec();
}

QImage SplashWindow::picture(qreal pixelRatio) {
    // The buffer holds kWidth×kHeight times the ratio in pixels. Once the ratio is set, all
    // painting below uses 480×300 coordinates.
    QImage image(QSize(kWidth, kHeight) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    QLinearGradient ground(0, 0, 0, kHeight);
    ground.setColorAt(0, kGroundTop);
    ground.setColorAt(1, kGroundBottom);
    painter.fillRect(QRect(0, 0, kWidth, kHeight), ground);

    // The chart area starts at (28, 150) and is 424 by 120, filling the lower part of the picture.
    paintChart(painter, QRectF(28, 150, kWidth - 56, kHeight - 180));

    // save and restore keep the icon's translation from shifting the title. The title starts at 32
    // + 80 + 22 = 134.
    painter.save();
    painter.translate(32, 36);
    paintProgramIcon(painter, kIconSize);
    painter.restore();
    paintTitle(painter, QRectF(32 + kIconSize + 22, 36, kWidth, kIconSize + 20));

    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the 1-pixel border on pixel centres.
    painter.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));
    painter.end();
    return image;
}

bool SplashWindow::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            if (isVisible()) {
                close();
            }
            break;
        default:
            break;
    }
    // Returning false lets every event go on to its own target, so the press that closed the
    // picture still acts.
    return false;
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void SplashWindow::closeEvent(QCloseEvent* event) {
    // The timer and the application-wide filter are dropped before closed is emitted.
    m_timer.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    QWidget::closeEvent(event);
    emit closed();
}

}  // namespace quotarium
