/*
 * Tests FormDescription, a form model built by chained add calls, and ScriptedForms, a host that
 * plays queued answers against such forms instead of showing them. Fields are found by key or,
 * when exactly one field has it, by label. enter stores typed text after refusing only what a
 * person could not type. Number and integer boxes are checked together when a button is pressed,
 * and a refused press keeps every old value. The host takes answers in order, enters values,
 * presses actions and closes or cancels. It records forms, messages, questions and script
 * mistakes, and can echo them to a stream.
 */
#include "scripted/scripted_forms.h"

#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/forms.h"

namespace quotarium {
namespace {

// Range messages name the box's limits; the two shorter messages are for text that does not read
// as an integer or a number at all.
const std::string kSharesMessage = "Please enter an integer between 1 and 9999.";
const std::string kPriceMessage = "Please enter a number between 0.01 and 100000.";
const std::string kNotAnInteger = "Please enter an integer.";
const std::string kNotANumber = "Please enter a number.";

// A calculator: Calculate fills in the cost from the boxes and keeps the form open.
FormDescription dealingForm(long shares = 100, double price = 250, double commission = 12.5) {
    // Calculate works out Shares × Price / 100 + Commission to two decimals: 500 shares at 123.5
    // with 12.5 commission gives 617.50 + 12.50 = 630.00.
    FormDescription form("Dealing Costs");
    form.addInteger("Shares", shares, 1, 9999)
        .addNumber("Price", price, 0.01, 100000)
        .addNumber("Commission", commission, 0, 1000)
        .addReadOnlyText("Cost", "")
        .addAction("Calculate",
                   [](FormDescription& f) {
                       // The largest cost the limits allow is 9999 × 100000 / 100 + 1000 =
                       // 10000000.00, which is 11 characters, so 32 bytes leave room.
                       char cost[32];
                       std::snprintf(
                           cost, sizeof cost, "%.2f",
                           static_cast<double>(f.integer("Shares")) * f.number("Price") / 100 +
                               f.number("Commission"));
                       f.setText("Cost", cost);
                   })
        .addOkCancel();
    return form;
}

FormDescription optionsForm() {
    // The radio group starts at index 1 and the list box with no selection (-1). A second
    // beginGroup replaces the current group and endGroup returns to none, so the two Price fields
    // get keys Buy/Price and Sell/Price. Memo, added with false, can be entered; Log, added
    // without that argument, cannot.
    FormDescription form("Alert Options");
    form.addRadioGroup("Check alerts", {"Never", "After each update", "Hourly"}, 1)
        .addCheckBox("Sound", true)
        .addCheckBox("Flash window", false)
        .addListBox("Stock", {"BARC", "LLOY", "VOD"}, -1)
        .beginGroup("Buy")
        .addNumber("Price", 100, 0, 1e6)
        .beginGroup("Sell")
        .addNumber("Price", 200, 0, 1e6)
        .endGroup()
        .addTextLines("Memo", {"first", "second"}, false)
        .addTextLines("Log", {"10:00 BARC above 200"})
        .addFixedText("Alerts are checked after each update.")
        .withKey("hint")
        .addOkCancel();
    return form;
}

FormDescription addStockForm() {
    // EPIC is limited to 4 characters and Bought on to the mask 00/00/0000. Quantity's range of 1
    // to 1e9 is checked only when a button that validates is pressed. Add and Overwrite are
    // closing buttons.
    FormDescription form("Add Stock");
    form.addText("EPIC", "VOD", 4)
        .addMaskedText("Bought on", "01/03/2026", "00/00/0000")
        .addNumber("Quantity", 1000, 1, 1e9)
        .addButton("Add")
        .addButton("Overwrite")
        .addCancel();
    return form;
}

std::vector<std::string> messageTexts(const ScriptedForms& host) {
    std::vector<std::string> texts;
    for (const MessageRecord& message : host.messages()) {
        texts.push_back(message.text);
    }
    return texts;
}

// Every field's shown text, to see that nothing at all changed.
std::vector<std::string> allTexts(const FormDescription& form) {
    std::vector<std::string> texts;
    for (const FormField& field : form.fields()) {
        // Keyed entries catch a change in any field, including fields that a test does not name.
        texts.push_back(field.key + "=" + form.text(field.key));
    }
    return texts;
}

// ---- The description ----

TEST(FormDescription, KeepsFieldsInOrderWithKeysAndGroups) {
    // Nine fields are expected, because the OK and Cancel buttons are not fields.
    FormDescription form = optionsForm();
    struct {
        FieldKind kind;
        const char* key;
        const char* group;
    } expected[] = {
        {FieldKind::RadioGroup, "Check alerts", ""}, {FieldKind::CheckBox, "Sound", ""},
        {FieldKind::CheckBox, "Flash window", ""},   {FieldKind::ListBox, "Stock", ""},
        {FieldKind::Number, "Buy/Price", "Buy"},     {FieldKind::Number, "Sell/Price", "Sell"},
        {FieldKind::TextLines, "Memo", ""},          {FieldKind::TextLines, "Log", ""},
        {FieldKind::FixedText, "hint", ""},
    };
    ASSERT_EQ(form.fields().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(form.fields()[i].kind, expected[i].kind);
        EXPECT_EQ(form.fields()[i].key, expected[i].key);
        EXPECT_EQ(form.fields()[i].group, expected[i].group);
    }
    // The label stays as given; only the key carries the group prefix.
    EXPECT_EQ(form.fields()[4].label, "Price");
    EXPECT_EQ(form.number("Buy/Price"), 100);
    EXPECT_EQ(form.number("Sell/Price"), 200);
}

TEST(FormDescription, TextShowsEveryKindOfValue) {
    // text renders every kind of field: the chosen radio label, on or off for check boxes, empty
    // for no list selection, numbers in short form, lines joined by newlines, and fixed text as
    // written.
    FormDescription form = optionsForm();
    form.addInteger("Days", 7, 1, 28).addMaskedText("Date", "05/12/2026", "00/00/0000");
    struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"Check alerts", "After each update"},
        {"Sound", "on"},
        {"Flash window", "off"},
        {"Stock", ""},
        {"Buy/Price", "100"},
        {"Memo", "first\nsecond"},
        {"hint", "Alerts are checked after each update."},
        {"Days", "7"},
        {"Date", "05/12/2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(form.text(c.name), c.text);
    }
    EXPECT_EQ(form.choice("Check alerts"), 1);
    EXPECT_TRUE(form.checked("Sound"));
    EXPECT_EQ(form.selection("Stock"), -1);
    EXPECT_EQ(form.integer("Days"), 7);
    EXPECT_EQ(form.items("Stock"), (std::vector<std::string>{"BARC", "LLOY", "VOD"}));
}

TEST(FormDescription, NamesFindByKeyThenByOnlyLabel) {
    FormDescription form = optionsForm();
    // Lookup tries keys first, then labels; a label counts only when exactly one field carries it.
    EXPECT_EQ(form.find("Sound"), &form.fields()[1]);
    EXPECT_EQ(form.find("Sell/Price"), &form.fields()[5]);
    EXPECT_EQ(form.find("hint"), &form.fields()[8]);

    // "Price" labels two fields, "Sounds" none: lookups find nothing, setters
    // change nothing and entering says why.
    for (const char* name : {"Price", "Sounds", ""}) {
        SCOPED_TRACE(name);
        std::vector<std::string> before = allTexts(form);
        EXPECT_EQ(form.find(name), nullptr);
        EXPECT_EQ(form.number(name), 0);
        EXPECT_FALSE(form.setNumber(name, 5));
        EXPECT_FALSE(form.setChecked(name, false));
        EXPECT_EQ(allTexts(form), before);
    }
    // Unlike the setters, which only return false, enter explains the failure and lists the keys
    // to use for an ambiguous label.
    EXPECT_EQ(form.enter("Price", "5"),
              "\"Price\" names more than one field: use a key (\"Buy/Price\" or \"Sell/Price\").");
    EXPECT_EQ(form.enter("Sounds", "on"), "No field \"Sounds\".");
}

TEST(FormDescription, SettersRefuseTheWrongKindOrAnIndexOutOfRange) {
    FormDescription form = optionsForm();
    // Each setter returns false for a field of another kind or for an index outside the existing
    // choices or items. allTexts then confirms that no refused call changed anything.
    std::vector<std::string> before = allTexts(form);
    EXPECT_FALSE(form.setNumber("Sound", 1));
    EXPECT_FALSE(form.setChecked("Buy/Price", true));
    EXPECT_FALSE(form.setText("Sound", "x"));
    EXPECT_FALSE(form.setInteger("Buy/Price", 3));
    EXPECT_FALSE(form.setChoice("Check alerts", 3));
    EXPECT_FALSE(form.setChoice("Check alerts", -2));
    EXPECT_FALSE(form.setSelection("Stock", 3));
    EXPECT_FALSE(form.setSelection("Check alerts", 0));
    EXPECT_FALSE(form.setItems("Sound", {"a"}));
    EXPECT_EQ(allTexts(form), before);

    // Shrinking the list to two items removes the selected index 2, so the selection resets.
    EXPECT_TRUE(form.setSelection("Stock", 2));
    EXPECT_TRUE(form.setItems("Stock", {"BARC", "LLOY"}));
    EXPECT_EQ(form.selection("Stock"), -1);  // the selected item went
    // setText changes a fixed text even though enter refuses to.
    EXPECT_TRUE(form.setText("hint", "Changed"));
    EXPECT_EQ(form.text("hint"), "Changed");
}

TEST(FormDescription, EnterTakesTextAsAPersonWouldGiveIt) {
    // Check boxes take on/off, true/false or 1/0 in any letter case. Radio groups and lists take a
    // label or a zero-based index, and text lines split at newlines. Number boxes store any text
    // at entry.
    struct {
        const char* name;
        const char* typed;
        const char* text;  // what the field shows afterwards
    } cases[] = {
        {"Sound", "off", "off"},
        {"Sound", "FALSE", "off"},
        {"Sound", "0", "off"},
        {"Flash window", "on", "on"},
        {"Flash window", "True", "on"},
        {"Flash window", "1", "on"},
        {"Check alerts", "Hourly", "Hourly"},
        {"Check alerts", "0", "Never"},
        {"Stock", "VOD", "VOD"},
        {"Stock", "1", "LLOY"},
        {"Memo", "one\ntwo\nthree", "one\ntwo\nthree"},
        {"Memo", "", ""},
        {"Buy/Price", "abc", "abc"},  // checked only when a button is pressed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " <- " << c.typed);
        // A fresh form for each case, so one entry cannot affect the next.
        FormDescription form = optionsForm();
        EXPECT_EQ(form.enter(c.name, c.typed), "");
        EXPECT_EQ(form.text(c.name), c.text);
    }

    FormDescription form = optionsForm();
    ASSERT_EQ(form.enter("Stock", "VOD"), "");
    // Empty text clears a list selection, although an empty choice is refused for a radio group.
    ASSERT_EQ(form.enter("Stock", ""), "");
    EXPECT_EQ(form.selection("Stock"), -1);
    ASSERT_EQ(form.enter("Memo", "one\ntwo"), "");
    EXPECT_EQ(form.items("Memo"), (std::vector<std::string>{"one", "two"}));
}

TEST(FormDescription, EnterRefusesWhatAPersonCouldNotEnterAndChangesNothing) {
    // Every refusal names the field and what it takes; the length limit counts bytes, not
    // characters of another encoding.
    struct {
        const char* name;
        const char* typed;
        const char* problem;
    } cases[] = {
        {"Sound", "maybe",
         "\"Sound\" is a check box: enter on, off, true, false, 1 or 0, not \"maybe\"."},
        {"Check alerts", "Daily",
         "\"Check alerts\" has no choice \"Daily\"; it has \"Never\", \"After each update\" and "
         "\"Hourly\"."},
        {"Check alerts", "3",
         "\"Check alerts\" has no choice \"3\"; it has \"Never\", \"After each update\" and "
         "\"Hourly\"."},
        {"Check alerts", "",
         "\"Check alerts\" has no choice \"\"; it has \"Never\", \"After each update\" and "
         "\"Hourly\"."},
        {"Stock", "TSCO", "\"Stock\" has no item \"TSCO\"; it has \"BARC\", \"LLOY\" and \"VOD\"."},
        {"Stock", "-1", "\"Stock\" has no item \"-1\"; it has \"BARC\", \"LLOY\" and \"VOD\"."},
        {"Log", "cleared", "\"Log\" cannot be changed."},
        {"hint", "x", "\"hint\" cannot be changed."},
        {"EPIC", "BARCL", "\"EPIC\" takes at most 4 characters."},
        // Text is held in Windows-1252: every byte is a character.
        {"EPIC", "\xA3\xA3\xA3\xA3\xA3", "\"EPIC\" takes at most 4 characters."},
        {"Bought on", "1/3/2026",
         "\"Bought on\" takes text of the form 00/00/0000, not \"1/3/2026\"."},
        {"Bought on", "01-03-2026",
         "\"Bought on\" takes text of the form 00/00/0000, not \"01-03-2026\"."},
        {"Bought on", "0a/03/2026",
         "\"Bought on\" takes text of the form 00/00/0000, not \"0a/03/2026\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " <- " << c.typed);
        FormDescription form = optionsForm();
        // EPIC and Bought on are added to the options form so the length and mask checks run
        // alongside the other kinds.
        form.addText("EPIC", "VOD", 4).addMaskedText("Bought on", "", "00/00/0000");
        std::vector<std::string> before = allTexts(form);
        EXPECT_EQ(form.enter(c.name, c.typed), c.problem);
        EXPECT_EQ(allTexts(form), before);
    }
}

TEST(FormDescription, EnterAcceptsTextThatFitsMaskAndLength) {
    // Each 0 in the mask takes a digit. Text made only of the mask's separators and spaces counts
    // as blank, and so does empty text.
    FormDescription form = addStockForm();
    EXPECT_EQ(form.enter("EPIC", "BARC"), "");
    EXPECT_EQ(form.enter("EPIC", "\xA3\xE9\xA3\xE9"), "");
    EXPECT_EQ(form.enter("Bought on", "24/12/2025"), "");
    EXPECT_EQ(form.text("Bought on"), "24/12/2025");
    EXPECT_EQ(form.enter("Bought on", "  /  /    "), "");  // blanked, as a masked box allows
    EXPECT_EQ(form.enter("Bought on", ""), "");
    // A one-character box accepts a single byte above 127.
    FormDescription pounds("Pounds");
    pounds.addText("Currency", "", 1);
    EXPECT_EQ(pounds.enter("Currency", "\xA3"), "");  // the pound sign in Windows-1252
    EXPECT_EQ(pounds.text("Currency"), "\xA3");
}

TEST(FormDescription, NumberBoxesAreCheckedWhenAButtonIsPressed) {
    // Integers are read after trimming spaces and may have a leading plus. Other text that is not
    // wholly an integer, including empty text, gets the not-an-integer message, while a value too
    // large to hold gets the range message. Numbers accept exponents and leading dots but refuse
    // nan, inf, hex and comma decimals; 1e400 overflows yet gets the range message.
    struct {
        const char* name;
        const char* typed;
        std::string message;  // empty: accepted
        double value;         // the value accepted
    } cases[] = {
        {"Shares", "0", kSharesMessage, 0},
        {"Shares", "10000", kSharesMessage, 0},
        {"Shares", "-5", kSharesMessage, 0},
        {"Shares", "12.5", kNotAnInteger, 0},
        {"Shares", "twelve", kNotAnInteger, 0},
        {"Shares", "", kNotAnInteger, 0},
        {"Shares", "+-3", kNotAnInteger, 0},
        {"Shares", "99999999999999999999999", kSharesMessage, 0},
        {"Shares", "1", "", 1},
        {"Shares", " 9999 ", "", 9999},
        {"Shares", "+42", "", 42},
        {"Price", "0", kPriceMessage, 0},
        {"Price", "100000.01", kPriceMessage, 0},
        {"Price", "1e400", kPriceMessage, 0},
        {"Price", "", kNotANumber, 0},
        {"Price", "12p", kNotANumber, 0},
        {"Price", "nan", kNotANumber, 0},
        {"Price", "inf", kNotANumber, 0},
        {"Price", "1,5", kNotANumber, 0},
        {"Price", "0x10", kNotANumber, 0},
        {"Price", "pence", kNotANumber, 0},
        {"Price", "0.01", "", 0.01},
        {"Price", "1e5", "", 100000},
        {"Price", ".5", "", 0.5},
        {"Price", "+123.25", "", 123.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " <- \"" << c.typed << "\"");
        FormDescription form = dealingForm();
        ASSERT_EQ(form.enter(c.name, c.typed), "");
        // Pressing OK is what checks the boxes; entering above accepted every text.
        ButtonOutcome outcome = form.press(kOkButton);
        EXPECT_EQ(outcome.message, c.message);
        // Closing goes with success: a refused press keeps the form open and names the box at
        // fault.
        EXPECT_EQ(outcome.closed, c.message.empty());
        if (c.message.empty()) {
            EXPECT_EQ(outcome.result, kOkButton);
            double value = std::string(c.name) == "Shares"
                               ? static_cast<double>(form.integer(c.name))
                               : form.number(c.name);
            EXPECT_EQ(value, c.value);
        } else {
            EXPECT_EQ(outcome.fieldKey, c.name);
            EXPECT_EQ(form.text(c.name), c.typed);  // still there to be corrected
        }
    }
}

TEST(FormDescription, RangeMessagesWriteLimitsAsPeopleDo) {
    // Limits are printed without trailing zeros or exponents: 1e6 shows as 1000000, while 99999.99
    // and 0.001 keep their decimals.
    struct {
        bool integer;
        double minimum, maximum;
        const char* typed;  // a number outside the limits
        const char* message;
    } cases[] = {
        {true, -100, 100, "-101", "Please enter an integer between -100 and 100."},
        {true, 0, 2000000000, "2000000001", "Please enter an integer between 0 and 2000000000."},
        {false, 0, 1000, "-1", "Please enter a number between 0 and 1000."},
        {false, -1.5, 99999.99, "99999.991", "Please enter a number between -1.5 and 99999.99."},
        {false, 0, 1e6, "1e7", "Please enter a number between 0 and 1000000."},
        {false, 0.001, 0.1, "0.0005", "Please enter a number between 0.001 and 0.1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        FormDescription form("Limits");
        if (c.integer) {
            // addInteger takes long limits, so the double limits are cast; each integer case uses
            // whole values.
            form.addInteger("Box", 0, static_cast<long>(c.minimum), static_cast<long>(c.maximum));
        } else {
            form.addNumber("Box", 0, c.minimum, c.maximum);
        }
        form.addOkCancel();
        ASSERT_EQ(form.enter("Box", c.typed), "");
        EXPECT_EQ(form.press(kOkButton).message, c.message);
    }
}

TEST(FormDescription, ARefusedPressNamesTheFirstBadBoxAndAcceptsNothing) {
    // Three boxes are entered: one good and two bad. The press reports only the first bad box in
    // field order and keeps all three old values, so the good box is not accepted on its own
    // either.
    FormDescription form = dealingForm(100, 250, 12.5);
    ASSERT_EQ(form.enter("Shares", "200"), "");       // good, but must not be taken alone
    ASSERT_EQ(form.enter("Price", "-1"), "");         // first bad box
    ASSERT_EQ(form.enter("Commission", "lots"), "");  // second bad box
    ButtonOutcome outcome = form.press(kOkButton);
    EXPECT_FALSE(outcome.closed);
    EXPECT_EQ(outcome.message, kPriceMessage);
    EXPECT_EQ(outcome.fieldKey, "Price");
    EXPECT_EQ(form.integer("Shares"), 100);
    EXPECT_EQ(form.number("Price"), 250);
    EXPECT_EQ(form.number("Commission"), 12.5);
}

TEST(FormDescription, UntouchedNumbersKeepEveryDigit) {
    const double exact = 0.1 + 0.2;  // shows as 0.3, which is a different double
    // A box that is not entered keeps its exact double instead of being read back from its shown
    // text; only entered text replaces the value.
    FormDescription form("Exact");
    form.addNumber("Rate", exact, 0, 1).addOkCancel();
    EXPECT_EQ(form.text("Rate"), "0.3");
    EXPECT_TRUE(form.press(kOkButton).closed);
    EXPECT_EQ(form.number("Rate"), exact);
    ASSERT_EQ(form.enter("Rate", "0.25"), "");
    EXPECT_TRUE(form.press(kOkButton).closed);
    EXPECT_EQ(form.number("Rate"), 0.25);
}

TEST(FormDescription, ActionsSeeAcceptedNumbersAndKeepTheFormOpen) {
    // 500 × 123.5 / 100 + 12.5 = 630.00.
    FormDescription form = dealingForm(100, 250, 12.5);
    ASSERT_EQ(form.enter("Shares", "500"), "");
    ASSERT_EQ(form.enter("Price", "123.5"), "");
    ButtonOutcome outcome = form.press("Calculate");
    EXPECT_FALSE(outcome.closed);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(form.text("Cost"), "630.00");

    // A refused box stops the action before it runs.
    ASSERT_EQ(form.enter("Shares", "0"), "");
    // With Shares refused, Calculate does not run and Cost keeps its earlier result.
    outcome = form.press("Calculate");
    EXPECT_EQ(outcome.message, kSharesMessage);
    EXPECT_EQ(form.text("Cost"), "630.00");
}

TEST(FormDescription, ActionsThatSkipTheCheckRunWhateverIsTyped) {
    FormDescription form = dealingForm();
    int runs = 0;
    // Validation::Skip runs the action with the typed text as it stands. Shares holds "none",
    // which checking would refuse, yet the action runs once, and its setNumber updates both the
    // value and the shown text.
    form.addAction(
        "None",
        [&runs](FormDescription& f) {
            ++runs;
            f.setNumber("Commission", 0);
        },
        Validation::Skip);
    ASSERT_EQ(form.enter("Shares", "none"), "");
    ButtonOutcome outcome = form.press("None");
    EXPECT_FALSE(outcome.closed);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(form.number("Commission"), 0);
    EXPECT_EQ(form.text("Commission"), "0");
    EXPECT_EQ(form.text("Shares"), "none");
}

TEST(FormDescription, DisabledBoxesAreNotCheckedNorEnterable) {
    // A disabled box is skipped at checking, so its out-of-range 0 is kept, and enter refuses it.
    FormDescription form = dealingForm(0);  // out of range, but disabled
    ASSERT_TRUE(form.setEnabled("Shares", false));
    EXPECT_EQ(form.enter("Shares", "5"), "\"Shares\" is disabled.");
    ButtonOutcome outcome = form.press(kOkButton);
    EXPECT_TRUE(outcome.closed);
    EXPECT_EQ(form.integer("Shares"), 0);
}

TEST(FormDescription, ButtonsCloseWithTheirLabelAndCancelNeedsNoCheck) {
    FormDescription form = addStockForm();
    // defaultButton here is Add. A form whose only buttons are an action and Cancel has none, so
    // neither of those kinds can be the default.
    EXPECT_EQ(form.defaultButton()->label, "Add");
    ASSERT_EQ(form.enter("Quantity", "0"), "");
    // Overwrite checks Quantity's 0 and stays open. Cancel closes without checking, and an unknown
    // label neither closes the form nor gives a message.
    EXPECT_FALSE(form.press("Overwrite").closed);
    ButtonOutcome cancelled = form.press(kCancelButton);
    EXPECT_TRUE(cancelled.closed);
    EXPECT_EQ(cancelled.result, kCancelButton);
    ButtonOutcome unknown = form.press("Replace");
    EXPECT_FALSE(unknown.closed);
    EXPECT_EQ(unknown.message, "");

    FormDescription onlyCancel("Busy");
    onlyCancel.addAction("Apply", nullptr).addCancel();
    EXPECT_EQ(onlyCancel.defaultButton(), nullptr);
}

TEST(FormDescription, EnterCanPressAnActionWhileAcceptingStaysWithTheClosingButton) {
    FormDescription form = dealingForm();
    // enterButton starts as the accepting button. pressedByEnter can move it to an action, while
    // an unknown label puts it back on OK; defaultButton does not move either way.
    EXPECT_EQ(form.enterButton(), form.findButton(kOkButton)) << "unnamed: the accepting button";
    form.pressedByEnter("Calculate");
    EXPECT_EQ(form.enterButton(), form.findButton("Calculate"));
    EXPECT_EQ(form.defaultButton(), form.findButton(kOkButton));
    form.pressedByEnter("Recalculate");  // no such button
    EXPECT_EQ(form.enterButton(), form.findButton(kOkButton));

    // A script that names no button still accepts the form: Enter's button
    // does not close it.
    ScriptedForms host;
    // With nothing queued, the host closes the form with the accepting button, not the button that
    // Enter would press.
    FormDescription calculator = dealingForm();
    calculator.pressedByEnter("Calculate");
    EXPECT_EQ(host.runForm(calculator), kOkButton);
}

// Where a field is shown changes neither its key nor what it holds.
TEST(FormDescription, LayoutMarksLeaveKeysAndValuesAlone) {
    // addUnit attaches text to the field before it, besidePrevious puts a field on the previous
    // field's row, and nextColumn marks the next field added. asTimeOfDay joins two integers as
    // hours and minutes. Buttons are not fields but record their group.
    FormDescription form("Layout");
    form.addInteger("Intra Day History", 200, 1, 9999)
        .addUnit("Snapshots")
        .addFixedText("A note of its own")
        .addCheckBox("Volume", true)
        .addCheckBox("1/3rd height graph", false)
        .withKey("Volume height")
        .besidePrevious()
        .nextColumn()
        .beginGroup("Times")
        .addInteger("Start", 8, 0, 23)
        .withKey("Start hours")
        .addInteger(":", 30, 0, 59)
        .withKey("Start minutes")
        .asTimeOfDay()
        .addAction("Now", [](FormDescription&) {})
        .endGroup()
        .addText("Epic", "VOD")
        .asTimeOfDay()  // not two integers: nothing to join
        .addOkCancel();

    const std::vector<FormField>& fields = form.fields();
    // Eight fields: the unit and the note are fields, while the Now, OK and Cancel buttons are
    // not.
    ASSERT_EQ(fields.size(), 8u);
    EXPECT_TRUE(fields[1].unit);
    EXPECT_EQ(fields[1].kind, FieldKind::FixedText);
    EXPECT_FALSE(fields[2].unit) << "a fixed text is a row of its own";
    EXPECT_FALSE(fields[3].beside);
    EXPECT_TRUE(fields[4].beside);
    EXPECT_TRUE(fields[5].newColumn) << "the first field after nextColumn";
    EXPECT_FALSE(fields[6].newColumn);
    EXPECT_EQ(fields[5].timePart, TimePart::Hours);
    EXPECT_EQ(fields[6].timePart, TimePart::Minutes);
    EXPECT_EQ(fields[7].timePart, TimePart::None);
    EXPECT_EQ(form.findButton("Now")->group, "Times");
    EXPECT_EQ(form.findButton(kOkButton)->group, "");

    EXPECT_EQ(form.integer("Intra Day History"), 200);
    EXPECT_TRUE(form.checked("Volume"));
    EXPECT_FALSE(form.checked("Volume height"));
    // Joined time parts are still entered and read by their own keys.
    ASSERT_EQ(form.enter("Start minutes", "45"), "");
    ASSERT_TRUE(form.press(kOkButton).closed);
    EXPECT_EQ(form.integer("Start hours"), 8);
    EXPECT_EQ(form.integer("Start minutes"), 45);
}

// ---- The scripted host ----

TEST(ScriptedForms, AnswersByLabelPressesActionsThenCloses) {
    ScriptedForms host;
    // Steps run in order: Calculate runs on 500 and 123.5 before Commission changes. The answer
    // names no closing button, so it ends with OK.
    host.answer("Dealing Costs")
        .set("Shares", "500")
        .set("Price", "123.5")
        .press("Calculate")
        .set("Commission", "10");
    FormDescription form = dealingForm(100, 250, 12.5);

    EXPECT_EQ(host.runForm(form), kOkButton);
    EXPECT_EQ(form.integer("Shares"), 500);
    EXPECT_EQ(form.number("Price"), 123.5);
    EXPECT_EQ(form.number("Commission"), 10);
    EXPECT_EQ(form.text("Cost"), "630.00");  // calculated before the commission changed

    // Each record keeps copies of the form as shown and as closed, and counts the answers it
    // consumed.
    ASSERT_EQ(host.forms().size(), 1u);
    const FormRecord& record = host.forms()[0];
    EXPECT_EQ(record.title, "Dealing Costs");
    EXPECT_EQ(record.result, kOkButton);
    EXPECT_EQ(record.answersUsed, 1);
    EXPECT_EQ(record.shown.integer("Shares"), 100);
    EXPECT_EQ(record.shown.text("Cost"), "");
    EXPECT_EQ(record.closed.text("Cost"), "630.00");
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(host.scriptErrors().empty());
    EXPECT_EQ(host.unusedAnswers(), 0u);
}

TEST(ScriptedForms, AnswersChoicesCheckBoxesAndListsByTextOrIndex) {
    // Entries are typed text, as enter takes it. No entries leaves the defaults, and a later entry
    // for the same field overrides an earlier one.
    struct {
        std::vector<std::pair<std::string, std::string>> entries;
        int choice;
        bool sound, flash;
        int stock;
    } cases[] = {
        {{}, 1, true, false, -1},
        {{{"Check alerts", "Hourly"}, {"Sound", "off"}, {"Stock", "VOD"}}, 2, false, false, 2},
        {{{"Check alerts", "0"}, {"Flash window", "true"}, {"Stock", "0"}}, 0, true, true, 0},
        {{{"Stock", "LLOY"}, {"Stock", ""}, {"Sound", "1"}}, 1, true, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.entries.size() << " entries, choice " << c.choice);
        ScriptedForms host;
        FormAnswer& answer = host.answer();
        for (const auto& [name, text] : c.entries) {
            answer.set(name, text);
        }
        FormDescription form = optionsForm();
        EXPECT_EQ(host.runForm(form), kOkButton);
        EXPECT_EQ(form.choice("Check alerts"), c.choice);
        EXPECT_EQ(form.checked("Sound"), c.sound);
        EXPECT_EQ(form.checked("Flash window"), c.flash);
        EXPECT_EQ(form.selection("Stock"), c.stock);
        EXPECT_TRUE(host.scriptErrors().empty());
    }
}

TEST(ScriptedForms, ClosingButtonsGiveTheirResult) {
    struct {
        const char* button;  // "" for the form's default
        std::string result;
        bool accepted;
    } cases[] = {
        {"", "Add", true},
        {"Add", "Add", true},
        {"Overwrite", "Overwrite", true},
        {"Cancel", "Cancel", false},
    };
    // Every closing button except Cancel keeps the entered values; Cancel leaves the values the
    // form was shown with.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ScriptedForms host;
        host.answer("Add Stock")
            .set("EPIC", "BARC")
            .set("Quantity", "250")
            .set("Bought on", "02/01/2026")
            .close(c.button);
        FormDescription form = addStockForm();
        EXPECT_EQ(host.runForm(form), c.result);
        EXPECT_EQ(form.text("EPIC"), c.accepted ? "BARC" : "VOD");
        EXPECT_EQ(form.number("Quantity"), c.accepted ? 250 : 1000);
        EXPECT_EQ(form.text("Bought on"), c.accepted ? "02/01/2026" : "01/03/2026");
        EXPECT_EQ(host.forms().at(0).result, c.result);
    }
}

TEST(ScriptedForms, CancelPutsBackWhatActionsChanged) {
    ScriptedForms host;
    // Cancel undoes even what an action set, yet the closed copy keeps the action's result: 500 ×
    // 250 / 100 + 12.5 = 1262.50.
    host.answer().set("Shares", "500").press("Calculate").cancel();
    FormDescription form = dealingForm(100, 250, 12.5);
    std::vector<std::string> before = allTexts(form);

    EXPECT_EQ(host.runForm(form), kCancelButton);
    EXPECT_EQ(allTexts(form), before);
    EXPECT_EQ(form.integer("Shares"), 100);
    EXPECT_EQ(host.forms().at(0).closed.text("Cost"), "1262.50");  // it was shown, though
}

TEST(ScriptedForms, ARefusedEntryIsShownAgainWithTheNextAnswer) {
    struct {
        const char* name;
        const char* bad;
        const char* good;
        std::string message;
    } cases[] = {
        {"Shares", "0", "250", kSharesMessage},
        {"Shares", "lots", "9999", kNotAnInteger},
        {"Price", "abc", "99.5", kNotANumber},
        {"Price", "100001", "100000", kPriceMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " <- " << c.bad);
        ScriptedForms host;
        // Both answers are for the same form. The first is refused with a message and the form
        // stays open, so the second answer is applied to it.
        host.answer("Dealing Costs").set(c.name, c.bad);
        host.answer("Dealing Costs").set(c.name, c.good);
        FormDescription form = dealingForm();

        EXPECT_EQ(host.runForm(form), kOkButton);
        EXPECT_EQ(messageTexts(host), std::vector<std::string>{c.message});
        EXPECT_EQ(form.text(c.name), c.good);
        EXPECT_EQ(host.forms().at(0).answersUsed, 2);
        EXPECT_EQ(host.forms().size(), 1u);  // one form, kept open
    }
}

TEST(ScriptedForms, ARefusedEntryNobodyCorrectsEndsWithCancel) {
    // After a refusal, the host uses the next answer only if it fits this form. An answer for
    // another form stays queued, and another bad answer gives a second message. In every case the
    // form ends cancelled with its original values.
    enum class Then { NothingMore, AnswerForAnotherForm, AnotherBadAnswer };
    struct {
        Then then;
        std::size_t messages;
        std::size_t unused;
    } cases[] = {
        {Then::NothingMore, 1, 0},
        {Then::AnswerForAnotherForm, 1, 1},
        {Then::AnotherBadAnswer, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.then));
        ScriptedForms host;
        host.answer("Dealing Costs").set("Shares", "20000").set("Commission", "1");
        if (c.then == Then::AnswerForAnotherForm) {
            host.answer("Add Stock");
        } else if (c.then == Then::AnotherBadAnswer) {
            host.answer().set("Shares", "-1");
        }
        FormDescription form = dealingForm(100, 250, 12.5);

        EXPECT_EQ(host.runForm(form), kCancelButton);
        EXPECT_EQ(messageTexts(host), std::vector<std::string>(c.messages, kSharesMessage));
        EXPECT_EQ(form.integer("Shares"), 100);
        EXPECT_EQ(form.text("Shares"), "100");
        EXPECT_EQ(form.number("Commission"), 12.5);
        EXPECT_EQ(host.unusedAnswers(), c.unused);
    }
}

TEST(ScriptedForms, UnansweredFormsFollowThePolicy) {
    // With no answer queued, Accept closes with the default button (OK or Add) and Cancel cancels;
    // the shown values stay as they were either way.
    struct {
        Unanswered policy;
        bool addStock;  // else the dealing form
        std::string result;
    } cases[] = {
        {Unanswered::Accept, false, "OK"},
        {Unanswered::Accept, true, "Add"},
        {Unanswered::Cancel, false, "Cancel"},
        {Unanswered::Cancel, true, "Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.result << (c.addStock ? " add stock" : " dealing"));
        ScriptedForms host;
        host.whenUnanswered(c.policy);
        FormDescription form = c.addStock ? addStockForm() : dealingForm();
        std::vector<std::string> before = allTexts(form);
        EXPECT_EQ(host.runForm(form), c.result);
        EXPECT_EQ(allTexts(form), before);
        EXPECT_EQ(host.forms().at(0).answersUsed, 0);
        EXPECT_TRUE(host.messages().empty());
    }
}

TEST(ScriptedForms, UnansweredFormWithRefusedValuesEndsWithCancel) {
    ScriptedForms host;
    // Shares 0 is out of range, so accepting the unanswered form is refused: it ends cancelled
    // with one message.
    FormDescription form = dealingForm(0);
    EXPECT_EQ(host.runForm(form), kCancelButton);
    EXPECT_EQ(messageTexts(host), std::vector<std::string>{kSharesMessage});
}

TEST(ScriptedForms, AFormOtherThanTheOneTheNextAnswerIsForIsAScriptMistake) {
    ScriptedForms host;
    host.answer("Add Stock").set("EPIC", "LLOY").close("Overwrite");
    FormDescription dealing = dealingForm();
    // A copy of the form, kept to compare against after the mistake.
    const FormDescription before = dealing;

    EXPECT_EQ(host.runForm(dealing), kCancelButton);
    ASSERT_EQ(host.scriptErrors().size(), 1u);
    EXPECT_EQ(host.scriptErrors()[0],
              "Form \"Dealing Costs\": shown while the next answer is for \"Add Stock\".");
    EXPECT_EQ(dealing.text("Commission"), before.text("Commission")) << "nothing entered";
    EXPECT_EQ(host.unusedAnswers(), 1u) << "the answer is not given to the wrong form";
}

TEST(ScriptedForms, AnAnswerForAnyFormOrNoneLeftIsNoMistake) {
    ScriptedForms host;
    FormDescription dealing = dealingForm();
    // An empty queue means accept, and an answer that names no form fits any form.
    EXPECT_EQ(host.runForm(dealing), kOkButton);  // nothing queued: accepted as shown
    host.answer().close(std::string(kCancelButton));
    EXPECT_EQ(host.runForm(dealing), kCancelButton);
    EXPECT_TRUE(host.scriptErrors().empty());
}

TEST(ScriptedForms, ScriptMistakesAreReportedAndLoseNothing) {
    // Each case adds one mistake after a good Shares entry. The form cancels, exactly one error is
    // recorded and echoed, and even the good entry is undone. OK is not an action and Calculate is
    // not a closing button, so each is refused in the other role.
    struct {
        const char* field;  // entered with `text` when not null
        const char* text;
        const char* press;  // an action, when not null
        const char* close;
        const char* error;
    } cases[] = {
        {"Comission", "5", nullptr, "", "Form \"Dealing Costs\": No field \"Comission\"."},
        {"Cost", "5", nullptr, "", "Form \"Dealing Costs\": \"Cost\" cannot be changed."},
        {nullptr, nullptr, "Recalculate", "",
         "Form \"Dealing Costs\": No action button \"Recalculate\"."},
        {nullptr, nullptr, "OK", "", "Form \"Dealing Costs\": No action button \"OK\"."},
        {nullptr, nullptr, nullptr, "Add", "Form \"Dealing Costs\": No closing button \"Add\"."},
        {nullptr, nullptr, nullptr, "Calculate",
         "Form \"Dealing Costs\": No closing button \"Calculate\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::ostringstream echoed;
        ScriptedForms host;
        host.echoTo(&echoed);
        FormAnswer& answer = host.answer().set("Shares", "300");
        if (c.field != nullptr) {
            answer.set(c.field, c.text);
        }
        if (c.press != nullptr) {
            answer.press(c.press);
        }
        answer.close(c.close);
        FormDescription form = dealingForm();
        std::vector<std::string> before = allTexts(form);

        EXPECT_EQ(host.runForm(form), kCancelButton);
        EXPECT_EQ(host.scriptErrors(), std::vector<std::string>{c.error});
        EXPECT_EQ(echoed.str(), std::string(c.error) + "\n");
        EXPECT_EQ(allTexts(form), before);
    }
}

TEST(ScriptedForms, ARefusedActionIsReportedAndTheAnswerGoesOn) {
    ScriptedForms host;
    // A refused action is recorded as a message rather than a script error, and the later entries
    // in the answer still apply before the form closes with OK.
    host.answer().set("Price", "free").press("Calculate").set("Price", "10");
    FormDescription form = dealingForm(100, 250, 12.5);

    EXPECT_EQ(host.runForm(form), kOkButton);
    EXPECT_EQ(messageTexts(host), std::vector<std::string>{kNotANumber});
    EXPECT_EQ(form.text("Cost"), "");  // Calculate never ran
    EXPECT_EQ(form.number("Price"), 10);
}

TEST(ScriptedForms, MessagesAndQuestionsAreRecordedInOrderAndEchoed) {
    std::ostringstream echoed;
    ScriptedForms host;
    host.echoTo(&echoed);
    // Queued yes/no answers are used in order. Once the queue is empty, askYesNo gives the
    // default, No until setDefaultYesNo changes it.
    host.queueYesNo(true);
    host.queueYesNo(false);
    host.queueYesNo(true);

    host.messageBox("Update finished.");
    EXPECT_TRUE(host.askYesNo("Overwrite BARC?"));
    EXPECT_FALSE(host.askYesNo("Overwrite LLOY?"));
    host.messageBox("No quotes found.", "Yahoo");
    EXPECT_TRUE(host.askYesNo("Overwrite VOD?"));
    EXPECT_FALSE(host.askYesNo("Save changes?"));  // queue empty: the default, No
    host.setDefaultYesNo(true);
    EXPECT_TRUE(host.askYesNo("Save changes?"));

    // The kind of a message is kept, not printed: the lines are the same.
    host.messageBox("Failed to save document.", MessageKind::Error);
    // messageBox called without a kind records Information.
    EXPECT_EQ(host.messages().back().kind, MessageKind::Error);
    EXPECT_EQ(host.messages().front().kind, MessageKind::Information);

    ASSERT_EQ(host.messages().size(), 3u);
    EXPECT_EQ(host.messages()[0].text, "Update finished.");
    EXPECT_EQ(host.messages()[0].title, "");
    EXPECT_EQ(host.messages()[1].text, "No quotes found.");
    EXPECT_EQ(host.messages()[1].title, "Yahoo");
    std::vector<bool> answers;
    for (const QuestionRecord& question : host.questions()) {
        answers.push_back(question.yes);
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(host.questions()[1].question, "Overwrite LLOY?");
    // The echo has one line per message, prefixed by its title when there is one, and one line per
    // question followed by Yes or No.
    EXPECT_EQ(echoed.str(),
              "Update finished.\n"
              "Overwrite BARC? Yes\n"
              "Overwrite LLOY? No\n"
              "Yahoo: No quotes found.\n"
              "Overwrite VOD? Yes\n"
              "Save changes? No\n"
              "Save changes? Yes\n"
              "Failed to save document.\n");
}

}  // namespace
}  // namespace quotarium
