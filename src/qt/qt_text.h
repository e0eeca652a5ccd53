#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace quotarium {

// The core's Windows-1252 text as a QString, and back ('?' for a character
// Windows-1252 cannot hold).
QString toQString(std::string_view text);
std::string fromQString(const QString& text);

}  // namespace quotarium
