#pragma once

#include <QDialog>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms.h"

class QAbstractButton;
class QLabel;
class QPushButton;

namespace quotarium {

class FormHost;

// One form description as a modal dialog. The widgets only hold what the
// person types: every button press first copies them into the description,
// then hands the press to FormDescription::press, which does all checking.
// A refusal is shown through the host's message box and the cursor goes to
// the field concerned; an action refreshes every widget from the description
// in place; a closing press ends the dialog. Esc and closing the window are
// Cancel.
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

public slots:
    void reject() override;

private:
    struct Field;

    void build();
    QWidget* makeEditor(const FormField& field, Field& made);
    void press(const std::string& label);
    void collect();
    void collectField(const Field& field);
    void refreshField(const Field& field);
    const Field* fieldFor(const QWidget* widget) const;
    void focusField(const std::string& key);

    FormDescription& m_form;
    FormHost& m_host;
    std::vector<Field> m_fields;
    std::vector<QPushButton*> m_buttons;
    std::string m_result;
};

}  // namespace quotarium
