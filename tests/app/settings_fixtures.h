/*
 * Test helpers for settings comparisons. describe turns an AppSettings into one labelled line per
 * item, so when two descriptions differ, the failure names the items. richSettings and
 * disturbedSettings give two fixed sets of values that both differ from the defaults. Tests write
 * one and read it over the other, so that any item the reader skips keeps a visibly wrong value.
 */
#pragma once

#include <sstream>
#include <string>

#include "app/app_settings.h"

namespace quotarium::testing {

// Every setting on one line each, for comparisons that show what differs.
inline std::string describe(const AppSettings& s) {
    std::ostringstream out;
    const FontSpec& f = s.displayFont;
    // The face name is bracketed, so that an empty name or leading and trailing blanks show in a
    // diff.
    out << "font " << f.height << ' ' << f.width << ' ' << f.escapement << ' ' << f.orientation
        << ' ' << f.weight << ' ' << f.italic << ' ' << f.underline << ' ' << f.strikeOut << ' '
        << f.charSet << ' ' << f.outPrecision << ' ' << f.clipPrecision << ' ' << f.quality << ' '
        << f.pitchAndFamily << " [" << f.faceName << "]\n";
    // Bools stream as 1 or 0, because the stream does not have boolalpha set.
    out << "reloadOpenFiles " << s.reloadOpenFiles << "\n";
    for (const std::string& path : s.openFiles) {
        // Each path and log line gets its own labelled line, so that the order, the count and any
        // blanks all show in a diff.
        out << "openFile [" << path << "]\n";
    }
    out << "defaultRangeSize " << s.defaultRangeSize << "\n";
    out << "autoSaveOnExit " << s.autoSaveOnExit << "\n";
    out << "autoSaveAfterUpdate " << s.preferences.autoSaveAfterUpdate << "\n";
    out << "autoUpdateMinutes " << s.autoUpdateMinutes << "\n";
    out << "autoUpdateStart " << s.autoUpdateStart.format(Time::kAll) << "\n";
    out << "autoUpdateEnd " << s.autoUpdateEnd.format(Time::kAll) << "\n";
    for (const std::string& line : s.commsLog.lines()) {
        out << "comms [" << line << "]\n";
    }
    for (const std::string& line : s.alertLog.lines()) {
        out << "alert [" << line << "]\n";
    }
    out << "trading " << s.preferences.tradingStartTime.format(Time::kAll) << " - "
        << s.preferences.tradingEndTime.format(Time::kAll) << "\n";
    out << "nextTip " << s.nextTip << " showTipsAtStartup " << s.showTipsAtStartup << "\n";
    out << "autoAddStocks " << s.preferences.autoAddStocks << "\n";
    return out.str();
}

// Settings in which every item differs from its default.
inline AppSettings richSettings() {
    AppSettings s;
    // Several byte fields are nonzero and the weight is 700, so the writer's raw byte lines and
    // the numeric font fields are exercised.
    s.displayFont = FontSpec{-13, 0, 0, 0, 700, 1, 0, 0, 0, 3, 2, 1, 34, "Arial"};
    s.reloadOpenFiles = true;
    s.openFiles = {"/home/investor/Shares.qtw", "/home/investor/Income shares.qtw"};
    s.autoSaveOnExit = true;
    s.preferences.autoSaveAfterUpdate = true;
    s.autoUpdateMinutes = 15;
    s.autoUpdateStart = Time(8, 0);
    s.autoUpdateEnd = Time(17, 0);
    // Two comms lines, so that their order is checked on the way back.
    s.commsLog.setLines({"07/12/99 14:05 : Successful Session",
                         "07/12/99 13:05 : An error occurred opening the request"});
    s.alertLog.setLines({"07/12/99 14:05 : VOD Stop Loss"});
    s.preferences.tradingStartTime = Time(8, 30);
    s.preferences.tradingEndTime = Time(16, 30);
    s.nextTip = 4;
    s.showTipsAtStartup = true;
    s.preferences.autoAddStocks = false;
    return s;
}

// Settings unlike both the defaults and richSettings() in every item, to read
// over: an item the reader misses then shows.
inline AppSettings disturbedSettings() {
    AppSettings s;
    // Both height and width are positive, and the face name is neither the system face nor the one
    // richSettings() uses.
    s.displayFont = FontSpec{20, 9, 1, 1, 100, 0, 1, 1, 2, 1, 1, 2, 49, "Courier"};
    s.reloadOpenFiles = true;
    s.openFiles = {"/stale.qtw"};
    // A nonzero range size that current files leave alone, so tests reading current files copy or
    // reset it before comparing.
    s.defaultRangeSize = 77;
    s.autoSaveOnExit = true;
    s.preferences.autoSaveAfterUpdate = true;
    s.autoUpdateMinutes = 99;
    s.autoUpdateStart = Time(6, 6);
    s.autoUpdateEnd = Time(7, 7);
    // One stale line in each log shows whether a read replaced the log or added to it.
    s.commsLog.setLines({"stale comms"});
    s.alertLog.setLines({"stale alert"});
    s.preferences.tradingStartTime = Time(1, 1);
    s.preferences.tradingEndTime = Time(2, 2);
    s.nextTip = 9;
    s.showTipsAtStartup = false;
    s.preferences.autoAddStocks = false;
    return s;
}

}  // namespace quotarium::testing
