#include "qt/framework_settings.h"

#include "app/recent_file_list.h"

namespace quotarium {

std::unique_ptr<QSettings> openFrameworkSettings(const QString& path) {
    if (!path.isEmpty()) {
        return std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, kRecentFilesKey,
                                       QStringLiteral("Quotarium"));
}

}  // namespace quotarium
