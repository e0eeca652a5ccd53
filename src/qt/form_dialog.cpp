#include "qt/form_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/form_host.h"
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
    std::size_t index = 0;  // in the description's fields
    std::string key;
    FieldKind kind = FieldKind::Text;
    TimePart timePart = TimePart::None;
    QWidget* editor = nullptr;  // nullptr for fixed texts; a time's two fields share one
    QLabel* label = nullptr;    // the label beside the editor, or the fixed text
    QButtonGroup* choices = nullptr;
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

constexpr int kWrappedTextLength = 50;  // characters; a longer fixed text wraps
constexpr int kWrappedWidth = 45;       // average characters: the narrowest a wrapped text gets
constexpr int kParagraphWidth = 55;     // average characters: the narrowest a tip's text gets
constexpr int kFigureLength = 12;       // characters a calculated figure is given
constexpr int kLongestNumber = 14;      // characters; wider limits do not widen a box
constexpr int kDecimals = 3;            // characters a number box keeps for "." and pence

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

// A time box shows "hh:mm"; each half is the text of one of its two fields.
constexpr const char* kTimeMask = "00:00";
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

bool isOneLine(FieldKind kind) {
    return kind == FieldKind::Text || kind == FieldKind::MaskedText ||
           kind == FieldKind::ReadOnlyText || kind == FieldKind::Integer ||
           kind == FieldKind::Number;
}

// An unlabelled read-only text is the program speaking (a tip): shown as
// text that wraps, not in a box.
bool isParagraph(const FormField& field) {
    return field.kind == FieldKind::ReadOnlyText && field.label.empty();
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
                return static_cast<int>(std::string_view(kTimeMask).size());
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

// A value the person reads and may copy, but that does not look typed into;
// a figure (a value with a unit) stands at the right, by its unit.
void lookShown(QLineEdit& edit, bool figure) {
    if (figure) {
        edit.setAlignment(Qt::AlignRight);
    }
    edit.setReadOnly(true);
    edit.setFrame(false);
    edit.setFocusPolicy(Qt::ClickFocus);
    QPalette palette = edit.palette();
    palette.setBrush(QPalette::Base, Qt::transparent);
    edit.setPalette(palette);
}

QLabel* paragraph(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(kParagraphWidth * label->fontMetrics().averageCharWidth());
    return label;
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
    const std::vector<FormField>& fields = m_form.fields();
    const std::vector<FormButton>& buttons = m_form.buttons();

    // Every label, choice and button that a key can reach, marked at once
    // so that no two share a mnemonic.
    QStringList labels;
    std::vector<int> fieldMark(fields.size(), -1);
    std::vector<std::vector<int>> choiceMark(fields.size());
    std::vector<int> buttonMark(buttons.size(), -1);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FormField& field = fields[i];
        if (field.kind == FieldKind::RadioGroup) {
            for (const std::string& choice : field.items) {
                choiceMark[i].push_back(static_cast<int>(labels.size()));
                labels << toQString(choice);
            }
        } else if (field.kind != FieldKind::FixedText && field.kind != FieldKind::ReadOnlyText &&
                   field.timePart != TimePart::Minutes && !field.label.empty()) {
            fieldMark[i] = static_cast<int>(labels.size());
            labels << toQString(field.label);
        }
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].role != ButtonRole::Cancel && buttons[i].label != kOkButton) {
            buttonMark[i] = static_cast<int>(labels.size());
            labels << toQString(buttons[i].label);
        }
    }
    const QStringList marked = withMnemonics(labels);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        m_fieldTexts.push_back(fieldMark[i] >= 0 ? marked[fieldMark[i]]
                                                 : toQString(fields[i].label));
        QStringList choices;
        for (int mark : choiceMark[i]) {
            choices << marked[mark];
        }
        m_choiceTexts.push_back(choices);
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        m_buttonTexts.push_back(buttonMark[i] >= 0 ? marked[buttonMark[i]]
                                                   : toQString(buttons[i].label));
    }
    m_buttons.assign(buttons.size(), nullptr);

    auto* root = new QVBoxLayout(this);
    m_scroll = new FieldScrollArea(this);
    auto* area = new QWidget;
    m_columns = new QHBoxLayout(area);
    m_columns->setContentsMargins(0, 0, 0, 0);
    Section section;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        placeField(i, section);
    }
    finishSection(section);
    for (int i = 0; i < m_columns->count(); ++i) {
        if (auto* column = qobject_cast<QVBoxLayout*>(m_columns->itemAt(i)->layout())) {
            column->addStretch(1);
        }
    }
    m_scroll->setWidget(area);
    root->addWidget(m_scroll, 1);

    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (m_buttons[i] == nullptr) {
            foot->addWidget(makeButton(i));
        }
    }
    root->addLayout(foot);

    // Enter presses the button the form names, or the button that has the
    // focus (auto-default), as dialogs do everywhere.
    const FormButton* byEnter = m_form.enterButton();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        m_buttons[i]->setDefault(byEnter != nullptr && byEnter->label == buttons[i].label);
    }

    // Tab order: the fields and the buttons of their groups as they stand,
    // then the form's own buttons.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (std::find(m_tabOrder.begin(), m_tabOrder.end(), m_buttons[i]) == m_tabOrder.end()) {
            m_tabOrder.push_back(m_buttons[i]);
        }
    }
    for (std::size_t i = 1; i < m_tabOrder.size(); ++i) {
        QWidget::setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);
    }
}

void FormDialog::placeField(std::size_t index, Section& section) {
    const FormField& field = m_form.fields()[index];
    Field& made = m_fields.emplace_back();
    made.index = index;
    made.key = field.key;
    made.kind = field.kind;
    made.timePart = field.timePart;

    if (field.unit && section.lastCell != nullptr) {
        made.label = new QLabel(toQString(field.text), section.holder);
        section.lastCell->insertWidget(section.unitAt++, made.label);
        return;
    }
    if (field.timePart == TimePart::Minutes && section.timeBox != nullptr) {
        made.editor = std::exchange(section.timeBox, nullptr);
        return;
    }
    section.timeBox = nullptr;

    if (section.column == nullptr || field.newColumn) {
        finishSection(section);
        section.column = new QVBoxLayout;
        m_columns->addLayout(section.column);
    }
    if (!section.open || field.group != section.group) {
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
    // Widgets are made inside the widget they stand in: one made as a window
    // of its own and moved there would not tell its layout of a new text.
    QWidget* container = section.holder;
    QGridLayout& grid = *section.grid;
    section.lastCell = nullptr;

    const bool beside = field.beside && section.nextCell > 0;
    if (!beside) {
        ++section.row;
        section.nextCell = 0;
    }
    const int row = section.row;

    if (field.kind == FieldKind::FixedText) {
        made.label = new QLabel(container);
        if (field.text.size() > kWrappedTextLength) {
            made.label->setWordWrap(true);
            made.label->setMinimumWidth(kWrappedWidth *
                                        made.label->fontMetrics().averageCharWidth());
        }
        grid.addWidget(made.label, row, 0, 1, -1);
        return;
    }
    if (isParagraph(field)) {
        QLabel* text = paragraph(container);
        made.editor = text;
        grid.addWidget(text, row, 0, 1, -1);
        return;
    }

    QWidget* editor = makeEditor(field, made, container);
    made.editor = editor;
    if (made.choices != nullptr) {
        for (QAbstractButton* choice : made.choices->buttons()) {
            m_tabOrder.push_back(choice);
        }
    } else {
        m_tabOrder.push_back(editor);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor);
        edit != nullptr && field.timePart == TimePart::Hours) {
        section.timeBox = edit;
    }

    const bool labelled = field.kind != FieldKind::CheckBox &&
                          field.kind != FieldKind::RadioGroup && !field.label.empty();
    if (labelled) {
        made.label = new QLabel(m_fieldTexts[index], container);
        made.label->setBuddy(editor);
    }
    QHBoxLayout* cell = editorCell(field, editor);
    section.lastCell = cell;
    section.unitAt = cell->indexOf(editor) + 1;
    const int span = fieldsBeside(m_form.fields(), index) > 0 ? 1 : -1;
    if (beside) {
        if (made.label != nullptr) {
            cell->insertWidget(0, made.label);
            ++section.unitAt;
        }
        grid.addLayout(cell, row, section.nextCell++, 1, span);
        return;
    }
    if (!labelled) {
        grid.addLayout(cell, row, 0, 1, span);
        section.nextCell = 1;
        return;
    }
    const bool tall = !isOneLine(field.kind);
    grid.addWidget(made.label, row, 0, tall ? Qt::AlignTop | Qt::AlignLeft : Qt::Alignment());
    grid.addLayout(cell, row, 1, 1, span);
    section.nextCell = 2;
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

QWidget* FormDialog::makeEditor(const FormField& field, Field& made, QWidget* parent) {
    const auto index = static_cast<std::size_t>(&field - m_form.fields().data());
    switch (field.kind) {
        case FieldKind::CheckBox:
            return new QCheckBox(m_fieldTexts[index], parent);
        case FieldKind::RadioGroup: {
            auto* box = new QGroupBox(toQString(field.label), parent);
            auto* layout = new QVBoxLayout(box);
            made.choices = new QButtonGroup(box);
            for (qsizetype i = 0; i < m_choiceTexts[index].size(); ++i) {
                auto* choice = new QRadioButton(m_choiceTexts[index][i], box);
                made.choices->addButton(choice, static_cast<int>(i));
                layout->addWidget(choice);
            }
            return box;
        }
        case FieldKind::ListBox: {
            auto* list = new QListWidget(parent);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            return list;
        }
        case FieldKind::TextLines: {
            auto* lines = new QPlainTextEdit(parent);
            lines->setTabChangesFocus(true);
            lines->setReadOnly(field.readOnly);
            lines->setLineWrapMode(QPlainTextEdit::NoWrap);
            return lines;
        }
        default:
            break;
    }
    auto* edit = new SelectingLineEdit(parent);
    if (field.kind == FieldKind::ReadOnlyText) {
        lookShown(*edit, hasUnit(m_form.fields(), index));
    } else if (field.kind == FieldKind::MaskedText) {
        edit->setInputMask(inputMask(field.mask));
    } else if (field.timePart == TimePart::Hours) {
        edit->setInputMask(inputMask(kTimeMask));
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
    if (auto* text = qobject_cast<QLabel*>(made.editor)) {
        text->setText(toQString(field.text));
        text->setHidden(field.text.empty());
        return;
    }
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
                // A choice keeps its mnemonic while its text stays.
                const QString text =
                    known ? toQString(field.items[static_cast<std::size_t>(id)]) : QString();
                if (known && withoutMnemonic(choice->text()) != text) {
                    choice->setText(text);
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
            if (made.timePart == TimePart::Minutes) {
                break;  // shown with its hours
            }
            if (made.timePart == TimePart::Hours && made.index + 1 < m_form.fields().size()) {
                const QString text = timeText(toQString(field.text),
                                              toQString(m_form.fields()[made.index + 1].text));
                if (edit->displayText() != text) {
                    edit->setText(text);
                }
                break;
            }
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
        case FieldKind::Number: {
            auto* edit = static_cast<QLineEdit*>(made.editor);
            m_form.enter(made.key, fromQString(made.timePart == TimePart::None
                                                   ? edit->text()
                                                   : timeHalf(*edit, made.timePart)));
            break;
        }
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
    if (made != nullptr && made->editor != nullptr) {
        made->editor->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(made->editor)) {
            edit->selectAll();
        }
    }
}

const FormDialog::Field* FormDialog::fieldKeyed(const std::string& key) const {
    for (const Field& made : m_fields) {
        if (!key.empty() && made.key == key) {
            return &made;
        }
    }
    return nullptr;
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
        default: {
            auto* edit = static_cast<QLineEdit*>(made->editor);
            if (made->timePart == TimePart::None) {
                edit->setText(toQString(value.text));
                break;
            }
            // One half of a time box: two digits at most, as a person types them.
            const std::optional<QString> half = asTimeHalf(toQString(value.text));
            if (!half) {
                return "\"" + std::string(name) + "\" takes at most two digits, not \"" +
                       std::string(typed) + "\".";
            }
            const bool hours = made->timePart == TimePart::Hours;
            edit->setText(hours ? timeText(*half, timeHalf(*edit, TimePart::Minutes))
                                : timeText(timeHalf(*edit, TimePart::Hours), *half));
            break;
        }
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
