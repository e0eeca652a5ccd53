/*
 * Builds the Preferences form from the current settings, runs it, and on OK copies every field
 * back into the settings. Some values belong to AppSettings itself and the rest to its preferences
 * member. Each field is added and read back under the same label constant, so a label is both the
 * caption and the key. The time fields go through addTimeFields and enteredTime, which must use
 * the same label for each time.
 */
#include "app/preferences_form.h"

#include <string>

#include "app/app_settings.h"
#include "app/time_fields.h"
#include "platform/form_host.h"
#include "platform/forms.h"

namespace quotarium {

namespace {

// These strings are both the shown captions and the keys used after runForm to read the values
// back, so changing one changes both.
constexpr const char* kReload = "Reload all open files";
constexpr const char* kAutoSaveOnExit = "Auto save modified files on exit";
constexpr const char* kAutoSaveAfterUpdate = "Auto save files after update";
constexpr const char* kAutoAddStocks = "Auto Add Stocks (ESI only)";
constexpr const char* kTradingStart = "Trading start";
constexpr const char* kTradingEnd = "Trading end";
constexpr const char* kEsiAddress = "ESI service address";
constexpr const char* kYahooAddress = "Yahoo service address";

// An address as the user typed it, without blanks around it.
std::string trimmed(const std::string& text) {
    // Only spaces and tabs count as blanks: "  host:80\t" becomes "host:80", and an all-blank
    // entry becomes "".
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) {
        return {};
    }
    // Because `start` was found, find_last_not_of also finds a character here and cannot return
    // npos.
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

}  // namespace

bool editPreferences(FormHost& forms, AppSettings& settings) {
    Preferences& preferences = settings.preferences;
    FormDescription form(kPreferencesTitle);
    form.addCheckBox(kReload, settings.reloadOpenFiles)
        .addCheckBox(kAutoSaveOnExit, settings.autoSaveOnExit)
        .addCheckBox(kAutoSaveAfterUpdate, preferences.autoSaveAfterUpdate)
        .addCheckBox(kAutoAddStocks, preferences.autoAddStocks)
        .beginGroup("Market Times");
    addTimeFields(form, "Trading start time", kTradingStart, preferences.tradingStartTime);
    addTimeFields(form, "Trading end time", kTradingEnd, preferences.tradingEndTime);
    form.addFixedText("Note these are not necessarily market open and close.  They")
        .addFixedText("should be the times when trading is seen to begin and end.")
        .endGroup()
        .beginGroup("Quote Services");
    form.addText(kEsiAddress, settings.esiServiceAddress)
        .addText(kYahooAddress, settings.yahooServiceAddress)
        .addFixedText("Leave an address empty for the built-in one.")
        .endGroup()
        .addOkCancel();
    // Any result other than OK, including closing the form, leaves every setting as it was.
    if (forms.runForm(form) != kOkButton) {
        return false;
    }
    settings.reloadOpenFiles = form.checked(kReload);
    settings.autoSaveOnExit = form.checked(kAutoSaveOnExit);
    preferences.autoSaveAfterUpdate = form.checked(kAutoSaveAfterUpdate);
    preferences.autoAddStocks = form.checked(kAutoAddStocks);
    preferences.tradingStartTime = enteredTime(form, kTradingStart);
    preferences.tradingEndTime = enteredTime(form, kTradingEnd);
    // Trimming turns an entry of nothing but blanks into an empty address, which the form's note
    // says means the built-in service.
    settings.esiServiceAddress = trimmed(form.text(kEsiAddress));
    settings.yahooServiceAddress = trimmed(form.text(kYahooAddress));
    return true;
}

}  // namespace quotarium
