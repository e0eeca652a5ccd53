/*
 * Provides FrameTest, a fixture that builds a CQuotariumApp over scripted forms, file chooser,
 * status bar and HTTP client, a fixed clock and a manual timer, then attaches a shown CMainFrame
 * to it. Helpers save watch lists into the test folder, open them through the frame, pump the
 * event loop and collect the texts the scripted forms were asked to show. The frame must go before
 * the documents are closed, and the members are declared so the app outlives the frame and the
 * services outlive the app.
 */
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/quotarium_app.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "qt/child_frame.h"
#include "qt/main_frame.h"
#include "qt/view_widget.h"
#include "scripted/fixed_clock.h"
#include "scripted/manual_timer.h"
#include "scripted/recording_status_bar.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "scripted/scripted_http_client.h"
#include "support/temp_folder.h"

namespace quotarium::testing {

// The main window over an application whose forms, files and status bar are
// scripted, with its recent-file list in the test's folder. Views are 800 by
// 600 pixels.
class FrameTest : public ::testing::Test {
protected:
    FrameTest() {
        // Fixed to the same day that writeWatchList stamps on its Snapshots.
        clock.set(2026, 12, 9, 12, 0);
        // Any form a test has not scripted is answered with Cancel.
        forms.whenUnanswered(Unanswered::Cancel);
        // The application gets the scripted services by reference, the HTTP client by address, and
        // the test folder's path.
        app = std::make_unique<CQuotariumApp>(
            AppPlatform{forms, files, status, &http, clock, timer, {}, folder.path().string()});
        frame = makeFrame();
    }
    ~FrameTest() override {
        // The frame is attached to the app, so it is destroyed before the app's documents are
        // closed and before the app member itself goes.
        frame.reset();
        app->documents().closeAllDocuments();
    }

    // Builds a scripted main window without the font chooser, with 800 by 600 views and its
    // recent-file list in recent.ini in the test folder. Calling it again gives a second window
    // that reads back the same list.
    std::unique_ptr<CMainFrame> makeFrame() {
        auto made = std::make_unique<CMainFrame>();
        CMainFrame::Options options;
        options.fontChooser = false;
        options.scripted = true;
        options.viewSize = QSize(800, 600);
        options.recentFilesPath = QString::fromStdString(folder.path("recent.ini"));
        made->attach(*app, clock, status, options);
        made->resize(1100, 860);
        made->show();
        return made;
    }

    // A saved watch list of the FTSE 100 and `count` stocks, each with one
    // Snapshot.
    std::string writeWatchList(const std::string& name, int count) {
        CQuotariumDoc& document = app->documents().newDocument();
        for (int i = 0; i < count; ++i) {
            // Stock i gets epic S<i>, name Stock <i> and mid price 100 + i, so the third stock is
            // S2 at 102.
            std::string epic = "S" + std::to_string(i);
            Stock& stock = document.stockwatch().addStock(epic);
            stock.name = "Stock " + std::to_string(i);
            auto snapshot = std::make_unique<Snapshot>();
            snapshot->midPrice = static_cast<float>(100 + i);
            snapshot->date = Date::fromParts(9, 12, 2026);
            stock.addSnapshot(std::move(snapshot), 10, 10);
        }
        const std::string path = folder.path(name);
        // The document is saved and then closed, so a test opens it from disk. A failed save marks
        // the test failed, but the path is still returned.
        EXPECT_TRUE(document.OnSaveDocument(path));
        app->documents().closeDocument(document);
        return path;
    }
    // Opens `path` in a window of the main window.
    ViewWidget& open(const std::string& path) {
        EXPECT_TRUE(frame->openFile(path));
        // Events are processed before the active view widget is taken, and that widget is taken to
        // be the one just opened.
        settle();
        return *frame->activeViewWidget();
    }
    // Three passes of the event loop also deliver events posted while earlier ones were being
    // handled.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const MessageRecord& m : forms.messages()) {
            texts.push_back(m.text);
        }
        return texts;
    }

    TempFolder folder;
    FixedClock clock;
    ScriptedForms forms;
    ScriptedFileChooser files;
    RecordingStatusBar status;
    ScriptedHttpClient http;
    ManualTimer timer;
    // Members are destroyed in reverse order of declaration, so frame goes first, then app, and
    // only then the services and the folder it was given.
    std::unique_ptr<CQuotariumApp> app;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace quotarium::testing
