/*
 * Works out whether each command's menu item or toolbar button is enabled and ticked. commandState
 * finds the entry by id and builds a context from the router, the application and the active view.
 * It then runs the entry's own rule, or, when the entry has none, a default that depends on the
 * command's level. A last step greys out commands that change a document while the active view's
 * document is being updated. The state_rules are built on withView, which greys out when no view
 * exists, and on modeRule and historyRule, which tick the item that matches the watch list's
 * display mode or History field.
 */
#include "app/command_state.h"

#include <algorithm>
#include <iterator>

#include "app/command_router.h"
#include "app/command_table.h"
#include "app/quotarium_app.h"
#include "display/command_ids.h"
#include "display/quotarium_view.h"
#include "display/table_view_state.h"
#include "graphs/graph_properties.h"
#include "model/stockwatch.h"

namespace quotarium {

namespace {

// Enabled with a window open; checked when its watch list satisfies `shown`.
template <typename Predicate>
CommandState withView(const CommandStateContext& c, Predicate shown) {
    // With no active view there is no watch list to read, so the command is both greyed out and
    // unticked.
    if (c.view == nullptr) {
        return {false, false};
    }
    return {true, shown(c.view->stockwatch())};
}

// Ticks only the item whose mode equals displayMode; with displayMode kDisplayGraph, graphMode
// ticks and the other mode items are enabled but unticked.
CommandState modeRule(const CommandStateContext& c, int mode) {
    return withView(c, [mode](const Stockwatch& s) { return s.displayMode == mode; });
}

// Ticked only in History mode with a matching field; in any other mode every History item is
// unticked, whatever historyField holds.
CommandState historyRule(const CommandStateContext& c, int field) {
    return withView(c, [field](const Stockwatch& s) {
        return s.displayMode == kDisplayHistory && s.historyField == field;
    });
}

// The default for entries without a rule is never ticked: Application commands are always enabled,
// and View and Document commands need an active view.
CommandState byLevel(const CommandEntry& entry, const CommandStateContext& c) {
    if (entry.level == CommandLevel::Application) {
        return {true, false};
    }
    return {c.view != nullptr, false};
}

}  // namespace

namespace state_rules {

CommandState snapMode(const CommandStateContext& c) {
    return modeRule(c, kDisplaySnap);
}
CommandState alertsMode(const CommandStateContext& c) {
    return modeRule(c, kDisplayAlerts);
}
CommandState portfolioMode(const CommandStateContext& c) {
    return modeRule(c, kDisplayPortfolio);
}
CommandState diffMode(const CommandStateContext& c) {
    return modeRule(c, kDisplayDiff);
}
CommandState graphMode(const CommandStateContext& c) {
    return modeRule(c, kDisplayGraph);
}
CommandState historyBid(const CommandStateContext& c) {
    return historyRule(c, kHistoryBid);
}
CommandState historyOffer(const CommandStateContext& c) {
    return historyRule(c, kHistoryOffer);
}
CommandState historySpread(const CommandStateContext& c) {
    return historyRule(c, kHistorySpread);
}
CommandState historyMid(const CommandStateContext& c) {
    return historyRule(c, kHistoryMid);
}
CommandState historyChange(const CommandStateContext& c) {
    return historyRule(c, kHistoryChange);
}
CommandState historyVolume(const CommandStateContext& c) {
    return historyRule(c, kHistoryVolume);
}
CommandState historySingle(const CommandStateContext& c) {
    return historyRule(c, kHistorySingle);
}

// The toggles are on as their commands read them: percentages when the
// field is 1, differences when it is anything but 0.
CommandState percentToggle(const CommandStateContext& c) {
    return withView(c, [](const Stockwatch& s) { return s.diffAsPercent == 1; });
}
CommandState historyDiffsToggle(const CommandStateContext& c) {
    return withView(c, [](const Stockwatch& s) { return s.historyAsDiffs != 0; });
}

// Enables without ever ticking.
CommandState inGraphMode(const CommandStateContext& c) {
    return {c.view != nullptr && c.view->inGraphMode(), false};
}

CommandState ftseOverlayToggle(const CommandStateContext& c) {
    // Short-circuiting means showsFtseOverlay reads the watch list only once a view exists and is
    // in Graph mode.
    const bool graphed = c.view != nullptr && c.view->inGraphMode();
    return {graphed, graphed && showsFtseOverlay(c.view->stockwatch())};
}

// busy() drives both this rule and noUpdateUnderWay, so exactly one of Cancel Update and Remote
// Update All is enabled at any moment.
CommandState updateUnderWay(const CommandStateContext& c) {
    return {c.app.updates().busy(), false};
}

CommandState noUpdateUnderWay(const CommandStateContext& c) {
    return {!c.app.updates().busy(), false};
}

CommandState autoUpdateCycling(const CommandStateContext& c) {
    return {c.app.scheduler().cycling(), false};
}

// The frame hooks are callables tested for presence; a main window without the hook greys the
// command out.
CommandState fontChooser(const CommandStateContext& c) {
    return {static_cast<bool>(c.router.frame().chooseFont), false};
}

// A view is required because printCommand hands the active view to the hook; printSetup drops that
// check because Print Setup passes nullptr instead.
CommandState printing(const CommandStateContext& c) {
    return {c.view != nullptr && static_cast<bool>(c.router.frame().print), false};
}

CommandState printSetup(const CommandStateContext& c) {
    return {static_cast<bool>(c.router.frame().print), false};
}

// Both clipboard hooks must be present, although copyCommand uses only one of them, chosen by the
// view's mode.
CommandState copying(const CommandStateContext& c) {
    const FrameHooks& frame = c.router.frame();
    return {c.view != nullptr && frame.copyTable && frame.copyPicture, false};
}

CommandState graphImageExport(const CommandStateContext& c) {
    return {c.view != nullptr && c.view->inGraphMode() && c.router.frame().makeImage, false};
}

CommandState windowArrangement(const CommandStateContext& c) {
    return {c.view != nullptr && static_cast<bool>(c.router.frame().arrangeWindows), false};
}

}  // namespace state_rules

bool changesDocument(int id) {
    const CommandEntry* entry = findCommand(id);
    return entry != nullptr && entry->changesDocument;
}

// An unknown id yields a command that is disabled and unticked.
CommandState commandState(int id, const CommandRouter& router) {
    const CommandEntry* entry = findCommand(id);
    if (entry == nullptr) {
        return {false, false};
    }
    // context.view stays nullptr when no window is active, which every rule and the default check
    // before use.
    const CommandStateContext context{router, router.app(), router.activeView()};
    // An entry's own rule replaces the level default completely; Remote Update All, with
    // noUpdateUnderWay, is enabled even with no window open.
    CommandState state = entry->state != nullptr ? entry->state(context) : byLevel(*entry, context);
    if (context.view != nullptr && changesDocument(id) &&
        router.app().updates().updating(context.view->document())) {
        // Only enabled is cleared, and after the rule has run, so no rule can lift it; a ticked
        // item stays ticked but greyed.
        state.enabled = false;
    }
    return state;
}

}  // namespace quotarium
