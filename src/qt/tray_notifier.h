#pragma once

#include <QObject>
#include <QString>

#include "platform/alert_notifier.h"

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace quotarium {

// AlertNotifier through the system tray: the program's icon sits in the tray
// (when the desktop has one), and each update's alerts pop up as its
// message. Its menu switches the notifications off and on; the choice is kept
// in the framework's settings file.
class TrayNotifier : public QObject, public AlertNotifier {
    Q_OBJECT

public:
    // `window` is brought to the front from the tray; `settingsPath` as for
    // openFrameworkSettings.
    TrayNotifier(QWidget& window, const QString& settingsPath = {});
    ~TrayNotifier() override;

    void notifyAlerts(const std::vector<std::string>& lines) override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // How many notifications were asked of the tray (shown when it exists).
    int notificationCount() const { return m_count; }
    QAction* enabledAction() const { return m_enabledAction; }

private:
    void bringWindowForward();

    QWidget& m_window;
    QString m_settingsPath;
    QMenu* m_menu;
    QAction* m_enabledAction;
    QSystemTrayIcon* m_tray;
    bool m_enabled = true;
    int m_count = 0;
};

}  // namespace quotarium
