#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/view_host.h"

namespace quotarium {

// One item of a menu: a command of the command table, a separator, a
// submenu, or a place the main window fills as it goes (the recent files of
// the File menu, the open windows of the Window menu).
struct MenuItem {
    enum class Kind { Command, Separator, Submenu, RecentFiles, WindowList };

    Kind kind = Kind::Command;
    int id = 0;                   // Command
    std::string title;            // Submenu, with its "&"
    std::vector<MenuItem> items;  // Submenu
};

// The menu bar of the main window: one submenu per menu, in order.
const std::vector<MenuItem>& menuBar();

// The right-button popup menu of every view, in order, each command with its
// popup wording (its other text, else its menu text); id 0 is a separator.
const std::vector<MenuEntry>& viewPopupMenu();

// The commands of the two toolbars in order; 0 is a gap between groups.
const std::vector<int>& mainToolbar();
const std::vector<int>& rangeToolbar();

// Every command id the menu bar (with its submenus) offers, in menu order.
std::vector<int> menuCommandIds();

// The texts `menu` shows at its own level, in order: its commands' menu texts
// and its submenus' titles (not what the submenus hold, nor the places the
// main window fills).
std::vector<std::string> menuTexts(const MenuItem& menu);

// The key that picks `text` in its menu: the character after its first "&"
// that is not "&&", in lower case; nothing when it has none.
std::optional<char> menuMnemonic(std::string_view text);

}  // namespace quotarium
