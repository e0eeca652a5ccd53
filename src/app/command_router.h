#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "app/command_table.h"
#include "app/graph_image_export.h"
#include "display/table_clipboard.h"
#include "platform/canvas.h"

namespace quotarium {

// Said, after the watch list's title, when a command that would change a
// watch list is chosen while it is being updated.
inline constexpr const char* kBusyUpdating =
    " is being updated. Wait for the update to end, or cancel it (Esc), and try again.";

class CQuotariumApp;
class CQuotariumDoc;
class CQuotariumView;

// What the main window does for the router: the windows of documents and the
// end of the program. Any of them may be left empty.
struct FrameHooks {
    // A document was made or opened (or opened again): show a window on it
    // and make that window the active one.
    std::function<void(CQuotariumDoc&)> openWindow;
    // The document is about to be destroyed: destroy its windows first.
    std::function<void(CQuotariumDoc&)> closeWindows;
    // "E&xit" was chosen: close the main window.
    std::function<void()> exit;
    // "&Fonts...": the platform's font chooser, started on `current`; nothing
    // when cancelled. Without it the command is unavailable.
    std::function<std::optional<FontSpec>(const FontSpec& current)> chooseFont{};
    // Cascade, tile or arrange the document windows (the command's id).
    std::function<void(int id)> arrangeWindows{};
    // The platform's printing: "P&rint Setup..." (view nullptr), or the pages
    // of `view` (CQuotariumView::printPages) with the print dialog, straight
    // to the default printer, or in a preview window, by the command's id.
    // Without it the print commands are unavailable.
    std::function<void(int id, CQuotariumView* view)> print{};
    // The clipboard: a table as text and HTML, or a picture of `size` drawn
    // by `draw`. Without both "&Copy" is unavailable.
    std::function<void(const ClipboardTable& table)> copyTable{};
    std::function<void(Size size, const std::function<void(Canvas&)>& draw)> copyPicture{};
    // Image files of drawings; without it graphs cannot be exported as images.
    ImageFileMaker makeImage{};
};

// Delivers menu and toolbar commands by their numeric id: to the active view
// first (which passes the document window's other commands on), then to its
// document, then to the main window and the application.
class CommandRouter {
public:
    CommandRouter(CQuotariumApp& app, FrameHooks frame);

    CQuotariumApp& app() const { return *m_app; }
    const FrameHooks& frame() const { return m_frame; }

    // The view menu commands go to; nullptr when no document window is open.
    void setActiveView(CQuotariumView* view) { m_activeView = view; }
    CQuotariumView* activeView() const { return m_activeView; }

    // Runs command `id`; returns the level that took it, or nothing when none
    // did (an unknown id, or a view or document command with no window open).
    std::optional<CommandLevel> route(int id);
    // Runs the command whose menu text matches `menuText` (findCommandByText).
    std::optional<CommandLevel> route(std::string_view menuText);

private:
    CQuotariumApp* m_app;
    FrameHooks m_frame;
    CQuotariumView* m_activeView = nullptr;
};

}  // namespace quotarium
