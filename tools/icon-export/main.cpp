// quotarium-icon-export: writes the program's own icon, as the windows draw
// it, into a hicolor icon theme folder for installing: a PNG at every size
// the program draws and a scalable SVG.
//
//     quotarium-icon-export OUTPUT_FOLDER
//
// gives OUTPUT_FOLDER/hicolor/NxN/apps/quotarium.png and
// OUTPUT_FOLDER/hicolor/scalable/apps/quotarium.svg.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "qt/program_icon.h"

namespace {

using quotarium::paintProgramIcon;
using quotarium::programIconSizes;

// The SVG is declared with this size and a matching view box, so the drawing grid maps one to one
// and scaling is left to the viewer.
constexpr int kScalableSize = 64;  // the icon's own drawing grid

// mkpath creates any missing parent folders and succeeds if the folder already exists.
bool makeFolder(const QString& folder) {
    if (QDir().mkpath(folder)) {
        return true;
    }
    std::fprintf(stderr, "quotarium-icon-export: cannot make %s\n", qPrintable(folder));
    return false;
}

bool writePng(const QString& theme, int size) {
    // "%2" is used twice, so size 48 gives theme/48x48/apps.
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
    if (!makeFolder(folder)) {
        return false;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are not initialised, so the fill gives the icon a transparent
    // background.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintProgramIcon(painter, size);
    // Ending the painter finishes the drawing before the image is saved.
    painter.end();
    const QString path = folder + QStringLiteral("/quotarium.png");
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "quotarium-icon-export: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writeSvg(const QString& theme) {
    const QString folder = theme + QStringLiteral("/scalable/apps");
    if (!makeFolder(folder)) {
        return false;
    }
    const QString path = folder + QStringLiteral("/quotarium.svg");
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kScalableSize, kScalableSize));
    svg.setViewBox(QRect(0, 0, kScalableSize, kScalableSize));
    svg.setTitle(QStringLiteral("Quotarium"));
    svg.setDescription(QStringLiteral("A rising price line over volume columns"));
    QPainter painter;
    // begin fails if the generator cannot open the file, and end's result reports a failed write
    // at the end.
    if (!painter.begin(&svg)) {
        std::fprintf(stderr, "quotarium-icon-export: cannot write %s\n", qPrintable(path));
        return false;
    }
    paintProgramIcon(painter, kScalableSize);
    return painter.end();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Returns 2 for wrong usage and 1 at the first failed write, leaving any later sizes and the
    // SVG unwritten. The SVG is written only after every PNG has succeeded.
    if (argc != 2) {
        std::fprintf(stderr, "usage: quotarium-icon-export OUTPUT_FOLDER\n");
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor");
    for (int size : programIconSizes()) {
        if (!writePng(theme, size)) {
            return 1;
        }
    }
    return writeSvg(theme) ? 0 : 1;
}
