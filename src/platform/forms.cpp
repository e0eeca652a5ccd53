/*
 * Builds a modal form as an ordered list of fields and buttons through chained add calls, reads
 * and sets field values by name, and applies what a person types and presses. Each new field takes
 * the current group and any pending column break, and is keyed "group/label". Lookups try keys
 * before labels and refuse ambiguous names. Number boxes keep the typed text apart from their
 * value. enter() only stores text, and the value changes only when a button with Check validation
 * finds every enabled box in range; press() then runs an action or reports a closing button.
 */
#include "platform/forms.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <system_error>
#include <utility>

namespace quotarium {

namespace {

// Each byte goes through std::toupper as unsigned char, because passing a negative char to it is
// undefined behaviour.
std::string toCapitals(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// fillIn replaces %1 with the lower limit and %2 with the upper limit.
constexpr std::string_view kIntegerRangeMessage = "Please enter an integer between %1 and %2.";
constexpr std::string_view kNumberRangeMessage = "Please enter a number between %1 and %2.";
constexpr std::string_view kIntegerMessage = "Please enter an integer.";
constexpr std::string_view kNumberMessage = "Please enter a number.";

// Fifteen significant digits show every double a person types exactly, and
// whole numbers without an exponent up to 1e15.
std::string formatNumber(double value) {
    // Not printf: the desktop's locale would write "1,5".
    char buffer[32];
    // General format with 15 significant digits drops trailing zeros, so 2.5 becomes "2.5" and
    // 0.30000000000000004 becomes "0.3"; 32 bytes hold the digits, sign, point and exponent.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    return std::string(buffer, end);
}

std::string formatInteger(long value) {
    return std::to_string(value);
}

// Only "%1" and "%2" are replaced; any other '%' is copied as it is. For example, "between %1 and
// %2" with "0" and "10" gives "between 0 and 10".
std::string fillIn(std::string_view pattern, const std::string& first, const std::string& second) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            out += pattern[i + 1] == '1' ? first : second;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// Strips only spaces and tabs from both ends; newlines and other whitespace stay and make the text
// no number.
std::string_view trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A leading '+' is what people type; from_chars takes only '-'.
bool dropPlus(std::string_view& text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Returns false for "+-5", so a doubled sign is refused. A lone "+" is let through as
        // empty text, which parseWhole then refuses.
        return text.empty() || text.front() != '-';
    }
    return true;
}

// What a number box holds: a value, text that is no number of its kind, or a
// number too large for it (which is out of any range the box has).
template <typename T>
struct Entered {
    enum class Kind { kValue, kNotANumber, kTooLarge };
    // The default is kNotANumber, so a bare `return {}` reports text that is no number.
    Kind kind = Kind::kNotANumber;
    T value{};

    bool isValue() const { return kind == Kind::kValue; }
};

// Serves both long and double through the matching from_chars overload; for double it also accepts
// exponents such as "1e3", as well as "nan" and "inf", which parseNumber then rejects.
template <typename T>
Entered<T> parseWhole(std::string_view text) {
    using Kind = typename Entered<T>::Kind;
    text = trimmed(text);
    if (!dropPlus(text)) {
        return {};
    }
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // A stop short of the end means trailing junk such as "12a". Empty text needs its own test
    // because from_chars fails on it with stop equal to end.
    if (stop != end || text.empty()) {
        return {};
    }
    // Only reached when the whole text matched the number pattern, e.g. "99999999999999999999" for
    // long or "1e999" for double, so it is a real number that is too large.
    if (error == std::errc::result_out_of_range) {
        return {Kind::kTooLarge, T{}};
    }
    if (error != std::errc{}) {
        return {};
    }
    return {Kind::kValue, value};
}

Entered<long> parseInteger(std::string_view text) {
    return parseWhole<long>(text);
}

// "nan" and "inf" are words, not numbers a person means.
Entered<double> parseNumber(std::string_view text) {
    Entered<double> entered = parseWhole<double>(text);
    if (entered.isValue() && !std::isfinite(entered.value)) {
        return {};
    }
    return entered;
}

// The value a number box holds: its own value while its text is still the one
// shown for it (so an untouched box keeps every digit), else the parsed text.
Entered<long> enteredInteger(const FormField& field) {
    // Comparing with the shown text keeps the stored value when the box is untouched. For example,
    // 0.30000000000000004 is shown as "0.3", and reparsing that text would lose digits.
    if (field.text == formatInteger(field.integer)) {
        return {Entered<long>::Kind::kValue, field.integer};
    }
    return parseInteger(field.text);
}

Entered<double> enteredNumber(const FormField& field) {
    if (field.text == formatNumber(field.number)) {
        return {Entered<double>::Kind::kValue, field.number};
    }
    return parseNumber(field.text);
}

// The message for a number box whose text is not a number within its limits;
// "" for a good one and for every other kind of field. Text that is no number
// at all is told so; a number outside the limits is told the limits.
std::string rangeProblem(const FormField& field) {
    // With limits 1 and 12, "13" and "99999999999999999999" both give "Please enter an integer
    // between 1 and 12.", while "abc" gives "Please enter an integer."
    if (field.kind == FieldKind::Integer) {
        Entered<long> entered = enteredInteger(field);
        if (entered.kind == Entered<long>::Kind::kNotANumber) {
            return std::string(kIntegerMessage);
        }
        if (!entered.isValue() || entered.value < field.integerMin ||
            entered.value > field.integerMax) {
            return fillIn(kIntegerRangeMessage, formatInteger(field.integerMin),
                          formatInteger(field.integerMax));
        }
    } else if (field.kind == FieldKind::Number) {
        Entered<double> entered = enteredNumber(field);
        // A box without limits has none to tell: a number too large for a
        // double is then no number it can hold.
        const bool unlimited = field.numberMin == kNoLowerLimit && field.numberMax == kNoUpperLimit;
        if (entered.kind == Entered<double>::Kind::kNotANumber ||
            (unlimited && !entered.isValue())) {
            return std::string(kNumberMessage);
        }
        if (!entered.isValue() || entered.value < field.numberMin ||
            entered.value > field.numberMax) {
            return fillIn(kNumberRangeMessage, formatNumber(field.numberMin),
                          formatNumber(field.numberMax));
        }
    }
    return {};
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Form texts are Windows-1252, as the core holds all text: a byte a character.
std::size_t characterCount(std::string_view text) {
    return text.size();
}

// An empty box fits any mask: the person cleared it.
bool fitsMask(std::string_view text, std::string_view mask) {
    if (text.empty()) {
        return true;
    }
    if (text.size() != mask.size()) {
        return false;
    }
    for (std::size_t i = 0; i < mask.size(); ++i) {
        bool fits = mask[i] == '0'
                        ? (std::isdigit(static_cast<unsigned char>(text[i])) != 0 || text[i] == ' ')
                        : text[i] == mask[i];
        if (!fits) {
            return false;
        }
    }
    return true;
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// For {"a","b","c"} with " or ", this gives "a", "b" or "c", each item quoted; one item gets no
// separator, and an empty list gives "".
std::string quotedList(const std::vector<std::string>& items, std::string_view conjunction) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            out += i + 1 == items.size() ? conjunction : std::string_view(", ");
        }
        out += quoted(items[i]);
    }
    return out;
}

// A choice or item named by its text, else by its 0-based index.
std::optional<int> itemIndex(const std::vector<std::string>& items, std::string_view typed) {
    auto found = std::find(items.begin(), items.end(), typed);
    if (found != items.end()) {
        return static_cast<int>(found - items.begin());
    }
    Entered<long> index = parseInteger(typed);
    if (index.isValue() && index.value >= 0 && index.value < static_cast<long>(items.size())) {
        return static_cast<int>(index.value);
    }
    return std::nullopt;
}

// "a\nb" gives {"a","b"} and "a\n" gives {"a",""}, but empty text gives no lines at all; a '\r'
// stays part of its line.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) {
        return lines;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool indexFits(int index, const std::vector<std::string>& items) {
    // -1 is allowed and stands for nothing chosen.
    return index >= -1 && index < static_cast<int>(items.size());
}

}  // namespace

FormDescription::FormDescription(std::string title) : m_title(std::move(title)) {}

FormDescription& FormDescription::beginGroup(std::string title) {
    m_group = std::move(title);
    return *this;
}

FormDescription& FormDescription::endGroup() {
    m_group.clear();
    return *this;
}

FormDescription& FormDescription::nextColumn() {
    m_columnBreak = true;
    return *this;
}

FormField& FormDescription::addField(FieldKind kind, std::string label) {
    FormField& field = m_fields.emplace_back();
    field.kind = kind;
    field.group = m_group;
    // The column break set by nextColumn applies to this one field only and is then cleared.
    field.newColumn = std::exchange(m_columnBreak, false);
    // Fixed text gets no key or label, and find refuses an empty name, so such fields cannot be
    // reached by name.
    if (kind != FieldKind::FixedText) {
        field.key = m_group.empty() ? label : m_group + "/" + label;
        field.label = std::move(label);
    }
    return field;
}

FormDescription& FormDescription::addFixedText(std::string text) {
    addField(FieldKind::FixedText, {}).text = std::move(text);
    return *this;
}

FormDescription& FormDescription::addUnit(std::string text) {
    addFixedText(std::move(text));
    // addFixedText has just appended the field, so back() is that field.
    m_fields.back().unit = true;
    return *this;
}

FormDescription& FormDescription::addText(std::string label, std::string value,
                                          std::size_t maxLength) {
    FormField& field = addField(FieldKind::Text, std::move(label));
    field.text = std::move(value);
    field.maxLength = maxLength;
    return *this;
}

FormDescription& FormDescription::addMaskedText(std::string label, std::string value,
                                                std::string mask) {
    FormField& field = addField(FieldKind::MaskedText, std::move(label));
    field.text = std::move(value);
    field.mask = std::move(mask);
    return *this;
}

FormDescription& FormDescription::addReadOnlyText(std::string label, std::string value) {
    addField(FieldKind::ReadOnlyText, std::move(label)).text = std::move(value);
    return *this;
}

FormDescription& FormDescription::addInteger(std::string label, long value, long minimum,
                                             long maximum) {
    FormField& field = addField(FieldKind::Integer, std::move(label));
    field.integer = value;
    field.integerMin = minimum;
    field.integerMax = maximum;
    // Keeps the text equal to the formatted value, so enteredInteger treats the new box as
    // untouched.
    field.text = formatInteger(value);
    return *this;
}

FormDescription& FormDescription::addNumber(std::string label, double value, double minimum,
                                            double maximum) {
    FormField& field = addField(FieldKind::Number, std::move(label));
    field.number = value;
    field.numberMin = minimum;
    field.numberMax = maximum;
    field.text = formatNumber(value);
    return *this;
}

FormDescription& FormDescription::addCheckBox(std::string label, bool checked) {
    addField(FieldKind::CheckBox, std::move(label)).checked = checked;
    return *this;
}

FormDescription& FormDescription::addRadioGroup(std::string label, std::vector<std::string> choices,
                                                int chosen) {
    FormField& field = addField(FieldKind::RadioGroup, std::move(label));
    field.items = std::move(choices);
    // A choice outside the list is stored as -1 (nothing chosen) rather than refused.
    field.index = indexFits(chosen, field.items) ? chosen : -1;
    return *this;
}

FormDescription& FormDescription::addListBox(std::string label, std::vector<std::string> items,
                                             int selected) {
    FormField& field = addField(FieldKind::ListBox, std::move(label));
    field.items = std::move(items);
    field.index = indexFits(selected, field.items) ? selected : -1;
    return *this;
}

FormDescription& FormDescription::addTextLines(std::string label, std::vector<std::string> lines,
                                               bool readOnly) {
    FormField& field = addField(FieldKind::TextLines, std::move(label));
    field.items = std::move(lines);
    field.readOnly = readOnly;
    return *this;
}

// Like the other modifiers below, this applies to the last field added and does nothing when there
// is none.
FormDescription& FormDescription::asSecret() {
    if (!m_fields.empty()) {
        m_fields.back().secret = true;
    }
    return *this;
}

FormDescription& FormDescription::asCapitals() {
    if (!m_fields.empty()) {
        m_fields.back().capitals = true;
    }
    return *this;
}

FormDescription& FormDescription::besidePrevious() {
    // The first field has nothing to stand beside, so it is left as it is.
    if (m_fields.size() > 1) {
        m_fields.back().beside = true;
    }
    return *this;
}

FormDescription& FormDescription::asTimeOfDay() {
    const std::size_t count = m_fields.size();
    // Marks the pair only when the last two fields are both integer boxes; otherwise the call has
    // no effect.
    if (count >= 2 && m_fields[count - 2].kind == FieldKind::Integer &&
        m_fields[count - 1].kind == FieldKind::Integer) {
        m_fields[count - 2].timePart = TimePart::Hours;
        m_fields[count - 1].timePart = TimePart::Minutes;
    }
    return *this;
}

FormDescription& FormDescription::withKey(std::string key) {
    if (!m_fields.empty()) {
        // Replaces the generated "group/label" key; nothing checks that the new key differs from
        // other keys.
        m_fields.back().key = std::move(key);
    }
    return *this;
}

FormDescription& FormDescription::addButton(std::string label, Validation validation) {
    m_buttons.push_back(FormButton{std::move(label), ButtonRole::Close, validation, {}, {}});
    return *this;
}

FormDescription& FormDescription::addCancel() {
    m_buttons.push_back(
        FormButton{std::string(kCancelButton), ButtonRole::Cancel, Validation::Skip, {}, {}});
    return *this;
}

FormDescription& FormDescription::addOkCancel() {
    addButton(std::string(kOkButton));
    return addCancel();
}

FormDescription& FormDescription::addAction(std::string label, FormAction action,
                                            Validation validation) {
    // Action buttons record the group that is open when they are added.
    m_buttons.push_back(
        FormButton{std::move(label), ButtonRole::Action, validation, std::move(action), m_group});
    return *this;
}

FormDescription& FormDescription::pressedByEnter(std::string label) {
    // Only the label is stored. enterButton resolves it later and falls back to the default button
    // when no button has that label.
    m_enterButton = std::move(label);
    return *this;
}

const FormField* FormDescription::find(std::string_view name) const {
    if (name.empty()) {
        return nullptr;
    }
    // Keys are tried first, then labels, and a name must match exactly one field. With "Price" in
    // groups "Buy" and "Sell", the label "Price" finds nothing but "Buy/Price" finds one. An
    // ambiguous key returns null without trying labels.
    for (auto match : {&FormField::key, &FormField::label}) {
        const FormField* found = nullptr;
        int count = 0;
        for (const FormField& field : m_fields) {
            if (field.*match == name) {
                found = &field;
                ++count;
            }
        }
        if (count == 1) {
            return found;
        }
        if (count > 1) {
            return nullptr;
        }
    }
    return nullptr;
}

FormField* FormDescription::findField(std::string_view name) {
    // Reuses the const lookup; the field belongs to this non-const object.
    return const_cast<FormField*>(std::as_const(*this).find(name));
}

const FormField* FormDescription::findField(std::string_view name, FieldKind kind) const {
    const FormField* field = find(name);
    return field != nullptr && field->kind == kind ? field : nullptr;
}

FormField* FormDescription::findField(std::string_view name, FieldKind kind) {
    return const_cast<FormField*>(std::as_const(*this).findField(name, kind));
}

std::string FormDescription::whyNotFound(std::string_view name) const {
    std::vector<std::string> keys;
    for (const FormField& field : m_fields) {
        // Collects the key of every field that matches by key or label, so an ambiguous name can
        // be answered with the keys that tell the fields apart.
        if (!name.empty() && (field.key == name || field.label == name)) {
            keys.push_back(field.key);
        }
    }
    if (keys.size() > 1) {
        return quoted(name) + " names more than one field: use a key (" + quotedList(keys, " or ") +
               ").";
    }
    return "No field " + quoted(name) + ".";
}

// Check boxes give "on" or "off", choices give the chosen item or "" when nothing is chosen, and
// lines are joined with "\n". Number boxes give the typed text, not the value.
std::string FormDescription::text(std::string_view name) const {
    const FormField* field = find(name);
    if (field == nullptr) {
        return {};
    }
    switch (field->kind) {
        case FieldKind::CheckBox:
            return field->checked ? "on" : "off";
        case FieldKind::RadioGroup:
        case FieldKind::ListBox:
            return field->index >= 0 ? field->items[static_cast<std::size_t>(field->index)]
                                     : std::string();
        case FieldKind::TextLines: {
            std::string joined;
            for (std::size_t i = 0; i < field->items.size(); ++i) {
                joined += (i > 0 ? "\n" : "") + field->items[i];
            }
            return joined;
        }
        default:
            return field->text;
    }
}

long FormDescription::integer(std::string_view name) const {
    const FormField* field = findField(name, FieldKind::Integer);
    // The stored value only changes on set or on a press with Check validation, so text typed
    // since then is not seen here; a missing or wrong-kind field gives 0.
    return field != nullptr ? field->integer : 0;
}

double FormDescription::number(std::string_view name) const {
    const FormField* field = findField(name, FieldKind::Number);
    return field != nullptr ? field->number : 0;
}

bool FormDescription::checked(std::string_view name) const {
    const FormField* field = findField(name, FieldKind::CheckBox);
    return field != nullptr && field->checked;
}

int FormDescription::choice(std::string_view name) const {
    const FormField* field = findField(name, FieldKind::RadioGroup);
    return field != nullptr ? field->index : -1;
}

int FormDescription::selection(std::string_view name) const {
    const FormField* field = findField(name, FieldKind::ListBox);
    return field != nullptr ? field->index : -1;
}

std::vector<std::string> FormDescription::items(std::string_view name) const {
    const FormField* field = find(name);
    if (field == nullptr ||
        (field->kind != FieldKind::RadioGroup && field->kind != FieldKind::ListBox &&
         field->kind != FieldKind::TextLines)) {
        return {};
    }
    return field->items;
}

bool FormDescription::setText(std::string_view name, std::string text) {
    FormField* field = findField(name);
    // Number boxes are refused here, so their text can only come from setInteger, setNumber or
    // enter.
    if (field == nullptr ||
        (field->kind != FieldKind::FixedText && field->kind != FieldKind::Text &&
         field->kind != FieldKind::MaskedText && field->kind != FieldKind::ReadOnlyText)) {
        return false;
    }
    field->text = std::move(text);
    return true;
}

bool FormDescription::setInteger(std::string_view name, long value) {
    FormField* field = findField(name, FieldKind::Integer);
    if (field == nullptr) {
        return false;
    }
    field->integer = value;
    field->text = formatInteger(value);
    return true;
}

bool FormDescription::setNumber(std::string_view name, double value) {
    FormField* field = findField(name, FieldKind::Number);
    if (field == nullptr) {
        return false;
    }
    field->number = value;
    field->text = formatNumber(value);
    return true;
}

bool FormDescription::setChecked(std::string_view name, bool checked) {
    FormField* field = findField(name, FieldKind::CheckBox);
    if (field == nullptr) {
        return false;
    }
    field->checked = checked;
    return true;
}

bool FormDescription::setChoice(std::string_view name, int index) {
    FormField* field = findField(name, FieldKind::RadioGroup);
    if (field == nullptr || !indexFits(index, field->items)) {
        return false;
    }
    field->index = index;
    return true;
}

bool FormDescription::setSelection(std::string_view name, int index) {
    FormField* field = findField(name, FieldKind::ListBox);
    if (field == nullptr || !indexFits(index, field->items)) {
        return false;
    }
    field->index = index;
    return true;
}

bool FormDescription::setItems(std::string_view name, std::vector<std::string> items) {
    FormField* field = findField(name);
    if (field == nullptr ||
        (field->kind != FieldKind::RadioGroup && field->kind != FieldKind::ListBox &&
         field->kind != FieldKind::TextLines)) {
        return false;
    }
    field->items = std::move(items);
    // A choice that no longer exists in the new list resets to -1.
    if (!indexFits(field->index, field->items)) {
        field->index = -1;
    }
    return true;
}

bool FormDescription::setEnabled(std::string_view name, bool enabled) {
    FormField* field = findField(name);
    if (field == nullptr) {
        return false;
    }
    field->enabled = enabled;
    return true;
}

// Applies text as if typed into the named field. It returns "" on success, else a message naming
// the field by its key.
std::string FormDescription::enter(std::string_view name, std::string_view typed) {
    FormField* field = findField(name);
    if (field == nullptr) {
        return whyNotFound(name);
    }
    const std::string what = quoted(field->key.empty() ? name : field->key);
    if (!field->enabled) {
        return what + " is disabled.";
    }
    switch (field->kind) {
        case FieldKind::FixedText:
        case FieldKind::ReadOnlyText:
            return what + " cannot be changed.";
        case FieldKind::Text:
            // A maxLength of 0 means no limit; the length is counted by characterCount.
            if (field->maxLength > 0 && characterCount(typed) > field->maxLength) {
                return what + " takes at most " + std::to_string(field->maxLength) + " characters.";
            }
            field->text = field->capitals ? toCapitals(std::string(typed)) : std::string(typed);
            return {};
        case FieldKind::MaskedText:
            if (!fitsMask(typed, field->mask)) {
                return what + " takes text of the form " + field->mask + ", not " + quoted(typed) +
                       ".";
            }
            field->text = typed;
            return {};
        case FieldKind::Integer:
        case FieldKind::Number:
            // Any text is stored; whether it is a number in range is only checked when a button
            // with Check validation is pressed.
            field->text = typed;
            return {};
        case FieldKind::CheckBox: {
            // Case is ignored and blanks are trimmed, so " ON " checks the box.
            const std::string word = lowerCase(trimmed(typed));
            if (word == "on" || word == "true" || word == "1") {
                field->checked = true;
            } else if (word == "off" || word == "false" || word == "0") {
                field->checked = false;
            } else {
                return what + " is a check box: enter on, off, true, false, 1 or 0, not " +
                       quoted(typed) + ".";
            }
            return {};
        }
        case FieldKind::RadioGroup:
        case FieldKind::ListBox: {
            const bool list = field->kind == FieldKind::ListBox;
            // Only a list box can be emptied; for a radio group, empty text goes to itemIndex and
            // fails unless some choice is itself "".
            if (list && typed.empty()) {
                field->index = -1;
                return {};
            }
            std::optional<int> index = itemIndex(field->items, typed);
            if (!index) {
                return what + " has no " + (list ? "item " : "choice ") + quoted(typed) +
                       (field->items.empty()
                            ? std::string(".")
                            : "; it has " + quotedList(field->items, " and ") + ".");
            }
            field->index = *index;
            return {};
        }
        case FieldKind::TextLines:
            if (field->readOnly) {
                return what + " cannot be changed.";
            }
            // The typed text replaces all lines.
            field->items = splitLines(typed);
            return {};
    }
    // Reached only for a kind value outside the enumeration.
    return {};
}

const FormButton* FormDescription::findButton(std::string_view label) const {
    // Returns the first button with that label.
    for (const FormButton& button : m_buttons) {
        if (button.label == label) {
            return &button;
        }
    }
    return nullptr;
}

const FormButton* FormDescription::defaultButton() const {
    for (const FormButton& button : m_buttons) {
        // Only Close buttons qualify; Cancel and Action buttons are never the default.
        if (button.role == ButtonRole::Close) {
            return &button;
        }
    }
    return nullptr;
}

const FormButton* FormDescription::enterButton() const {
    if (!m_enterButton.empty()) {
        if (const FormButton* named = findButton(m_enterButton)) {
            return named;
        }
    }
    return defaultButton();
}

// An unknown label gives an empty outcome. Cancel closes with kCancelButton and skips validation.
ButtonOutcome FormDescription::press(std::string_view label) {
    const FormButton* button = findButton(label);
    if (button == nullptr) {
        return {};
    }
    if (button->role == ButtonRole::Cancel) {
        return ButtonOutcome{true, std::string(kCancelButton), {}, {}};
    }
    if (button->validation == Validation::Check) {
        // Every box is checked before any is accepted, so a refusal changes nothing.
        for (const FormField& field : m_fields) {
            std::string problem = field.enabled ? rangeProblem(field) : std::string();
            if (!problem.empty()) {
                // Stops at the first enabled field in form order with a problem, and returns the
                // message together with that field's key.
                return ButtonOutcome{false, {}, std::move(problem), field.key};
            }
        }
        for (FormField& field : m_fields) {
            if (field.enabled && field.kind == FieldKind::Integer) {
                // Every enabled number box passed rangeProblem, so each entered value is a kValue.
                // The text stays as typed: "+5" stays "+5" while the value becomes 5.
                field.integer = enteredInteger(field).value;
            } else if (field.enabled && field.kind == FieldKind::Number) {
                field.number = enteredNumber(field).value;
            }
        }
    }
    if (button->role == ButtonRole::Action) {
        // A copy: the action may add buttons, which would move this one.
        FormAction action = button->action;
        if (action) {
            action(*this);
        }
        // An action never closes the form. Values accepted by Check stay accepted, even if the
        // action changed nothing else.
        return {};
    }
    // A Close button closes the form, with its own label as the result.
    return ButtonOutcome{true, button->label, {}, {}};
}

}  // namespace quotarium
