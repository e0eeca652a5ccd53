/*
 * Converts between the core's Windows-1252 strings and QString by way of UTF-8, with the
 * text_encoding conversions in each direction.
 */
#include "qt/qt_text.h"

#include <QByteArray>

#include "model/text_encoding.h"

namespace quotarium {

QString toQString(std::string_view text) {
    const std::string utf8 = windows1252ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string fromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return utf8ToWindows1252(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace quotarium
