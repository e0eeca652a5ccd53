#pragma once

#include <QPrinter>
#include <string>

class QWidget;

namespace quotarium {

class CQuotariumView;
class FormHost;

inline constexpr const char* kPrintFailed = "The printer could not print the pages";

// Prints what `view` shows on `printer`, one page after another as
// CQuotariumView::printPages splits it, through the view's page drawing. The
// painter is scaled so that a canvas unit is a screen pixel (1/96 inch) and
// the canvas covers the printer's printable area. Returns false when the
// printer could not be started or failed on the way.
bool printView(CQuotariumView& view, QPrinter& printer);

// The print commands of the main window on one printer kept from job to job
// (its set-up, orientation and choice stay as the user left them). A failed
// job is said in a message box; a cancelled dialog does nothing.
class QtPrinting {
public:
    QtPrinting(FormHost& forms, QWidget* parent);

    // "P&rint Setup...", "&Print...", "Print &Direct" or "Print Pre&view"
    // by its id; `view` is the window printed (unused by the set-up).
    void run(int id, CQuotariumView* view);
    // What "&Print..." prints, into the PDF file `path` with the printer's
    // page set-up; false (and the message) when it could not be written.
    bool printToPdf(CQuotariumView& view, const std::string& path);

    QPrinter& printer() { return m_printer; }

private:
    bool print(CQuotariumView& view, QPrinter& printer);

    FormHost& m_forms;
    QWidget* m_parent;
    QPrinter m_printer;
};

}  // namespace quotarium
