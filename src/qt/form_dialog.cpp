#include "qt/form_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/form_host.h"
#include "qt/qt_text.h"

namespace quotarium {

struct FormDialog::Field {
    std::size_t index = 0;  // in the description's fields
    std::string key;
    FieldKind kind = FieldKind::Text;
    QWidget* editor = nullptr;  // nullptr for fixed texts
    QLabel* label = nullptr;    // the label beside the editor, or the fixed text
    QButtonGroup* choices = nullptr;
};

namespace {

// A label as a person reads it: "&Name" is "Name", "&&" a plain "&".
QString withoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                plain += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        plain += text[i];
    }
    return plain;
}

// The core's mask ('0' a digit or blank, anything else itself) as a Qt input
// mask whose blank is a space, so the box shows what the core reads.
QString inputMask(const std::string& mask) {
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

bool isOneLine(FieldKind kind) {
    return kind == FieldKind::Text || kind == FieldKind::MaskedText ||
           kind == FieldKind::ReadOnlyText || kind == FieldKind::Integer ||
           kind == FieldKind::Number;
}

}  // namespace

FormDialog::FormDialog(FormDescription& form, FormHost& host, QWidget* parent)
    : QDialog(parent), m_form(form), m_host(host), m_result(kCancelButton) {
    setWindowTitle(toQString(form.title()));
    build();
    refresh();
}

FormDialog::~FormDialog() = default;

void FormDialog::build() {
    auto* root = new QVBoxLayout(this);
    QGridLayout* grid = nullptr;
    QWidget* container = this;
    std::string group;
    int row = 0;
    FieldKind previous = FieldKind::FixedText;
    const std::vector<FormField>& fields = m_form.fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FormField& field = fields[i];
        if (grid == nullptr || field.group != group) {
            group = field.group;
            if (group.empty()) {
                container = this;
                grid = new QGridLayout;
                root->addLayout(grid);
            } else {
                auto* box = new QGroupBox(toQString(group), this);
                container = box;
                grid = new QGridLayout(box);
                root->addWidget(box);
            }
            row = 0;
            previous = FieldKind::FixedText;
        }
        Field& made = m_fields.emplace_back();
        made.index = i;
        made.key = field.key;
        made.kind = field.kind;
        if (field.kind == FieldKind::FixedText) {
            made.label = new QLabel(container);
            made.label->setWordWrap(field.text.size() > 40);
            // A short text straight after a number box is its unit, shown beside it.
            if ((previous == FieldKind::Integer || previous == FieldKind::Number) &&
                grid->itemAtPosition(row - 1, 2) == nullptr) {
                grid->addWidget(made.label, row - 1, 2);
            } else {
                grid->addWidget(made.label, row++, 0, 1, 3);
            }
            previous = field.kind;
            continue;
        }
        QWidget* editor = makeEditor(field, made);
        editor->setParent(container);
        made.editor = editor;
        if (field.kind == FieldKind::CheckBox || field.kind == FieldKind::RadioGroup) {
            grid->addWidget(editor, row++, 0, 1, 3);
        } else {
            made.label = new QLabel(toQString(field.label), container);
            made.label->setBuddy(editor);
            const bool tall = !isOneLine(field.kind);
            grid->addWidget(made.label, row, 0,
                            tall ? Qt::AlignTop | Qt::AlignLeft : Qt::Alignment());
            grid->addWidget(editor, row++, 1, 1, tall ? 2 : 1);
        }
        previous = field.kind;
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const FormButton* byDefault = m_form.defaultButton();
    for (const FormButton& formButton : m_form.buttons()) {
        auto* button = new QPushButton(toQString(formButton.label), this);
        // Enter presses the default button, or the button that has the focus
        // (auto-default), as dialogs do everywhere.
        button->setDefault(byDefault != nullptr && byDefault->label == formButton.label);
        const std::string label = formButton.label;
        const bool cancels = formButton.role == ButtonRole::Cancel;
        connect(button, &QPushButton::clicked, this, [this, label, cancels] {
            if (cancels) {
                reject();
            } else {
                press(label);
            }
        });
        buttons->addWidget(button);
        m_buttons.push_back(button);
    }
    root->addLayout(buttons);

    // Tab order: the fields in order, then the buttons.
    QWidget* last = nullptr;
    auto chain = [&last](QWidget* next) {
        if (last != nullptr) {
            QWidget::setTabOrder(last, next);
        }
        last = next;
    };
    for (const Field& made : m_fields) {
        if (made.choices != nullptr) {
            for (QAbstractButton* choice : made.choices->buttons()) {
                chain(choice);
            }
        } else if (made.editor != nullptr) {
            chain(made.editor);
        }
    }
    for (QPushButton* button : m_buttons) {
        chain(button);
    }
}

QWidget* FormDialog::makeEditor(const FormField& field, Field& made) {
    switch (field.kind) {
        case FieldKind::CheckBox:
            return new QCheckBox(toQString(field.label));
        case FieldKind::RadioGroup: {
            auto* box = new QGroupBox(toQString(field.label));
            auto* layout = new QVBoxLayout(box);
            made.choices = new QButtonGroup(box);
            for (std::size_t i = 0; i < field.items.size(); ++i) {
                auto* choice = new QRadioButton(toQString(field.items[i]), box);
                made.choices->addButton(choice, static_cast<int>(i));
                layout->addWidget(choice);
            }
            return box;
        }
        case FieldKind::ListBox: {
            auto* list = new QListWidget;
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            return list;
        }
        case FieldKind::TextLines: {
            auto* lines = new QPlainTextEdit;
            lines->setTabChangesFocus(true);
            lines->setReadOnly(field.readOnly);
            lines->setLineWrapMode(QPlainTextEdit::NoWrap);
            return lines;
        }
        default:
            break;
    }
    auto* edit = new QLineEdit;
    if (field.kind == FieldKind::ReadOnlyText) {
        edit->setReadOnly(true);
    } else if (field.kind == FieldKind::MaskedText) {
        edit->setInputMask(inputMask(field.mask));
    } else if (field.kind == FieldKind::Text) {
        if (field.maxLength > 0) {
            edit->setMaxLength(static_cast<int>(field.maxLength));
        }
        if (field.secret) {
            edit->setEchoMode(QLineEdit::Password);
        }
        if (field.capitals) {
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& typed) {
                const int cursor = edit->cursorPosition();
                edit->setText(asciiCapitals(typed));
                edit->setCursorPosition(cursor);
            });
        }
    }
    return edit;
}

void FormDialog::refresh() {
    for (const Field& made : m_fields) {
        refreshField(made);
    }
}

void FormDialog::refreshField(const Field& made) {
    const FormField& field = m_form.fields()[made.index];
    if (made.label != nullptr) {
        made.label->setEnabled(field.enabled);
    }
    if (made.editor == nullptr) {
        if (made.label != nullptr) {
            made.label->setText(toQString(field.text));
        }
        return;
    }
    made.editor->setEnabled(field.enabled);
    switch (field.kind) {
        case FieldKind::CheckBox:
            static_cast<QCheckBox*>(made.editor)->setChecked(field.checked);
            break;
        case FieldKind::RadioGroup: {
            // Choices the program added since get buttons of their own.
            auto* box = static_cast<QGroupBox*>(made.editor);
            for (auto id = static_cast<std::size_t>(made.choices->buttons().size());
                 id < field.items.size(); ++id) {
                auto* choice = new QRadioButton(box);
                made.choices->addButton(choice, static_cast<int>(id));
                box->layout()->addWidget(choice);
            }
            QList<QAbstractButton*> choices = made.choices->buttons();
            made.choices->setExclusive(false);
            for (QAbstractButton* choice : choices) {
                const int id = made.choices->id(choice);
                const bool known = id >= 0 && static_cast<std::size_t>(id) < field.items.size();
                choice->setHidden(!known);
                if (known) {
                    choice->setText(toQString(field.items[static_cast<std::size_t>(id)]));
                }
                choice->setChecked(id == field.index);
            }
            made.choices->setExclusive(true);
            break;
        }
        case FieldKind::ListBox: {
            auto* list = static_cast<QListWidget*>(made.editor);
            QStringList items;
            for (const std::string& item : field.items) {
                items << toQString(item);
            }
            QStringList shown;
            for (int i = 0; i < list->count(); ++i) {
                shown << list->item(i)->text();
            }
            if (shown != items) {
                list->clear();
                list->addItems(items);
            }
            if (field.index >= 0) {
                list->setCurrentRow(field.index);
            } else {
                list->clearSelection();
                list->setCurrentRow(-1);
            }
            break;
        }
        case FieldKind::TextLines: {
            auto* lines = static_cast<QPlainTextEdit*>(made.editor);
            const QString text = joinLines(field.items);
            if (lines->toPlainText() != text) {
                lines->setPlainText(text);
            }
            break;
        }
        default: {
            auto* edit = static_cast<QLineEdit*>(made.editor);
            const QString text = toQString(field.text);
            const QString shown =
                field.kind == FieldKind::MaskedText ? maskedText(*edit, field.mask) : edit->text();
            if (shown != text) {
                edit->setText(text);
            }
            break;
        }
    }
}

void FormDialog::collect() {
    for (const Field& made : m_fields) {
        collectField(made);
    }
}

void FormDialog::collectField(const Field& made) {
    const FormField& field = m_form.fields()[made.index];
    if (made.editor == nullptr || !field.enabled) {
        return;
    }
    switch (field.kind) {
        case FieldKind::Text:
            m_form.setText(made.key, fromQString(static_cast<QLineEdit*>(made.editor)->text()));
            break;
        case FieldKind::MaskedText:
            m_form.setText(made.key, fromQString(maskedText(*static_cast<QLineEdit*>(made.editor),
                                                            field.mask)));
            break;
        case FieldKind::Integer:
        case FieldKind::Number:
            m_form.enter(made.key, fromQString(static_cast<QLineEdit*>(made.editor)->text()));
            break;
        case FieldKind::CheckBox:
            m_form.setChecked(made.key, static_cast<QCheckBox*>(made.editor)->isChecked());
            break;
        case FieldKind::RadioGroup:
            m_form.setChoice(made.key, made.choices->checkedId());
            break;
        case FieldKind::ListBox: {
            auto* list = static_cast<QListWidget*>(made.editor);
            const QList<QListWidgetItem*> selected = list->selectedItems();
            m_form.setSelection(made.key, selected.isEmpty() ? -1 : list->row(selected.front()));
            break;
        }
        case FieldKind::TextLines:
            if (!field.readOnly) {
                m_form.enter(made.key,
                             fromQString(static_cast<QPlainTextEdit*>(made.editor)->toPlainText()));
            }
            break;
        default:
            break;
    }
}

void FormDialog::press(const std::string& label) {
    collect();
    ButtonOutcome outcome = m_form.press(label);
    if (!outcome.message.empty()) {
        m_host.messageBox(outcome.message);
        focusField(outcome.fieldKey);
        return;
    }
    if (outcome.closed) {
        m_result = outcome.result;
        done(m_result == kCancelButton ? QDialog::Rejected : QDialog::Accepted);
        return;
    }
    refresh();
}

void FormDialog::reject() {
    collect();
    m_result = std::string(kCancelButton);
    QDialog::reject();
}

void FormDialog::focusField(const std::string& key) {
    for (const Field& made : m_fields) {
        if (made.key == key && made.editor != nullptr) {
            made.editor->setFocus(Qt::OtherFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(made.editor)) {
                edit->selectAll();
            }
            return;
        }
    }
}

const FormDialog::Field* FormDialog::fieldFor(const QWidget* widget) const {
    for (const Field& made : m_fields) {
        if (widget != nullptr && made.editor == widget) {
            return &made;
        }
    }
    return nullptr;
}

QWidget* FormDialog::fieldWidget(std::string_view name) const {
    const QString wanted = toQString(name);
    auto matchesIn = [this](const QWidget& scope, const QString& label) {
        std::vector<QWidget*> found;
        auto add = [&found](QWidget* widget) {
            if (std::find(found.begin(), found.end(), widget) == found.end()) {
                found.push_back(widget);
            }
        };
        for (QLabel* shown : scope.findChildren<QLabel*>()) {
            if (shown->buddy() != nullptr && withoutMnemonic(shown->text()) == label) {
                add(shown->buddy());
            }
        }
        for (QCheckBox* box : scope.findChildren<QCheckBox*>()) {
            if (withoutMnemonic(box->text()) == label) {
                add(box);
            }
        }
        for (QGroupBox* box : scope.findChildren<QGroupBox*>()) {
            if (fieldFor(box) != nullptr && withoutMnemonic(box->title()) == label) {
                add(box);
            }
        }
        return found;
    };

    const qsizetype slash = wanted.indexOf(QLatin1Char('/'));
    if (slash > 0) {
        const QString group = wanted.left(slash);
        const QString label = wanted.mid(slash + 1);
        std::vector<QWidget*> found;
        for (QGroupBox* box : findChildren<QGroupBox*>()) {
            if (fieldFor(box) == nullptr && withoutMnemonic(box->title()) == group) {
                for (QWidget* widget : matchesIn(*box, label)) {
                    found.push_back(widget);
                }
            }
        }
        if (found.size() == 1) {
            return found.front();
        }
    }
    std::vector<QWidget*> found = matchesIn(*this, wanted);
    if (found.size() == 1) {
        return found.front();
    }
    // A key that is not a label (given by the program) still names its field.
    const FormField* field = m_form.find(name);
    if (field != nullptr) {
        for (const Field& made : m_fields) {
            if (made.key == field->key) {
                return made.editor;
            }
        }
    }
    return nullptr;
}

std::string FormDialog::enter(std::string_view name, std::string_view typed) {
    QWidget* widget = fieldWidget(name);
    const Field* made = fieldFor(widget);
    collect();
    // The description decides what the field takes; the widget then gets
    // what the description made of it.
    FormDescription probe = m_form;
    const std::string key = made != nullptr ? made->key : std::string(name);
    std::string problem = probe.enter(key, typed);
    if (!problem.empty()) {
        return problem;
    }
    if (made == nullptr) {
        return "No field \"" + std::string(name) + "\".";
    }
    const FormField& value = probe.fields()[made->index];
    switch (made->kind) {
        case FieldKind::CheckBox:
            static_cast<QCheckBox*>(made->editor)->setChecked(value.checked);
            break;
        case FieldKind::RadioGroup:
            if (QAbstractButton* choice = made->choices->button(value.index)) {
                choice->click();
            }
            break;
        case FieldKind::ListBox: {
            auto* list = static_cast<QListWidget*>(made->editor);
            if (value.index >= 0) {
                list->setCurrentRow(value.index);
            } else {
                list->clearSelection();
                list->setCurrentRow(-1);
            }
            break;
        }
        case FieldKind::TextLines:
            static_cast<QPlainTextEdit*>(made->editor)->setPlainText(joinLines(value.items));
            break;
        default:
            static_cast<QLineEdit*>(made->editor)->setText(toQString(value.text));
            break;
    }
    made->editor->setFocus(Qt::OtherFocusReason);
    return {};
}

QAbstractButton* FormDialog::button(std::string_view label) const {
    const QString wanted = toQString(label);
    for (QPushButton* pushButton : m_buttons) {
        if (withoutMnemonic(pushButton->text()) == wanted) {
            return pushButton;
        }
    }
    return nullptr;
}

}  // namespace quotarium
