#include "qt/form_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/form_host.h"
#include "qt/field_editors.h"
#include "qt/mnemonics.h"
#include "qt/qt_text.h"

namespace quotarium {

// The fields' area: as large as the fields need, up to a limit, scrolling
// beyond it.
class FieldScrollArea : public QScrollArea {
public:
    explicit FieldScrollArea(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // The fields take the focus; Tab scrolls the one it reaches into view.
        setFocusPolicy(Qt::NoFocus);
    }

    void setLimit(QSize limit) {
        m_limit = limit;
        updateGeometry();
    }

    QSize sizeHint() const override {
        const QWidget* fields = widget();
        if (fields == nullptr) {
            return {};
        }
        QSize hint = fields->sizeHint();
        if (fields->hasHeightForWidth()) {
            hint.setHeight(std::max(hint.height(), fields->heightForWidth(hint.width())));
        }
        hint += QSize(2 * frameWidth(), 2 * frameWidth());
        const bool tooTall = hint.height() > m_limit.height();
        const bool tooWide = hint.width() > m_limit.width();
        if (tooTall) {
            hint.rwidth() += verticalScrollBar()->sizeHint().width();
        }
        if (tooWide) {
            hint.rheight() += horizontalScrollBar()->sizeHint().height();
        }
        return hint.boundedTo(m_limit);
    }

    QSize minimumSizeHint() const override {
        const int line = fontMetrics().height();
        return QSize(8 * line, 4 * line).boundedTo(sizeHint());
    }

private:
    QSize m_limit{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
};

struct FormDialog::Field {
    QLabel* label = nullptr;  // the label beside the editor
    std::unique_ptr<FieldEditor> editor;
};

// Where the next field goes: a column, in it a group (a box, or none), in
// that a grid whose current row may take fields beside the first.
struct FormDialog::Section {
    QVBoxLayout* column = nullptr;
    bool open = false;
    std::string group;
    QGroupBox* box = nullptr;
    QWidget* holder = nullptr;  // the widget the grid lays out: the box, or the fields' area
    QGridLayout* grid = nullptr;
    int row = -1;
    int nextCell = 0;  // the grid column a field beside the row's first goes to; 0 none
    QHBoxLayout* lastCell = nullptr;  // where the units of the field placed last go
    int unitAt = 0;                   // and at which position in it
    QLineEdit* timeBox = nullptr;     // the box the minutes of a time join
};

namespace {

constexpr int kFigureLength = 12;   // characters a calculated figure is given
constexpr int kLongestNumber = 14;  // characters; wider limits do not widen a box
constexpr int kDecimals = 3;        // characters a number box keeps for "." and pence

bool isOneLine(FieldKind kind) {
    return kind == FieldKind::Text || kind == FieldKind::MaskedText ||
           kind == FieldKind::ReadOnlyText || kind == FieldKind::Integer ||
           kind == FieldKind::Number;
}

// A text on a row of its own, across the columns: a fixed text, or an
// unlabelled read-only text, which is the program speaking (a tip).
bool spansRow(const FormField& field) {
    return field.kind == FieldKind::FixedText ||
           (field.kind == FieldKind::ReadOnlyText && field.label.empty());
}

// Whether a key reaches the field by its label: a labelled box that can be
// typed into, a check box or a list. A radio group's choices are reached
// each by its own.
bool reachedByLabel(const FormField& field) {
    return field.kind != FieldKind::FixedText && field.kind != FieldKind::ReadOnlyText &&
           field.kind != FieldKind::RadioGroup && field.timePart != TimePart::Minutes &&
           !field.label.empty();
}

// OK and Cancel are reached by Enter and Esc.
bool reachedByLabel(const FormButton& button) {
    return button.role != ButtonRole::Cancel && button.label != kOkButton;
}

bool hasUnit(const std::vector<FormField>& fields, std::size_t index) {
    return index + 1 < fields.size() && fields[index + 1].unit;
}

// How many fields stand beside field `index` on its row.
int fieldsBeside(const std::vector<FormField>& fields, std::size_t index) {
    int beside = 0;
    for (std::size_t i = index + 1; i < fields.size(); ++i) {
        if (fields[i].unit || fields[i].timePart == TimePart::Minutes) {
            continue;
        }
        if (!fields[i].beside) {
            break;
        }
        ++beside;
    }
    return beside;
}

// Characters the integer part of a limit takes, its sign included.
int digitsOf(double limit) {
    const double size = std::fabs(limit);
    if (!std::isfinite(size) || size >= 1e12) {
        return kLongestNumber;
    }
    int digits = 1;
    for (double rest = size; rest >= 10; rest /= 10) {
        ++digits;
    }
    return digits + (limit < 0 ? 1 : 0);
}

// The characters a box needs for the values it takes; 0 for a box that
// takes the width of its row.
int charactersFor(const std::vector<FormField>& fields, std::size_t index) {
    const FormField& field = fields[index];
    switch (field.kind) {
        case FieldKind::Integer:
            if (field.timePart != TimePart::None) {
                return static_cast<int>(kTimeOfDayMask.size());
            }
            return std::max(digitsOf(static_cast<double>(field.integerMin)),
                            digitsOf(static_cast<double>(field.integerMax)));
        case FieldKind::Number:
            return std::min(
                kLongestNumber,
                std::max(digitsOf(field.numberMin), digitsOf(field.numberMax)) + kDecimals);
        case FieldKind::MaskedText:
            return static_cast<int>(field.mask.size());
        case FieldKind::Text:
            return field.maxLength > 0 && field.maxLength <= 24 ? static_cast<int>(field.maxLength)
                                                                : 0;
        case FieldKind::ReadOnlyText:
            return hasUnit(fields, index) ? kFigureLength : 0;
        default:
            return 0;
    }
}

// A box `characters` digits wide, with room for the cursor.
void setWidthFor(QLineEdit& edit, int characters) {
    const QFontMetrics metrics = edit.fontMetrics();
    // QLineEdit's own hint is 17 "x" plus its margins and frame.
    const int around = edit.sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    edit.setFixedWidth(around + (characters + 1) * metrics.horizontalAdvance(QLatin1Char('0')));
}

}  // namespace

FormDialog::FormDialog(FormDescription& form, FormHost& host, QWidget* parent)
    : QDialog(parent), m_form(form), m_host(host), m_result(kCancelButton) {
    setWindowTitle(toQString(form.title()));
    build();
    refresh();
}

void FormDialog::setVisible(bool visible) {
    const QScreen* screen =
        parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (visible && !m_fitted && screen != nullptr) {
        // Room for the window's frame and title bar.
        const int line = fontMetrics().height();
        fitInto(screen->availableGeometry().size() - QSize(line, 3 * line));
    }
    QDialog::setVisible(visible);
}

FormDialog::~FormDialog() = default;

void FormDialog::build() {
    markMnemonics();
    m_buttons.assign(m_form.buttons().size(), nullptr);
    auto* root = new QVBoxLayout(this);
    root->addWidget(makeFieldArea(), 1);
    root->addLayout(makeFoot());
    pressByEnter();
    orderTabs();
}

// Every label, choice and button that a key can reach, marked at once so
// that no two share a mnemonic.
void FormDialog::markMnemonics() {
    QStringList labels;
    for (const FormField& field : m_form.fields()) {
        if (field.kind == FieldKind::RadioGroup) {
            for (const std::string& choice : field.items) {
                labels << toQString(choice);
            }
        } else if (reachedByLabel(field)) {
            labels << toQString(field.label);
        }
    }
    for (const FormButton& button : m_form.buttons()) {
        if (reachedByLabel(button)) {
            labels << toQString(button.label);
        }
    }
    keepMarked(withMnemonics(labels));
}

// Takes the texts markMnemonics marked, in the order it listed them.
void FormDialog::keepMarked(const QStringList& marked) {
    qsizetype next = 0;
    for (const FormField& field : m_form.fields()) {
        QStringList choices;
        if (field.kind == FieldKind::RadioGroup) {
            choices = marked.mid(next, static_cast<qsizetype>(field.items.size()));
            next += choices.size();
        }
        m_fieldTexts.push_back(reachedByLabel(field) ? marked[next++] : toQString(field.label));
        m_choiceTexts.push_back(choices);
    }
    for (const FormButton& button : m_form.buttons()) {
        m_buttonTexts.push_back(reachedByLabel(button) ? marked[next++] : toQString(button.label));
    }
}

// The fields in their columns, inside the area that scrolls.
QWidget* FormDialog::makeFieldArea() {
    m_scroll = new FieldScrollArea(this);
    auto* area = new QWidget;
    m_columns = new QHBoxLayout(area);
    m_columns->setContentsMargins(0, 0, 0, 0);
    Section section;
    for (std::size_t i = 0; i < m_form.fields().size(); ++i) {
        placeField(i, section);
    }
    finishSection(section);
    for (int i = 0; i < m_columns->count(); ++i) {
        if (auto* column = qobject_cast<QVBoxLayout*>(m_columns->itemAt(i)->layout())) {
            column->addStretch(1);
        }
    }
    m_scroll->setWidget(area);
    return m_scroll;
}

// The form's own buttons, those no group took, at the right.
QHBoxLayout* FormDialog::makeFoot() {
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i] == nullptr) {
            foot->addWidget(makeButton(i));
        }
    }
    return foot;
}

// Enter presses the button the form names, or the button that has the
// focus (auto-default), as dialogs do everywhere.
void FormDialog::pressByEnter() {
    const FormButton* byEnter = m_form.enterButton();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setDefault(byEnter != nullptr && byEnter->label == m_form.buttons()[i].label);
    }
}

// Tab order: the fields and the buttons of their groups as they stand, then
// the form's own buttons.
void FormDialog::orderTabs() {
    for (QPushButton* button : m_buttons) {
        if (std::find(m_tabOrder.begin(), m_tabOrder.end(), button) == m_tabOrder.end()) {
            m_tabOrder.push_back(button);
        }
    }
    for (std::size_t i = 1; i < m_tabOrder.size(); ++i) {
        QWidget::setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);
    }
}

void FormDialog::placeField(std::size_t index, Section& section) {
    const FormField& field = m_form.fields()[index];
    Field& made = m_fields.emplace_back();
    if (field.unit && section.lastCell != nullptr) {
        // After the field placed last, in its cell.
        FieldEditorSetting setting = editorSetting(index, section.holder);
        setting.unit = true;
        made.editor = makeFieldEditor(m_form, index, setting);
        section.lastCell->insertWidget(section.unitAt++, made.editor->placed());
        return;
    }
    if (field.timePart == TimePart::Minutes && section.timeBox != nullptr) {
        // In the box of its hours.
        FieldEditorSetting setting = editorSetting(index, section.holder);
        setting.hoursBox = std::exchange(section.timeBox, nullptr);
        made.editor = makeFieldEditor(m_form, index, setting);
        return;
    }
    section.timeBox = nullptr;
    openSection(field, section);
    section.lastCell = nullptr;
    const bool beside = field.beside && section.nextCell > 0;
    if (!beside) {
        ++section.row;
        section.nextCell = 0;
    }
    // Widgets are made inside the widget they stand in: one made as a window
    // of its own and moved there would not tell its layout of a new text.
    made.editor = makeFieldEditor(m_form, index, editorSetting(index, section.holder));
    if (spansRow(field)) {
        section.grid->addWidget(made.editor->placed(), section.row, 0, 1, -1);
        return;
    }
    placeEditor(index, made, section, beside);
}

// Starts a new column, or a new group, where the field asks for one.
void FormDialog::openSection(const FormField& field, Section& section) {
    if (section.column == nullptr || field.newColumn) {
        finishSection(section);
        section.column = new QVBoxLayout;
        m_columns->addLayout(section.column);
    }
    if (section.open && field.group == section.group) {
        return;
    }
    finishSection(section);
    section.open = true;
    section.group = field.group;
    section.grid = new QGridLayout;
    section.holder = m_columns->parentWidget();
    if (field.group.empty()) {
        section.column->addLayout(section.grid);
    } else {
        section.box = new QGroupBox(toQString(field.group), section.holder);
        section.holder = section.box;
        auto* inside = new QVBoxLayout(section.box);
        inside->addLayout(section.grid);
        section.column->addWidget(section.box);
    }
}

// What the editor of field `index` is made with, standing in `parent`.
FieldEditorSetting FormDialog::editorSetting(std::size_t index, QWidget* parent) const {
    FieldEditorSetting setting;
    setting.parent = parent;
    setting.label = m_fieldTexts[index];
    setting.choices = m_choiceTexts[index];
    return setting;
}

// The editor on the section's row, with its label.
void FormDialog::placeEditor(std::size_t index, Field& made, Section& section, bool beside) {
    const FormField& field = m_form.fields()[index];
    QWidget* editor = made.editor->widget();
    for (QWidget* stop : made.editor->tabStops()) {
        m_tabOrder.push_back(stop);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor);
        edit != nullptr && field.timePart == TimePart::Hours) {
        section.timeBox = edit;
    }
    // A check box and a radio group carry their own label.
    if (field.kind != FieldKind::CheckBox && field.kind != FieldKind::RadioGroup &&
        !field.label.empty()) {
        made.label = new QLabel(m_fieldTexts[index], section.holder);
        made.label->setBuddy(editor);
    }
    QHBoxLayout* cell = editorCell(field, editor);
    section.lastCell = cell;
    section.unitAt = cell->indexOf(editor) + 1;
    const int span = fieldsBeside(m_form.fields(), index) > 0 ? 1 : -1;
    if (beside) {
        placeBeside(made.label, cell, span, section);
    } else {
        placeFirst(field, made.label, cell, span, section);
    }
}

// The first field of a row: its label in the first column, its cell after.
void FormDialog::placeFirst(const FormField& field, QLabel* label, QHBoxLayout* cell, int span,
                            Section& section) {
    QGridLayout& grid = *section.grid;
    if (label == nullptr) {
        grid.addLayout(cell, section.row, 0, 1, span);
        section.nextCell = 1;
        return;
    }
    const bool tall = !isOneLine(field.kind);
    grid.addWidget(label, section.row, 0, tall ? Qt::AlignTop | Qt::AlignLeft : Qt::Alignment());
    grid.addLayout(cell, section.row, 1, 1, span);
    section.nextCell = 2;
}

// A field beside the row's first, its label in its own cell before it.
void FormDialog::placeBeside(QLabel* label, QHBoxLayout* cell, int span, Section& section) {
    if (label != nullptr) {
        cell->insertWidget(0, label);
        ++section.unitAt;
    }
    section.grid->addLayout(cell, section.row, section.nextCell++, 1, span);
}

// The editor in a row of its own, with its units after it; a box with a
// width of its own stands at the left of the room it has.
QHBoxLayout* FormDialog::editorCell(const FormField& field, QWidget* editor) {
    auto* cell = new QHBoxLayout;
    cell->addWidget(editor);
    const std::size_t index = static_cast<std::size_t>(&field - m_form.fields().data());
    auto* edit = qobject_cast<QLineEdit*>(editor);
    const int characters = edit != nullptr ? charactersFor(m_form.fields(), index) : 0;
    if (characters > 0) {
        setWidthFor(*edit, characters);
    }
    if (characters > 0 || field.kind == FieldKind::CheckBox || hasUnit(m_form.fields(), index)) {
        cell->addStretch(1);
    }
    return cell;
}

void FormDialog::finishSection(Section& section) {
    if (!section.open) {
        return;
    }
    section.grid->setColumnStretch(section.grid->columnCount() - 1, 1);
    if (section.box != nullptr) {
        QHBoxLayout* row = nullptr;
        const std::vector<FormButton>& buttons = m_form.buttons();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i].group != section.group || m_buttons[i] != nullptr) {
                continue;
            }
            if (row == nullptr) {
                row = new QHBoxLayout;
                static_cast<QVBoxLayout*>(section.box->layout())->addLayout(row);
            }
            QPushButton* button = makeButton(i);
            button->setParent(section.box);
            row->addWidget(button);
            m_tabOrder.push_back(button);
        }
        if (row != nullptr) {
            row->addStretch(1);
        }
    }
    QVBoxLayout* column = section.column;
    section = Section{};
    section.column = column;
}

QPushButton* FormDialog::makeButton(std::size_t index) {
    const FormButton& formButton = m_form.buttons()[index];
    auto* button = new QPushButton(m_buttonTexts[index], this);
    const std::string label = formButton.label;
    const bool cancels = formButton.role == ButtonRole::Cancel;
    connect(button, &QPushButton::clicked, this, [this, label, cancels] {
        if (cancels) {
            reject();
        } else {
            press(label);
        }
    });
    m_buttons[index] = button;
    return button;
}

void FormDialog::refresh() {
    for (const Field& made : m_fields) {
        refreshField(made);
    }
}

void FormDialog::refreshField(const Field& made) {
    if (made.label != nullptr) {
        made.label->setEnabled(m_form.fields()[made.editor->index()].enabled);
    }
    made.editor->show(m_form);
}

void FormDialog::collect() {
    for (const Field& made : m_fields) {
        made.editor->collect(m_form);
    }
}

void FormDialog::press(const std::string& label) {
    collect();
    ButtonOutcome outcome = m_form.press(label);
    if (!outcome.message.empty()) {
        m_host.messageBox(outcome.message, MessageKind::Warning);
        focusField(outcome.fieldKey);
        return;
    }
    if (outcome.closed) {
        m_result = outcome.result;
        done(m_result == kCancelButton ? QDialog::Rejected : QDialog::Accepted);
        return;
    }
    refresh();
    // What Enter calculated replaces the text being typed: the next keys
    // replace it in turn.
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()); edit != nullptr && fieldFor(edit)) {
        edit->selectAll();
    }
}

void FormDialog::reject() {
    collect();
    m_result = std::string(kCancelButton);
    QDialog::reject();
}

void FormDialog::focusField(const std::string& key) {
    const Field* made = fieldKeyed(key);
    QWidget* editor = made != nullptr ? made->editor->widget() : nullptr;
    if (editor != nullptr) {
        editor->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->selectAll();
        }
    }
}

const FormDialog::Field* FormDialog::fieldKeyed(const std::string& key) const {
    for (const Field& made : m_fields) {
        if (!key.empty() && made.editor->key() == key) {
            return &made;
        }
    }
    return nullptr;
}

const FormDialog::Field* FormDialog::fieldFor(const QWidget* widget) const {
    for (const Field& made : m_fields) {
        if (widget != nullptr && made.editor->widget() == widget) {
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
            if (made.editor->key() == field->key) {
                return made.editor->widget();
            }
        }
    }
    return nullptr;
}

std::string FormDialog::enter(std::string_view name, std::string_view typed) {
    // The description names the field where it can (one box may show two
    // fields: a time's hours and minutes), else the widgets as they read.
    const FormField* described = m_form.find(name);
    const Field* made = described != nullptr ? fieldKeyed(described->key) : nullptr;
    if (made == nullptr) {
        made = fieldFor(fieldWidget(name));
    }
    collect();
    // The description decides what the field takes; the widget then gets
    // what the description made of it.
    FormDescription probe = m_form;
    const std::string key = made != nullptr ? made->editor->key() : std::string(name);
    std::string problem = probe.enter(key, typed);
    if (!problem.empty()) {
        return problem;
    }
    if (made == nullptr) {
        return "No field \"" + std::string(name) + "\".";
    }
    problem = made->editor->enter(probe, name, typed);
    if (!problem.empty()) {
        return problem;
    }
    made->editor->widget()->setFocus(Qt::OtherFocusReason);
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

void FormDialog::fitInto(QSize available) {
    m_fitted = true;
    ensurePolished();  // the style's sizes, which the hints below depend on
    // The fields' area takes what the buttons and margins leave.
    m_scroll->setLimit(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    for (QLayout* inside : findChildren<QLayout*>()) {
        inside->invalidate();
    }
    const QSize whole = layout()->totalSizeHint();
    const QSize fields = m_scroll->sizeHint();
    const QMargins margins = layout()->contentsMargins();
    m_scroll->setLimit(QSize(available.width() - margins.left() - margins.right(),
                             available.height() - (whole.height() - fields.height())));
    layout()->invalidate();
    QSize size = layout()->totalSizeHint();
    size.setWidth(std::max(size.width(), titleWidth()));
    resize(size.boundedTo(available));
}

bool FormDialog::showsAllFields() const {
    return m_scroll->verticalScrollBar()->maximum() == 0 &&
           m_scroll->horizontalScrollBar()->maximum() == 0;
}

// The width the title bar needs for the title, its icon and its buttons.
int FormDialog::titleWidth() const {
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(windowTitle()) + 10 * metrics.height();
}

}  // namespace quotarium
