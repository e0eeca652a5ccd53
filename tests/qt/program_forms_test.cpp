// Every form of the program, built by the core command that shows it and
// drawn by the one renderer: each fits the screens it must, reaches every
// label by a key of its own, and takes what is typed into a number box in
// place of the value shown.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "picture_path.h"
#include "program_forms.h"
#include "qt/mnemonics.h"

namespace quotarium {
namespace {

using testing::EveryForm;
using testing::programForms;
using testing::ProgramWorld;

// The screens the program must be usable on, in points: a small laptop at
// scale 1, a full-HD screen at scale 2. A panel takes the foot of each, and
// the window's frame and title bar take some more.
struct Screen {
    const char* name;
    QSize size;
    bool wholeFields;  // the fields must fit without scrolling
};
// Only the first screen needs every field in view; on the second, measured in points, the fields
// may scroll.
const Screen kScreens[] = {
    {"1366x768 at scale 1", QSize(1366, 768), true},
    {"1920x1080 at scale 2", QSize(960, 540), false},
};
// Points taken at the foot of each screen by the desktop's panel.
constexpr int kPanel = 40;

QSize availableOn(const Screen& screen, const QWidget& dialog) {
    const int line = dialog.fontMetrics().height();
    // One line of the dialog's font is taken across for the frame, and the panel plus three lines
    // down for the frame and title bar. With a 16-point line, 1366x768 leaves 1350x680.
    return screen.size - QSize(line, kPanel + 3 * line);
}

std::string fileNameOf(std::string title) {
    for (char& c : title) {
        // Any character but a letter or digit becomes '_', so "Stock Average Up/Down" gives
        // "Stock_Average_Up_Down"; the cast keeps std::isalnum from seeing a negative char.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return title;
}

// Runs every form of the program, handing each (and the forms they lead
// to) to `check`.
void forEveryForm(const std::function<void(FormDialog&)>& check) {
    for (const testing::ProgramForm& form : programForms()) {
        SCOPED_TRACE(form.title);
        // A fresh world for each form, so one form's entries and records never reach the next.
        ProgramWorld world;
        world.automation.onForm = [&](FormDialog& dialog) {
            SCOPED_TRACE(dialog.form().title());
            // check sees every form shown, the first one and those it leads to, before EveryForm
            // cancels it.
            check(dialog);
            // The copy form leads to the Add/Overwrite form.
            if (dialog.form().title() == kCopyStockTitle) {
                // An empty result from enter means the value was taken. Choosing the other watch
                // list and pressing OK opens the Add/Overwrite form, which comes back through this
                // same handler.
                ASSERT_EQ(dialog.enter(kCopyTargetLabel, "Other"), "");
                dialog.button("OK")->click();
            }
        };
        form.open(world);
        ASSERT_FALSE(world.automation.titles.empty()) << "no form was shown";
        EXPECT_EQ(world.automation.titles.front(), form.title);
        // The text after << is evaluated only when the check fails, that is when messages is not
        // empty, so front() always has an element to return.
        EXPECT_TRUE(world.automation.messages.empty()) << world.automation.messages.front();
    }
}

// The buttons at the foot of a dialog: those of the form, not of a group.
std::vector<QPushButton*> footButtons(FormDialog& dialog) {
    std::vector<QPushButton*> foot;
    auto* fields = dialog.findChild<QScrollArea*>();
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        // With no scroll area, every push button counts as a foot button.
        if (fields == nullptr || !fields->isAncestorOf(button)) {
            foot.push_back(button);
        }
    }
    return foot;
}

TEST(ProgramForms, EveryFormFitsTheScreensWithItsButtonsInView) {
    // The pixel ratio only names the saved pictures; the sizes checked are in points.
    const qreal scale = qApp->devicePixelRatio();
    std::set<std::string> seen;
    forEveryForm([&](FormDialog& dialog) {
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(screen.name);
            const QSize available = availableOn(screen, dialog);
            // Activating the layout and processing events lets the resize settle before any
            // geometry is read.
            dialog.fitInto(available);
            dialog.layout()->activate();
            QCoreApplication::processEvents();
            EXPECT_LE(dialog.width(), available.width());
            EXPECT_LE(dialog.height(), available.height());
            const std::vector<QPushButton*> foot = footButtons(dialog);
            EXPECT_FALSE(foot.empty());
            for (QPushButton* button : foot) {
                SCOPED_TRACE(button->text().toStdString());
                EXPECT_TRUE(button->isVisible());
                // The button's rectangle, in the dialog's coordinates, must lie wholly within the
                // dialog and not be clipped at an edge.
                const QRect place(button->mapTo(&dialog, QPoint()), button->size());
                EXPECT_TRUE(dialog.rect().contains(place));
            }
            if (screen.wholeFields) {
                EXPECT_TRUE(dialog.showsAllFields());
            }
            // The whole title is shown: it needs less than the dialog's width.
            QFont bold = dialog.font();
            // The title is measured in the bold form of the dialog's font, a wider measure than
            // the regular one.
            bold.setBold(true);
            EXPECT_LT(QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()), dialog.width());
            // For a title "Stock Sale" on the second screen at ratio 2, the name is
            // form_Stock_Sale_small_x2.png.
            const std::string name = "form_" + fileNameOf(dialog.form().title()) +
                                     (screen.wholeFields ? "" : "_small") +
                                     (scale > 1 ? "_x2" : "") + ".png";
            // Each name is saved only once, however often a form with that title is checked.
            if (seen.insert(name).second) {
                EXPECT_TRUE(dialog.grab().save(testing::picturePath(name.c_str())));
            }
        }
    });
    // Each listed form gives two names, one for each screen, and the Add/Overwrite form adds two
    // of its own.
    EXPECT_TRUE(seen.size() >= 2 * programForms().size()) << "the Add/Overwrite form too";
}

// The texts a key can reach in a dialog: every label of a box that can be
// typed into, every check box and choice, every button but OK and Cancel
// (Enter and Esc reach those).
std::vector<QString> keyedTexts(FormDialog& dialog) {
    std::vector<QString> texts;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        auto* box = qobject_cast<QLineEdit*>(label->buddy());
        // A label counts when it has a buddy, unless that buddy is a read-only line edit; a buddy
        // of any other kind still counts.
        if (label->buddy() != nullptr && (box == nullptr || !box->isReadOnly())) {
            texts.push_back(label->text());
        }
    }
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        const QString text = button->text();
        // Compared as plain text, so only buttons labelled exactly OK or Cancel are left out.
        if (text != QLatin1String("OK") && text != QLatin1String("Cancel")) {
            texts.push_back(text);
        }
    }
    return texts;
}

TEST(ProgramForms, EveryLabelHasAMnemonicOfItsOwnInItsDialog) {
    forEveryForm([](FormDialog& dialog) {
        std::map<QChar, QString> taken;
        for (const QString& text : keyedTexts(dialog)) {
            SCOPED_TRACE(text.toStdString());
            // mnemonicOf returns the key in lower case, as the mnemonics tests show, so two labels
            // whose marks differ only in case still collide in taken.
            const QChar key = mnemonicOf(text);
            ASSERT_FALSE(key.isNull());
            // There must be exactly one '&': a second mark, or a literal '&&', fails here.
            EXPECT_EQ(text.count(QLatin1Char('&')), 1);
            auto [held, added] = taken.emplace(key, text);
            // When the key is already taken, held points at the label that took it first.
            EXPECT_TRUE(added) << "the key of " << held->second.toStdString();
        }
    });
}

// A value within `field`'s limits unlike the one it shows, as typed.
std::string anotherValue(const FormField& field) {
    if (field.kind == FieldKind::Integer) {
        // At the maximum the value wraps to the minimum; otherwise it goes up by one. So 5 in
        // 0..10 gives "6" and 10 gives "0", and the clamp keeps either result within the limits.
        const long value = field.integer == field.integerMax ? field.integerMin : field.integer + 1;
        return std::to_string(std::clamp(value, field.integerMin, field.integerMax));
    }
    // The first candidate within the limits and unlike the value shown wins; when none fits, "0"
    // is typed.
    for (const char* candidate : {"12.75", "7.5", "1"}) {
        const double value = std::stod(candidate);
        if (value >= field.numberMin && value <= field.numberMax && value != field.number) {
            return candidate;
        }
    }
    return "0";
}

// The dialog as the window the keyboard types into, as the desktop makes
// it when it opens.
void activate(QDialog& dialog) {
    // The test waits up to five seconds for the window system to report the dialog active before
    // any key is sent.
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 5000));
}

// The number boxes of a dialog that take typing, each with what to type.
std::map<QLineEdit*, std::vector<std::pair<std::string, std::string>>> boxesToType(
    FormDialog& dialog) {
    std::map<QLineEdit*, std::vector<std::pair<std::string, std::string>>> boxes;
    for (const FormField& field : dialog.form().fields()) {
        // Only enabled integer and number fields are typed into; text and choice fields are left
        // as they are.
        if ((field.kind != FieldKind::Integer && field.kind != FieldKind::Number) ||
            !field.enabled) {
            continue;
        }
        auto* box = qobject_cast<QLineEdit*>(dialog.fieldWidget(field.key));
        // Fields shown as text, or as read-only figures, are skipped.
        if (box == nullptr || box->isReadOnly()) {
            continue;
        }
        // A time box is typed as one: its hours, then its minutes.
        const std::string typed = field.timePart == TimePart::Hours     ? "09"
                                  : field.timePart == TimePart::Minutes ? "15"
                                                                        : anotherValue(field);
        // Several fields may share one box, as the hours and minutes of a time do. They collect in
        // form order, so the box gets "09" and then "15", typed together as "0915".
        boxes[box].emplace_back(field.key, typed);
    }
    return boxes;
}

// With the keyboard only: every number box reached by Tab from where the
// dialog put the cursor gets a new value typed over the one it showed;
// what the form then holds is what was typed, not the two run together.
TEST(ProgramForms, TypingIntoAPrefilledNumberBoxReplacesItsValue) {
    int typedBoxes = 0;
    for (const testing::ProgramForm& form : programForms()) {
        SCOPED_TRACE(form.title);
        ProgramWorld world;
        std::vector<std::pair<std::string, std::string>> typed;
        world.automation.onForm = [&](FormDialog& dialog) {
            if (dialog.form().title() != form.title) {
                return;  // a form a first one leads to
            }
            auto boxes = boxesToType(dialog);
            activate(dialog);
            std::set<QLineEdit*> done;
            // Tab is followed from wherever the dialog put the cursor, as a person would start,
            // instead of each box being focused directly.
            QWidget* start = dialog.focusWidget();
            QWidget* at = start;
            // The walk stops once every box is done, or after 100 steps, so a Tab cycle that
            // misses a box cannot loop for ever.
            for (int step = 0; step < 100 && done.size() < boxes.size(); ++step) {
                auto* box = qobject_cast<QLineEdit*>(at);
                // done.insert reports a box only the first time, so a Tab cycle that comes round
                // again does not type into it twice.
                if (box != nullptr && boxes.count(box) != 0 && done.insert(box).second) {
                    std::string keys;
                    for (const auto& [key, value] : boxes[box]) {
                        keys += value;
                        typed.emplace_back(key, value);
                    }
                    // All of a box's parts are typed in one go. The prefilled value is expected to
                    // be selected when the box is reached, so the keys replace it.
                    QTest::keyClicks(box, QString::fromStdString(keys));
                }
                QTest::keyClick(at, Qt::Key_Tab);
                at = dialog.focusWidget();
                ASSERT_NE(at, nullptr);
            }
            EXPECT_EQ(done.size(), boxes.size()) << "a number box Tab does not reach";
            typedBoxes += static_cast<int>(done.size());
            // The form's default button accepts it, whatever its label.
            const FormButton* accept = dialog.form().defaultButton();
            ASSERT_NE(accept, nullptr);
            dialog.button(accept->label)->click();
        };
        form.open(world);
        EXPECT_TRUE(world.automation.messages.empty()) << world.automation.messages.front();
        ASSERT_FALSE(world.automation.closed.empty());
        // The values are read from the form as it closed, not from the model, so the check is on
        // what each box took in.
        const FormDescription& closed = world.automation.closed.front();
        for (const auto& [key, value] : typed) {
            SCOPED_TRACE(key);
            const FormField* field = closed.find(key);
            ASSERT_NE(field, nullptr);
            if (field->timePart != TimePart::None) {
                // A time part holds an integer, so "09" is compared as 9.
                EXPECT_EQ(field->integer, std::stol(value));
            } else {
                // Other boxes keep the typed text; a prefilled value run together with the typed
                // one would not match it.
                EXPECT_EQ(field->text, value);
            }
        }
    }
    // A lower bound on the boxes typed across all forms, so a walk that finds nothing cannot pass.
    EXPECT_GE(typedBoxes, 20);
}

TEST(ProgramForms, TheReportedPriceAlertStoresWhatWasTyped) {
    ProgramWorld world;
    world.automation.onForm = [](FormDialog& dialog) {
        activate(dialog);
        auto* price = qobject_cast<QLineEdit*>(dialog.fieldWidget(kAlertPriceLabel));
        ASSERT_NE(price, nullptr);
        // 426.25 lies midway between the quote's 426 and 426.5.
        EXPECT_EQ(price->text(), "426.25");
        EXPECT_EQ(dialog.focusWidget(), price) << "the dialog opens in the price";
        // The whole prefilled value is selected, so typing 400 replaces it and Return accepts the
        // form.
        EXPECT_EQ(price->selectedText(), "426.25");
        QTest::keyClicks(price, "400");
        QTest::keyClick(price, Qt::Key_Return);
    };
    EXPECT_TRUE(setAlertPrice(world.watch(), world.selected(), world.host));
    EXPECT_FLOAT_EQ(world.watch().stockAt(1)->alertPrice, 400.0f);
}

TEST(ProgramForms, ShiftTabSelectsTooAndAClickPlacesTheCaret) {
    ProgramWorld world;
    world.automation.onForm = [](FormDialog& dialog) {
        activate(dialog);
        auto* intraDay = qobject_cast<QLineEdit*>(dialog.fieldWidget("Intra Day History"));
        auto* daily = qobject_cast<QLineEdit*>(dialog.fieldWidget("Daily Extended History"));
        ASSERT_NE(intraDay, nullptr);
        ASSERT_NE(daily, nullptr);
        // The dialog opens with the cursor in Intra Day History, and Tab and Shift+Tab move
        // between the two boxes.
        ASSERT_EQ(dialog.focusWidget(), intraDay);
        QTest::keyClick(intraDay, Qt::Key_Tab);
        ASSERT_EQ(dialog.focusWidget(), daily);
        QTest::keyClick(daily, Qt::Key_Backtab);
        ASSERT_EQ(dialog.focusWidget(), intraDay);
        // Arriving by Shift+Tab also selects the whole value, so 150 replaces it.
        QTest::keyClicks(intraDay, "150");
        // A click puts the caret where it falls, selecting nothing.
        QTest::mouseClick(daily, Qt::LeftButton, {},
                          QPoint(daily->width() - 4, daily->height() / 2));
        // Clicked four pixels in from the right end, the caret lands after the last digit, so the
        // Backspace below removes that digit.
        EXPECT_EQ(dialog.focusWidget(), daily);
        EXPECT_TRUE(daily->selectedText().isEmpty());
        QTest::keyClick(daily, Qt::Key_Backspace);
        dialog.button("OK")->click();
    };
    EXPECT_TRUE(editStockwatchProperties(world.watch(), world.host, world.files));
    EXPECT_EQ(world.watch().intraDayHistory(), 150);
    EXPECT_EQ(world.watch().dailyHistoryDays(), 10) << "100 less its last digit";
}

// Whether `right` stands on the row of `left`, after it.
bool besideOnItsRow(const QWidget& left, const QWidget& right, const QWidget& within) {
    const QRect a(left.mapTo(&within, QPoint()), left.size());
    const QRect b(right.mapTo(&within, QPoint()), right.size());
    // Centres within half the left widget's height of each other count as one row. QRect::right()
    // is the last pixel column, so a left box at x 10 that is 50 wide ends at 59, and a widget
    // starting at 59 still counts as after it.
    return std::abs(a.center().y() - b.center().y()) <= a.height() / 2 && b.left() >= a.right();
}

QLabel* labelTexted(FormDialog& dialog, const QString& text) {
    // Returns the first label whose text matches exactly, mnemonic marks and all, or null when
    // none does.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == text) {
            return label;
        }
    }
    return nullptr;
}

TEST(ProgramForms, TheProfitCalculatorCalculatesOnEnterAndShowsItsFiguresWithUnits) {
    ProgramWorld world;
    world.watch().commission = 1.0f;
    world.watch().commissionIsPercent = true;
    world.watch().stampDutyPercent = 0.5f;
    world.automation.onForm = [](FormDialog& dialog) {
        activate(dialog);
        auto box = [&](const char* name) {
            auto* edit = qobject_cast<QLineEdit*>(dialog.fieldWidget(name));
            EXPECT_NE(edit, nullptr) << name;
            return edit;
        };
        QLineEdit* quantity = box("Quantity");
        ASSERT_NE(quantity, nullptr);
        ASSERT_EQ(dialog.focusWidget(), quantity);
        QTest::keyClicks(quantity, "1000");
        QTest::keyClick(quantity, Qt::Key_Tab);
        QTest::keyClicks(dialog.focusWidget(), "100");  // the buy price
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(dialog.focusWidget(), "10");  // the profit %
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);

        EXPECT_TRUE(dialog.isVisible()) << "Enter calculates; it does not close";
        // The expected figures fit the 1% commission and 0.5% duty set above. 1000 at 100p is
        // £1000, and 1.5% on top makes £1015. A 10% profit makes £1116.50 after selling costs;
        // that is 99% of £1127.78, so 112.78p a share.
        EXPECT_EQ(box("Sell Price")->text(), "112.78");
        EXPECT_EQ(box("Total sale")->text(), "1116.50");
        // Enter again, on the figures calculated: the form stays.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());

        for (const char* figure : {"Buy value", "Buy costs", "Total purchase", "Sell value",
                                   "Sell costs", "Total sale", "Profit value"}) {
            SCOPED_TRACE(figure);
            QLineEdit* shown = box(figure);
            ASSERT_NE(shown, nullptr);
            // Each figure is read-only, frameless and out of the Tab chain, so a typed 9 must not
            // end up at the end of its text.
            EXPECT_TRUE(shown->isReadOnly());
            EXPECT_FALSE(shown->hasFrame()) << "a figure, not a box to type into";
            EXPECT_EQ(shown->focusPolicy() & Qt::TabFocus, 0) << "Tab passes it by";
            QTest::keyClicks(shown, "9");
            EXPECT_NE(shown->text().right(1), "9");
        }
        struct Unit {
            const char* field;
            QString unit;
        };
        for (const Unit& u : {Unit{"Buy Price", "p"}, Unit{"Sell Price", "p"},
                              Unit{"Buy value", QStringLiteral("\u00a3")},
                              Unit{"Profit value", QStringLiteral("\u00a3")}}) {
            SCOPED_TRACE(u.field);
            QWidget* field = box(u.field);
            QLabel* unit = nullptr;
            for (QLabel* label : dialog.findChildren<QLabel*>()) {
                // Of the labels showing the unit beside the box, the last one found is kept.
                if (label->text() == u.unit && besideOnItsRow(*field, *label, dialog)) {
                    unit = label;
                }
            }
            ASSERT_NE(unit, nullptr) << "no unit just after the box";
            const int gap = unit->mapTo(&dialog, QPoint()).x() -
                            (field->mapTo(&dialog, QPoint()).x() + field->width());
            // The gap from the box's right edge to the unit must be under three lines of the
            // unit's font.
            EXPECT_LT(gap, 3 * unit->fontMetrics().height());
        }
        EXPECT_TRUE(dialog.grab().save(testing::picturePath("profit_calculator.png")));
        dialog.button("Close")->click();
    };
    showProfitCalculator(world.watch(), world.host);
    // Close is the only result recorded, so neither press of Return closed the form.
    EXPECT_EQ(world.automation.results, std::vector<std::string>{"Close"});
}

TEST(ProgramForms, MessageBoxesShowTheIconOfTheirKind) {
    ProgramWorld world;
    const std::pair<MessageKind, QMessageBox::Icon> kinds[] = {
        {MessageKind::Information, QMessageBox::Information},
        {MessageKind::Warning, QMessageBox::Warning},
        {MessageKind::Error, QMessageBox::Critical},
    };
    for (const auto& [kind, icon] : kinds) {
        // Each call shows one box, so the last icon recorded belongs to this kind.
        world.host.messageBox("A message", kind);
        ASSERT_FALSE(world.automation.icons.empty());
        EXPECT_EQ(world.automation.icons.back(), icon);
    }
    // A refusal by a form is a warning: the person can put it right.
    world.automation.onForm = [](FormDialog& dialog) {
        ASSERT_EQ(dialog.enter("Stop Loss", "250"), "");
        dialog.button("OK")->click();
    };
    // Entering 250 brings up one message box, the fourth in all, and it must carry the warning
    // icon.
    setStopLoss(world.watch(), world.selected(), world.host);
    ASSERT_EQ(world.automation.icons.size(), 4u);
    EXPECT_EQ(world.automation.icons.back(), QMessageBox::Warning);
}

TEST(ProgramForms, ATipIsTextThatWraps) {
    ProgramWorld world;
    world.automation.onForm = [](FormDialog& dialog) {
        auto* line = qobject_cast<QLabel*>(dialog.fieldWidget("Tip line 1"));
        ASSERT_NE(line, nullptr) << "text, not a box";
        EXPECT_TRUE(line->wordWrap());
        EXPECT_TRUE(line->text().startsWith("The quick brown fox"));
        EXPECT_LE(line->width(), dialog.width());
        // A height of more than two lines means the long first tip line wrapped onto at least
        // three.
        EXPECT_GT(line->height(), 2 * line->fontMetrics().height()) << "it takes several lines";
        EXPECT_TRUE(line->isVisible());
        // The tips file has no third line, yet a row for it exists, hidden.
        auto* missing = qobject_cast<QLabel*>(dialog.fieldWidget("Tip line 3"));
        ASSERT_NE(missing, nullptr);
        EXPECT_FALSE(missing->isVisible()) << "a line the tip does not have takes no room";
        EXPECT_TRUE(dialog.grab().save(testing::picturePath("tips.png")));
    };
    showTips(world.host, world.tips.path().string(), world.settings);
    // Only the tips form was shown.
    EXPECT_EQ(world.automation.titles, std::vector<std::string>{kTipsTitle});
}

TEST(ProgramForms, GraphPropertiesStandInTwoColumnsWithEachOptionBesideItsSeries) {
    ProgramWorld world;
    world.automation.onForm = [](FormDialog& dialog) {
        struct Pair {
            const char* series;
            const char* option;
        };
        for (const Pair& p :
             {Pair{"Mid Price", "Filter Mid Price"}, Pair{"Bid Price", "Filter Bid Price"},
              Pair{"Price Change", "Price Change height"},
              Pair{"Price Spread", "Price Spread height"}, Pair{"Volume", "Volume height"},
              Pair{"Volume Diff", "Volume Diff height"}, Pair{"Overlay", "Overlay height"},
              Pair{"Overlay height", "Epic"}, Pair{"Moving Average 1", "Moving Average 1 window"},
              Pair{"Moving Average 3", "Moving Average 3 window"}}) {
            SCOPED_TRACE(p.option);
            QWidget* series = dialog.fieldWidget(p.series);
            QWidget* option = dialog.fieldWidget(p.option);
            ASSERT_NE(series, nullptr);
            ASSERT_NE(option, nullptr);
            // The pair of Overlay height and Epic chains the rows: the option of one row is itself
            // the left-hand field of the next.
            EXPECT_TRUE(besideOnItsRow(*series, *option, dialog));
        }
        // The secondaries of the lower third stand in a column of their own.
        const QWidget* bid = dialog.fieldWidget("Bid Price");
        const QWidget* volume = dialog.fieldWidget("Volume");
        // Volume starts to the right of where the Bid Price box ends, so the two do not share a
        // column.
        EXPECT_GT(volume->mapTo(&dialog, QPoint()).x(),
                  bid->mapTo(&dialog, QPoint()).x() + bid->width());
        auto* window = qobject_cast<QLineEdit*>(dialog.fieldWidget("Moving Average 1 window"));
        ASSERT_NE(window, nullptr);
        // Less than ten widths of '0': the window box is sized to its figures, not stretched.
        EXPECT_LT(window->width(), 10 * window->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    };
    editGraphProperties(world.watch(), world.host, true);
    EXPECT_EQ(world.automation.titles, std::vector<std::string>{kGraphPropertiesTitle});
}

TEST(ProgramForms, StockwatchPropertiesKeepTheSourceButtonsInTheirGroup) {
    ProgramWorld world;
    world.automation.onForm = [](FormDialog& dialog) {
        QGroupBox* sources = nullptr;
        for (QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
            // If several group boxes carry this title, the last one found is the one checked.
            if (box->title() == "Select Update Type") {
                sources = box;
            }
        }
        ASSERT_NE(sources, nullptr);
        for (const char* source : {"None", "ESI", "HSWT", "Yahoo"}) {
            SCOPED_TRACE(source);
            ASSERT_NE(dialog.button(source), nullptr);
            EXPECT_TRUE(sources->isAncestorOf(dialog.button(source)));
        }
        for (const char* closing : {"OK", "Cancel"}) {
            EXPECT_FALSE(sources->isAncestorOf(dialog.button(closing)));
        }
        // Boxes as wide as their figures, each unit just after its box.
        auto* intraDay = qobject_cast<QLineEdit*>(dialog.fieldWidget("Intra Day History"));
        auto* daily = qobject_cast<QLineEdit*>(dialog.fieldWidget("Daily Extended History"));
        ASSERT_NE(intraDay, nullptr);
        ASSERT_NE(daily, nullptr);
        EXPECT_LT(daily->width(), intraDay->width()) << "999 takes less room than 9999";
        // Under a quarter of the dialog's width, so the box does not stretch across it.
        EXPECT_LT(intraDay->width(), dialog.width() / 4);
        QLabel* days = labelTexted(dialog, "Days");
        ASSERT_NE(days, nullptr);
        EXPECT_TRUE(besideOnItsRow(*daily, *days, dialog));
    };
    editStockwatchProperties(world.watch(), world.host, world.files);
}

TEST(ProgramForms, ATimeIsOneBoxAndTheNoteARowOfItsOwn) {
    ProgramWorld world;
    world.automation.onForm = [](FormDialog& dialog) {
        auto* start = qobject_cast<QLineEdit*>(dialog.fieldWidget("Trading start time"));
        ASSERT_NE(start, nullptr);
        // The time field and its hours and minutes fields all map to the same box.
        EXPECT_EQ(start, dialog.fieldWidget("Trading start hours"));
        EXPECT_EQ(start, dialog.fieldWidget("Trading start minutes"));
        EXPECT_EQ(start->displayText(), "08:00");
        // With a single box for each time, the dialog has no separate label for the colon.
        EXPECT_EQ(labelTexted(dialog, ":"), nullptr) << "no lone colon";
        QLabel* note = nullptr;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().startsWith("Note these are")) {
                note = label;
            }
        }
        ASSERT_NE(note, nullptr);
        auto* end = qobject_cast<QLineEdit*>(dialog.fieldWidget("Trading end time"));
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->displayText(), "17:30");
        EXPECT_GE(note->mapTo(&dialog, QPoint()).y(),
                  end->mapTo(&dialog, QPoint()).y() + end->height())
            << "the note is under the times, not a unit beside one";
        activate(dialog);
        // Focus is given as if by Tab, like the walk in the typing test, so the typed digits
        // replace 08:00 instead of joining it.
        start->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(start, "0915");
        EXPECT_EQ(start->displayText(), "09:15");
        // enter sets the minutes part alone, which the shared box then shows as 17:05; an empty
        // result means it was taken.
        EXPECT_EQ(dialog.enter("Trading end minutes", "5"), "");
        EXPECT_EQ(end->displayText(), "17:05");
        dialog.button("OK")->click();
    };
    EXPECT_TRUE(editPreferences(world.host, world.settings));
    EXPECT_EQ(world.settings.preferences.tradingStartTime, Time(9, 15, 0));
    // After OK the settings hold both times, with their seconds at zero.
    EXPECT_EQ(world.settings.preferences.tradingEndTime, Time(17, 5, 0));
}

}  // namespace
}  // namespace quotarium
