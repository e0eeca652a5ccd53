// The keys of the main window's menus: the command table's shortcuts on the
// actions, and a mnemonic of its own for each item of each menu.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <set>

#include "app/command_table.h"
#include "app/menu_layout.h"
#include "display/command_ids.h"
#include "frame_fixture.h"

namespace quotarium {
namespace {

using testing::FrameTest;

class MenuKeys : public FrameTest {};

TEST_F(MenuKeys, EveryActionCarriesTheCommandTablesShortcuts) {
    for (const CommandEntry& entry : commandTable()) {
        if (!isMenuCommand(entry)) {
            continue;  // a key of a window, with no menu item
        }
        SCOPED_TRACE(entry.menuText);
        QAction* action = frame->commandAction(entry.id);
        ASSERT_NE(action, nullptr);
        const QString wanted = QString::fromLatin1(entry.shortcut.data(),
                                                   static_cast<qsizetype>(entry.shortcut.size()));
        EXPECT_EQ(action->shortcuts(), wanted.isEmpty() ? QList<QKeySequence>()
                                                        : QKeySequence::listFromString(
                                                              wanted, QKeySequence::PortableText));
    }
    struct {
        int id;
        QKeySequence keys;
    } cases[] = {
        {kCommandSnapshot, QKeySequence(Qt::CTRL | Qt::Key_1)},
        {kCommandPreviousDiff, QKeySequence(Qt::CTRL | Qt::Key_4)},
        {kCommandHistoryVolume, QKeySequence(Qt::CTRL | Qt::Key_0)},
        {kCommandRemoteUpdate, QKeySequence(Qt::Key_F5)},
        {kCommandRemoteUpdateAll, QKeySequence(Qt::SHIFT | Qt::Key_F5)},
        {kCommandNew, QKeySequence(QKeySequence::New)},
        {kCommandCancelUpdate, QKeySequence(Qt::Key_Escape)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(frame->commandAction(c.id)->shortcut(), c.keys);
    }
}

TEST_F(MenuKeys, NoTwoActionsShareAShortcut) {
    std::map<QKeySequence, QString> taken;
    for (const CommandEntry& entry : commandTable()) {
        if (!isMenuCommand(entry)) {
            continue;  // a key of a window, with no menu item
        }
        for (const QKeySequence& keys : frame->commandAction(entry.id)->shortcuts()) {
            SCOPED_TRACE(keys.toString().toStdString());
            auto [place, added] = taken.emplace(keys, frame->commandAction(entry.id)->text());
            EXPECT_TRUE(added) << place->second.toStdString();
        }
    }
}

TEST_F(MenuKeys, ADisplayModesShortcutSwitchesToIt) {
    ViewWidget& view = open(writeWatchList("keys.qtw", 3));
    QTest::keyClick(&view, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(view.view().stockwatch().displayMode, kDisplayPortfolio);
    QTest::keyClick(&view, Qt::Key_8, Qt::ControlModifier);
    EXPECT_EQ(view.view().stockwatch().displayMode, kDisplayHistory);
    EXPECT_EQ(view.view().stockwatch().historyField, kHistoryMid);
}

// Checks `menu` and each of its submenus, each a menu of its own.
void expectUniqueMnemonics(const QMenu& menu, int& menusSeen) {
    SCOPED_TRACE(menu.title().toStdString());
    ++menusSeen;
    std::set<QKeySequence> seen;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible()) {
            continue;
        }
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        if (!key.isEmpty()) {
            EXPECT_TRUE(seen.insert(key).second) << action->text().toStdString();
        }
        if (action->menu() != nullptr) {
            expectUniqueMnemonics(*action->menu(), menusSeen);
        }
    }
}

TEST_F(MenuKeys, EachMenuAsBuiltHasNoMnemonicTwice) {
    // A recent file and a window whose names hold "&" among the items.
    open(writeWatchList("R&D.qtw", 1));
    frame->windowMenu()->aboutToShow();
    std::set<QKeySequence> titles;
    int menusSeen = 0;
    for (QAction* action : frame->menuBar()->actions()) {
        SCOPED_TRACE(action->text().toStdString());
        EXPECT_TRUE(titles.insert(QKeySequence::mnemonic(action->text())).second);
        ASSERT_NE(action->menu(), nullptr);
        expectUniqueMnemonics(*action->menu(), menusSeen);
    }
    EXPECT_EQ(menusSeen, 11);  // eight menus, History, Move Range and Set Range
    ASSERT_FALSE(frame->recentFileActions().empty());
    EXPECT_TRUE(frame->recentFileActions().front()->text().endsWith("R&&D.qtw"));
}

}  // namespace
}  // namespace quotarium
