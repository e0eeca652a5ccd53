#pragma once

#include <QPointer>
#include <QStatusBar>
#include <array>
#include <string>

#include "platform/status_bar.h"

class QKeyEvent;
class QLabel;

namespace quotarium {

// Fills a QStatusBar with the message pane (stretching), five indicator
// panes sized by the texts "portfolio", "Current", "% ", "Values " and
// "000/000/000" in the bar's font, then the caps, num and scroll lock
// indicators "CAP", "NUM" and "SCRL". Qt cannot read the lock states on every
// platform: an indicator shows dark when its lock is known to be on and
// greyed otherwise.
// Every pane has the tooltip the core gives its meaning (statusPaneMeaning),
// and an accessible name that says what it is for and what it shows now
// ("Display mode: Snap").
class QtStatusBar : public StatusBar {
public:
    static constexpr int kIndicatorPanes = 5;
    enum class Lock { Caps, Num, Scroll };

    explicit QtStatusBar(QStatusBar& bar);

    void setStatusMessage(const std::string& text) override;
    // Panes 1-5; other numbers are ignored.
    void setPaneText(int pane, const std::string& text) override;

    void setLockState(Lock lock, bool on);
    bool lockState(Lock lock) const;
    // Reads the lock states from a key event where the platform reports them
    // (X11 does, in the event's native modifiers); elsewhere changes nothing.
    void noteKeyEvent(const QKeyEvent& event);

    // Pane 0 is the message pane, 1-5 the indicator panes; nullptr past them.
    QLabel* pane(int index) const;
    QLabel* lockIndicator(Lock lock) const;

private:
    QPointer<QStatusBar> m_bar;
    std::array<QLabel*, 1 + kIndicatorPanes> m_panes{};
    std::array<QLabel*, 3> m_locks{};
    std::array<bool, 3> m_lockOn{};
};

}  // namespace quotarium
