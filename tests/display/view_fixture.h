#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "app/command_table.h"
#include "app/menu_layout.h"
#include "display/quotarium_view.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "model/preferences.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "scripted/fixed_clock.h"
#include "scripted/recording_status_bar.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "scripted/scripted_view_host.h"

namespace quotarium::testing {

// A new document (the FTSE 100 alone) with everything a view of it needs: a
// scripted window, forms, a status bar and the table font; openView() makes
// the view.
class ViewFixture : public ::testing::Test {
protected:
    ViewFixture() : manager(forms, files), document(manager.newDocument()) {
        clock.set(2026, 3, 31, 12, 0);
        watch().stockAt(0)->name = "FTSE 100";
        font.faceName = "Table Font";
        environment = {&clock, &preferences, &font, &statusBar, &viewPopupMenu()};
    }

    Stockwatch& watch() { return document.stockwatch(); }

    CQuotariumView& openView() {
        view = std::make_unique<CQuotariumView>(document, host, environment);
        view->onInitialUpdate();
        return *view;
    }

    // Runs view command `id` in the view, as its menu item or key does.
    bool run(int id) { return runViewCommand(id, *view, manager, clock); }

    ScriptedForms forms;
    ScriptedFileChooser files;
    DocumentManager manager;
    CQuotariumDoc& document;
    ScriptedViewHost host;
    RecordingStatusBar statusBar;
    FixedClock clock;
    Preferences preferences;
    FontSpec font;
    ViewEnvironment environment;
    std::unique_ptr<CQuotariumView> view;
};

}  // namespace quotarium::testing
