#pragma once

namespace quotarium {

class FormHost;
struct AppSettings;

inline constexpr const char* kPreferencesTitle = "Quotarium Preferences";

// "&Preferences...": the four flags and the trading start and end times (hour
// and minute). OK stores them, the times with seconds 0, and returns true;
// Cancel changes nothing.
bool editPreferences(FormHost& forms, AppSettings& settings);

}  // namespace quotarium
