#pragma once

#include <QDialog>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms.h"

class QAbstractButton;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace quotarium {

class FieldScrollArea;
struct FieldEditorSetting;
class FormHost;

// One form description as a modal dialog. The widgets only hold what the
// person types: every button press first copies them into the description,
// then hands the press to FormDescription::press, which does all checking.
// A refusal is shown through the host's message box and the cursor goes to
// the field concerned; an action refreshes every widget from the description
// in place; a closing press ends the dialog. Esc and closing the window are
// Cancel.
//
// Layout: the fields in their columns and groups, each number box as wide as
// its limits need with its units after it, and the buttons of a group inside
// it; the form's own buttons in a row at the foot. The fields scroll when the
// screen cannot hold them, the buttons never do. Every label, choice and
// button but OK and Cancel (which Enter and Esc reach) gets a mnemonic of its
// own. A text box reached from the keyboard has its whole text selected, so
// that typing replaces it.
class FormDialog : public QDialog {
    Q_OBJECT

public:
    FormDialog(FormDescription& form, FormHost& host, QWidget* parent = nullptr);
    ~FormDialog() override;

    FormDescription& form() { return m_form; }
    // The label of the button that closed the dialog, kCancelButton for Esc,
    // the window's close button or a dialog not closed yet.
    const std::string& result() const { return m_result; }

    // The widget of the field labelled `name` (the "&" of its mnemonic left
    // out), found through the widgets themselves: a label's buddy, a check
    // box's text or a radio group's title. "GROUP/LABEL" looks only inside the
    // group box titled GROUP. nullptr when there is none or more than one.
    QWidget* fieldWidget(std::string_view name) const;
    // Puts `typed` into the widget of field `name` as a person would, taking
    // the forms FormDescription::enter takes. Returns "" or, changing nothing,
    // why it cannot be done.
    std::string enter(std::string_view name, std::string_view typed);
    // The button labelled `label` (mnemonic "&" left out), or nullptr.
    QAbstractButton* button(std::string_view label) const;

    // Sets every widget from the description: values, items, enabled.
    void refresh();

    // Sizes the dialog to show everything, within `available` (the screen's
    // free area, less the window frame): the fields scroll inside it when
    // they cannot all be shown. At least as wide as its title needs. Unless
    // fitted before, the dialog fits itself to its parent's screen when it is
    // first shown.
    void fitInto(QSize available);
    // Whether the fields are shown whole, without scrolling.
    bool showsAllFields() const;

    void setVisible(bool visible) override;

public slots:
    void reject() override;

private:
    struct Field;
    struct Section;

    void build();
    void markMnemonics();
    void keepMarked(const QStringList& marked);
    QWidget* makeFieldArea();
    QHBoxLayout* makeFoot();
    void pressByEnter();
    void orderTabs();
    void placeField(std::size_t index, Section& section);
    void openSection(const FormField& field, Section& section);
    FieldEditorSetting editorSetting(std::size_t index, QWidget* parent) const;
    void placeEditor(std::size_t index, Field& made, Section& section, bool beside);
    void placeFirst(const FormField& field, QLabel* label, QHBoxLayout* cell, int span,
                    Section& section);
    void placeBeside(QLabel* label, QHBoxLayout* cell, int span, Section& section);
    QHBoxLayout* editorCell(const FormField& field, QWidget* editor);
    void finishSection(Section& section);
    QPushButton* makeButton(std::size_t index);
    void press(const std::string& label);
    void collect();
    void refreshField(const Field& made);
    const Field* fieldFor(const QWidget* widget) const;
    const Field* fieldKeyed(const std::string& key) const;
    void focusField(const std::string& key);
    int titleWidth() const;

    FormDescription& m_form;
    FormHost& m_host;
    std::vector<Field> m_fields;
    std::vector<QPushButton*> m_buttons;  // in the description's order
    std::vector<QWidget*> m_tabOrder;
    // The texts shown, with their mnemonics: by field (empty where the field
    // has no label of its own), by field and choice, and by button.
    std::vector<QString> m_fieldTexts;
    std::vector<QStringList> m_choiceTexts;
    std::vector<QString> m_buttonTexts;
    QHBoxLayout* m_columns = nullptr;
    bool m_fitted = false;
    FieldScrollArea* m_scroll = nullptr;
    std::string m_result;
};

}  // namespace quotarium
