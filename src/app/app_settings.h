#pragma once

#include <string>
#include <vector>

#include "alerts/alert_log.h"
#include "model/preferences.h"
#include "model/time.h"
#include "platform/canvas.h"
#include "update/comms_error_log.h"

namespace quotarium {

// The face name that stands for the platform's system font, the display font
// until one is chosen.
inline constexpr const char* kSystemFontFace = "System";

// The program's settings that belong to no one watch list, with the values
// they have when there is no settings file.
struct AppSettings {
    bool reloadOpenFiles = false;  // "Reload all open files"
    bool autoSaveOnExit = false;   // "Auto save modified files on exit"
    // The open-document list as it stood when the main window was closed.
    std::vector<std::string> openFiles;
    // The range size of watch lists from files too old to keep one; only
    // settings files as old as those keep it.
    int defaultRangeSize = 0;
    int autoUpdateMinutes = 60;  // the auto-update cycle; 0 or less idles it
    Time autoUpdateStart;        // 00:00: no automatic start
    Time autoUpdateEnd;          // 00:00: the cycle does not end
    CommsErrorLog commsLog;
    AlertLog alertLog;
    // The trading times, the auto-add flag and "Auto save files after update",
    // which the updates, tables and graphs read from here, so that a change
    // reaches them at once.
    Preferences preferences;
    int nextTip = 1;  // the number of the next tip to show, from 1
    bool showTipsAtStartup = true;
    // The font of every table.
    FontSpec displayFont = systemFont();
    // The addresses of the ESI and Yahoo services ("http://host/"); empty for
    // the built-in ones.
    std::string esiServiceAddress;
    std::string yahooServiceAddress;

    static FontSpec systemFont() {
        FontSpec font;
        font.faceName = kSystemFontFace;
        return font;
    }
};

}  // namespace quotarium
