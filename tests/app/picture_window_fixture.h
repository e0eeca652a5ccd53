#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_router.h"
#include "app/command_table.h"
#include "app/quotarium_app.h"
#include "display/quotarium_view.h"
#include "doc/quotarium_doc.h"
#include "model/preferences.h"
#include "model/stockwatch.h"
#include "scripted/fixed_clock.h"
#include "scripted/manual_timer.h"
#include "scripted/recording_canvas.h"
#include "scripted/recording_status_bar.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "scripted/scripted_http_client.h"
#include "scripted/scripted_view_host.h"
#include "support/history_builder.h"
#include "support/temp_folder.h"

namespace quotarium::testing {

// The application with one scripted window on a watch list of the FTSE 100
// and a few stocks, and a main window whose clipboard and image files are
// recorded: a picture is what its drawing drew on a recording canvas.
class PictureWindowTest : public ::testing::Test {
protected:
    struct Picture {
        Size size;
        std::vector<RecordingCanvas::Text> texts;
    };

    // The stocks are added at position 1, so the rows read CCC, AAA, BBB.
    PictureWindowTest() {
        clock.set(2026, 12, 9, 12, 0);
        forms.whenUnanswered(Unanswered::Cancel);
        app = std::make_unique<CQuotariumApp>(
            AppPlatform{forms, files, status, &http, clock, timer, {}, folder.path().string()});
        router = std::make_unique<CommandRouter>(*app, hooks());
        router->route(kCommandNew);
        Stockwatch& watch = view->stockwatch();
        addQuote(*watch.stockAt(0), day(9, 12), Time(11, 0), 0, 0, 7000);
        for (const char* epic : {"AAA", "BBB", "CCC"}) {
            Stock& stock = watch.addStock(epic);
            stock.name = std::string("Name ") + epic;
            addQuote(stock, day(9, 12), Time(11, 0), 100, 102);
        }
        view->rebuildLayout();
    }
    ~PictureWindowTest() override {
        router->setActiveView(nullptr);
        view.reset();
        app->documents().closeAllDocuments();
    }

    FrameHooks hooks() {
        FrameHooks frame;
        frame.openWindow = [this](CQuotariumDoc& document) {
            view = std::make_unique<CQuotariumView>(
                document, host, ViewEnvironment{&clock, &preferences, &font, &status});
            view->onInitialUpdate();
            router->setActiveView(view.get());
        };
        frame.copyTable = [this](const ClipboardTable& table) { copiedTables.push_back(table); };
        frame.copyPicture = [this](Size size, const std::function<void(Canvas&)>& draw) {
            copiedPictures.push_back(picture(size, draw));
        };
        frame.makeImage = [this](ImageFormat format, Size size,
                                 const std::function<void(Canvas&)>& draw) {
            madeImages.push_back(picture(size, draw));
            std::optional<std::string> bytes = imageBytes;
            if (bytes) {
                *bytes += format == ImageFormat::kPng ? "png" : "svg";
            }
            return bytes;
        };
        return frame;
    }
    static Picture picture(Size size, const std::function<void(Canvas&)>& draw) {
        RecordingCanvas canvas(size);
        draw(canvas);
        return {size, canvas.texts()};
    }
    // The graph of the stock on row `row` of the Snap table.
    void graphRow(int row) {
        view->hitTest({1, (row + 1) * RecordingCanvas::kLineHeight + 1});
        router->route(kCommandGraph);
        ASSERT_TRUE(view->inGraphMode());
    }

    TempFolder folder;
    FixedClock clock;
    ScriptedForms forms;
    ScriptedFileChooser files;
    RecordingStatusBar status;
    ScriptedHttpClient http;
    ManualTimer timer;
    Preferences preferences;
    FontSpec font;
    ScriptedViewHost host{{640, 480}};
    std::unique_ptr<CQuotariumApp> app;
    std::unique_ptr<CommandRouter> router;
    std::unique_ptr<CQuotariumView> view;

    std::vector<ClipboardTable> copiedTables;
    std::vector<Picture> copiedPictures;
    std::vector<Picture> madeImages;
    // What the image maker answers, its format's name appended; nothing for
    // a picture that cannot be made.
    std::optional<std::string> imageBytes = std::string("IMAGE:");
};

}  // namespace quotarium::testing
