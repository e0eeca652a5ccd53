#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace quotarium {

// The framework's settings file of the user ("Kestrale"): the recent-file
// list and the desktop's choices that Quotarium.ini, whose layout is fixed,
// has no place for. `path` names another file instead (tests); empty for the
// user's own.
std::unique_ptr<QSettings> openFrameworkSettings(const QString& path);

}  // namespace quotarium
