/*
 * Tests TrayNotifier, which shows a tray notification for each non-empty batch of alert lines
 * while switched on, and keeps its on/off choice in a framework settings file inside a temporary
 * folder, read back when another notifier opens the same file.
 */
#include "qt/tray_notifier.h"

#include <QAction>
#include <QWidget>

#include <gtest/gtest.h>

#include "qt/framework_settings.h"
#include "support/temp_folder.h"

namespace quotarium {
namespace {

class TrayNotifierTest : public ::testing::Test {
protected:
    // Each test gets its own folder, so the settings file starts absent and the notifier starts
    // switched on.
    QString settingsPath() const { return QString::fromStdString(folder.path("Kestrale.ini")); }

    testing::TempFolder folder;
    QWidget window;
};

TEST_F(TrayNotifierTest, NotifiesEachUpdatesAlertsWhileSwitchedOn) {
    TrayNotifier notifier(window, settingsPath());
    EXPECT_TRUE(notifier.enabled()) << "on until switched off";
    notifier.notifyAlerts({"09/12/26 12:05 : Vodafone Group: Alert price crossed"});
    EXPECT_EQ(notifier.notificationCount(), 1);
    notifier.notifyAlerts({});
    EXPECT_EQ(notifier.notificationCount(), 1) << "no alerts, nothing to tell";

    notifier.enabledAction()->trigger();  // the tray menu's item
    EXPECT_FALSE(notifier.enabled());
    notifier.notifyAlerts({"09/12/26 12:10 : Barclays: Stop Loss broken"});
    EXPECT_EQ(notifier.notificationCount(), 1);
}

TEST_F(TrayNotifierTest, TheChoiceIsKeptInTheFrameworkSettings) {
    {
        TrayNotifier notifier(window, settingsPath());
        notifier.setEnabled(false);
    }
    // The first notifier is destroyed before this one reads the file, so the choice must already
    // be saved by then.
    TrayNotifier reopened(window, settingsPath());
    EXPECT_FALSE(reopened.enabled());
    EXPECT_FALSE(reopened.enabledAction()->isChecked());
    EXPECT_FALSE(
        openFrameworkSettings(settingsPath())->value("Notifications/AlertNotifications").toBool());
}

}  // namespace
}  // namespace quotarium
