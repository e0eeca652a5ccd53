#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "model/preferences.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "scripted/fixed_clock.h"
#include "scripted/recording_status_bar.h"
#include "scripted/scripted_forms.h"
#include "scripted/scripted_http_client.h"
#include "support/form_records.h"
#include "support/recording_document.h"
#include "support/temp_folder.h"
#include "update/quote_services.h"
#include "update/update_context.h"

namespace quotarium::testing {

// One document's update with everything around it scripted: a web of pages
// (http), the forms, the status bar, the document services, both logs and a
// fixed clock, and a private folder for the downloaded pages.
class UpdateFixture : public ::testing::Test {
protected:
    UpdateFixture() {
        session.workFolder = folder.string();
        services.esiBase = "http://esi.test/";
        services.yahooBase = "http://yahoo.test/";
        clock.set(2005, 3, 7, 14, 5);
    }

    UpdateContext context() {
        return UpdateContext{stockwatch, document, forms,       status,   commsLog,
                             alertLog,   clock,    preferences, services, session};
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    std::vector<std::string> messageTexts() const { return testing::messageTexts(forms); }
    Stock& stock(const std::string& epic) { return *stockwatch.findByEpic(epic); }

    TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    Stockwatch stockwatch;
    RecordingDocument document;
    ScriptedForms forms;
    RecordingStatusBar status;
    ScriptedHttpClient http;
    CommsErrorLog commsLog;
    AlertLog alertLog;
    FixedClock clock;
    Preferences preferences;
    QuoteServices services;
    UpdateSession session;
};

}  // namespace quotarium::testing
