#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace quotarium {

// The start-up picture: a window without a frame, centred on the screen,
// showing the program's picture until its timer runs out or any key or mouse
// button is pressed, on it or on any other window of the program. It closes
// itself, and is hidden from then on.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShownMs = 2000;

    explicit SplashWindow(int shownMs = kShownMs);

    // Shows the picture centred on the primary screen and starts the timer.
    void showCentred();
    // Returns once the picture has closed, handling the program's events
    // meanwhile (the windows paint; a key or a click closes the picture); at
    // once when it is not shown.
    void waitUntilClosed();
    // The timer that closes the picture: running while it is shown.
    const QTimer& closeTimer() const { return m_timer; }

    // The picture itself: the program's name and version over a small price
    // chart, with its icon; drawn with `pixelRatio` pixels to a point of the
    // screen, so that it stays sharp on dense screens.
    static QImage picture(qreal pixelRatio = 1);

signals:
    // The picture has closed, by its timer, a key or a click.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QImage m_picture;
    QTimer m_timer;
};

}  // namespace quotarium
