/*
 * Maps a keystroke in a stock view to what it does. Keys held with Control or Alt bind nothing.
 * Shift+F10 and Menu open the popup, Delete deletes the stock, and every other key goes to the
 * table or graph mapping by mode. An empty KeyBinding means the key is not handled.
 */
#include "display/view_keys.h"

#include "display/command_ids.h"

namespace quotarium {

namespace {

// Wraps a command id as a binding that runs it.
KeyBinding run(int command) {
    return {KeyEffect::Command, command};
}

KeyBinding tableKey(ViewKey key) {
    switch (key) {
        case ViewKey::Up:
            return {KeyEffect::SelectPreviousRow};
        case ViewKey::Down:
            return {KeyEffect::SelectNextRow};
        case ViewKey::Left:
            return {KeyEffect::ScrollLeft};
        case ViewKey::Right:
            return {KeyEffect::ScrollRight};
        case ViewKey::PageUp:
            return {KeyEffect::ScrollPageUp};
        case ViewKey::PageDown:
            return {KeyEffect::ScrollPageDown};
        case ViewKey::Home:
            return {KeyEffect::ScrollToTop};
        case ViewKey::End:
            return {KeyEffect::ScrollToBottom};
        case ViewKey::Enter:
            return run(kCommandGraph);
        default:
            // A key without a table meaning gives the empty binding.
            return {};
    }
}

KeyBinding graphKey(ViewKey key) {
    switch (key) {
        case ViewKey::Left:
        case ViewKey::PageUp:
            // In the graph, horizontal and paging keys step between stocks instead of scrolling.
            return run(kCommandGraphPreviousStock);
        case ViewKey::Right:
        case ViewKey::PageDown:
            return run(kCommandGraphNextStock);
        case ViewKey::Escape:
        case ViewKey::Enter:
            return run(kCommandReturnToTable);
        default:
            return {};
    }
}

}  // namespace

KeyBinding viewKeyBinding(const KeyStroke& stroke, bool graphMode) {
    // Checked first, so Delete and Menu held with a modifier bind nothing either.
    if (stroke.control || stroke.alt) {
        return {};
    }
    switch (stroke.key) {
        case ViewKey::F10:
            // Plain F10 is the desktop's key for the menu bar.
            return stroke.shift ? KeyBinding{KeyEffect::PopupMenu} : KeyBinding{};
        case ViewKey::Menu:
            return {KeyEffect::PopupMenu};
        case ViewKey::Delete:
            return run(kCommandDeleteStock);
        default:
            return graphMode ? graphKey(stroke.key) : tableKey(stroke.key);
    }
}

}  // namespace quotarium
