/*
 * Checks QtFormHost, which shows message boxes, questions and form dialogs over a main window,
 * through a TestAutomation that records each box and runs queued callbacks on each dialog.
 * Callbacks queued with onForm and onFile are used one per dialog in the order the dialogs open,
 * so a nested form's callback is queued after its parent's. The form tests fill fields with enter,
 * expecting an empty string back. They click buttons by caption and save a picture of each form.
 * NestedForms adds a file chooser on the same window and a temporary file for the Browse button to
 * pick.
 */
#include "qt/qt_form_host.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/app_settings.h"
#include "app/preferences_form.h"
#include "doc/stockwatch_properties.h"
#include "model/stockwatch.h"
#include "picture_path.h"
#include "qt/qt_file_chooser.h"
#include "test_automation.h"
#include "update/history_import.h"

namespace quotarium {
namespace {

using testing::TestAutomation;

class QtFormHostTest : public ::testing::Test {
protected:
    QtFormHostTest() { host.setAutomation(&automation); }

    QMainWindow window;
    TestAutomation automation;
    // Declared after window and automation, so the host is built with the window as parent and is
    // destroyed before both.
    QtFormHost host{&window};
};

TEST_F(QtFormHostTest, MessagesCarryTheirTitleOrTheProgramsName) {
    host.messageBox("Please select a stock first");
    host.messageBox("Prices fetched", "Remote Update");
    // A box given no title shows the program's name, while the title recorded as passed stays
    // empty. Both boxes are parented to the window.
    EXPECT_EQ(automation.messages,
              (std::vector<std::string>{"Please select a stock first", "Prices fetched"}));
    EXPECT_EQ(automation.boxTitles, (std::vector<std::string>{"Quotarium", "Remote Update"}));
    EXPECT_EQ(automation.messageTitles, (std::vector<std::string>{"", "Remote Update"}));
    EXPECT_EQ(automation.messageParents, (std::vector<QWidget*>{&window, &window}));
}

TEST_F(QtFormHostTest, YesNoQuestions) {
    struct Case {
        QMessageBox::StandardButton answer;
        bool yes;
    };
    // NoButton stands for closing the box without answering, which askYesNo counts as no.
    for (const Case& c : {Case{QMessageBox::Yes, true}, Case{QMessageBox::No, false},
                          Case{QMessageBox::NoButton, false}}) {
        SCOPED_TRACE(c.answer);
        automation.answer(c.answer);
        EXPECT_EQ(host.askYesNo("Delete stock BP.?"), c.yes);
    }
    ASSERT_EQ(automation.questions.size(), 3u);
    EXPECT_EQ(automation.questions.back(), "Delete stock BP.?");
    // askYesNo never offers Cancel: each of the three questions is recorded with false.
    EXPECT_EQ(automation.questionsWithCancel, (std::vector<bool>{false, false, false}));
}

TEST_F(QtFormHostTest, YesNoCancelQuestionsTakeClosingAsCancel) {
    struct Case {
        QMessageBox::StandardButton answer;
        YesNoCancel expected;
    };
    for (const Case& c :
         {Case{QMessageBox::Yes, YesNoCancel::Yes}, Case{QMessageBox::No, YesNoCancel::No},
          Case{QMessageBox::Cancel, YesNoCancel::Cancel},
          Case{QMessageBox::NoButton, YesNoCancel::Cancel}}) {
        SCOPED_TRACE(c.answer);
        automation.answer(c.answer);
        EXPECT_EQ(host.askYesNoCancel("Save changes to demo.qtw?"), c.expected);
    }
    EXPECT_EQ(automation.questionsWithCancel, (std::vector<bool>{true, true, true, true}));
}

// The real "Edit Stockwatch Properties" form, whose HSWT button opens a form
// of its own, whose Browse button opens a file dialog.
TEST_F(QtFormHostTest, PreferencesGroupTheServiceAddressesUnderTheirOwnHeading) {
    AppSettings settings;
    // A non-default Yahoo address shows whether the form displays the current value before any
    // edit.
    settings.yahooServiceAddress = "http://quotes.example:9000/";
    automation.onForm([&](FormDialog& dialog) {
        auto* yahoo = qobject_cast<QLineEdit*>(dialog.fieldWidget("Yahoo service address"));
        ASSERT_NE(yahoo, nullptr);
        EXPECT_EQ(yahoo->text(), "http://quotes.example:9000/");
        // Only the ESI field is edited. The Yahoo value must survive the OK click unchanged.
        ASSERT_EQ(dialog.enter("ESI service address", "http://esi.example/"), "");
        EXPECT_TRUE(dialog.grab().save(testing::picturePath("preferences.png")));
        // Pressing OK ends the form, so editPreferences returns true and writes the fields back
        // into settings.
        dialog.button("OK")->click();
    });
    EXPECT_TRUE(editPreferences(host, settings));
    EXPECT_EQ(settings.esiServiceAddress, "http://esi.example/");
    EXPECT_EQ(settings.yahooServiceAddress, "http://quotes.example:9000/");
}

TEST_F(QtFormHostTest, TheHistoryFormTakesAFileOrAnAddress) {
    automation.onForm([&](FormDialog& dialog) {
        auto* source = qobject_cast<QLineEdit*>(dialog.fieldWidget("History file or address"));
        ASSERT_NE(source, nullptr);
        // The form opens with the source it was given, and {EPIC} stays as literal text in the
        // field.
        EXPECT_EQ(source->text(), "quotes/{EPIC}.csv");
        ASSERT_EQ(dialog.enter("History file or address", "http://h.example/{EPIC}.csv"), "");
        EXPECT_TRUE(dialog.grab().save(testing::picturePath("import_history.png")));
        dialog.button("OK")->click();
    });
    QtFileChooser files{&window};
    // The returned source is the field's text at the moment OK is clicked, here the edited
    // address.
    EXPECT_EQ(askHistorySource(host, files, "quotes/{EPIC}.csv"), "http://h.example/{EPIC}.csv");
}

class NestedForms : public QtFormHostTest {
protected:
    NestedForms() {
        chooser.setAutomation(&automation);
        // The file name contains a space, which shows whether the path reaches the field whole.
        page = dir.filePath(QStringLiteral("saved page.htm")).toStdString();
        QFile file(QString::fromStdString(page));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/qt_form_host_test-XXXXXX")};
    QtFileChooser chooser{&window};
    Stockwatch stockwatch;
    std::string page;
};

TEST_F(NestedForms, TheHswtFormSitsOnThePropertiesForm) {
    // A new Stockwatch starts on Yahoo updates, so the switch to HSWT can be seen.
    ASSERT_EQ(stockwatch.updateType, kUpdateYahoo);
    FormDialog* outer = nullptr;
    FormDialog* inner = nullptr;
    automation.onForm([&](FormDialog& dialog) {
        outer = &dialog;
        EXPECT_EQ(dialog.windowTitle(), "Edit Stockwatch Properties");
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.fieldWidget("Currently selected:"))->text(),
                  "Yahoo");
        EXPECT_TRUE(dialog.grab().save(testing::picturePath("stockwatch_properties.png")));
        // Intra Day History is entered before HSWT opens the inner form. The checks after the
        // inner form closes then show whether the outer form kept this edit.
        ASSERT_EQ(dialog.enter("Intra Day History", "20"), "");
        dialog.button("HSWT")->click();  // runs the next two steps, then comes back
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.fieldWidget("Currently selected:"))->text(),
                  "HSWT");
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.fieldWidget("Intra Day History"))->text(), "20");
        dialog.button("OK")->click();
    });
    automation.onForm([&](FormDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Edit HSWT Connection");
        // The inner form is parented to the outer form, not to the main window.
        EXPECT_EQ(dialog.parentWidget(), outer);
        inner = &dialog;
        EXPECT_TRUE(dialog.grab().save(testing::picturePath("hswt_connection.png")));
        dialog.button("Browse")->click();
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.fieldWidget("Update file name"))->text(),
                  QString::fromStdString(page));
        dialog.button("OK")->click();
    });
    automation.onFile([&](QFileDialog& files) {
        // The file dialog is parented to the inner form whose Browse button opened it, and it is
        // modal.
        EXPECT_EQ(files.parentWidget(), inner);
        EXPECT_TRUE(files.isModal());
        files.selectFile(QString::fromStdString(page));
        static_cast<QDialog&>(files).accept();  // as its Open button does
    });
    EXPECT_TRUE(editStockwatchProperties(stockwatch, host, chooser));
    // Titles are recorded in the order the forms were shown, outer then inner. An empty leftOpen
    // means every form was closed.
    EXPECT_EQ(automation.shownTitles,
              (std::vector<std::string>{"Edit Stockwatch Properties", "Edit HSWT Connection"}));
    EXPECT_TRUE(automation.leftOpen.empty());
    EXPECT_EQ(stockwatch.updateType, kUpdateHswt);
    EXPECT_EQ(stockwatch.hswtFile, page);
    EXPECT_EQ(stockwatch.intraDayHistory(), 20);
}

// Cancel on the inner form discards its edits, so the source stays Yahoo and the file stays empty.
// OK on the outer form still makes the call return true.
TEST_F(NestedForms, CancellingTheInnerFormKeepsTheSource) {
    automation.onForm([&](FormDialog& dialog) {
        dialog.button("HSWT")->click();
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.fieldWidget("Currently selected:"))->text(),
                  "Yahoo");
        dialog.button("OK")->click();
    });
    automation.onForm([&](FormDialog& dialog) {
        ASSERT_EQ(dialog.enter("Update file name", "elsewhere.htm"), "");
        dialog.button("Cancel")->click();
    });
    EXPECT_TRUE(editStockwatchProperties(stockwatch, host, chooser));
    EXPECT_EQ(stockwatch.updateType, kUpdateYahoo);
    EXPECT_EQ(stockwatch.hswtFile, "");
    // Forms are listed in closing order, inner first, each with the button that closed it and its
    // field values at that moment.
    ASSERT_EQ(automation.closed.size(), 2u);
    EXPECT_EQ(automation.closed[0].result, "Cancel");
    EXPECT_EQ(automation.closed[0].values.text("Update file name"), "elsewhere.htm");
    EXPECT_EQ(automation.closed[1].result, "OK");
}

}  // namespace
}  // namespace quotarium
