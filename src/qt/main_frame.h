#pragma once

#include <QMainWindow>
#include <QSize>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/command_router.h"
#include "app/menu_layout.h"
#include "app/update_queue.h"
#include "doc/recent_file_list.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace quotarium {

class CChildFrame;
class CQuotariumApp;
class QtStatusBar;
class UpdateProgressPane;
class CQuotariumDoc;
class Clock;
class QtPrinting;
class StatusBar;
class ViewWidget;

// The main window: an MDI area of document windows, the menus and the two
// dockable toolbars built from the command table, the status bar, the
// recent-file list and dropped files. Commands go to the core's router;
// what is enabled or checked is asked of the core. Updates show their
// progress (with "Cancel") in the status bar while the windows stay live.
class CMainFrame : public QMainWindow, private UpdateQueueListener {
    Q_OBJECT

public:
    struct Options {
        // "&Fonts..." offers QFontDialog; off where no person is there to choose.
        bool fontChooser = true;
        // The print commands, with the platform's print dialogs and printers;
        // off where no person is there to answer them.
        bool printing = true;
        // A script drives the window: "E&xit" is left to the script, and each
        // view's client area has this size (empty for any).
        bool scripted = false;
        QSize viewSize;
        // The QSettings file of the recent-file list; empty for the user's own.
        QString recentFilesPath;
        // The status bar as shown, where a failed update's log line goes
        // (outside the transcript of a script); nullptr for none.
        QtStatusBar* shownStatus = nullptr;
    };

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds the menus and toolbars and starts routing commands to `app`;
    // the views write their indicator panes to `status`.
    void attach(CQuotariumApp& app, const Clock& clock, StatusBar& status, const Options& options);

    // Stops hearing from the application, which is about to go.
    void detach();

    CommandRouter& router() { return *m_router; }
    QMdiArea& mdiArea() const { return *m_mdi; }
    // The action of command `id` shared by its menu item and toolbar button.
    QAction* commandAction(int id) const;
    QToolBar* mainToolBar() const { return m_mainToolBar; }
    QToolBar* rangeToolBar() const { return m_rangeToolBar; }
    QMenu* fileMenu() const { return m_fileMenu; }
    QMenu* windowMenu() const { return m_windowMenu; }

    // Runs command `id` as its menu item does, then refreshes the window.
    void runCommand(int id);
    // Every action's enabling and check mark from the core, every window's title.
    void refresh();

    // A window on `document`, made active (an existing one when there is one).
    CChildFrame* openWindow(CQuotariumDoc& document);
    void closeWindows(CQuotariumDoc& document);
    void closeAllWindows();
    std::vector<CChildFrame*> childFrames() const;
    CChildFrame* activeChild() const;
    ViewWidget* activeViewWidget() const;
    void activate(CChildFrame& child);

    // Opens the watch list at `path` (from the recent-file list or a drop):
    // its window on success; the core's message, nothing opened, otherwise.
    bool openFile(const std::string& path);
    // Files handed over by a later start of the program: the window comes to
    // the front, then each file opens as a dropped one does.
    void openHandedOver(const std::vector<std::string>& paths);
    // The documents' recent files, as the File menu shows them.
    const RecentFileList& recentFiles() const;
    // The recent-file entries of the File menu, as shown now.
    std::vector<QAction*> recentFileActions() const { return m_recentActions; }

    // Puts the main window where the user left it at the last run (or, the
    // first time, on about four fifths of its screen, centred), held inside
    // the screen, and from now on keeps its place, and whether document
    // windows open maximised, for the next run. Script runs and tests do
    // without, so that their sizes stay fixed.
    void restorePlacement();
    // Shows the main window, maximised when it was left so.
    void showPlaced();
    // Keeps the main window's place and the document windows' choice for
    // the next run, when restorePlacement placed it (done on closing).
    void savePlacement();

    bool exitChosen() const { return m_exitChosen; }
    UpdateProgressPane& progressPane() const { return *m_progress; }
    // The print commands' printer and its set-up.
    QtPrinting& printing() { return *m_printing; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus(const std::vector<MenuItem>& items, QMenu* menu);
    QToolBar* buildToolBar(const QString& title, const std::vector<int>& ids);
    QAction* makeAction(int id);
    void fillRecentFiles();
    void fillWindowList();
    void openRecentFile(const std::string& path);
    void loadRecentFiles();
    void saveRecentFiles() const;
    void subWindowActivated(QMdiSubWindow* window);
    void fitToViewSize(CChildFrame& child);
    void showDocumentWindow(CChildFrame& child);
    void fillArea(CChildFrame& child);
    void keepFrameOnScreen();
    QString wantedTitle() const;
    void refreshTitle();
    void rememberDocumentWindowState();
    void arrangeWindows(int id);
    FrameHooks hooks();
    void updateProgressed() override;
    void updateEnded(CQuotariumDoc& document, const DocumentUpdate& update) override;

    CQuotariumApp* m_app = nullptr;
    const Clock* m_clock = nullptr;
    StatusBar* m_status = nullptr;
    Options m_options;
    std::unique_ptr<CommandRouter> m_router;
    std::unique_ptr<QtPrinting> m_printing;
    QMdiArea* m_mdi;
    QToolBar* m_mainToolBar = nullptr;
    QToolBar* m_rangeToolBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QAction* m_recentPlace = nullptr;
    QAction* m_windowListPlace = nullptr;
    std::vector<QAction*> m_recentActions;
    std::vector<QAction*> m_windowActions;
    std::map<int, QAction*> m_actions;
    UpdateProgressPane* m_progress = nullptr;
    bool m_exitChosen = false;
    bool m_keepsPlacement = false;  // restorePlacement was called
    bool m_showMaximised = false;
    bool m_documentWindowsMaximised = true;
    bool m_settingTitle = false;
    bool m_closed = false;
};

}  // namespace quotarium
