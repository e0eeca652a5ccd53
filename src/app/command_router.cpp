/*
 * Routes a command id to the level that handles it, and refuses any command that changes a
 * document while that document is being updated. View commands run on the active view. The rest
 * are looked up in the command table and called with a context built from the application, the
 * router, the active view and that view's document.
 */
#include "app/command_router.h"

#include "app/command_state.h"
#include "app/quotarium_app.h"
#include "display/quotarium_view.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "platform/form_host.h"

namespace quotarium {

CommandRouter::CommandRouter(CQuotariumApp& app, FrameHooks frame)
    : m_app(&app), m_frame(std::move(frame)) {}

std::optional<CommandLevel> CommandRouter::route(int id) {
    // A key or popup menu reaches here as well as the greyed-out menu item.
    if (m_activeView != nullptr && changesDocument(id) &&
        m_app->updates().updating(m_activeView->document())) {
        // Not silently: a window's close button or a key does not grey out.
        m_app->documents().forms().messageBox(m_activeView->document().title() + kBusyUpdating,
                                              MessageKind::Warning);
        return std::nullopt;
    }
    const CommandEntry* entry = findCommand(id);
    if (entry == nullptr) {
        return std::nullopt;
    }
    if (entry->level == CommandLevel::View) {
        if (m_activeView == nullptr ||
            !runViewCommand(id, *m_activeView, m_app->documents(), m_app->clock())) {
            return std::nullopt;
        }
        return CommandLevel::View;
    }
    CommandContext context{*m_app, *this, m_activeView,
                           m_activeView ? &m_activeView->document() : nullptr, id};
    // Only document commands require a document; commands of other levels run even when the view
    // and document are null.
    if (entry->level == CommandLevel::Document && context.document == nullptr) {
        return std::nullopt;
    }
    // A handler that returns false counts as not taken, the same as an unknown id.
    if (!std::get<CommandHandlerFunction>(entry->handler)(context)) {
        return std::nullopt;
    }
    return entry->level;
}

std::optional<CommandLevel> CommandRouter::route(std::string_view menuText) {
    const CommandEntry* entry = findCommandByText(menuText);
    if (entry == nullptr) {
        return std::nullopt;
    }
    // Going through route(id) applies the same busy check and level rules to commands chosen by
    // their text.
    return route(entry->id);
}

}  // namespace quotarium
