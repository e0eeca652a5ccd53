#include "app/menu_layout.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_prompt.h"
#include "app/command_table.h"
#include "display/command_ids.h"

namespace quotarium {
namespace {

const MenuItem* findSubmenu(const std::vector<MenuItem>& items, const std::string& title) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Submenu && item.title == title) {
            return &item;
        }
    }
    return nullptr;
}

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
        SCOPED_TRACE(entry.menuText);
        EXPECT_EQ(std::count(inMenus.begin(), inMenus.end(), entry.id), 1);
    }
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
    EXPECT_EQ(commandsOf(*move), (std::vector<int>{32805, 32806, 32807, 32808, 32809, 32810}));
    EXPECT_EQ(commandsOf(*set),
              (std::vector<int>{32841, 32899, 32831, 32832, 32844, 32845, 32847}));
}

TEST(MenuLayout, RecentFilesEndTheFileMenuBeforeExitAndWindowsEndTheWindowMenu) {
    const MenuItem* file = findSubmenu(menuBar(), "&File");
    ASSERT_NE(file, nullptr);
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
    for (const CommandEntry& entry : commandTable()) {
        SCOPED_TRACE(entry.id);
        EXPECT_FALSE(commandPrompt(entry.id).empty());
    }
}

}  // namespace
}  // namespace quotarium
