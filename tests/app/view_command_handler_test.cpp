/*
 * Checks the handler makeViewCommandHandler builds, set on a view so onCommand passes it the
 * commands the view does not handle itself. The fixture opens one watch list holding Tesco with
 * one quote, builds a view on it and clicks Tesco's row, so commands act on that stock. The tests
 * cover editing and deleting the selected stock, copying it to another watch list, and cancelled
 * forms and unknown ids.
 */
#include "app/view_command_handler.h"

#include <memory>

#include <gtest/gtest.h>

#include "alerts/alert_commands.h"
#include "display/command_ids.h"
#include "display/stock_commands.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "model/preferences.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "platform/scripted/fixed_clock.h"
#include "platform/scripted/scripted_file_chooser.h"
#include "platform/scripted/scripted_forms.h"
#include "platform/scripted/scripted_view_host.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

class ViewCommands : public ::testing::Test {
protected:
    // The manager is made before the document it opens, and `document` stays valid as long as the
    // manager keeps it open.
    ViewCommands() : manager(forms, files), document(manager.newDocument()) {
        clock.set(2026, 3, 31, 12, 0);
        Stock& tesco = document.stockwatch().appendStock("TSCO");
        tesco.name = "Tesco";
        testing::addQuote(tesco, testing::day(30), Time(12, 0), 300, 302);
        view = std::make_unique<CQuotariumView>(
            document, host, ViewEnvironment{&clock, &preferences, &font, nullptr});
        view->onInitialUpdate();
        // Commands the view cannot handle go to this handler, which works on the manager's
        // documents and the fixed clock.
        view->setOtherCommandHandler(makeViewCommandHandler(manager, clock));
        // Tesco's row in the Snap table.
        view->onLeftButtonDown({40, 2 * view->textMetrics().lineHeight + 2});
    }

    ScriptedForms forms;
    ScriptedFileChooser files;
    DocumentManager manager;
    CQuotariumDoc& document;
    ScriptedViewHost host;
    FixedClock clock;
    Preferences preferences;
    FontSpec font;
    std::unique_ptr<CQuotariumView> view;
};

TEST_F(ViewCommands, EditingCommandsReachTheirStockAndMarkTheDocument) {
    ASSERT_EQ(view->selectedRow(), 1);
    forms.answer(kAlertPriceTitle).set(kAlertPriceLabel, "310");
    // The scripted answer fills the Set Price Alert form with 310; the change lands on Tesco and
    // marks the document as changed.
    EXPECT_TRUE(view->onCommand(kCommandEditAlertPrice));
    EXPECT_EQ(document.stockwatch().findByEpic("TSCO")->alertPrice, 310.0f);
    EXPECT_TRUE(document.isModified());

    forms.queueYesNo(true);
    EXPECT_TRUE(view->onCommand(kCommandDeleteStock));
    EXPECT_EQ(document.stockwatch().findByEpic("TSCO"), nullptr);
}

TEST_F(ViewCommands, CopyStockMarksTheWatchListItWentTo) {
    CQuotariumDoc& other = manager.newDocument();
    forms.answer(kCopyStockTitle).set(kCopyTargetLabel, other.title());
    // The form names the other watch list as target; the copy keeps Tesco's snapshot, and only the
    // list it went to is marked.
    EXPECT_TRUE(view->onCommand(kCommandCopyStock));
    ASSERT_NE(other.stockwatch().findByEpic("TSCO"), nullptr);
    EXPECT_EQ(other.stockwatch().findByEpic("TSCO")->snapshotCount(), 1);
    EXPECT_TRUE(other.isModified());
    EXPECT_FALSE(document.isModified());
}

TEST_F(ViewCommands, CancelledFormsAndUnknownCommandsChangeNothing) {
    forms.answer(kAlertPriceTitle).cancel();
    EXPECT_TRUE(view->onCommand(kCommandEditAlertPrice)) << "handled, even though cancelled";
    EXPECT_FALSE(document.isModified());
    // An id no handler knows returns false, while a cancelled form still counts as handled.
    EXPECT_FALSE(view->onCommand(12345));
}

}  // namespace
}  // namespace quotarium
