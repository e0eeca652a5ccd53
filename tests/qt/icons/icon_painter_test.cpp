/*
 * Tests IconPainter by drawing shapes on a transparent square QImage and reading the pixels back.
 * A count of partly covered pixels shows whether outlines placed on the grid come out crisp at
 * each size. penPixels is checked against a table of sizes and weights. The largest per-channel
 * difference compares a mirrored drawing with Qt's own mirror of the plain one.
 */
#include "qt/icon_painter.h"

#include <algorithm>
#include <cstdlib>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

// Draws with `draw` on a transparent square of `size` pixels.
template <typename Draw>
QImage drawn(int size, Draw draw) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    {
        // The IconPainter lives in an inner scope so that it is gone before painter.end();
        // anything it does as it is destroyed still has an active painter to act on.
        IconPainter icon(painter, size);
        draw(icon);
    }
    painter.end();
    return image;
}

int partlyCoveredPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            int alpha = qAlpha(image.pixel(x, y));
            // Alpha strictly between 0 and 255 marks a pixel that an edge only partly covers,
            // which is what smoothing leaves wherever a shape falls off the pixel grid.
            if (alpha != 0 && alpha != 255) {
                ++count;
            }
        }
    }
    return count;
}

// The largest difference of any channel of any pixel; edges smoothed in
// opposite directions may differ by a few steps.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            QRgb p = a.pixel(x, y);
            QRgb q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

TEST(IconPainter, OutlinesOnTheGridStayCrispAtEverySize) {
    for (int size : {16, 24, 32, 48}) {
        SCOPED_TRACE(size);
        QImage image = drawn(size, [](IconPainter& p) {
            p.box(1.5, 2.5, 13.5, 14.5, QColor(), Qt::black);
            p.polyline({{3.5, 5.5}, {3.5, 10.5}, {11.5, 10.5}}, Qt::black, 2);
            p.fillRect(6, 6, 9, 8, Qt::red);
        });
        EXPECT_EQ(partlyCoveredPixels(image), 0);
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 0) << "the box is not filled";
    }
}

TEST(IconPainter, LineWidthsGrowWithTheSize) {
    struct Case {
        int size;
        double weight;
        int pixels;
    } cases[] = {{16, 1, 1}, {24, 1, 1}, {32, 1, 2},  {16, 2, 2},
                 {24, 2, 3}, {32, 2, 4}, {16, 0.2, 1}};
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " px, weight " << c.weight);
        // The expected widths fit weight times size over 16, rounded down, with at least one
        // pixel: 24 px at weight 2 gives 3, 24 px at weight 1 gives 1.5 and so 1, and weight 0.2
        // at 16 px still gives 1.
        EXPECT_EQ(IconPainter(painter, c.size).penPixels(c.weight), c.pixels);
    }
}

TEST(IconPainter, MirroringFlipsLeftAndRight) {
    auto arrow = [](IconPainter& p) {
        p.polygon({{11, 3}, {11, 13}, {5, 8}}, Qt::blue);
        p.box(1.5, 1.5, 3.5, 14.5, Qt::green, Qt::black);
    };
    for (int size : {16, 24, 32}) {
        SCOPED_TRACE(size);
        QImage plain = drawn(size, arrow);
        QImage mirrored = drawn(size, [&](IconPainter& p) {
            p.setMirrored(true);
            arrow(p);
        });
        // The arrow is not symmetric, so mirroring must change some channel by a lot; against Qt's
        // own left-right mirror of the plain picture, only smoothed edges may differ, by 8 steps
        // at most.
        EXPECT_GT(largestDifference(plain, mirrored), 200);
        EXPECT_LE(largestDifference(plain.mirrored(true, false), mirrored), 8);
    }
}

}  // namespace
}  // namespace quotarium
