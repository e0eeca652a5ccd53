/*
 * Checks that the Qt clipboard helpers leave data that other programs can read. A table goes on
 * the clipboard as both plain text and HTML, and a drawn picture goes as an image of the given
 * size. Each test calls a helper, then reads the result back through QGuiApplication's clipboard.
 */
#include "qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

TEST(QtClipboard, ATableGoesAsTextAndAsHtml) {
    // "\xA3" is the pound sign in the watch list's character set.
    copyTableToClipboard({"Name\tBid\n\xA3 plc\t1.00\n",
                          "<table>\n<tr><th>Name</th><th>Bid</th></tr>\n"
                          "<tr><td>\xA3 plc</td><td>1.00</td></tr>\n</table>\n"});
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The lone byte 0xA3 in the input has to come back as U+00A3, so the helper converts from the
    // watch list's character set instead of taking the bytes as UTF-8.
    EXPECT_EQ(data->text(), QString::fromUtf8("Name\tBid\n\u00A3 plc\t1.00\n"));
    ASSERT_TRUE(data->hasHtml());
    EXPECT_TRUE(data->html().contains(QString::fromUtf8("<td>\u00A3 plc</td>")));
}

TEST(QtClipboard, APictureGoesAsAnImageOfItsSize) {
    copyPictureToClipboard({320, 200}, [](Canvas& canvas) {
        canvas.selectPen(kBlue);
        canvas.moveTo(0, 0);
        canvas.lineTo(319, 0);
    });
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(320, 200));
    // Row 0 holds the blue line. Row 100 was never drawn on, so the picture's background there
    // must be white.
    EXPECT_EQ(QColor(image.pixel(100, 0)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(100, 100)), QColor(Qt::white));
}

}  // namespace
}  // namespace quotarium
