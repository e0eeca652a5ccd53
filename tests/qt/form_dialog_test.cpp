/*
 * Tests the Qt dialog that shows a FormDescription. Each case builds a description, hands a
 * callback to TestAutomation through onForm, then runs the form with QtFormHost::runForm and
 * checks the button name returned and the values written back. The callback plays the person: it
 * finds widgets by field name through fieldWidget, types with QTest or with enter, and clicks a
 * button. The fixture's host is wired to the fixture's own automation. Tests that loop make a
 * fresh TestAutomation per case and point the host at it before running.
 */
#include "qt/form_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture_path.h"
#include "qt/mnemonics.h"
#include "qt/qt_form_host.h"
#include "test_automation.h"

namespace quotarium {
namespace {

using testing::TestAutomation;

// Looks up a field's widget and casts it. If either step fails, it records a failure naming the
// field and the class actually found, but still returns null, so callers that dereference the
// result must ASSERT first.
template <typename T>
T* widgetAs(FormDialog& dialog, const char* name) {
    QWidget* widget = dialog.fieldWidget(name);
    EXPECT_NE(widget, nullptr) << name;
    T* typed = qobject_cast<T*>(widget);
    EXPECT_NE(typed, nullptr) << name << " is a "
                              << (widget ? widget->metaObject()->className() : "nothing");
    return typed;
}

// The label a person reads beside `widget`.
QLabel* buddyLabel(FormDialog& dialog, QWidget* widget) {
    // Scans every QLabel in the dialog and returns the first whose buddy is the widget, or null if
    // none has it as buddy.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == widget) {
            return label;
        }
    }
    return nullptr;
}

// A text as a person reads it, its mnemonic's "&" left out.
QString readable(QString text) {
    // Every '&' is removed, so a doubled "&&" standing for a literal ampersand would vanish too;
    // none of the labels here use one.
    return text.remove(QLatin1Char('&'));
}

// Only the direct parent is checked, so a field nested one layer deeper inside a group box reads
// as having no group title.
QString groupTitle(QWidget* widget) {
    auto* box = qobject_cast<QGroupBox*>(widget->parentWidget());
    return box != nullptr ? box->title() : QString();
}

class FormDialogTest : public ::testing::Test {
protected:
    // The host is pointed at the fixture's automation before any test body runs, so callbacks
    // registered with automation.onForm drive the dialogs that runForm opens.
    FormDialogTest() { host.setAutomation(&automation); }

    TestAutomation automation;
    QtFormHost host;
};

// One field of each kind the tests check, with the fixed text first and OK/Cancel last. The
// modifiers asSecret and asCapitals follow the text field they change. The tab-order check below
// depends on this exact field order.
FormDescription everyKind() {
    FormDescription form("Every Kind");
    form.addFixedText("Fill in every box, then press OK.")
        .addText("&Name", "Acme", 20)
        .addText("Password", "secret")
        .asSecret()
        .addText("EPIC", "ab", 4)
        .asCapitals()
        .addMaskedText("Time", "09:30", "00:00")
        .addReadOnlyText("Source", "ESI")
        .beginGroup("Limits")
        .addInteger("Snapshots", 50, 1, 9999)
        .addUnit("Snapshots")
        .addNumber("Commission", 12.5, 0, 100)
        .endGroup()
        .addCheckBox("&Alert", true)
        .addRadioGroup("Kind", {"Percentage", "Fixed"}, 1)
        .addListBox("Stocks", {"AAA", "BBB", "CCC"}, 2)
        .addTextLines("Memo", {"line one", "line two"}, false)
        .addTextLines("Log", {"read only"}, true)
        .addText("Disabled", "grey");
    // Disabling is set on the built description, so the dialog must grey out both the box and its
    // buddy label.
    form.setEnabled("Disabled", false);
    // An action that does nothing, present so the test can check that a plain action is not the
    // default button and that it comes before OK in tab order.
    form.addAction("Check", [](FormDescription&) {});
    form.addOkCancel();
    return form;
}

TEST_F(FormDialogTest, EveryFieldKindShowsItsValueBesideItsLabel) {
    FormDescription form = everyKind();
    // Everything in this callback runs while the dialog is open; its last step clicks OK so that
    // runForm below returns "OK".
    automation.onForm([](FormDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Every Kind");
        struct LineCase {
            const char* name;
            const char* text;
        };
        // Each of these fields, including the number boxes and the read-only one, shows as a
        // QLineEdit that must start with its value and have a buddy label reading its name.
        for (const LineCase& c :
             {LineCase{"Name", "Acme"}, LineCase{"Password", "secret"}, LineCase{"EPIC", "ab"},
              LineCase{"Source", "ESI"}, LineCase{"Snapshots", "50"},
              LineCase{"Commission", "12.5"}, LineCase{"Disabled", "grey"}}) {
            SCOPED_TRACE(c.name);
            auto* edit = widgetAs<QLineEdit>(dialog, c.name);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), c.text);
            QLabel* label = buddyLabel(dialog, edit);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(readable(label->text()), c.name);
            // What can be typed into is reached by its own key; a value shown is not.
            EXPECT_EQ(mnemonicOf(label->text()).isNull(), edit->isReadOnly())
                << label->text().toStdString();
        }
        // A mnemonic the description gives is kept as given.
        EXPECT_EQ(buddyLabel(dialog, dialog.fieldWidget("Name"))->text(), "&Name");
        EXPECT_EQ(widgetAs<QLineEdit>(dialog, "Password")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(widgetAs<QLineEdit>(dialog, "Name")->maxLength(), 20);
        EXPECT_TRUE(widgetAs<QLineEdit>(dialog, "Source")->isReadOnly());
        EXPECT_FALSE(widgetAs<QLineEdit>(dialog, "Disabled")->isEnabled());
        EXPECT_FALSE(buddyLabel(dialog, dialog.fieldWidget("Disabled"))->isEnabled());
        // displayText shows the mask's fixed ':' together with the digits given.
        EXPECT_EQ(widgetAs<QLineEdit>(dialog, "Time")->displayText(), "09:30");

        // Letters become capitals as they are typed, up to the length allowed.
        auto* epic = widgetAs<QLineEdit>(dialog, "EPIC");
        // Moving to the end makes the keys append to "ab". With a limit of 4, only "x" and "y"
        // fit, and capitalising gives "ABXY".
        epic->end(false);
        QTest::keyClicks(epic, "xyz");
        EXPECT_EQ(epic->text(), "ABXY");

        // Number boxes sit in their group, their unit beside them.
        auto* snapshots = widgetAs<QLineEdit>(dialog, "Snapshots");
        EXPECT_EQ(groupTitle(snapshots), "Limits");
        // A field inside a group can also be named "Group/Label", and that name resolves to the
        // same widget.
        EXPECT_EQ(dialog.fieldWidget("Limits/Snapshots"), snapshots);
        EXPECT_EQ(groupTitle(widgetAs<QLineEdit>(dialog, "Commission")), "Limits");

        auto* alert = widgetAs<QCheckBox>(dialog, "Alert");
        EXPECT_EQ(alert->text(), "&Alert");
        EXPECT_TRUE(alert->isChecked());

        auto* kind = widgetAs<QGroupBox>(dialog, "Kind");
        // The check relies on findChildren returning the buttons in the order the choices were
        // given.
        const QList<QRadioButton*> choices = kind->findChildren<QRadioButton*>();
        ASSERT_EQ(choices.size(), 2);
        EXPECT_EQ(readable(choices[0]->text()), "Percentage");
        EXPECT_FALSE(choices[0]->isChecked());
        // Choice 1 in the description selects the second button, not the first.
        EXPECT_TRUE(choices[1]->isChecked());

        auto* stocks = widgetAs<QListWidget>(dialog, "Stocks");
        EXPECT_EQ(stocks->count(), 3);
        // Selection 2 in the description is the third item, which must be both current and
        // selected.
        EXPECT_EQ(stocks->currentRow(), 2);
        EXPECT_TRUE(stocks->item(2)->isSelected());

        auto* memo = widgetAs<QPlainTextEdit>(dialog, "Memo");
        // The description's lines are joined with newlines into one text.
        EXPECT_EQ(memo->toPlainText(), "line one\nline two");
        EXPECT_FALSE(memo->isReadOnly());
        EXPECT_TRUE(widgetAs<QPlainTextEdit>(dialog, "Log")->isReadOnly());

        // The fixed text has no field name, so it is found by its exact text among all the labels.
        bool fixedTextShown = false;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            fixedTextShown |= label->text() == "Fill in every box, then press OK.";
        }
        EXPECT_TRUE(fixedTextShown);

        // OK is the default button even though the Check action was added before it.
        auto* ok = qobject_cast<QPushButton*>(dialog.button("OK"));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isDefault());
        EXPECT_FALSE(qobject_cast<QPushButton*>(dialog.button("Check"))->isDefault());
        EXPECT_FALSE(qobject_cast<QPushButton*>(dialog.button("Cancel"))->isDefault());

        // Tab goes through the fields in their order, then the buttons.
        std::vector<QWidget*> expected = {dialog.fieldWidget("Name"),
                                          dialog.fieldWidget("Password"),
                                          epic,
                                          dialog.fieldWidget("Time"),
                                          dialog.fieldWidget("Source"),
                                          snapshots,
                                          dialog.fieldWidget("Commission"),
                                          alert,
                                          choices[0],
                                          choices[1],
                                          stocks,
                                          memo,
                                          dialog.fieldWidget("Log"),
                                          dialog.fieldWidget("Disabled"),
                                          dialog.button("Check"),
                                          ok,
                                          dialog.button("Cancel")};
        // Walks nextInFocusChain from the first field and keeps only widgets in the expected list,
        // so labels, group boxes and any other focusable parts are skipped. The cap of 200 steps
        // ends the walk if the chain loops without reaching every expected widget.
        std::vector<QWidget*> chain;
        QWidget* at = expected.front();
        for (std::size_t i = 0; i < 200 && chain.size() < expected.size();
             ++i, at = at->nextInFocusChain()) {
            if (std::find(expected.begin(), expected.end(), at) != expected.end()) {
                chain.push_back(at);
            }
        }
        EXPECT_EQ(chain, expected);

        // Saves a picture of the dialog for a person to look at; the test fails if the file cannot
        // be written.
        EXPECT_TRUE(dialog.grab().save(testing::picturePath("form_dialog.png")));
        ok->click();
    });
    // The name of the button that closed the dialog comes back, and the dialog's values are
    // written into form.
    EXPECT_EQ(host.runForm(form), "OK");
    EXPECT_EQ(form.text("EPIC"), "ABXY");
    // The description is keyed by the label as given, "&" included, while the dialog also accepted
    // "Name" without it.
    EXPECT_EQ(form.text("&Name"), "Acme");
    EXPECT_EQ(form.choice("Kind"), 1);
    // No message box was raised, and the automation recorded nothing left open.
    EXPECT_TRUE(automation.messages.empty());
    EXPECT_TRUE(automation.leftOpen.empty());
}

TEST_F(FormDialogTest, ARefusedEntryShowsTheCoresMessageAndKeepsTheDialogOpen) {
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
        const char* good;
    };
    // Each case types a refused value, then a good one. The message must use the core's wording
    // for the field's range: 1..9999 for Snapshots, 0..100 for Commission.
    const Case cases[] = {
        {"Snapshots", "10000", "Please enter an integer between 1 and 9999.", "9999"},
        {"Snapshots", "ten", "Please enter an integer.", "1"},
        {"Commission", "100.5", "Please enter a number between 0 and 100.", "99.5"},
        {"Commission", "abc", "Please enter a number.", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        // A fresh TestAutomation per case keeps messages and closings from earlier cases out of
        // this case's counts.
        TestAutomation person;
        host.setAutomation(&person);
        FormDescription form = everyKind();
        person.onForm([&](FormDialog& dialog) {
            // enter returns an empty string when the text is put into the widget; the refusal only
            // comes when OK is pressed.
            ASSERT_EQ(dialog.enter(c.field, c.typed), "");
            dialog.button("OK")->click();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(person.messages, std::vector<std::string>{c.message});
            EXPECT_EQ(person.boxTitles, std::vector<std::string>{"Quotarium"});
            EXPECT_EQ(person.messageParents, std::vector<QWidget*>{&dialog});
            EXPECT_EQ(dialog.focusWidget(), dialog.fieldWidget(c.field));
            ASSERT_EQ(dialog.enter(c.field, c.good), "");
            dialog.button("OK")->click();
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(host.runForm(form), "OK");
        EXPECT_EQ(form.text(c.field), c.good);
        // Only one message across the whole run: pressing OK with the good value raised none.
        EXPECT_EQ(person.messages.size(), 1u);
        EXPECT_TRUE(person.leftOpen.empty());
    }
}

TEST_F(FormDialogTest, CancelPutsBackTheValuesOnEntryHoweverTheDialogIsLeft) {
    using Leave = std::function<void(FormDialog&)>;
    struct Case {
        const char* how;
        Leave leave;
    };
    const Case cases[] = {
        {"the Cancel button", [](FormDialog& dialog) { dialog.button("Cancel")->click(); }},
        {"Esc",
         [](FormDialog& dialog) { QTest::keyClick(dialog.fieldWidget("Name"), Qt::Key_Escape); }},
        {"closing the window", [](FormDialog& dialog) { dialog.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TestAutomation person;
        host.setAutomation(&person);
        FormDescription form = everyKind();
        // Double reads Snapshots from the dialog's current values and writes back twice that,
        // changing the shown form before the dialog is left.
        form.addAction("Double", [](FormDescription& shown) {
            shown.setInteger("Snapshots", shown.integer("Snapshots") * 2);
        });
        // A copy of the form before running, to compare against after Cancel.
        const FormDescription onEntry = form;
        person.onForm([&](FormDialog& dialog) {
            ASSERT_EQ(dialog.enter("Name", "Changed"), "");  // the label as read
            ASSERT_EQ(dialog.enter("Alert", "off"), "");
            ASSERT_EQ(dialog.enter("Kind", "Percentage"), "");
            ASSERT_EQ(dialog.enter("Memo", "new memo"), "");
            dialog.button("Double")->click();
            // 50 doubled; the action's change shows at once.
            EXPECT_EQ(widgetAs<QLineEdit>(dialog, "Snapshots")->text(), "100");
            c.leave(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(host.runForm(form), "Cancel");
        // Every keyed field must be back to its value on entry, including Snapshots, which the
        // action changed. Fields with an empty key are skipped because they cannot be looked up by
        // key.
        for (const FormField& field : onEntry.fields()) {
            if (!field.key.empty()) {
                SCOPED_TRACE(field.key);
                EXPECT_EQ(form.text(field.key), onEntry.text(field.key));
            }
        }
        EXPECT_EQ(form.integer("Snapshots"), 50);
        // The automation saw the values as they were when the dialog closed.
        ASSERT_EQ(person.closed.size(), 1u);
        EXPECT_EQ(person.closed[0].result, "Cancel");
        // The closed record keeps the values as they stood at closing: the typed name and the
        // doubled count, even though the form itself was put back.
        EXPECT_EQ(person.closed[0].values.text("&Name"), "Changed");
        EXPECT_EQ(person.closed[0].values.integer("Snapshots"), 100);
        EXPECT_TRUE(person.leftOpen.empty());
    }
}

TEST_F(FormDialogTest, AnActionRefreshesTheDialogInPlace) {
    FormDescription form("Calculator");
    form.addInteger("A", 2, 0, 100)
        .addInteger("B", 3, 0, 100)
        .addReadOnlyText("Sum", "")
        .addListBox("History", {}, -1)
        .addRadioGroup("Size", {"Small"}, 0)
        .addCheckBox("Done", false);
    // Reads A and B from the dialog's values, writes the sum, appends a history line, grows the
    // radio group, disables B and ticks Done. With A=4 and B=3 the sum is 7, which is over 5, so
    // Size becomes "Large" (choice 1).
    form.addAction("Calculate", [](FormDescription& shown) {
        const long sum = shown.integer("A") + shown.integer("B");
        shown.setText("Sum", std::to_string(sum));
        std::vector<std::string> history = shown.items("History");
        history.push_back(shown.text("A") + "+" + shown.text("B") + "=" + std::to_string(sum));
        shown.setItems("History", history);
        shown.setSelection("History", static_cast<int>(history.size()) - 1);
        shown.setItems("Size", {"Small", "Large"});
        shown.setChoice("Size", sum > 5 ? 1 : 0);
        shown.setEnabled("B", false);
        shown.setChecked("Done", true);
    });
    form.addOkCancel();
    automation.onForm([&](FormDialog& dialog) {
        QWidget* sumBox = dialog.fieldWidget("Sum");
        ASSERT_EQ(dialog.enter("A", "4"), "");
        dialog.button("Calculate")->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.fieldWidget("Sum"), sumBox);  // the same widgets, refreshed
        EXPECT_EQ(widgetAs<QLineEdit>(dialog, "Sum")->text(), "7");
        auto* history = widgetAs<QListWidget>(dialog, "History");
        ASSERT_EQ(history->count(), 1);
        EXPECT_EQ(history->item(0)->text(), "4+3=7");
        EXPECT_EQ(history->currentRow(), 0);
        EXPECT_FALSE(dialog.fieldWidget("B")->isEnabled());
        EXPECT_TRUE(widgetAs<QCheckBox>(dialog, "Done")->isChecked());
        EXPECT_TRUE(automation.messages.empty());

        // A refused number stops the action: nothing changes.
        ASSERT_EQ(dialog.enter("A", "500"), "");
        dialog.button("Calculate")->click();
        EXPECT_EQ(automation.messages,
                  std::vector<std::string>{"Please enter an integer between 0 and 100."});
        EXPECT_EQ(widgetAs<QLineEdit>(dialog, "Sum")->text(), "7");
        EXPECT_EQ(history->count(), 1);
        ASSERT_EQ(dialog.enter("A", "1"), "");
        // A=1 is in range, so OK closes the dialog. Sum stays 7 because nothing recalculated it.
        dialog.button("OK")->click();
    });
    EXPECT_EQ(host.runForm(form), "OK");
    EXPECT_EQ(form.text("Sum"), "7");
    EXPECT_EQ(form.integer("A"), 1);
    // Size keeps the choice made by the last Calculate that succeeded.
    EXPECT_EQ(form.choice("Size"), 1);
}

TEST_F(FormDialogTest, AnActionCanGrowARadioGroup) {
    FormDescription form("Choices");
    form.addRadioGroup("Size", {"Small"}, 0);
    form.addAction("More", [](FormDescription& shown) {
        shown.setItems("Size", {"Small", "Large"});
        shown.setChoice("Size", 1);
    });
    form.addOkCancel();
    automation.onForm([](FormDialog& dialog) {
        dialog.button("More")->click();
        // Hidden buttons are left out, so the check holds whether the group makes new buttons or
        // reuses hidden ones.
        QList<QRadioButton*> choices = dialog.fieldWidget("Size")->findChildren<QRadioButton*>();
        std::vector<QString> shown;
        for (QRadioButton* choice : choices) {
            if (!choice->isHidden()) {
                shown.push_back(readable(choice->text()));
            }
        }
        EXPECT_EQ(shown, (std::vector<QString>{"Small", "Large"}));
        EXPECT_EQ(dialog.enter("Size", "Large"), "");
        dialog.button("OK")->click();
    });
    EXPECT_EQ(host.runForm(form), "OK");
    EXPECT_EQ(form.choice("Size"), 1);
}

TEST_F(FormDialogTest, EnterFindsFieldsByLabelAndByGroupAndLabel) {
    FormDescription form("Deal");
    form.beginGroup("Buy")
        .addNumber("Price", 1, 0, 1000)
        .endGroup()
        .beginGroup("Sell")
        .addNumber("Price", 2, 0, 1000)
        .endGroup()
        .addCheckBox("Alert", false)
        .addRadioGroup("Kind", {"Percentage", "Fixed"}, 0)
        .addListBox("Stocks", {"AAA", "BBB"}, 0)
        .addTextLines("Memo", {}, false)
        .addText("Off", "x")
        .addReadOnlyText("Shown", "y")
        .addInteger("Days", 5, 0, 999)
        .withKey("days");
    form.setEnabled("Off", false);
    form.addOkCancel();
    automation.onForm([&](FormDialog& dialog) {
        struct Case {
            const char* name;
            const char* typed;
            bool accepted;
        };
        // "Price" alone names two fields and is refused. "Off" is disabled and "Shown" is
        // read-only, so neither takes text. "days" reaches the Days field by its key rather than
        // its label.
        const Case cases[] = {
            {"Buy/Price", "5", true}, {"Sell/Price", "7", true}, {"Price", "9", false},
            {"Alert", "on", true},    {"Alert", "maybe", false}, {"Kind", "Fixed", true},
            {"Kind", "Other", false}, {"Stocks", "BBB", true},   {"Stocks", "CCC", false},
            {"Memo", "a\nb", true},   {"Off", "z", false},       {"Shown", "z", false},
            {"Nothing", "z", false},  {"days", "6", true},
        };
        // Each case runs on a fresh copy of the description as well as on the dialog, so the two
        // answers can be compared message for message.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " <- " + c.typed);
            FormDescription probe = form;  // the core's own answer, for comparison
            const std::string coreSays = probe.enter(c.name, c.typed);
            const std::string said = dialog.enter(c.name, c.typed);
            // A refusal is a non-empty message, and it must read the same as the core's.
            EXPECT_EQ(said.empty(), c.accepted);
            EXPECT_EQ(said, coreSays);
        }
        EXPECT_EQ(widgetAs<QLineEdit>(dialog, "Buy/Price")->text(), "5");
        EXPECT_EQ(widgetAs<QLineEdit>(dialog, "Sell/Price")->text(), "7");
        EXPECT_EQ(dialog.fieldWidget("Price"), nullptr);  // two fields: which one?
        EXPECT_TRUE(widgetAs<QCheckBox>(dialog, "Alert")->isChecked());
        EXPECT_TRUE(
            widgetAs<QGroupBox>(dialog, "Kind")->findChildren<QRadioButton*>()[1]->isChecked());
        EXPECT_EQ(widgetAs<QListWidget>(dialog, "Stocks")->currentRow(), 1);
        EXPECT_EQ(widgetAs<QPlainTextEdit>(dialog, "Memo")->toPlainText(), "a\nb");
        EXPECT_EQ(widgetAs<QLineEdit>(dialog, "Days")->text(), "6");

        // By index, and "" selects no list item.
        EXPECT_EQ(dialog.enter("Kind", "0"), "");
        EXPECT_TRUE(
            widgetAs<QGroupBox>(dialog, "Kind")->findChildren<QRadioButton*>()[0]->isChecked());
        EXPECT_EQ(dialog.enter("Stocks", ""), "");
        EXPECT_TRUE(widgetAs<QListWidget>(dialog, "Stocks")->selectedItems().isEmpty());
        dialog.button("OK")->click();
    });
    EXPECT_EQ(host.runForm(form), "OK");
    EXPECT_EQ(form.number("Buy/Price"), 5);
    EXPECT_EQ(form.number("Sell/Price"), 7);
    EXPECT_TRUE(form.checked("Alert"));
    EXPECT_EQ(form.choice("Kind"), 0);
    // Entering "" cleared the selection, which reads back as -1.
    EXPECT_EQ(form.selection("Stocks"), -1);
    // Memo's text is split at the newline into two lines.
    EXPECT_EQ(form.items("Memo"), (std::vector<std::string>{"a", "b"}));
    // The refused entry into the disabled field left its value unchanged.
    EXPECT_EQ(form.text("Off"), "x");
    EXPECT_EQ(form.integer("days"), 6);
}

TEST_F(FormDialogTest, EnterPressesTheDefaultButton) {
    FormDescription form("Add Stock");
    form.addText("EPIC", "", 4).asCapitals();
    form.addAction("Look up", [](FormDescription& shown) { shown.setText("EPIC", "LOOK"); });
    form.addButton("Add");
    form.addCancel();
    automation.onForm([](FormDialog& dialog) {
        QTest::keyClicks(dialog.fieldWidget("EPIC"), "bp");
        // Return in the text box presses the default button, and runForm reports "Add".
        QTest::keyClick(dialog.fieldWidget("EPIC"), Qt::Key_Return);
    });
    EXPECT_EQ(host.runForm(form), "Add");
    // The typed "bp" comes back capitalised, not "LOOK", which shows that the Look up action did
    // not run.
    EXPECT_EQ(form.text("EPIC"), "BP");
}

TEST_F(FormDialogTest, ButtonsAreFoundByTheirLabels) {
    FormDescription form("Buttons");
    form.addAction("&Browse", [](FormDescription&) {});
    form.addOkCancel();
    automation.onForm([](FormDialog& dialog) {
        // Buttons are matched by their text with the mnemonic "&" left out.
        ASSERT_NE(dialog.button("Browse"), nullptr);
        EXPECT_EQ(dialog.button("Browse")->text(), "&Browse");
        EXPECT_EQ(dialog.button("Nowhere"), nullptr);
        EXPECT_EQ(dialog.result(), "Cancel");  // nothing has closed it yet
        dialog.button("OK")->click();
        EXPECT_EQ(dialog.result(), "OK");
    });
    EXPECT_EQ(host.runForm(form), "OK");
}

TEST_F(FormDialogTest, AMaskedBoxHandsOverItsBlanksOrNothing) {
    struct Case {
        const char* typed;  // keys pressed into the empty box
        const char* value;
    };
    // For "93", the cursor starts at the first blank, so the digits fill the hour and the minutes
    // stay blank, giving "93:  " with two spaces. An untouched box hands over "" rather than the
    // bare ":".
    for (const Case& c : {Case{"", ""}, Case{"93", "93:  "}, Case{"0915", "09:15"}}) {
        SCOPED_TRACE(c.typed);
        FormDescription form("Time");
        form.addMaskedText("At", "", "00:00").addOkCancel();
        automation.onForm([&](FormDialog& dialog) {
            auto* at = widgetAs<QLineEdit>(dialog, "At");
            at->home(false);
            QTest::keyClicks(at, c.typed);
            QTest::keyClicks(at, "x");  // not a digit: the mask refuses it
            dialog.button("OK")->click();
        });
        EXPECT_EQ(host.runForm(form), "OK");
        EXPECT_EQ(form.text("At"), c.value);
    }
    FormDescription form("Time");
    form.addMaskedText("At", "", "00:00").addOkCancel();
    automation.onForm([&](FormDialog& dialog) {
        // enter takes the text as it is displayed, colon included. "1245" without the colon is
        // refused, and the shown text stays as it was.
        EXPECT_EQ(dialog.enter("At", "12:45"), "");
        EXPECT_EQ(widgetAs<QLineEdit>(dialog, "At")->displayText(), "12:45");
        EXPECT_NE(dialog.enter("At", "1245"), "");
        EXPECT_EQ(widgetAs<QLineEdit>(dialog, "At")->displayText(), "12:45");
        dialog.button("OK")->click();
    });
    EXPECT_EQ(host.runForm(form), "OK");
    EXPECT_EQ(form.text("At"), "12:45");
}

}  // namespace
}  // namespace quotarium
