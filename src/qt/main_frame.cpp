/*
 * The desktop program's main window. It holds document windows in an MDI area, builds its menus
 * and toolbars from the command tables, and sends every command through a CommandRouter whose
 * active view follows the active document window. attach must come first: until then m_router and
 * m_app are null, and runCommand, refresh and the title code do nothing. refresh recomputes every
 * action's enabled and ticked state after each command, each opening of a top-level menu, each
 * view event and each change in the update queue. The recent-file list and the window placement
 * are read and written through openFrameworkSettings, which opens the file anew on each call.
 */
#include "qt/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "app/command_prompt.h"
#include "app/command_state.h"
#include "app/command_table.h"
#include "app/menu_layout.h"
#include "app/quotarium_app.h"
#include "app/update_report.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "qt/child_frame.h"
#include "qt/command_icons.h"
#include "qt/framework_settings.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_font.h"
#include "qt/qt_image_file.h"
#include "qt/qt_printing.h"
#include "qt/qt_status_bar.h"
#include "qt/qt_text.h"
#include "qt/update_progress_pane.h"
#include "qt/view_widget.h"
#include "qt/window_placement.h"

namespace quotarium {

namespace {

constexpr const char* kRecentFileGroup = "Recent File List";

// The keys the command table gives `entry`'s command.
QList<QKeySequence> commandShortcuts(const CommandEntry* entry) {
    if (entry == nullptr || entry->shortcut.empty()) {
        return {};
    }
    return QKeySequence::listFromString(
        QString::fromLatin1(entry->shortcut.data(), static_cast<qsizetype>(entry->shortcut.size())),
        QKeySequence::PortableText);
}

// A path or title shown as a menu item, its "&" shown rather than taken as
// the item's key.
QString menuItemText(int number, const std::string& text) {
    // Example: number 2 and "Profit & Loss" give "&2 Profit && Loss", so the digit is the item's
    // mnemonic and the ampersand shows as itself.
    return QStringLiteral("&%1 %2").arg(number).arg(
        toQString(text).replace(QLatin1Char('&'), QLatin1String("&&")));
}

}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("Quotarium"));
    setCentralWidget(m_mdi);
    setAcceptDrops(true);
    statusBar();  // made now, so that the status panes can be put in it
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &CMainFrame::subWindowActivated);
}

CMainFrame::~CMainFrame() {
    // detach comes first, so the update queue and the document manager stop calling back into a
    // window that is being torn down.
    detach();
    // Windows go before the documents they show, which the application owns.
    if (m_router) {
        m_router->setActiveView(nullptr);
    }
    closeAllWindows();
}

void CMainFrame::detach() {
    if (m_app != nullptr) {
        m_app->updates().setListener(nullptr);
        m_app->documents().releaseRecentFilesChanged(this);
        m_app = nullptr;
    }
}

FrameHooks CMainFrame::hooks() {
    FrameHooks frame;
    frame.openWindow = [this](CQuotariumDoc& document) { openWindow(document); };
    frame.closeWindows = [this](CQuotariumDoc& document) { closeWindows(document); };
    // Choosing exit only sets the flag and posts close to the event loop with a zero timer, so the
    // close runs after the current command has returned. Scripted runs only record the choice.
    frame.exit = [this] {
        m_exitChosen = true;
        if (!m_options.scripted) {
            QTimer::singleShot(0, this, &QWidget::close);
        }
    };
    // The font and print hooks are set only when the options allow them; the others are always
    // set.
    if (m_options.fontChooser) {
        frame.chooseFont = [this](const FontSpec& current) -> std::optional<FontSpec> {
            bool ok = false;
            QFont chosen = QFontDialog::getFont(&ok, toQFont(current), this);
            if (!ok) {
                return std::nullopt;
            }
            return toFontSpec(chosen);
        };
    }
    frame.arrangeWindows = [this](int id) { arrangeWindows(id); };
    if (m_options.printing) {
        frame.print = [this](int id, CQuotariumView* view) { m_printing->run(id, view); };
    }
    frame.copyTable = copyTableToClipboard;
    frame.copyPicture = copyPictureToClipboard;
    frame.makeImage = imageFile;
    return frame;
}

void CMainFrame::attach(CQuotariumApp& app, const Clock& clock, StatusBar& status,
                        const Options& options) {
    m_app = &app;
    m_clock = &clock;
    m_status = &status;
    m_options = options;
    // m_printing must exist before the router can run the print hook, which reaches it through
    // this.
    m_printing = std::make_unique<QtPrinting>(app.documents().forms(), this);
    m_router = std::make_unique<CommandRouter>(app, hooks());
    // Each top-level menu runs refresh as it opens, so its enabled and ticked marks are current
    // even after changes that did not pass through runCommand.
    for (const MenuItem& menu : quotarium::menuBar()) {
        QMenu* made = QMainWindow::menuBar()->addMenu(toQString(menu.title));
        buildMenus(menu.items, made);
        connect(made, &QMenu::aboutToShow, this, &CMainFrame::refresh);
    }
    m_mainToolBar = buildToolBar(QStringLiteral("Main"), mainToolbar());
    // The break puts the range toolbar on a row of its own, below the main one.
    addToolBarBreak();
    m_rangeToolBar = buildToolBar(QStringLiteral("Range"), rangeToolbar());
    // The documents keep the list; the window shows it and stores it.
    app.documents().setRecentFilesChanged(this, [this] {
        saveRecentFiles();
        fillRecentFiles();
    });
    loadRecentFiles();
    m_progress = new UpdateProgressPane(statusBar());
    // The update progress pane goes into the status bar as its second widget.
    statusBar()->insertWidget(1, m_progress);
    connect(m_progress, &UpdateProgressPane::cancelRequested, this,
            [this] { runCommand(kCommandCancelUpdate); });
    app.updates().setListener(this);
    refresh();
}

// Three states: while busy the pane shows progress; when finished cleanly it hides; when finished
// with failures it keeps their summary and details on show.
void CMainFrame::updateProgressed() {
    const UpdateQueue& updates = m_app->updates();
    if (updates.busy()) {
        m_progress->showProgress(updates.progress());
    } else if (updates.runFailures().empty()) {
        m_progress->hideProgress();
    } else {
        m_progress->showFailure(updates.runFailureSummary(), updates.runFailureDetails());
    }
    refresh();
}

void CMainFrame::updateEnded(CQuotariumDoc& document, const DocumentUpdate& update) {
    (void)document;
    // Only failed updates report here; other results leave the status text alone.
    if (update.result() != UpdateResult::kFailed) {
        return;
    }
    if (m_options.shownStatus != nullptr) {
        // Seen where the status texts are, after the update's own "Ready".
        m_options.shownStatus->setStatusMessage(update.failure());
    }
}

void CMainFrame::buildMenus(const std::vector<MenuItem>& items, QMenu* menu) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
            case MenuItem::Kind::Command:
                menu->addAction(makeAction(item.id));
                break;
            case MenuItem::Kind::Separator:
                menu->addSeparator();
                break;
            case MenuItem::Kind::Submenu:
                buildMenus(item.items, menu->addMenu(toQString(item.title)));
                break;
            // The recent-file list gets a hidden separator as its place. The file entries are
            // inserted before it, and it shows only while there are entries.
            case MenuItem::Kind::RecentFiles:
                m_fileMenu = menu;
                m_recentPlace = menu->addSeparator();
                m_recentPlace->setVisible(false);
                break;
            // The window list's separator works the same way, but its entries are appended after
            // it and rebuilt on each opening of the menu.
            case MenuItem::Kind::WindowList:
                m_windowMenu = menu;
                m_windowListPlace = menu->addSeparator();
                m_windowListPlace->setVisible(false);
                connect(menu, &QMenu::aboutToShow, this, &CMainFrame::fillWindowList);
                break;
        }
    }
}

// There is one action per command id, shared by menu and toolbar, so enabling or ticking it once
// updates both. An id with no table entry gets empty text and no shortcuts.
QAction* CMainFrame::makeAction(int id) {
    auto found = m_actions.find(id);
    if (found != m_actions.end()) {
        return found->second;
    }
    const CommandEntry* entry = findCommand(id);
    auto* action = new QAction(commandIcon(id), toQString(entry ? entry->menuText : ""), this);
    action->setData(id);
    const QString prompt = toQString(commandPrompt(id));
    action->setStatusTip(prompt);
    action->setToolTip(prompt);
    action->setShortcuts(commandShortcuts(entry));
    connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
    m_actions.emplace(id, action);
    return action;
}

QToolBar* CMainFrame::buildToolBar(const QString& title, const std::vector<int>& ids) {
    QToolBar* bar = addToolBar(title);
    bar->setObjectName(title);
    for (int id : ids) {
        // In a toolbar list, id 0 stands for a separator.
        if (id == 0) {
            bar->addSeparator();
        } else {
            bar->addAction(makeAction(id));
        }
    }
    return bar;
}

QAction* CMainFrame::commandAction(int id) const {
    auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::runCommand(int id) {
    if (!m_router) {
        return;
    }
    m_router->route(id);
    refresh();
}

void CMainFrame::refresh() {
    if (!m_router || m_app == nullptr) {
        return;
    }
    for (auto& [id, action] : m_actions) {
        const CommandState state = commandState(id, *m_router);
        action->setEnabled(state.enabled);
        // A command that can be ticked shows its box from the first tick on.
        action->setCheckable(action->isCheckable() || state.checked);
        action->setChecked(state.checked);
    }
    for (CChildFrame* child : childFrames()) {
        // Each document window shows whether its own document is being updated.
        child->setUpdating(m_app->updates().updating(child->document()));
    }
    refreshTitle();
}

// A maximised document window has no title bar of its own: its title joins
// the main window's, as "Quotarium - [Quotar1]", with its modified mark.
QString CMainFrame::wantedTitle() const {
    QString title = toQString(mainWindowTitle(m_app->unacknowledgedAlerts()));
    const CChildFrame* child = activeChild();
    if (child != nullptr && child->isMaximized()) {
        title += QStringLiteral(" - [%1]").arg(child->windowTitle());
    }
    return title;
}

void CMainFrame::refreshTitle() {
    // m_settingTitle stops re-entry: setWindowTitle raises a WindowTitleChange event, which
    // changeEvent answers by calling refreshTitle again.
    if (m_app == nullptr || m_settingTitle) {
        return;
    }
    m_settingTitle = true;
    const QString title = wantedTitle();
    // The title is set only when it differs, so an unchanged title raises no further change event.
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
    // After the title, which holds the mark's place while the mark can show.
    const CChildFrame* child = activeChild();
    setWindowModified(child != nullptr && child->isMaximized() && child->isWindowModified());
    m_settingTitle = false;
}

// The MDI area writes its own joined title when a window is maximised or
// restored, from the main window's title as it was then: ours goes back.
void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The guard in refreshTitle keeps the title it sets here from starting another round.
    if (event->type() == QEvent::WindowTitleChange) {
        refreshTitle();
    }
}

CChildFrame* CMainFrame::openWindow(CQuotariumDoc& document) {
    // A document opened through here has one window; asking again only brings that window forward.
    for (CChildFrame* child : childFrames()) {
        if (&child->document() == &document) {
            activate(*child);
            return child;
        }
    }
    // The state of the window about to lose activation is noted first, so the new window opens
    // maximised or not, like it.
    rememberDocumentWindowState();
    const ViewEnvironment environment{m_clock, &m_app->preferences(),
                                      &m_app->settings().displayFont, m_status, &viewPopupMenu()};
    auto* child = new CChildFrame(document, environment);
    CQuotariumView& view = child->viewWidget().view();
    // A window's keys, popup menu and posted commands act on that window.
    child->viewWidget().setCommandRoute([this, child](int id) {
        // A command from a window that is not the router's active one activates that window first,
        // so the command acts on its view.
        if (m_router && m_router->activeView() != &child->viewWidget().view()) {
            activate(*child);
        }
        runCommand(id);
    });
    child->viewWidget().setAfterEvent([this] { refresh(); });
    // The window's close request is activated and sent as kCommandClose through the router,
    // instead of closing the subwindow directly.
    child->setCloseRequest([this, child] {
        activate(*child);
        runCommand(kCommandClose);
    });
    m_mdi->addSubWindow(child);
    // With a fixed view size the scroll bars stay shown, so the viewport that fitToViewSize
    // measures does not change as they come and go.
    if (m_options.viewSize.isValid()) {
        child->viewWidget().keepScrollBarsShown();
    }
    showDocumentWindow(*child);
    // The view gets its initial update only after the window is in the area and shown.
    view.onInitialUpdate();
    activate(*child);
    return child;
}

// The window grows or shrinks by what its client area lacks or has over.
void CMainFrame::fitToViewSize(CChildFrame& child) {
    if (!m_options.viewSize.isValid()) {
        return;
    }
    // Example: a wanted size of 640x480 and a viewport of 620x450 grow the window by 20x30.
    const QSize client = child.viewWidget().viewport()->size();
    child.resize(child.size() + (m_options.viewSize - client));
}

// A script's window has its fixed client size; otherwise a window fills the
// area, maximised or not as the user chose last.
void CMainFrame::showDocumentWindow(CChildFrame& child) {
    if (m_options.viewSize.isValid()) {
        child.show();
        fitToViewSize(child);
        return;
    }
    // Filled first, so that taken out of its maximised state it still fills
    // the area.
    fillArea(child);
    if (m_documentWindowsMaximised) {
        child.showMaximized();
    } else {
        child.show();
    }
}

// Before the main window shows, its area has no size yet: showPlaced fills
// it then.
void CMainFrame::fillArea(CChildFrame& child) {
    if (m_mdi->isVisible()) {
        child.setGeometry(QRect(QPoint(0, 0), m_mdi->viewport()->size()));
    }
}

// The active window shows the user's last choice; a minimised one tells
// nothing of it.
void CMainFrame::rememberDocumentWindowState() {
    CChildFrame* child = activeChild();
    // An invisible window tells nothing either. With no active window, the previous choice stays.
    if (child == nullptr || child->isMinimized() || !child->isVisible()) {
        return;
    }
    m_documentWindowsMaximised = child->isMaximized();
}

void CMainFrame::restorePlacement() {
    // The saved normal geometry, every screen's available area and the area of the screen the
    // window opens on go to mainWindowGeometry, which chooses the rectangle to use.
    std::unique_ptr<QSettings> settings = openFrameworkSettings(m_options.recentFilesPath);
    const std::optional<MainWindowPlacement> saved = loadMainWindowPlacement(*settings);
    std::vector<QRect> screens;
    for (const QScreen* each : QGuiApplication::screens()) {
        screens.push_back(each->availableGeometry());
    }
    // The window falls back to the primary screen when it is not on one yet, and to an empty
    // rectangle when there is no screen at all.
    const QScreen* opensOn = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect primary = opensOn != nullptr ? opensOn->availableGeometry() : QRect();
    setGeometry(mainWindowGeometry(
        saved ? std::optional<QRect>(saved->normalGeometry) : std::nullopt, screens, primary));
    m_showMaximised = saved && saved->maximised;
    m_documentWindowsMaximised = loadDocumentWindowsMaximised(*settings);
    // Only after this does savePlacement write anything, so a window never restored never
    // overwrites the saved placement.
    m_keepsPlacement = true;
}

void CMainFrame::showPlaced() {
    // A maximised main window skips keepFrameOnScreen, since the platform places it.
    if (m_showMaximised) {
        showMaximized();
    } else {
        show();
        keepFrameOnScreen();
    }
    // The windows opened before had no area to fill.
    for (CChildFrame* child : childFrames()) {
        // A maximised child is restored, fitted to the now-sized area and maximised again, so that
        // its normal geometry fills the area when it is later restored.
        if (child->isMaximized()) {
            child->showNormal();
            fillArea(*child);
            child->showMaximized();
        } else if (!child->isMinimized()) {
            fillArea(*child);
        }
    }
}

// The frame's edges and title bar are known once the window shows (where
// the platform tells them by then): they go inside the screen too.
void CMainFrame::keepFrameOnScreen() {
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) {
        return;
    }
    const QRect available = shownOn->availableGeometry();
    const QRect outer = frameGeometry();
    if (available.contains(outer)) {
        return;
    }
    const QRect inner = geometry();
    // The margins are the frame's thickness on each side. fitIntoArea fits the outer frame to the
    // screen, and removing the margins turns that back into the client rectangle that setGeometry
    // takes.
    const QMargins edges(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    setGeometry(fitIntoArea(outer, available).marginsRemoved(edges));
}

void CMainFrame::savePlacement() {
    if (!m_keepsPlacement) {
        return;
    }
    rememberDocumentWindowState();
    std::unique_ptr<QSettings> settings = openFrameworkSettings(m_options.recentFilesPath);
    // normalGeometry gives the unmaximised rectangle even while the window is maximised, which is
    // what the next start restores.
    saveMainWindowPlacement(*settings, {normalGeometry(), isMaximized()});
    saveDocumentWindowsMaximised(*settings, m_documentWindowsMaximised);
}

void CMainFrame::activate(CChildFrame& child) {
    m_mdi->setActiveSubWindow(&child);
    // The MDI area only activates windows while the main window is active;
    // the router follows the window chosen all the same.
    subWindowActivated(&child);
}

void CMainFrame::subWindowActivated(QMdiSubWindow* window) {
    if (!m_router) {
        return;
    }
    auto* child =
        qobject_cast<CChildFrame*>(window != nullptr ? window : m_mdi->currentSubWindow());
    if (child == nullptr) {
        if (!childFrames().empty()) {
            return;  // the main window lost the focus; its current window stays
        }
        m_router->setActiveView(nullptr);
        refresh();
        return;
    }
    CQuotariumView& view = child->viewWidget().view();
    // onActivate runs only when the router's view actually changes.
    if (m_router->activeView() != &view) {
        m_router->setActiveView(&view);
        view.onActivate();
    }
    refresh();
}

void CMainFrame::closeWindows(CQuotariumDoc& document) {
    rememberDocumentWindowState();
    // The loop runs over a copy of the list taken before any window is removed.
    for (CChildFrame* child : childFrames()) {
        if (&child->document() != &document) {
            continue;
        }
        // The router must not keep a view that is about to be deleted.
        if (m_router && m_router->activeView() == &child->viewWidget().view()) {
            m_router->setActiveView(nullptr);
        }
        m_mdi->removeSubWindow(child);
        delete child;
    }
    // When the active window was among those closed, the last window left in the MDI list becomes
    // active.
    if (m_router && m_router->activeView() == nullptr) {
        std::vector<CChildFrame*> left = childFrames();
        if (!left.empty()) {
            activate(*left.back());
        }
    }
}

void CMainFrame::closeAllWindows() {
    if (m_router) {
        m_router->setActiveView(nullptr);
    }
    for (CChildFrame* child : childFrames()) {
        m_mdi->removeSubWindow(child);
        delete child;
    }
}

std::vector<CChildFrame*> CMainFrame::childFrames() const {
    std::vector<CChildFrame*> children;
    for (QMdiSubWindow* window : m_mdi->subWindowList()) {
        if (auto* child = qobject_cast<CChildFrame*>(window)) {
            children.push_back(child);
        }
    }
    return children;
}

CChildFrame* CMainFrame::activeChild() const {
    if (!m_router || m_router->activeView() == nullptr) {
        return nullptr;
    }
    for (CChildFrame* child : childFrames()) {
        if (&child->viewWidget().view() == m_router->activeView()) {
            return child;
        }
    }
    return nullptr;
}

ViewWidget* CMainFrame::activeViewWidget() const {
    CChildFrame* child = activeChild();
    return child != nullptr ? &child->viewWidget() : nullptr;
}

void CMainFrame::arrangeWindows(int id) {
    if (id == kCommandWindowCascade) {
        m_mdi->cascadeSubWindows();
    } else if (id == kCommandWindowTile) {
        m_mdi->tileSubWindows();
    } else {
        // The minimised windows in a row along the bottom of the area.
        int x = 0;
        for (CChildFrame* child : childFrames()) {
            if (child->isMinimized()) {
                // Example: three minimised windows 160 pixels wide go at x 0, 160 and 320 along
                // the area's bottom edge.
                child->move(x, m_mdi->viewport()->height() - child->height());
                x += child->width();
            }
        }
    }
}

bool CMainFrame::openFile(const std::string& path) {
    // A document that fails to open leaves the windows as they were and returns false.
    CQuotariumDoc* document = m_app->documents().openDocument(path);
    if (document == nullptr) {
        return false;
    }
    openWindow(*document);
    refresh();
    return true;
}

void CMainFrame::openHandedOver(const std::vector<std::string>& paths) {
    // Opening files handed over by a second start first restores and raises this window. A path
    // that fails does not stop the rest.
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
    for (const std::string& path : paths) {
        openFile(path);
    }
}

void CMainFrame::openRecentFile(const std::string& path) {
    if (!openFile(path)) {
        // The core has said why; an entry that cannot be opened goes.
        m_app->documents().forgetRecentFile(path);
    }
}

const RecentFileList& CMainFrame::recentFiles() const {
    return m_app->documents().recentFiles();
}

void CMainFrame::fillRecentFiles() {
    if (m_fileMenu == nullptr) {
        return;
    }
    // Actions are released with deleteLater because an entry can be removed from within its own
    // triggered handler, when a failed recent file is forgotten and the list is rebuilt.
    for (QAction* action : m_recentActions) {
        m_fileMenu->removeAction(action);
        action->deleteLater();
    }
    m_recentActions.clear();
    int number = 1;
    for (const std::string& path : recentFiles().paths()) {
        auto* action = new QAction(menuItemText(number++, path), m_fileMenu);
        action->setStatusTip(QStringLiteral("Open this watch list"));
        // The path is captured by value, so an entry opens the path it showed even after the list
        // changes.
        connect(action, &QAction::triggered, this, [this, path] { openRecentFile(path); });
        m_fileMenu->insertAction(m_recentPlace, action);
        m_recentActions.push_back(action);
    }
    m_recentPlace->setVisible(!m_recentActions.empty());
}

void CMainFrame::fillWindowList() {
    // The list is rebuilt on each opening of the menu; its numbers start at 1 and serve as
    // mnemonics, and the active window's entry is ticked.
    for (QAction* action : m_windowActions) {
        m_windowMenu->removeAction(action);
        action->deleteLater();
    }
    m_windowActions.clear();
    const std::vector<CChildFrame*> children = childFrames();
    m_windowListPlace->setVisible(!children.empty());
    CChildFrame* active = activeChild();
    int number = 1;
    for (CChildFrame* child : children) {
        auto* action = new QAction(menuItemText(number++, child->document().title()), m_windowMenu);
        action->setCheckable(true);
        action->setChecked(child == active);
        connect(action, &QAction::triggered, this, [this, child] { activate(*child); });
        m_windowMenu->addAction(action);
        m_windowActions.push_back(action);
    }
}

void CMainFrame::loadRecentFiles() {
    std::unique_ptr<QSettings> settings = openFrameworkSettings(m_options.recentFilesPath);
    settings->beginGroup(kRecentFileGroup);
    std::vector<std::string> paths;
    // Exactly kRecentFileCount keys, File1 onward, are read. Missing keys read as empty strings
    // and are passed on with the rest.
    for (int i = 1; i <= kRecentFileCount; ++i) {
        paths.push_back(fromQString(settings->value(QStringLiteral("File%1").arg(i)).toString()));
    }
    m_app->documents().restoreRecentFiles(paths);
}

void CMainFrame::saveRecentFiles() const {
    std::unique_ptr<QSettings> settings = openFrameworkSettings(m_options.recentFilesPath);
    // The group is removed first, so entries beyond the current list's length do not survive from
    // an earlier, longer list.
    settings->remove(kRecentFileGroup);
    settings->beginGroup(kRecentFileGroup);
    int i = 1;
    for (const std::string& path : recentFiles().paths()) {
        settings->setValue(QStringLiteral("File%1").arg(i++), toQString(path));
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_app == nullptr || m_closed) {
        event->accept();
        return;
    }
    savePlacement();  // before its windows close, whatever the user answers
    // closeMainWindow is given closeAllWindows as the way to close the windows. When it returns
    // false the close is ignored and the window stays, with its states refreshed.
    if (!m_app->closeMainWindow([this] { closeAllWindows(); })) {
        event->ignore();
        refresh();
        return;
    }
    // m_closed makes any later close event accept at once, as it does for a window never attached.
    m_closed = true;
    m_app->ExitInstance();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Drags carrying URLs are accepted here; dropEvent then opens only the local files among them.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            // Each local file is opened in turn; one that fails leaves the others to open.
            openFile(fromQString(url.toLocalFile()));
        }
    }
    event->acceptProposedAction();
}

}  // namespace quotarium
