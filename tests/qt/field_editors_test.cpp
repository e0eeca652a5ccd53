/*
 * Tests that makeFieldEditor gives each kind of FormDescription field its widget, and that show()
 * puts the form's values into those widgets. It also checks that collect() writes the values back
 * and that enter() displays what the description accepted. everyKind builds one form holding every
 * kind with non-default values. Editors builds the editors as the dialog does, so that the Hours
 * and Minutes fields share one line edit.
 */
#include "qt/field_editors.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

// One field of every kind, each with a value that is not its kind's default.
FormDescription everyKind() {
    // The read-only text with an empty label gets the key "Tip" from withKey. Hours and Minutes,
    // marked with asTimeOfDay, are expected below to show together as "09:05".
    FormDescription form("Every Kind");
    form.addFixedText("Read this first.")
        .addText("Name", "Acme", 20)
        .addMaskedText("Time", "09:30", "00:00")
        .addReadOnlyText("Source", "ESI")
        .addReadOnlyText("", "A tip.")
        .withKey("Tip")
        .addInteger("Days", 7, 1, 99)
        .addNumber("Rate", 2.5, 0, 100)
        .addInteger("Hours", 9, 0, 23)
        .addInteger("Minutes", 5, 0, 59)
        .asTimeOfDay()
        .addCheckBox("Alert", true)
        .addRadioGroup("Kind", {"Percentage", "Fixed"}, 1)
        .addListBox("Stocks", {"AAA", "BBB", "CCC"}, 2)
        .addTextLines("Memo", {"line one", "line two"}, false);
    return form;
}

// The editors of every field of a form, made as the dialog makes them.
class Editors {
public:
    // Copies each field's label and items into the setting. hoursBox carries the line edit of an
    // Hours field to the next field only, so a Minutes field that follows reuses it; any other
    // field resets it to null. All editors share m_parent as their parent.
    explicit Editors(const FormDescription& form) {
        QLineEdit* hoursBox = nullptr;
        for (std::size_t i = 0; i < form.fields().size(); ++i) {
            FieldEditorSetting setting;
            setting.parent = &m_parent;
            setting.label = QString::fromStdString(form.fields()[i].label);
            for (const std::string& item : form.fields()[i].items) {
                setting.choices << QString::fromStdString(item);
            }
            setting.hoursBox = hoursBox;
            m_editors.push_back(makeFieldEditor(form, i, setting));
            hoursBox = form.fields()[i].timePart == TimePart::Hours
                           ? qobject_cast<QLineEdit*>(m_editors.back()->widget())
                           : nullptr;
        }
    }

    void show(const FormDescription& form) {
        for (auto& editor : m_editors) {
            editor->show(form);
        }
    }
    void collect(FormDescription& form) const {
        for (const auto& editor : m_editors) {
            editor->collect(form);
        }
    }
    // Returns the first editor with a matching key; the fixed text's key is "". An unknown key
    // records a failure and returns the first editor so the test can go on, which requires at
    // least one editor.
    FieldEditor& operator[](const std::string& key) const {
        for (const auto& editor : m_editors) {
            if (editor->key() == key) {
                return *editor;
            }
        }
        ADD_FAILURE() << "no editor " << key;
        return *m_editors.front();
    }

private:
    // Declared before m_editors, so the editors are destroyed before this parent widget.
    QWidget m_parent;
    std::vector<std::unique_ptr<FieldEditor>> m_editors;
};

TEST(FieldEditors, EachKindGetsTheWidgetThatShowsIt) {
    const FormDescription form = everyKind();
    Editors editors(form);
    editors.show(form);

    // A fixed text has no focusable widget; its label is reached through placed() instead.
    EXPECT_EQ(editors[""].widget(), nullptr) << "a fixed text takes no focus";
    auto* fixed = qobject_cast<QLabel*>(editors[""].placed());
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->text(), "Read this first.");
    EXPECT_TRUE(editors[""].tabStops().empty());

    struct LineCase {
        const char* key;
        const char* shown;
        bool readOnly;
    };
    for (const LineCase& c : {LineCase{"Name", "Acme", false}, LineCase{"Time", "09:30", false},
                              LineCase{"Source", "ESI", true}, LineCase{"Days", "7", false},
                              LineCase{"Rate", "2.5", false}, LineCase{"Hours", "09:05", false}}) {
        SCOPED_TRACE(c.key);
        auto* edit = qobject_cast<QLineEdit*>(editors[c.key].widget());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->displayText(), c.shown);
        EXPECT_EQ(edit->isReadOnly(), c.readOnly);
    }
    // The Minutes editor reuses the Hours box that the constructor handed on.
    EXPECT_EQ(editors["Minutes"].widget(), editors["Hours"].widget()) << "one box for the time";

    auto* tip = qobject_cast<QLabel*>(editors["Tip"].widget());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), "A tip.");

    auto* alert = qobject_cast<QCheckBox*>(editors["Alert"].widget());
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isChecked());

    ASSERT_NE(qobject_cast<QGroupBox*>(editors["Kind"].widget()), nullptr);
    const std::vector<QWidget*> choices = editors["Kind"].tabStops();
    // A radio group has one tab stop for each choice, and choice 1 checks the second button.
    ASSERT_EQ(choices.size(), 2U) << "Tab stops at each choice";
    EXPECT_TRUE(qobject_cast<QRadioButton*>(choices[1])->isChecked());

    auto* stocks = qobject_cast<QListWidget*>(editors["Stocks"].widget());
    ASSERT_NE(stocks, nullptr);
    EXPECT_EQ(stocks->count(), 3);
    EXPECT_EQ(stocks->currentRow(), 2);

    auto* memo = qobject_cast<QPlainTextEdit*>(editors["Memo"].widget());
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), "line one\nline two");
}

// What an editor shows, it hands back unchanged: every field of a form read
// back from its widgets reads as it did.
TEST(FieldEditors, WhatIsShownIsCollectedUnchanged) {
    const FormDescription form = everyKind();
    Editors editors(form);
    editors.show(form);
    // Starts from a copy, then blanks each text through enter(), which returns "" once the value
    // is accepted.
    FormDescription collected = form;
    // Other values first, so that a kind that writes nothing back fails.
    for (const char* key : {"Name", "Time", "Days", "Rate", "Hours", "Minutes", "Memo"}) {
        ASSERT_EQ(collected.enter(key, ""), "") << key;
    }
    // Flips the checkbox, choice and selection away from the shown values, so collect() must put
    // them back.
    collected.setChecked("Alert", false);
    collected.setChoice("Kind", 0);
    collected.setSelection("Stocks", -1);
    editors.collect(collected);
    for (const FormField& field : form.fields()) {
        SCOPED_TRACE(field.key);
        // Time halves are checked separately because the box writes them back with two digits
        // ("09", "05"), while the form was built from 9 and 5.
        if (field.timePart == TimePart::None) {
            EXPECT_EQ(collected.text(field.key), form.text(field.key));
        }
    }
    // A time box writes each half as it shows it.
    EXPECT_EQ(collected.text("Hours"), "09");
    EXPECT_EQ(collected.text("Minutes"), "05");
}

// What is typed goes back to the description, except into a disabled field,
// which keeps its value.
TEST(FieldEditors, TypedValuesAreCollectedUnlessTheFieldIsDisabled) {
    FormDescription form = everyKind();
    Editors editors(form);
    editors.show(form);
    qobject_cast<QLineEdit*>(editors["Name"].widget())->setText("Typed");
    qobject_cast<QLineEdit*>(editors["Days"].widget())->setText("12");
    // One string in the shared box splits on collect into Hours "23" and Minutes "59".
    qobject_cast<QLineEdit*>(editors["Hours"].widget())->setText("23:59");
    qobject_cast<QCheckBox*>(editors["Alert"].widget())->setChecked(false);
    qobject_cast<QRadioButton*>(editors["Kind"].tabStops()[0])->setChecked(true);
    qobject_cast<QListWidget*>(editors["Stocks"].widget())->setCurrentRow(0);
    // Disabled after "12" was typed into its box, so collect() must leave the value at 7.
    form.setEnabled("Days", false);
    editors.collect(form);
    EXPECT_EQ(form.text("Name"), "Typed");
    EXPECT_EQ(form.text("Days"), "7");
    EXPECT_EQ(form.text("Hours"), "23");
    EXPECT_EQ(form.text("Minutes"), "59");
    EXPECT_FALSE(form.checked("Alert"));
    EXPECT_EQ(form.choice("Kind"), 0);
    EXPECT_EQ(form.selection("Stocks"), 0);
}

// enter() shows what the description made of what was typed; half a time
// takes two digits at most, and a refusal changes nothing.
TEST(FieldEditors, EnterShowsWhatTheDescriptionAccepted) {
    const FormDescription form = everyKind();
    Editors editors(form);
    editors.show(form);
    FormDescription accepted = form;
    // The description takes 7 for Minutes first. The editor then shows it in the shared box as
    // "09:07".
    ASSERT_EQ(accepted.enter("Minutes", "7"), "");
    EXPECT_EQ(editors["Minutes"].enter(accepted, "Minutes", "7"), "");
    auto* time = qobject_cast<QLineEdit*>(editors["Hours"].widget());
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->displayText(), "09:07");

    // The description accepts "123" for Hours, but the editor refuses it and leaves the box
    // unchanged.
    ASSERT_EQ(accepted.enter("Hours", "123"), "");
    EXPECT_EQ(editors["Hours"].enter(accepted, "Hours", "123"),
              "\"Hours\" takes at most two digits, not \"123\".");
    EXPECT_EQ(time->displayText(), "09:07");

    ASSERT_EQ(accepted.enter("Kind", "Percentage"), "");
    EXPECT_EQ(editors["Kind"].enter(accepted, "Kind", "Percentage"), "");
    EXPECT_TRUE(qobject_cast<QRadioButton*>(editors["Kind"].tabStops()[0])->isChecked());

    // An empty entry for the list clears its selection.
    ASSERT_EQ(accepted.enter("Stocks", ""), "");
    EXPECT_EQ(editors["Stocks"].enter(accepted, "Stocks", ""), "");
    EXPECT_TRUE(qobject_cast<QListWidget*>(editors["Stocks"].widget())->selectedItems().isEmpty());
}

}  // namespace
}  // namespace quotarium
