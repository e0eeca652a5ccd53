#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace quotarium {

class FormDescription;

// The results of the two commonest buttons. Cancel also stands for closing the
// window, which every form allows.
inline constexpr std::string_view kOkButton = "OK";
inline constexpr std::string_view kCancelButton = "Cancel";

// The limits of a number box that takes any finite number a double holds.
inline constexpr double kNoLowerLimit = -std::numeric_limits<double>::max();
inline constexpr double kNoUpperLimit = std::numeric_limits<double>::max();

enum class FieldKind {
    FixedText,     // text shown on the form; no label, not edited
    Text,          // one line, optionally limited in length
    MaskedText,    // one line that fits a mask: '0' a digit (or blank), anything else itself
    ReadOnlyText,  // a labelled value the program shows and may change
    Integer,       // a whole number within limits
    Number,        // a decimal number within limits
    CheckBox,
    RadioGroup,  // one of several labelled choices
    ListBox,     // a list of items with at most one selected
    TextLines,   // several lines of text, e.g. a log or a memo
};

// The two Integer fields that one hh:mm box shows: its hours and its minutes.
enum class TimePart { None, Hours, Minutes };

// One item of a form. Renderers read these; changes go through FormDescription
// so that indexes stay in range and numbers stay in step with their text.
struct FormField {
    FieldKind kind = FieldKind::Text;
    std::string key;    // names the field in lookups; see FormDescription::find
    std::string label;  // shown beside the field; empty for fixed texts
    std::string group;  // title of the group the field sits in; empty for none
    bool enabled = true;

    // Text, MaskedText, ReadOnlyText and FixedText: the value. Integer and
    // Number: the text in the box, which may be anything a person typed until
    // a button accepts it into `integer` or `number`.
    std::string text;
    std::string mask;           // MaskedText
    std::size_t maxLength = 0;  // Text: in characters; 0 for no limit
    bool secret = false;        // Text: shown hidden, as a password is
    bool capitals = false;      // Text: letters become capitals as they are typed

    long integer = 0;
    long integerMin = 0;
    long integerMax = 0;
    double number = 0;
    double numberMin = 0;
    double numberMax = 0;

    bool checked = false;            // CheckBox
    std::vector<std::string> items;  // RadioGroup choices, ListBox items, TextLines lines
    int index = -1;                  // RadioGroup choice, ListBox selection; -1 for none
    bool readOnly = false;           // TextLines

    // Where the field is shown; none of these changes what it holds.
    bool unit = false;       // FixedText: the unit of the field before it, shown just after it
    bool beside = false;     // on the row of the field before it, as a detail of that field
    bool newColumn = false;  // starts a column beside the fields before it
    TimePart timePart = TimePart::None;
};

enum class ButtonRole {
    Close,   // ends the form with the button's label as the result
    Cancel,  // ends the form with kCancelButton; the values go back to those on entry
    Action,  // runs a callback that may change values; the form stays open
};

// Whether a button first accepts what was typed into the number fields.
enum class Validation { Check, Skip };

using FormAction = std::function<void(FormDescription&)>;

struct FormButton {
    std::string label;
    ButtonRole role = ButtonRole::Close;
    Validation validation = Validation::Check;
    FormAction action;  // Action buttons
    std::string group;  // the group whose fields the button acts on; empty for the form's own row
};

// What pressing a button did.
struct ButtonOutcome {
    bool closed = false;
    std::string result;    // when closed: the button's label, or kCancelButton
    std::string message;   // when not empty: tell the person; the form stays open
    std::string fieldKey;  // the field the message is about, to put the cursor in
};

// A modal form as data: a title, fields in order (some inside titled groups)
// and buttons. The program builds one, hands it to FormHost::runForm and reads
// the values back; renderers turn any description into a window and hand
// every button press to press(), which holds the checks all forms share.
class FormDescription {
public:
    explicit FormDescription(std::string title);

    const std::string& title() const { return m_title; }
    const std::vector<FormField>& fields() const { return m_fields; }
    const std::vector<FormButton>& buttons() const { return m_buttons; }

    // Building. Fields appear in the order added, inside the group open at the
    // time. A field's key is its label, or "group/label" inside a group;
    // withKey gives the field added last another key. Fixed texts have no key
    // unless given one.
    FormDescription& beginGroup(std::string title);
    FormDescription& endGroup();
    // The fields added from now on stand in a column beside those before.
    FormDescription& nextColumn();
    // A text on a row of its own (an explanation, a heading).
    FormDescription& addFixedText(std::string text);
    // The unit of the field added last ("%", "Days", "£"), shown just after it.
    FormDescription& addUnit(std::string text);
    FormDescription& addText(std::string label, std::string value, std::size_t maxLength = 0);
    FormDescription& addMaskedText(std::string label, std::string value, std::string mask);
    FormDescription& addReadOnlyText(std::string label, std::string value);
    FormDescription& addInteger(std::string label, long value, long minimum, long maximum);
    FormDescription& addNumber(std::string label, double value, double minimum, double maximum);
    FormDescription& addCheckBox(std::string label, bool checked);
    FormDescription& addRadioGroup(std::string label, std::vector<std::string> choices, int chosen);
    FormDescription& addListBox(std::string label, std::vector<std::string> items, int selected);
    FormDescription& addTextLines(std::string label, std::vector<std::string> lines,
                                  bool readOnly = true);
    FormDescription& withKey(std::string key);
    // Marks the text field added last as hidden while typed (a password), or
    // as turning letters into capitals as they are typed.
    FormDescription& asSecret();
    FormDescription& asCapitals();
    // Shows the field added last on the row of the field before it, as a
    // detail that belongs to that one (a series' filter, an average's window).
    FormDescription& besidePrevious();
    // Shows the two Integer fields added last, hours (0-23) then minutes
    // (0-59), as one time-of-day box "hh:mm". They stay two fields, each
    // entered, checked and read as before.
    FormDescription& asTimeOfDay();

    // A button that closes the form with its label as the result.
    FormDescription& addButton(std::string label, Validation validation = Validation::Check);
    FormDescription& addCancel();
    FormDescription& addOkCancel();
    // A button that runs `action` and keeps the form open. With Validation::Check
    // the action runs only once the typed numbers are accepted, so it sees them.
    // Added while a group is open, it is shown inside that group.
    FormDescription& addAction(std::string label, FormAction action,
                               Validation validation = Validation::Check);
    // Makes the button labelled `label` the one the Enter key presses.
    FormDescription& pressedByEnter(std::string label);

    // The field whose key is `name`, else the only field labelled `name`;
    // nullptr when there is none, or more than one.
    const FormField* find(std::string_view name) const;

    // Typed values. A name that finds no field of the right kind gives an empty
    // text, 0, false or -1.
    // text() is what the field shows, for every kind: a check box "on" or "off",
    // a radio group or list box the chosen item, text lines joined by '\n'.
    std::string text(std::string_view name) const;
    long integer(std::string_view name) const;
    double number(std::string_view name) const;
    bool checked(std::string_view name) const;
    int choice(std::string_view name) const;     // RadioGroup
    int selection(std::string_view name) const;  // ListBox
    std::vector<std::string> items(std::string_view name) const;

    // Setters return false, changing nothing, for a name that finds no field of
    // the right kind or an index outside -1 .. items - 1. Numbers may be set
    // outside their limits: the form then refuses them until corrected.
    bool setText(std::string_view name, std::string text);  // the text kinds
    bool setInteger(std::string_view name, long value);
    bool setNumber(std::string_view name, double value);
    bool setChecked(std::string_view name, bool checked);
    bool setChoice(std::string_view name, int index);
    bool setSelection(std::string_view name, int index);
    // ListBox, RadioGroup and TextLines; a selection past the new end is cleared.
    bool setItems(std::string_view name, std::vector<std::string> items);
    bool setEnabled(std::string_view name, bool enabled);

    // Puts `typed` into the field as a person would: text as is (if it fits the
    // mask or length), any text into a number box (checked when a button is
    // pressed), "on"/"off"/"true"/"false"/"1"/"0" for a check box, a choice or
    // item by its text or 0-based index ("" selects no list item), lines
    // separated by '\n'. Returns "" or, changing nothing, why it cannot be done.
    std::string enter(std::string_view name, std::string_view typed);

    const FormButton* findButton(std::string_view label) const;
    // The button that accepts the form as it stands: the first closing button
    // other than Cancel; nullptr if there is none.
    const FormButton* defaultButton() const;
    // The button the Enter key presses: the one pressedByEnter named, else
    // defaultButton().
    const FormButton* enterButton() const;

    // Presses the button labelled `label` (nothing happens for an unknown one).
    // Cancel closes at once. Other buttons that check first accept the typed
    // numbers, or, changing nothing, return the message for the first enabled
    // field whose text is not a number within its limits. Then an action runs
    // and the form stays open, or the form closes with the button's label.
    ButtonOutcome press(std::string_view label);

private:
    FormField& addField(FieldKind kind, std::string label);
    FormField* findField(std::string_view name);
    FormField* findField(std::string_view name, FieldKind kind);
    const FormField* findField(std::string_view name, FieldKind kind) const;
    std::string whyNotFound(std::string_view name) const;

    std::string m_title;
    std::string m_group;
    bool m_columnBreak = false;
    std::vector<FormField> m_fields;
    std::vector<FormButton> m_buttons;
    std::string m_enterButton;
};

}  // namespace quotarium
