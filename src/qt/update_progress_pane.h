#pragma once

#include <QWidget>
#include <string>

class QLabel;
class QProgressBar;
class QToolButton;

namespace quotarium {

struct UpdateProgress;

// The status bar's progress indicator: while updates run, how far the one
// under way has gone and a "Cancel" button; after a failed update, an error
// state naming the failure until the next update begins; otherwise hidden.
class UpdateProgressPane : public QWidget {
    Q_OBJECT

public:
    enum class State { kHidden, kRunning, kFailed };

    explicit UpdateProgressPane(QWidget* parent = nullptr);

    void showProgress(const UpdateProgress& progress);
    // `summary` on the bar, `details` (one failure a line) as its tooltip.
    void showFailure(const std::string& summary, const std::string& details);
    void hideProgress();

    State state() const { return m_state; }
    QProgressBar* bar() const { return m_bar; }
    QToolButton* cancelButton() const { return m_cancel; }

signals:
    void cancelRequested();

private:
    QProgressBar* m_bar;
    QToolButton* m_cancel;
    State m_state = State::kHidden;
};

}  // namespace quotarium
