#pragma once

namespace quotarium {

// The keys a view answers, named apart from any platform's key codes.
enum class ViewKey {
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Home,
    End,
    Enter,
    Escape,
    Delete,
    F10,
    Menu,  // the keyboard's context-menu key
};

struct KeyStroke {
    ViewKey key = ViewKey::Enter;
    bool shift = false;
    bool control = false;
    bool alt = false;
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// What a key does in a view: runs a command (routed as a menu command is),
// moves the row highlight, scrolls the window, or opens the popup menu at the
// highlighted row.
enum class KeyEffect {
    None,
    Command,
    SelectPreviousRow,
    SelectNextRow,
    ScrollPageUp,
    ScrollPageDown,
    ScrollToTop,
    ScrollToBottom,
    ScrollLeft,
    ScrollRight,
    PopupMenu,
};

struct KeyBinding {
    KeyEffect effect = KeyEffect::None;
    int command = 0;  // for KeyEffect::Command
    friend bool operator==(const KeyBinding&, const KeyBinding&) = default;
};

// What `stroke` does in a table mode, or in Graph mode when `graphMode`. In
// a table the arrows move the highlight (Up, Down) or scroll (Left, Right),
// the page keys scroll, Enter graphs the highlighted stock. In Graph mode
// Left and Page Up step to the previous stock, Right and Page Down to the
// next, Escape and Enter return to the table. In both, Delete deletes the
// selected stock, and Shift+F10 and the Menu key open the popup menu. Keys
// held with Ctrl or Alt are the menus' (the command table's shortcuts), and
// so bind nothing here; Shift changes nothing but F10.
KeyBinding viewKeyBinding(const KeyStroke& stroke, bool graphMode);

}  // namespace quotarium
