#pragma once

namespace quotarium {

class FormHost;
struct AppSettings;

inline constexpr const char* kPreferencesTitle = "Quotarium Preferences";

// "&Preferences...": the four flags, the trading start and end times (hour
// and minute) and the addresses of the two quote services. OK stores them,
// the times with seconds 0, and returns true; Cancel changes nothing.
bool editPreferences(FormHost& forms, AppSettings& settings);

}  // namespace quotarium
