#include "qt/field_editors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "qt/mnemonics.h"
#include "qt/qt_text.h"

namespace quotarium {

FieldEditor::FieldEditor(const FormDescription& form, std::size_t index)
    : m_index(index), m_key(form.fields()[index].key) {}

void FieldEditor::show(const FormDescription& form) {
    const FormField& field = fieldIn(form);
    if (QWidget* editor = widget()) {
        editor->setEnabled(field.enabled);
    }
    showValue(field, form);
}

void FieldEditor::collect(FormDescription& form) const {
    if (widget() != nullptr && fieldIn(form).enabled) {
        write(form);
    }
}

namespace {

constexpr int kWrappedTextLength = 50;  // characters; a longer fixed text wraps
constexpr int kWrappedWidth = 45;       // average characters: the narrowest a wrapped text gets
constexpr int kParagraphWidth = 55;     // average characters: the narrowest a tip's text gets

// A text box that selects its whole text when it gets the focus other than
// by a click (the dialog opening, Tab, Shift+Tab, a mnemonic), so that what
// is typed replaces the value shown instead of running on from it.
class SelectingLineEdit : public QLineEdit {
public:
    explicit SelectingLineEdit(QWidget* parent) : QLineEdit(parent) {}

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason) {
            selectAll();
        }
    }
};

// The core's mask ('0' a digit or blank, anything else itself) as a Qt input
// mask whose blank is a space, so the box shows what the core reads.
QString inputMask(std::string_view mask) {
    static const QString kMaskCharacters = QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\");
    QString qt;
    for (QChar c : toQString(mask)) {
        if (c == QLatin1Char('0')) {
            qt += QLatin1Char('9');
        } else {
            if (kMaskCharacters.contains(c)) {
                qt += QLatin1Char('\\');
            }
            qt += c;
        }
    }
    return qt + QStringLiteral("; ");
}

// The text of a masked box as the core reads it: "" when no digit is typed,
// else every position, blanks included.
QString maskedText(const QLineEdit& edit, const std::string& mask) {
    const QString shown = edit.displayText();
    const QString positions = toQString(mask);
    for (qsizetype i = 0; i < shown.size() && i < positions.size(); ++i) {
        if (positions[i] == QLatin1Char('0') && shown[i] != QLatin1Char(' ')) {
            return shown;
        }
    }
    return {};
}

// Each half of a time box "hh:mm" is the text of one of its two fields.
constexpr qsizetype kTimeHalf = 2;

QString timeHalf(const QLineEdit& edit, TimePart part) {
    const QString shown = edit.displayText();
    return (part == TimePart::Hours ? shown.left(kTimeHalf) : shown.mid(kTimeHalf + 1, kTimeHalf))
        .trimmed();
}

// Two digits, a lone digit with a 0 before it; nothing for text of any other form.
std::optional<QString> asTimeHalf(QString text) {
    text = text.trimmed();
    if (text.size() > kTimeHalf ||
        std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isDigit(); })) {
        return std::nullopt;
    }
    return text.size() == 1 ? QLatin1Char('0') + text : text.leftJustified(kTimeHalf);
}

QString timeText(const QString& hours, const QString& minutes) {
    return asTimeHalf(hours).value_or(QStringLiteral("  ")) + QLatin1Char(':') +
           asTimeHalf(minutes).value_or(QStringLiteral("  "));
}

// Capital letters as typed, a-z only, as the core makes them.
QString asciiCapitals(QString text) {
    for (QChar& c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            c = QChar(c.unicode() - 'a' + 'A');
        }
    }
    return text;
}

QString joinLines(const std::vector<std::string>& lines) {
    QStringList joined;
    for (const std::string& line : lines) {
        joined << toQString(line);
    }
    return joined.join(QLatin1Char('\n'));
}

// Selects row `index` of `list`, or none for -1.
void selectRow(QListWidget& list, int index) {
    if (index >= 0) {
        list.setCurrentRow(index);
    } else {
        list.clearSelection();
        list.setCurrentRow(-1);
    }
}

// A text on the form, not edited: a line of its own, or a unit. The label is
// its only widget, shown but never focused.
class FixedTextEditor : public FieldEditor {
public:
    FixedTextEditor(const FormDescription& form, std::size_t index,
                    const FieldEditorSetting& setting)
        : FieldEditor(form, index), m_text(new QLabel(setting.parent)) {
        const std::string& text = fieldIn(form).text;
        if (!setting.unit && text.size() > kWrappedTextLength) {
            m_text->setWordWrap(true);
            m_text->setMinimumWidth(kWrappedWidth * m_text->fontMetrics().averageCharWidth());
        }
    }

    QWidget* placed() const override { return m_text; }
    QWidget* widget() const override { return nullptr; }
    std::vector<QWidget*> tabStops() const override { return {}; }
    std::string enter(const FormDescription&, std::string_view, std::string_view) override {
        return {};  // the description refuses to change a fixed text
    }

protected:
    void showValue(const FormField& field, const FormDescription&) override {
        m_text->setEnabled(field.enabled);
        m_text->setText(toQString(field.text));
    }
    void write(FormDescription&) const override {}

private:
    QLabel* m_text;
};

// An unlabelled read-only text is the program speaking (a tip): shown as
// text that wraps, not in a box, and hidden while empty.
class ParagraphEditor : public FieldEditor {
public:
    ParagraphEditor(const FormDescription& form, std::size_t index, QWidget* parent)
        : FieldEditor(form, index), m_text(new QLabel(parent)) {
        m_text->setWordWrap(true);
        m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_text->setMinimumWidth(kParagraphWidth * m_text->fontMetrics().averageCharWidth());
    }

    QWidget* widget() const override { return m_text; }
    std::string enter(const FormDescription&, std::string_view, std::string_view) override {
        return {};  // the description refuses to change a read-only text
    }

protected:
    void showValue(const FormField& field, const FormDescription&) override {
        m_text->setText(toQString(field.text));
        m_text->setHidden(field.text.empty());
    }
    void write(FormDescription&) const override {}

private:
    QLabel* m_text;
};

// A one-line box. What it shows is the field's text; the kinds differ in how
// they are set up and in what they write back.
class LineEditor : public FieldEditor {
public:
    LineEditor(const FormDescription& form, std::size_t index, QWidget* parent)
        : FieldEditor(form, index), m_edit(new SelectingLineEdit(parent)) {}

    QWidget* widget() const override { return m_edit; }
    std::string enter(const FormDescription& accepted, std::string_view,
                      std::string_view) override {
        m_edit->setText(toQString(fieldIn(accepted).text));
        return {};
    }

protected:
    void showValue(const FormField& field, const FormDescription&) override {
        const QString text = toQString(field.text);
        if (shownText() != text) {
            m_edit->setText(text);
        }
    }
    // The text as the description reads it.
    virtual QString shownText() const { return m_edit->text(); }

    QLineEdit& edit() const { return *m_edit; }

private:
    QLineEdit* m_edit;
};

// One line of text, perhaps limited in length, hidden or in capitals.
class TextEditor : public LineEditor {
public:
    TextEditor(const FormDescription& form, std::size_t index, QWidget* parent)
        : LineEditor(form, index, parent) {
        const FormField& field = fieldIn(form);
        if (field.maxLength > 0) {
            edit().setMaxLength(static_cast<int>(field.maxLength));
        }
        if (field.secret) {
            edit().setEchoMode(QLineEdit::Password);
        }
        if (field.capitals) {
            QLineEdit* box = &edit();
            QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& typed) {
                const int cursor = box->cursorPosition();
                box->setText(asciiCapitals(typed));
                box->setCursorPosition(cursor);
            });
        }
    }

protected:
    void write(FormDescription& form) const override {
        form.setText(key(), fromQString(edit().text()));
    }
};

// One line that fits a mask; its blanks are spaces.
class MaskedTextEditor : public LineEditor {
public:
    MaskedTextEditor(const FormDescription& form, std::size_t index, QWidget* parent)
        : LineEditor(form, index, parent), m_mask(fieldIn(form).mask) {
        edit().setInputMask(inputMask(m_mask));
    }

protected:
    QString shownText() const override { return maskedText(edit(), m_mask); }
    void write(FormDescription& form) const override {
        form.setText(key(), fromQString(maskedText(edit(), m_mask)));
    }

private:
    std::string m_mask;
};

// A value the person reads and may copy, but that does not look typed into;
// a figure (a value with a unit) stands at the right, by its unit.
class ReadOnlyTextEditor : public LineEditor {
public:
    ReadOnlyTextEditor(const FormDescription& form, std::size_t index, QWidget* parent, bool figure)
        : LineEditor(form, index, parent) {
        if (figure) {
            edit().setAlignment(Qt::AlignRight);
        }
        edit().setReadOnly(true);
        edit().setFrame(false);
        edit().setFocusPolicy(Qt::ClickFocus);
        QPalette palette = edit().palette();
        palette.setBrush(QPalette::Base, Qt::transparent);
        edit().setPalette(palette);
    }

protected:
    void write(FormDescription&) const override {}
};

// A whole or decimal number: any text until a button has it checked.
class NumberEditor : public LineEditor {
public:
    using LineEditor::LineEditor;

protected:
    void write(FormDescription& form) const override {
        form.enter(key(), fromQString(edit().text()));
    }
};

// One half of a time box "hh:mm": the hours make the box, the minutes join it.
class TimeHalfEditor : public FieldEditor {
public:
    TimeHalfEditor(const FormDescription& form, std::size_t index, QLineEdit* box)
        : FieldEditor(form, index), m_part(fieldIn(form).timePart), m_box(box) {}

    QWidget* widget() const override { return m_box; }

    std::string enter(const FormDescription& accepted, std::string_view name,
                      std::string_view typed) override {
        // Two digits at most, as a person types them.
        const std::optional<QString> half = asTimeHalf(toQString(fieldIn(accepted).text));
        if (!half) {
            return "\"" + std::string(name) + "\" takes at most two digits, not \"" +
                   std::string(typed) + "\".";
        }
        m_box->setText(m_part == TimePart::Hours
                           ? timeText(*half, timeHalf(*m_box, TimePart::Minutes))
                           : timeText(timeHalf(*m_box, TimePart::Hours), *half));
        return {};
    }

protected:
    void showValue(const FormField& field, const FormDescription& form) override {
        if (m_part == TimePart::Minutes) {
            return;  // shown with its hours
        }
        const std::vector<FormField>& fields = form.fields();
        if (index() + 1 >= fields.size()) {
            showAlone(field);
            return;
        }
        const QString text = timeText(toQString(field.text), toQString(fields[index() + 1].text));
        if (m_box->displayText() != text) {
            m_box->setText(text);
        }
    }
    void write(FormDescription& form) const override {
        form.enter(key(), fromQString(timeHalf(*m_box, m_part)));
    }

private:
    // Hours with no minutes after them show their text as it is.
    void showAlone(const FormField& field) {
        const QString text = toQString(field.text);
        if (m_box->text() != text) {
            m_box->setText(text);
        }
    }

    TimePart m_part;
    QLineEdit* m_box;
};

std::unique_ptr<FieldEditor> timeHalfEditor(const FormDescription& form, std::size_t index,
                                            const FieldEditorSetting& setting) {
    const bool hours = form.fields()[index].timePart == TimePart::Hours;
    QLineEdit* box =
        setting.hoursBox != nullptr ? setting.hoursBox : new SelectingLineEdit(setting.parent);
    if (hours) {
        box->setInputMask(inputMask(kTimeOfDayMask));
    }
    return std::make_unique<TimeHalfEditor>(form, index, box);
}

class CheckBoxEditor : public FieldEditor {
public:
    CheckBoxEditor(const FormDescription& form, std::size_t index,
                   const FieldEditorSetting& setting)
        : FieldEditor(form, index), m_box(new QCheckBox(setting.label, setting.parent)) {}

    QWidget* widget() const override { return m_box; }
    std::string enter(const FormDescription& accepted, std::string_view,
                      std::string_view) override {
        m_box->setChecked(fieldIn(accepted).checked);
        return {};
    }

protected:
    void showValue(const FormField& field, const FormDescription&) override {
        m_box->setChecked(field.checked);
    }
    void write(FormDescription& form) const override { form.setChecked(key(), m_box->isChecked()); }

private:
    QCheckBox* m_box;
};

// One of several choices: a titled box of radio buttons, each choice's id
// its index.
class RadioGroupEditor : public FieldEditor {
public:
    RadioGroupEditor(const FormDescription& form, std::size_t index,
                     const FieldEditorSetting& setting)
        : FieldEditor(form, index),
          m_box(new QGroupBox(toQString(fieldIn(form).label), setting.parent)) {
        auto* layout = new QVBoxLayout(m_box);
        m_choices = new QButtonGroup(m_box);
        for (qsizetype i = 0; i < setting.choices.size(); ++i) {
            auto* choice = new QRadioButton(setting.choices[i], m_box);
            m_choices->addButton(choice, static_cast<int>(i));
            layout->addWidget(choice);
        }
    }

    QWidget* widget() const override { return m_box; }
    std::vector<QWidget*> tabStops() const override {
        std::vector<QWidget*> stops;
        for (QAbstractButton* choice : m_choices->buttons()) {
            stops.push_back(choice);
        }
        return stops;
    }
    std::string enter(const FormDescription& accepted, std::string_view,
                      std::string_view) override {
        if (QAbstractButton* choice = m_choices->button(fieldIn(accepted).index)) {
            choice->click();
        }
        return {};
    }

protected:
    void showValue(const FormField& field, const FormDescription&) override {
        addNewChoices(field);
        m_choices->setExclusive(false);
        for (QAbstractButton* choice : m_choices->buttons()) {
            showChoice(*choice, field);
        }
        m_choices->setExclusive(true);
    }
    void write(FormDescription& form) const override {
        form.setChoice(key(), m_choices->checkedId());
    }

private:
    // Choices the program added since get buttons of their own.
    void addNewChoices(const FormField& field) {
        for (auto id = static_cast<std::size_t>(m_choices->buttons().size());
             id < field.items.size(); ++id) {
            auto* choice = new QRadioButton(m_box);
            m_choices->addButton(choice, static_cast<int>(id));
            m_box->layout()->addWidget(choice);
        }
    }

    void showChoice(QAbstractButton& choice, const FormField& field) {
        const int id = m_choices->id(&choice);
        const bool known = id >= 0 && static_cast<std::size_t>(id) < field.items.size();
        choice.setHidden(!known);
        // A choice keeps its mnemonic while its text stays.
        const QString text =
            known ? toQString(field.items[static_cast<std::size_t>(id)]) : QString();
        if (known && withoutMnemonic(choice.text()) != text) {
            choice.setText(text);
        }
        choice.setChecked(id == field.index);
    }

    QGroupBox* m_box;
    QButtonGroup* m_choices = nullptr;
};

// A list with at most one item selected.
class ListBoxEditor : public FieldEditor {
public:
    ListBoxEditor(const FormDescription& form, std::size_t index, QWidget* parent)
        : FieldEditor(form, index), m_list(new QListWidget(parent)) {
        m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    }

    QWidget* widget() const override { return m_list; }
    std::string enter(const FormDescription& accepted, std::string_view,
                      std::string_view) override {
        selectRow(*m_list, fieldIn(accepted).index);
        return {};
    }

protected:
    void showValue(const FormField& field, const FormDescription&) override {
        QStringList items;
        for (const std::string& item : field.items) {
            items << toQString(item);
        }
        QStringList shown;
        for (int i = 0; i < m_list->count(); ++i) {
            shown << m_list->item(i)->text();
        }
        if (shown != items) {
            m_list->clear();
            m_list->addItems(items);
        }
        selectRow(*m_list, field.index);
    }
    void write(FormDescription& form) const override {
        const QList<QListWidgetItem*> selected = m_list->selectedItems();
        form.setSelection(key(), selected.isEmpty() ? -1 : m_list->row(selected.front()));
    }

private:
    QListWidget* m_list;
};

// Several lines, unwrapped; Tab leaves the box rather than typing a tab.
class TextLinesEditor : public FieldEditor {
public:
    TextLinesEditor(const FormDescription& form, std::size_t index, QWidget* parent)
        : FieldEditor(form, index),
          m_lines(new QPlainTextEdit(parent)),
          m_readOnly(fieldIn(form).readOnly) {
        m_lines->setTabChangesFocus(true);
        m_lines->setReadOnly(m_readOnly);
        m_lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    }

    QWidget* widget() const override { return m_lines; }
    std::string enter(const FormDescription& accepted, std::string_view,
                      std::string_view) override {
        m_lines->setPlainText(joinLines(fieldIn(accepted).items));
        return {};
    }

protected:
    void showValue(const FormField& field, const FormDescription&) override {
        const QString text = joinLines(field.items);
        if (m_lines->toPlainText() != text) {
            m_lines->setPlainText(text);
        }
    }
    void write(FormDescription& form) const override {
        if (!m_readOnly) {
            form.enter(key(), fromQString(m_lines->toPlainText()));
        }
    }

private:
    QPlainTextEdit* m_lines;
    bool m_readOnly;
};

bool hasUnit(const FormDescription& form, std::size_t index) {
    return index + 1 < form.fields().size() && form.fields()[index + 1].unit;
}

}  // namespace

std::unique_ptr<FieldEditor> makeFieldEditor(const FormDescription& form, std::size_t index,
                                             const FieldEditorSetting& setting) {
    const FormField& field = form.fields()[index];
    QWidget* parent = setting.parent;
    switch (field.kind) {
        case FieldKind::FixedText:
            return std::make_unique<FixedTextEditor>(form, index, setting);
        case FieldKind::Text:
            return std::make_unique<TextEditor>(form, index, parent);
        case FieldKind::MaskedText:
            return std::make_unique<MaskedTextEditor>(form, index, parent);
        case FieldKind::ReadOnlyText:
            if (field.label.empty()) {
                return std::make_unique<ParagraphEditor>(form, index, parent);
            }
            return std::make_unique<ReadOnlyTextEditor>(form, index, parent, hasUnit(form, index));
        case FieldKind::Integer:
            if (field.timePart != TimePart::None) {
                return timeHalfEditor(form, index, setting);
            }
            return std::make_unique<NumberEditor>(form, index, parent);
        case FieldKind::Number:
            return std::make_unique<NumberEditor>(form, index, parent);
        case FieldKind::CheckBox:
            return std::make_unique<CheckBoxEditor>(form, index, setting);
        case FieldKind::RadioGroup:
            return std::make_unique<RadioGroupEditor>(form, index, setting);
        case FieldKind::ListBox:
            return std::make_unique<ListBoxEditor>(form, index, parent);
        case FieldKind::TextLines:
            return std::make_unique<TextLinesEditor>(form, index, parent);
    }
    return std::make_unique<TextEditor>(form, index, parent);
}

}  // namespace quotarium
