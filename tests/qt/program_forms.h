/*
 * Gathers what a test needs to open every form of the program with no person at the screen.
 * EveryForm is the automation the form host is given; as forms and message boxes appear it records
 * their titles, closing values and message icons. ProgramWorld builds a document, host, settings
 * and scripted services. programForms pairs each form's title with the command that opens it in a
 * ProgramWorld. A test sets EveryForm::onForm to act on each form before it is cancelled.
 */
#pragma once

#include <QAbstractButton>
#include <QMessageBox>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alerts/alert_commands.h"
#include "alerts/alert_log.h"
#include "app/about_box.h"
#include "app/app_settings.h"
#include "app/auto_update_scheduler.h"
#include "app/graph_image_export.h"
#include "app/log_report.h"
#include "app/preferences_form.h"
#include "app/tips.h"
#include "display/command_ids.h"
#include "display/quotarium_view.h"
#include "display/snapshot_commands.h"
#include "display/stock_commands.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "doc/stockwatch_properties.h"
#include "graphs/graph_properties.h"
#include "model/command_target.h"
#include "model/preferences.h"
#include "model/stockwatch.h"
#include "persistence/file_io.h"
#include "portfolio/holding_commands.h"
#include "portfolio/profit_calculator.h"
#include "qt/dialog_automation.h"
#include "qt/form_dialog.h"
#include "qt/qt_form_host.h"
#include "scripted/fixed_clock.h"
#include "scripted/manual_timer.h"
#include "scripted/recording_canvas.h"
#include "scripted/recording_status_bar.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_view_host.h"
#include "support/history_builder.h"
#include "support/temp_folder.h"
#include "update/connection_forms.h"
#include "update/esi_stock_adding.h"
#include "update/history_import.h"

namespace quotarium::testing {

// Hands every form shown to `onForm`, then cancels it if it is still open;
// closes message boxes with OK and answers questions No. Remembers the
// values each form had when it closed.
class EveryForm : public DialogAutomation {
public:
    // Called for every form shown, including forms that another form leads to; when empty, the
    // form is only cancelled.
    std::function<void(FormDialog&)> onForm;

    void formShown(FormDialog& dialog, const FormDescription& form) override {
        // The title is recorded before onForm runs, so a form opened from within onForm comes
        // after its parent in titles.
        titles.push_back(form.title());
        if (onForm) {
            onForm(dialog);
        }
        // A form that onForm has already accepted or closed is not rejected a second time.
        if (dialog.isVisible()) {
            dialog.reject();
        }
    }
    void formClosed(const FormDescription& form, const std::string& result) override {
        // The form is kept with its values as they stood when it closed; its result text sits at
        // the same index in results.
        closed.push_back(form);
        results.push_back(result);
    }
    void messageShown(QMessageBox& box, const std::string& text, const std::string&) override {
        messages.push_back(text);
        icons.push_back(box.icon());
        // Every message box is closed with OK, so each command carries on as if the person had
        // acknowledged it.
        box.button(QMessageBox::Ok)->click();
    }
    void questionShown(QMessageBox& box, const std::string&, bool) override {
        // Questions are answered No, so a command that asks before acting takes the path that
        // declines.
        box.button(QMessageBox::No)->click();
    }
    void fileDialogShown(QFileDialog&, bool) override {}

    std::vector<std::string> titles;
    std::vector<FormDescription> closed;
    std::vector<std::string> results;
    std::vector<std::string> messages;
    std::vector<QMessageBox::Icon> icons;
};

// A watch list of the FTSE 100 and two stocks with prices, a second open
// watch list to copy to, a window in Graph mode and the application's
// settings: enough for every form of the program to be shown by the
// command that shows it.
class ProgramWorld {
public:
    // Members are built in declaration order, so host and files exist before manager receives
    // them, and document is bound to the first new document before the body runs. The host is
    // given the automation before anything can show a form.
    ProgramWorld() : manager(host, files), document(manager.newDocument()) {
        host.setAutomation(&automation);
        clock.set(2026, 3, 31, 12, 0);
        // A second document gives the copy form a target other than the document itself.
        other = &manager.newDocument();
        Stockwatch& watch = document.stockwatch();
        Stock& vodafone = watch.appendStock("VOD");
        vodafone.name = "Vodafone Group";
        // The selected stock gets a quote, a purchase price of 400 and a quantity of 1000, so
        // forms that work on it have a price and a holding to show.
        addQuote(vodafone, day(31), Time(11, 0), 426, 426.5);
        vodafone.purchasePrice = 400;
        vodafone.quantity = 1000;
        Stock& tesco = watch.appendStock("TSCO");
        tesco.name = "Tesco";
        addQuote(tesco, day(31), Time(11, 0), 300, 301);
        watch.selectedStock = 1;  // Vodafone
        other->stockwatch().appendStock("VOD");
        // One alert in the log gives the alert summary something to list.
        alerts.append("VOD stop loss broken at 380.00", clock);
        // The first tip line is long enough that it must wrap. The file has no third line, which
        // ATipIsTextThatWraps relies on when it finds that row hidden.
        EXPECT_TRUE(writeFileAtomically(
            tipsFilePath(tips.path().string()),
            "1\nThe quick brown fox jumps over the lazy dog, again and again, "
            "until the line is far longer than any tip box is wide, so that "
            "it has to wrap onto a second line and a third.\nA second line.\n\n"));
    }

    Stockwatch& watch() { return document.stockwatch(); }
    int selected() { return watch().selectedStock; }
    CommandTarget target() { return CommandTarget::of(watch(), selected(), 0); }

    CQuotariumView& graphView() {
        // The view is built only on first use, so forms that do not need it never create one, and
        // later calls reuse the same view in Graph mode.
        if (!view) {
            view = std::make_unique<CQuotariumView>(
                document, viewHost, ViewEnvironment{&clock, &preferences, &font, &status});
            view->onInitialUpdate();
            // Vodafone's row of the Snap table, under the header and the FTSE 100.
            view->hitTest({1, 2 * RecordingCanvas::kLineHeight + 1});
            view->graphCommand();
        }
        return *view;
    }

    // Returns the same fixed list of method names whatever string it receives; it serves as the
    // source-method callback that the property and connection forms take.
    static std::vector<std::string> methods(std::string&) {
        return {"yahoo_json", "alphavantage", "bloomberg", "ftfunds"};
    }

    EveryForm automation;
    QtFormHost host;
    ScriptedFileChooser files;
    FixedClock clock;
    ManualTimer timer;
    AppSettings settings;
    AlertLog alerts;
    Preferences preferences;
    FontSpec font;
    RecordingStatusBar status;
    ScriptedViewHost viewHost{{640, 480}};
    TempFolder tips;
    // Declared after host and files, which its constructor takes, and before document, which
    // refers into it.
    DocumentManager manager;
    CQuotariumDoc& document;
    CQuotariumDoc* other = nullptr;
    // Declared last so that it is destroyed first, before the document it was built on.
    std::unique_ptr<CQuotariumView> view;
};

// One form of the program, as the command that shows it opens it.
struct ProgramForm {
    // Must equal the title of the first form that open shows; forEveryForm and the typing test
    // compare the two.
    const char* title;
    std::function<void(ProgramWorld&)> open;
};

// Each entry passes the world's own objects to the command. Locals that some entries make, such as
// the connection or the address, are handed over for that one call only.
inline std::vector<ProgramForm> programForms() {
    using W = ProgramWorld;
    return {
        {kStopLossTitle, [](W& w) { setStopLoss(w.watch(), w.selected(), w.host); }},
        {kStartRiseTitle, [](W& w) { setStartRise(w.watch(), w.selected(), w.host); }},
        {kAlertPriceTitle, [](W& w) { setAlertPrice(w.watch(), w.selected(), w.host); }},
        {kAcknowledgeTitle, [](W& w) { acknowledgeAlerts(w.watch(), w.selected(), w.host); }},
        {kAlertSummaryTitle, [](W& w) { showAlertSummary(w.alerts, w.host); }},
        {kAboutTitle, [](W& w) { showAbout(w.host); }},
        {kAutoUpdateTitle,
         [](W& w) {
             // The scheduler is a temporary with a callback that does nothing; only the form its
             // command shows is wanted.
             AutoUpdateScheduler(w.settings, w.timer, w.clock, w.host, [] {
             }).startAutoUpdateCommand();
         }},
        {kGraphImageTitle,
         [](W& w) {
             exportGraphImage(w.graphView(), w.host, w.files,
                              [](ImageFormat, Size, const std::function<void(Canvas&)>&) {
                                  return std::optional<std::string>();
                              });
         }},
        {kCommsErrorSummaryTitle,
         [](W& w) {
             showLogReport(w.host, kCommsErrorSummaryTitle, {"31/03/26 11:00 : Refused"});
         }},
        {kPreferencesTitle, [](W& w) { editPreferences(w.host, w.settings); }},
        {kTipsTitle, [](W& w) { showTips(w.host, w.tips.path().string(), w.settings); }},
        {kSortCriterionTitle, [](W& w) { w.graphView().sortCriterionCommand(); }},
        {kFileExportTitle, [](W& w) { w.graphView().exportCommand(); }},
        {kSnapshotDetailsTitle,
         [](W& w) { editSnapshotDetailsCommand(w.watch(), w.target(), w.host); }},
        {kStockNameTitle, [](W& w) { stockNameCommand(w.watch(), w.target(), w.host); }},
        {kStockNotesTitle, [](W& w) { stockNotesCommand(w.watch(), w.target(), w.host); }},
        {kMemoTitle, [](W& w) { stockwatchMemoCommand(w.watch(), "Shares.qtw", w.host); }},
        {kCopyStockTitle,
         [](W& w) {
             copyStockCommand(w.watch(), w.target(), {{"Other", &w.other->stockwatch()}}, w.host);
         }},
        {kStockwatchPropertiesTitle,
         [](W& w) { editStockwatchProperties(w.watch(), w.host, w.files, W::methods); }},
        {kEsiConnectionTitle,
         [](W& w) {
             EsiConnection esi{"12", "investor", "secret", 1};
             editEsiConnection(w.host, esi);
         }},
        {kHswtConnectionTitle,
         [](W& w) {
             std::string file = "quotes/saved page.htm";
             editHswtConnection(w.host, w.files, file, W::methods);
         }},
        {kFinanceQuoteTitle,
         [](W& w) {
             std::string address;
             editFinanceQuoteSource(w.host, W::methods, address);
         }},
        {kGraphPropertiesTitle, [](W& w) { editGraphProperties(w.watch(), w.host, true); }},
        {"Stock Purchase", [](W& w) { editPurchase(w.watch(), w.selected(), w.host, w.clock); }},
        {"Stock Sale", [](W& w) { editSale(w.watch(), w.selected(), w.host, w.clock); }},
        {"Stock Average Up/Down",
         [](W& w) { averagePurchase(w.watch(), w.selected(), w.host, w.clock); }},
        {"Profit Calculator", [](W& w) { showProfitCalculator(w.watch(), w.host); }},
        {kAddStockTitle, [](W& w) { addStockCommand(w.watch(), w.host); }},
        {kImportHistoryTitle, [](W& w) { askHistorySource(w.host, w.files, "quotes/{EPIC}.csv"); }},
    };
}

}  // namespace quotarium::testing
