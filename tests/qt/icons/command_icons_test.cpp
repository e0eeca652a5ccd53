#include "qt/command_icons.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

// The light pixels of the toolbar picture of command `id` at 24 pixels.
int lightPixels(int id) {
    const QImage image =
        commandIcon(id).pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    int light = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            light += qAlpha(pixel) > 150 && qGray(pixel) > 200 ? 1 : 0;
        }
    }
    return light;
}

// "±" is drawn in dark blue alone: on a dark toolbar only a light rim keeps
// it in sight.
TEST(CommandIcons, ADarkThemeGivesThePicturesALightRim) {
    constexpr int kHistoricDifferences = 32788;
    const QPalette saved = QGuiApplication::palette();
    QPalette light = saved;
    light.setColor(QPalette::Window, QColor(239, 240, 241));
    QGuiApplication::setPalette(light);
    const int onLight = lightPixels(kHistoricDifferences);
    QPalette dark = saved;
    dark.setColor(QPalette::Window, QColor(49, 54, 59));
    QGuiApplication::setPalette(dark);
    const int onDark = lightPixels(kHistoricDifferences);
    QGuiApplication::setPalette(saved);
    EXPECT_EQ(onLight, 0) << "the light theme's pictures are as drawn";
    EXPECT_GT(onDark, 20);
}

}  // namespace
}  // namespace quotarium
