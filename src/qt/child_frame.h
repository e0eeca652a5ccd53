#pragma once

#include <QMdiSubWindow>
#include <functional>

#include "display/quotarium_view.h"

namespace quotarium {

class CQuotariumDoc;
class ViewWidget;

// A document window of the main window's MDI area: one view widget, titled
// with its document's title and the modified mark.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT

public:
    CChildFrame(CQuotariumDoc& document, const ViewEnvironment& environment,
                QWidget* parent = nullptr);
    ~CChildFrame() override;

    CQuotariumDoc& document() const { return *m_document; }
    ViewWidget& viewWidget() const { return *m_viewWidget; }
    // Takes the document's title and modified flag into the window title.
    void refreshTitle();
    // Whether the title says that the document is being updated.
    void setUpdating(bool updating);
    // Closing the window by its frame asks this instead (the "&Close"
    // command, which may keep it open); without it the window just closes.
    void setCloseRequest(std::function<void()> request) { m_closeRequest = std::move(request); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> m_closeRequest;
    CQuotariumDoc* m_document;
    ViewWidget* m_viewWidget;
    int m_listenerId = 0;
    bool m_updating = false;
};

}  // namespace quotarium
