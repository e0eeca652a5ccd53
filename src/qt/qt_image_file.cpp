/*
 * Renders a drawing callback into a white RGB32 image, or into the bytes of a PNG or SVG file.
 * imageFile sends SVG to the SVG canvas and all else through drawnImage, writing PNG into an
 * in-memory buffer.
 */
#include "qt/qt_image_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>

#include "qt/qt_canvas.h"
#include "scripted/svg_canvas.h"

namespace quotarium {

namespace {

constexpr int kDotsPerMetreAt96 = 3780;

}  // namespace

QImage drawnImage(Size size, const std::function<void(Canvas&)>& draw) {
    QImage image(size.width, size.height, QImage::Format_RGB32);
    // A size too large or not positive leaves a null image, returned for callers to test.
    if (image.isNull()) {
        return image;
    }
    // 3780 dots per metre is 96 per inch, matching the ScreenPixels canvas drawn on.
    image.setDotsPerMeterX(kDotsPerMetreAt96);
    image.setDotsPerMeterY(kDotsPerMetreAt96);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(painter, size, QtCanvas::FontUnits::ScreenPixels);
    draw(canvas);
    return image;
}

std::optional<std::string> imageFile(ImageFormat format, Size size,
                                     const std::function<void(Canvas&)>& draw) {
    if (format == ImageFormat::kSvg) {
        SvgCanvas canvas(size);
        draw(canvas);
        return canvas.document();
    }
    const QImage image = drawnImage(size, draw);
    if (image.isNull()) {
        return std::nullopt;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return std::nullopt;
    }
    return bytes.toStdString();
}

}  // namespace quotarium
