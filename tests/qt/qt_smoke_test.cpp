/*
 * Checks that Qt widgets can be built and rendered with no display. It selects the offscreen
 * platform, renders a label onto a white image and looks for any pixel darker than mid grey.
 */
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

TEST(QtSmoke, WidgetsRunOffscreenAndPaint) {
    // Must be set before the QApplication is constructed, since the platform is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "qt_smoke_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    QLabel label("Quotarium");
    label.resize(120, 30);
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    label.render(&image);

    bool anyDark = false;
    for (int y = 0; y < image.height() && !anyDark; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                anyDark = true;
                break;
            }
        }
    }
    EXPECT_TRUE(anyDark) << "the label's text was not painted";
}
