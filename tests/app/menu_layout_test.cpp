/*
 * Checks the menu bar, toolbars, mnemonics, shortcuts and prompts against the command table, so
 * that each command stays reachable and no key or letter is claimed twice within one menu. Menus
 * are trees of MenuItem values. Two local helpers search one level of such a tree, and
 * expectUniqueMnemonics recurses through all of it. menuCommandIds gives command ids in menu
 * order, and findCommand and commandTable give each id's menu text and shortcut.
 */
#include "app/menu_layout.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_prompt.h"
#include "app/command_table.h"
#include "display/command_ids.h"
#include "display/quotarium_view.h"

namespace quotarium {
namespace {

// Searches only the given level, not nested submenus, and returns the first submenu whose title
// matches exactly, ampersands included; it gives nullptr when none matches, so callers assert
// before dereferencing.
const MenuItem* findSubmenu(const std::vector<MenuItem>& items, const std::string& title) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Submenu && item.title == title) {
            return &item;
        }
    }
    return nullptr;
}

// Keeps only Command items, in menu order; ids inside nested submenus are not collected.
std::vector<int> commandsOf(const MenuItem& menu) {
    std::vector<int> ids;
    for (const MenuItem& item : menu.items) {
        if (item.kind == MenuItem::Kind::Command) {
            ids.push_back(item.id);
        }
    }
    return ids;
}

TEST(MenuLayout, EveryCommandOfTheTableIsInExactlyOneMenu) {
    std::vector<int> inMenus = menuCommandIds();
    for (const CommandEntry& entry : commandTable()) {
        if (!isMenuCommand(entry)) {
            continue;  // a key of a window, with no menu item
        }
        SCOPED_TRACE(entry.menuText);
        // A count of 0 means the command has no menu item, and 2 or more means it appears more
        // than once.
        EXPECT_EQ(std::count(inMenus.begin(), inMenus.end(), entry.id), 1);
    }
    // The reverse direction: every id placed in a menu must have an entry in the table.
    for (int id : inMenus) {
        SCOPED_TRACE(id);
        EXPECT_NE(findCommand(id), nullptr);
    }
}

TEST(MenuLayout, TheMenusComeInTheirOrderWithTheRangeSubmenusUnderView) {
    std::vector<std::string> titles;
    for (const MenuItem& menu : menuBar()) {
        titles.push_back(menu.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&View", "&Stock", "&Alerts",
                                                "&Updates", "&Window", "&Help"}));
    const MenuItem* view = findSubmenu(menuBar(), "&View");
    ASSERT_NE(view, nullptr);
    const MenuItem* move = findSubmenu(view->items, "&Move Range");
    const MenuItem* set = findSubmenu(view->items, "Set Range");
    ASSERT_NE(move, nullptr);
    ASSERT_NE(set, nullptr);
    // The Set Range submenu lists 32831 before 32832, while the range toolbar lists them the other
    // way round; each order is pinned as it stands.
    EXPECT_EQ(commandsOf(*move), (std::vector<int>{32805, 32806, 32807, 32808, 32809, 32810}));
    EXPECT_EQ(commandsOf(*set),
              (std::vector<int>{32841, 32899, 32831, 32832, 32844, 32845, 32847}));
}

TEST(MenuLayout, RecentFilesEndTheFileMenuBeforeExitAndWindowsEndTheWindowMenu) {
    const MenuItem* file = findSubmenu(menuBar(), "&File");
    ASSERT_NE(file, nullptr);
    // Three items are needed before rbegin() + 2 can be dereferenced; the item between the recent
    // files and Exit is not checked.
    ASSERT_GE(file->items.size(), 3u);
    auto last = file->items.rbegin();
    EXPECT_EQ(last->id, kCommandExit);
    EXPECT_EQ((last + 2)->kind, MenuItem::Kind::RecentFiles);
    const MenuItem* window = findSubmenu(menuBar(), "&Window");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->items.back().kind, MenuItem::Kind::WindowList);
}

TEST(MenuLayout, ToolbarsHoldTheirCommandsInOrder) {
    EXPECT_EQ(mainToolbar(),
              (std::vector<int>{57600, 57601, 57603, 32794, 0,     32780, 32778, 32779,
                                32791, 32863, 32776, 32856, 32854, 32775, 32788, 32861,
                                0,     32814, 32815, 0,     32816, 32819}));
    EXPECT_EQ(rangeToolbar(),
              (std::vector<int>{32805, 32806, 32807, 32808, 32809, 32810, 0, 32841, 32899, 32832,
                                32831, 32844, 32845, 32847, 0, 32894}));
}

// Worked through the cases: a single & marks the next character, returned lower-case (&File gives
// f); && is a literal ampersand and is skipped, so R&&D &Notes gives n; a trailing & marks
// nothing; and the first marker wins, so &1 a&b.qtw gives 1.
TEST(MenuLayout, MnemonicsAreReadAsTheMenusReadThem) {
    struct {
        const char* text;
        std::optional<char> mnemonic;
    } cases[] = {
        {"&File", 'f'},        {"Save A&ll", 'l'},      {"Stock Sale...", std::nullopt},
        {"R&&D &Notes", 'n'},  {"Tail&", std::nullopt}, {"&1 a&b.qtw", '1'},
        {"Pre&ferences", 'f'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(menuMnemonic(c.text), c.mnemonic);
    }
}

// Walks `menu` and each of its submenus, each a menu of its own.
void expectUniqueMnemonics(const MenuItem& menu) {
    SCOPED_TRACE(menu.title);
    // A fresh set per call, so the same letter may recur in different menus but not among the
    // items of one menu.
    std::set<char> seen;
    for (const std::string& text : menuTexts(menu)) {
        if (std::optional<char> key = menuMnemonic(text)) {
            // insert returns false in second when the letter was already seen in this menu.
            EXPECT_TRUE(seen.insert(*key).second) << text << " repeats '" << *key << "'";
        }
    }
    for (const MenuItem& item : menu.items) {
        if (item.kind == MenuItem::Kind::Submenu) {
            expectUniqueMnemonics(item);
        }
    }
}

TEST(MenuLayout, NoTwoItemsOfOneMenuShareAMnemonic) {
    // Wraps the top-level menus in a synthetic submenu so that their titles are checked against
    // each other like the items of any menu.
    const MenuItem bar{MenuItem::Kind::Submenu, 0, "menu bar", menuBar()};
    expectUniqueMnemonics(bar);
    // The view's popup menu is flat and is checked with its own set.
    std::set<char> popup;
    for (const MenuEntry& entry : viewPopupMenu()) {
        if (std::optional<char> key = menuMnemonic(entry.text)) {
            EXPECT_TRUE(popup.insert(*key).second) << entry.text;
        }
    }
}

TEST(MenuLayout, MenuTextsAreACommandsTextsAndSubmenuTitlesInOrder) {
    const MenuItem* view = findSubmenu(menuBar(), "&View");
    ASSERT_NE(view, nullptr);
    const std::vector<std::string> texts = menuTexts(*view);
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(texts[0], findCommand(kCommandSnapshot)->menuText);
    // Index 4 is a submenu title placed between command texts, which shows the texts follow item
    // order with submenu titles interleaved.
    EXPECT_EQ(texts[4], "&History");
    EXPECT_EQ(texts[5], findCommand(kCommandGraph)->menuText);
}

// Shortcuts as the menus compare them: the same keys whatever the case.
std::string shortcutKey(std::string_view text) {
    std::string key;
    for (char c : text) {
        // The cast to unsigned char keeps tolower defined for bytes above 127, which a plain char
        // would pass as negative.
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

TEST(CommandShortcuts, EachDisplayModeHasOneInMenuOrderAndUpdatesHaveF5) {
    const std::vector<int> modes = {
        kCommandSnapshot,      kCommandAlerts,       kCommandPortfolio,     kCommandPreviousDiff,
        kCommandHistoryBid,    kCommandHistoryOffer, kCommandHistorySpread, kCommandHistoryMid,
        kCommandHistoryChange, kCommandHistoryVolume};
    const std::vector<int> inMenus = menuCommandIds();
    // The expected digit follows menu order, not the order of the list above.
    std::vector<int> modesInMenuOrder;
    for (int id : inMenus) {
        if (std::find(modes.begin(), modes.end(), id) != modes.end()) {
            modesInMenuOrder.push_back(id);
        }
    }
    // The count must equal the ten modes before shortcuts are matched to positions.
    ASSERT_EQ(modesInMenuOrder.size(), modes.size());
    for (std::size_t i = 0; i < modesInMenuOrder.size(); ++i) {
        SCOPED_TRACE(i);
        // Ten modes take Ctrl+1 to Ctrl+9 and then Ctrl+0: for i = 9, (9 + 1) % 10 is 0.
        const std::string digit = std::to_string((i + 1) % 10);
        EXPECT_EQ(findCommand(modesInMenuOrder[i])->shortcut, "Ctrl+" + digit);
    }
    // These two only need some shortcut, whichever it is.
    EXPECT_FALSE(findCommand(kCommandSingleStock)->shortcut.empty());
    EXPECT_FALSE(findCommand(kCommandGraph)->shortcut.empty());
    EXPECT_EQ(findCommand(kCommandRemoteUpdate)->shortcut, "F5");
    EXPECT_EQ(findCommand(kCommandRemoteUpdateAll)->shortcut, "Shift+F5");
}

TEST(CommandShortcuts, NoTwoCommandsShareAKeyAndNoneTakesAViewsKey) {
    std::set<std::string> seen;
    for (const CommandEntry& entry : commandTable()) {
        if (entry.shortcut.empty()) {
            continue;
        }
        SCOPED_TRACE(entry.menuText);
        // Keys are compared lower-cased, so Ctrl+S and ctrl+s would clash.
        EXPECT_TRUE(seen.insert(shortcutKey(entry.shortcut)).second) << entry.shortcut;
    }
    // The keys a view answers without Ctrl or Alt; Esc alone is shared, on
    // purpose: a graph takes it while it has the focus, the update otherwise.
    for (const char* viewKey : {"up", "down", "left", "right", "pgup", "pgdown", "home", "end",
                                "return", "enter", "del", "shift+f10", "menu"}) {
        SCOPED_TRACE(viewKey);
        // The view keys are written lower-case to match the lower-cased set.
        EXPECT_EQ(seen.count(viewKey), 0u);
    }
}

// The listed ids have prompts of their own, and an id outside them, 12345, is expected to give an
// empty string.
TEST(CommandPrompt, TheProgramsOwnPromptsAndTheMenuTextOtherwise) {
    struct {
        int id;
        const char* prompt;
    } cases[] = {
        {kCommandToggleFtseOverlay, "Toggle FTSE 100 Overlay"},
        {kCommandEditStopLoss, "Edit stop loss value"},
        {kCommandEditAlertPrice, "Enter an alert price"},
        {kCommandAlertSummary, "View alert summary report"},
        {kCommandProfitCalculator, "Profit Calculator"},
        {kCommandEditGraphProperties, "Edit graph properties"},
        {kCommandStockName, "Stock Name"},
        {kCommandSortCriterion, "Sort Criterion"},
        {12345, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(commandPrompt(c.id), c.prompt);
    }
    // Every menu command must end up with a non-empty prompt.
    for (const CommandEntry& entry : commandTable()) {
        if (!isMenuCommand(entry)) {
            continue;  // a key of a window, with no menu item
        }
        SCOPED_TRACE(entry.id);
        EXPECT_FALSE(commandPrompt(entry.id).empty());
    }
}

}  // namespace
}  // namespace quotarium
