/*
 * Status-bar widget with a fixed-width progress bar and a Cancel button, in one of three states.
 * showProgress shows the running update, showFailure turns the bar into a full red error bar with
 * details in its tooltip, and hideProgress hides it all. Each call sets the state that state()
 * reports.
 */
#include "qt/update_progress_pane.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QProgressBar>
#include <QToolButton>

#include "app/update_queue.h"
#include "app/update_report.h"
#include "qt/qt_text.h"

namespace quotarium {

namespace {

constexpr int kBarWidth = 260;

}  // namespace

UpdateProgressPane::UpdateProgressPane(QWidget* parent)
    : QWidget(parent), m_bar(new QProgressBar(this)), m_cancel(new QToolButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_bar->setFixedWidth(kBarWidth);
    m_bar->setTextVisible(true);
    m_cancel->setText(QStringLiteral("Cancel"));
    m_cancel->setToolTip(QStringLiteral("Stop the update, changing nothing (Esc)"));
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The click is only passed on as cancelRequested; stopping the update is left to whoever
    // listens.
    connect(m_cancel, &QToolButton::clicked, this, &UpdateProgressPane::cancelRequested);
    // The pane starts hidden, matching its initial kHidden state.
    hide();
}

void UpdateProgressPane::showProgress(const UpdateProgress& progress) {
    m_state = State::kRunning;
    // A default palette undoes any red left by an earlier failure.
    m_bar->setPalette(QPalette());
    // Until the pages are known the bar moves without a measure.
    m_bar->setRange(0, progress.pagesTotal);
    // For example, 3 of 8 pages gives range 0 to 8 and value 3, so the bar is at 37%.
    m_bar->setValue(progress.pagesDone);
    m_bar->setFormat(toQString(progressText(progress)));
    // The tooltip repeats the text, which the 260-pixel bar may cut short.
    m_bar->setToolTip(m_bar->format());
    m_cancel->show();
    show();
}

void UpdateProgressPane::showFailure(const std::string& summary, const std::string& details) {
    m_state = State::kFailed;
    QPalette failed;
    failed.setColor(QPalette::Highlight, QColor(192, 0, 0));
    m_bar->setPalette(failed);
    // Range 0 to 1 with value 1 fills the bar whatever progress it showed before.
    m_bar->setRange(0, 1);
    m_bar->setValue(1);
    m_bar->setFormat(toQString(summary));
    m_bar->setToolTip(toQString(details));
    m_cancel->hide();
    show();
}

void UpdateProgressPane::hideProgress() {
    m_state = State::kHidden;
    hide();
}

}  // namespace quotarium
