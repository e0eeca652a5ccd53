/*
 * Puts a table on the system clipboard as both plain text and HTML in one mime-data object, and a
 * picture as the image drawnImage renders, putting nothing when that image could not be made.
 */
#include "qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "qt/qt_image_file.h"
#include "qt/qt_text.h"

namespace quotarium {

void copyTableToClipboard(const ClipboardTable& table) {
    auto* data = new QMimeData;
    data->setText(toQString(table.text));
    data->setHtml(toQString(table.html));
    QGuiApplication::clipboard()->setMimeData(data);  // the clipboard owns it
}

void copyPictureToClipboard(Size size, const std::function<void(Canvas&)>& draw) {
    const QImage image = drawnImage(size, draw);
    if (!image.isNull()) {
        QGuiApplication::clipboard()->setImage(image);
    }
}

}  // namespace quotarium
