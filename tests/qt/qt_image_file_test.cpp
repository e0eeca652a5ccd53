/*
 * Checks imageFile, which runs a drawing function on a canvas of the requested size and returns
 * the encoded bytes as PNG or SVG. drawFrame outlines the whole canvas in red and writes a word.
 * The edges of the decoded image therefore show whether the canvas had the size asked for.
 */
#include "qt/qt_image_file.h"

#include <QByteArray>
#include <QImage>
#include <string>

#include <gtest/gtest.h>

#include "platform/canvas.h"

namespace quotarium {
namespace {

// A red frame around the whole canvas and a line of text.
void drawFrame(Canvas& canvas) {
    // The frame runs along the last column and row, width - 1 and height - 1, so it only shows at
    // the far edges if the canvas is exactly the requested size.
    const Size size = canvas.clientSize();
    canvas.selectPen(kRed);
    canvas.moveTo(0, 0);
    canvas.lineTo(size.width - 1, 0);
    canvas.lineTo(size.width - 1, size.height - 1);
    canvas.lineTo(0, size.height - 1);
    canvas.lineTo(0, 0);
    canvas.drawText(10, 10, "Graph");
}

TEST(QtImageFile, APngHoldsThePictureAtTheAskedSize) {
    for (Size size : {Size{100, 100}, Size{1000, 700}, Size{640, 2000}}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        std::optional<std::string> bytes = imageFile(ImageFormat::kPng, size, drawFrame);
        ASSERT_TRUE(bytes);
        QImage image;
        ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(*bytes), "PNG"));
        EXPECT_EQ(image.size(), QSize(size.width, size.height));
        // The frame at the far edges, and the white inside.
        EXPECT_EQ(QColor(image.pixel(size.width - 1, size.height / 2)), QColor(Qt::red));
        EXPECT_EQ(QColor(image.pixel(size.width / 2, size.height - 1)), QColor(Qt::red));
        // Five pixels up from the bottom edge lies inside the frame and below the text, so that
        // point must be white.
        EXPECT_EQ(QColor(image.pixel(size.width / 2, size.height - 5)), QColor(Qt::white));
    }
}

TEST(QtImageFile, AnSvgIsTheSvgCanvasDocumentOfTheAskedSize) {
    std::optional<std::string> svg = imageFile(ImageFormat::kSvg, {1000, 700}, drawFrame);
    ASSERT_TRUE(svg);
    // rfind starting at position 0 can only match at the start, so this checks that the document
    // begins with the XML declaration.
    EXPECT_EQ(svg->rfind("<?xml", 0), 0u);
    EXPECT_NE(svg->find("width=\"1000\" height=\"700\""), std::string::npos) << *svg;
    EXPECT_NE(svg->find(">Graph<"), std::string::npos);
}

}  // namespace
}  // namespace quotarium
