/*
 * Prints a view's pages on a QPrinter and runs the main window's print commands. printView scales
 * the painter to 96 canvas units an inch, has the view split its pages on a canvas over that
 * painter, then draws each page on a fresh canvas, starting a new printer page before each after
 * the first. QtPrinting adds a failure message, the set-up, print, direct and preview dialogs on
 * its one printer, and PDF output.
 */
#include "qt/qt_printing.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

#include "app/command_table.h"
#include "display/quotarium_view.h"
#include "platform/form_host.h"
#include "qt/qt_canvas.h"

namespace quotarium {

namespace {

constexpr double kCanvasDotsPerInch = 96;

}  // namespace

bool printView(CQuotariumView& view, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // A 600-dpi printer gives a scale of 6.25, so 96 canvas units span one inch.
    const double scale = printer.logicalDpiX() / kCanvasDotsPerInch;
    painter.scale(scale, printer.logicalDpiY() / kCanvasDotsPerInch);
    // The painter's origin is the printable area's corner, and the device is
    // as large as that area.
    const Size page{
        static_cast<int>(printer.width() * kCanvasDotsPerInch / printer.logicalDpiX()),
        static_cast<int>(printer.height() * kCanvasDotsPerInch / printer.logicalDpiY())};
    // Pages are split on a canvas over the same painter, so text measures as it will print.
    QtCanvas measuring(painter, page, QtCanvas::FontUnits::ScreenPixels);
    const std::vector<TablePage> pages = view.printPages(measuring);
    bool ok = true;
    // A refused newPage ends the loop after that page is drawn; painter.end still runs and the
    // failure is returned.
    for (std::size_t i = 0; i < pages.size() && ok; ++i) {
        if (i > 0) {
            ok = printer.newPage();
        }
        // A new canvas per page starts with its default pen, font and position.
        QtCanvas canvas(painter, page, QtCanvas::FontUnits::ScreenPixels);
        view.drawPage(canvas, pages[i]);
    }
    return painter.end() && ok && printer.printerState() != QPrinter::Error;
}

QtPrinting::QtPrinting(FormHost& forms, QWidget* parent)
    : m_forms(forms), m_parent(parent), m_printer(QPrinter::HighResolution) {}

bool QtPrinting::print(CQuotariumView& view, QPrinter& printer) {
    if (printView(view, printer)) {
        return true;
    }
    m_forms.messageBox(kPrintFailed);
    return false;
}

void QtPrinting::run(int id, CQuotariumView* view) {
    if (id == kCommandPrintSetup) {
        QPageSetupDialog dialog(&m_printer, m_parent);
        dialog.exec();
        return;
    }
    if (view == nullptr) {
        return;
    }
    switch (id) {
        case kCommandPrint: {
            QPrintDialog dialog(&m_printer, m_parent);
            if (dialog.exec() == QDialog::Accepted) {
                print(*view, m_printer);
            }
            break;
        }
        case kCommandPrintDirect:
            print(*view, m_printer);
            break;
        case kCommandPrintPreview: {
            QPrintPreviewDialog preview(&m_printer, m_parent);
            QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                             [view](QPrinter* printer) { printView(*view, *printer); });
            preview.exec();
            break;
        }
        default:
            break;
    }
}

bool QtPrinting::printToPdf(CQuotariumView& view, const std::string& path) {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageLayout(m_printer.pageLayout());
    pdf.setOutputFileName(QString::fromStdString(path));
    return print(view, pdf);
}

}  // namespace quotarium
