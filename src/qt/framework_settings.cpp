/*
 * Opens the desktop's own INI settings file, either at a given path or per user under QSettings'
 * user scope, and reads and writes the window choices kept there. The main window's normal
 * geometry and its maximised flag sit under two keys that are read back together. The document
 * windows' maximised choice is stored on its own and defaults to true.
 */
#include "qt/framework_settings.h"

#include "doc/recent_file_list.h"

namespace quotarium {

namespace {

constexpr const char* kMainWindowGeometry = "Main Window/Geometry";
constexpr const char* kMainWindowMaximised = "Main Window/Maximized";
constexpr const char* kDocumentWindowsMaximised = "Document Windows/Maximized";

}  // namespace

std::unique_ptr<QSettings> openFrameworkSettings(const QString& path) {
    if (!path.isEmpty()) {
        return std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, kRecentFilesKey,
                                       QStringLiteral("Quotarium"));
}

std::optional<MainWindowPlacement> loadMainWindowPlacement(QSettings& settings) {
    const QRect geometry = settings.value(kMainWindowGeometry).toRect();
    // A missing key reads as an empty QRect, which is not valid, so a file never written gives no
    // placement.
    if (!geometry.isValid()) {
        return std::nullopt;
    }
    return MainWindowPlacement{geometry, settings.value(kMainWindowMaximised, false).toBool()};
}

void saveMainWindowPlacement(QSettings& settings, const MainWindowPlacement& placement) {
    settings.setValue(kMainWindowGeometry, placement.normalGeometry);
    settings.setValue(kMainWindowMaximised, placement.maximised);
}

bool loadDocumentWindowsMaximised(QSettings& settings) {
    return settings.value(kDocumentWindowsMaximised, true).toBool();
}

void saveDocumentWindowsMaximised(QSettings& settings, bool maximised) {
    settings.setValue(kDocumentWindowsMaximised, maximised);
}

}  // namespace quotarium
