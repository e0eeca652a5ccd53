#pragma once

#include <QRect>
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

namespace quotarium {

// The framework's settings file of the user ("Kestrale"): the recent-file
// list and the desktop's choices that Quotarium.ini, whose layout is fixed,
// has no place for. `path` names another file instead (tests); empty for the
// user's own.
std::unique_ptr<QSettings> openFrameworkSettings(const QString& path);

// The main window as the user left it: its normal (not maximised) geometry
// and whether it was maximised.
struct MainWindowPlacement {
    QRect normalGeometry;
    bool maximised = false;
};

// The placement saved last; nothing before the first one was saved or when
// what was saved is not a geometry.
std::optional<MainWindowPlacement> loadMainWindowPlacement(QSettings& settings);
void saveMainWindowPlacement(QSettings& settings, const MainWindowPlacement& placement);

// Whether document windows open maximised: the user's last choice, true
// until there is one.
bool loadDocumentWindowsMaximised(QSettings& settings);
void saveDocumentWindowsMaximised(QSettings& settings, bool maximised);

}  // namespace quotarium
