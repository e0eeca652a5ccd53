#pragma once

#include <string>
#include <string_view>

namespace quotarium {

struct AppSettings;

inline constexpr const char* kSettingsFileName = "Quotarium.ini";
// The version written; files of every earlier version are read.
inline constexpr float kSettingsVersion = 2.21f;
inline constexpr const char* kUnableToOpenIniFile = "Unable to open ini file";

// The longest font face name, log line and reloaded path kept from the file;
// the rest of a longer line is passed over.
inline constexpr std::size_t kFaceNameLimit = 31;
inline constexpr std::size_t kLogLineLimit = 199;
inline constexpr std::size_t kPathLimit = 4095;

// The settings file in `folder` (the current directory when empty).
std::string settingsFilePath(const std::string& folder);

// Reads settings text of any version over `settings`, item by item in the
// file's order, each only from the versions that have it. At the first item
// that is missing or unreadable it stops: the items before it are kept and the
// rest stay as they were in `settings`. A font is taken only whole. Returns
// the file's version, or 0 when not even that could be read.
float readSettings(std::string_view text, AppSettings& settings);

// The text of `settings` in the current version. An empty face name is written
// as the system font's, and line ends inside log lines as blanks, so that
// every item reads back in its place; paths that hold a line end cannot be
// written and are left out.
std::string formatSettings(const AppSettings& settings);

// Reads the settings file at `path` over `settings`; false, changing nothing,
// when it cannot be read.
bool loadSettingsFile(const std::string& path, AppSettings& settings);
// Replaces the settings file at `path` at once, never leaving half a file;
// false when it cannot be written.
bool saveSettingsFile(const std::string& path, const AppSettings& settings);

}  // namespace quotarium
