/*
 * Hosts one ViewWidget for a document and keeps the window title in step with that document. The
 * constructor registers a view listener that calls refreshTitle, and the destructor removes it. A
 * request set with setCloseRequest takes the place of the frame's own close.
 */
#include "qt/child_frame.h"

#include <QCloseEvent>
#include <QTimer>

#include "app/update_report.h"
#include "doc/quotarium_doc.h"
#include "qt/qt_text.h"
#include "qt/view_widget.h"

namespace quotarium {

CChildFrame::CChildFrame(CQuotariumDoc& document, const ViewEnvironment& environment,
                         QWidget* parent)
    : QMdiSubWindow(parent), m_document(&document) {
    // QMdiSubWindow deletes itself on close by default. This turns that off, so whoever holds the
    // frame decides when to delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_viewWidget = new ViewWidget(document, environment, this);
    setWidget(m_viewWidget);
    // The listener captures this, so the document must outlive the frame. The destructor
    // unregisters the listener by the id kept here.
    m_listenerId = document.addViewListener([this] { refreshTitle(); });
    refreshTitle();
}

CChildFrame::~CChildFrame() {
    m_document->removeViewListener(m_listenerId);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    if (!m_closeRequest) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    // The command may destroy this window, so it runs once this event is done.
    event->ignore();
    // Because this is the context object, the queued request is dropped if the frame is deleted
    // before it runs.
    QTimer::singleShot(0, this, m_closeRequest);
}

void CChildFrame::refreshTitle() {
    const std::string title = m_document->title();
    setWindowTitle(toQString(m_updating ? updatingWindowTitle(title) : title) +
                   QStringLiteral("[*]"));
    setWindowModified(m_document->isModified());
}

void CChildFrame::setUpdating(bool updating) {
    m_updating = updating;
    refreshTitle();
}

}  // namespace quotarium
