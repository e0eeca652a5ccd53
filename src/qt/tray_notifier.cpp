/*
 * Shows alert notifications as tray messages, with a menu to restore the window and to switch
 * notifications off. The on/off choice is read from the framework settings at construction and
 * written back on each change. The menu belongs to the window, the action to the menu, and the
 * tray icon to this object.
 */
#include "qt/tray_notifier.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include "app/update_report.h"
#include "qt/framework_settings.h"
#include "qt/program_icon.h"
#include "qt/qt_text.h"

namespace quotarium {

namespace {

const QString kNotificationsKey = QStringLiteral("Notifications/AlertNotifications");
constexpr int kMessageMs = 10000;

}  // namespace

TrayNotifier::TrayNotifier(QWidget& window, const QString& settingsPath)
    : m_window(window),
      m_settingsPath(settingsPath),
      m_menu(new QMenu(&window)),
      m_enabledAction(new QAction(QStringLiteral("Alert &Notifications"), m_menu)),
      m_tray(new QSystemTrayIcon(programIcon(), this)) {
    // When the key is absent, notifications start on.
    m_enabled = openFrameworkSettings(m_settingsPath)->value(kNotificationsKey, true).toBool();
    m_enabledAction->setCheckable(true);
    m_enabledAction->setChecked(m_enabled);
    connect(m_enabledAction, &QAction::toggled, this, &TrayNotifier::setEnabled);
    m_menu->addAction(QStringLiteral("&Show Quotarium"), this, &TrayNotifier::bringWindowForward);
    m_menu->addAction(m_enabledAction);
    m_tray->setContextMenu(m_menu);
    m_tray->setToolTip(QStringLiteral("Quotarium"));
    // A single click or a double click brings the window forward; other activations are ignored
    // here.
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) {
            bringWindowForward();
        }
    });
    connect(m_tray, &QSystemTrayIcon::messageClicked, this, &TrayNotifier::bringWindowForward);
    // The icon is shown only when a tray exists. notifyAlerts uses its visibility as the test for
    // whether to send messages.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray->show();
    }
}

TrayNotifier::~TrayNotifier() = default;

void TrayNotifier::notifyAlerts(const std::vector<std::string>& lines) {
    if (!m_enabled || lines.empty()) {
        return;
    }
    // The count grows for each enabled, non-empty call, even when no tray can show the message.
    ++m_count;
    if (!m_tray->isVisible()) {
        return;  // no tray on this desktop: the title bar's count still shows them
    }
    QStringList shown;
    for (const std::string& line : lines) {
        shown.append(toQString(line));
    }
    // The title is built from the number of lines. The lines are joined one per row and shown as a
    // warning for 10 seconds.
    m_tray->showMessage(toQString(alertNotificationTitle(lines.size())),
                        shown.join(QLatin1Char('\n')), QSystemTrayIcon::Warning, kMessageMs);
}

void TrayNotifier::setEnabled(bool enabled) {
    m_enabled = enabled;
    // setChecked emits toggled, which calls setEnabled again. On that second call the check finds
    // the box already matching and stops the loop.
    if (m_enabledAction->isChecked() != enabled) {
        m_enabledAction->setChecked(enabled);
    }
    openFrameworkSettings(m_settingsPath)->setValue(kNotificationsKey, enabled);
}

void TrayNotifier::bringWindowForward() {
    // showNormal also restores a minimised or hidden window before it is raised and activated.
    m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
}

}  // namespace quotarium
