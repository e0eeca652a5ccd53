#include "app/preferences_form.h"

#include "app/app_settings.h"
#include "app/time_fields.h"
#include "platform/form_host.h"
#include "platform/forms.h"

namespace quotarium {

namespace {

constexpr const char* kReload = "Reload all open files";
constexpr const char* kAutoSaveOnExit = "Auto save modified files on exit";
constexpr const char* kAutoSaveAfterUpdate = "Auto save files after update";
constexpr const char* kAutoAddStocks = "Auto Add Stocks (ESI only)";
constexpr const char* kTradingStart = "Trading start";
constexpr const char* kTradingEnd = "Trading end";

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
        .addOkCancel();
    if (forms.runForm(form) != kOkButton) {
        return false;
    }
    settings.reloadOpenFiles = form.checked(kReload);
    settings.autoSaveOnExit = form.checked(kAutoSaveOnExit);
    preferences.autoSaveAfterUpdate = form.checked(kAutoSaveAfterUpdate);
    preferences.autoAddStocks = form.checked(kAutoAddStocks);
    preferences.tradingStartTime = enteredTime(form, kTradingStart);
    preferences.tradingEndTime = enteredTime(form, kTradingEnd);
    return true;
}

}  // namespace quotarium
