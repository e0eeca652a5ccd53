#pragma once

#include <iosfwd>
#include <memory>

#include "app/quotarium_app.h"
#include "qt/main_frame.h"
#include "qt/qt_file_chooser.h"
#include "qt/qt_form_host.h"
#include "qt/qt_status_bar.h"
#include "qt/threaded_update_network.h"
#include "update/quote_services.h"

namespace quotarium {

class Clock;
class EchoingStatusBar;
class ScriptedDialogs;
class Timer;
class TrayNotifier;

// How a desktop session differs between the desktop program and a script
// run of it.
struct DesktopSessionSetup {
    const Clock* clock = nullptr;
    QuoteServices services;
    // The worker thread's client for the updates.
    ThreadedUpdateNetwork::ClientFactory makeClient;
    FinanceQuoteMethodLister financeQuoteMethods;
    // Where the tips file installed with the program is; empty for none.
    std::string dataFolder;
    // A script run: the dialogs are answered by `automation`, the status
    // texts also go to `transcript`, and the timer ticks only when the script
    // says so. Null for a person at the desktop.
    ScriptedDialogs* automation = nullptr;
    std::ostream* transcript = nullptr;
    CMainFrame::Options frame;
};

// The desktop program's objects, made in the order each needs the one
// before (the main window, the platform objects on it, the application) and
// ended in one place, the other way round: the windows first, then the
// documents they show, then the application, then what it used.
class DesktopSession {
public:
    explicit DesktopSession(DesktopSessionSetup setup);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    CMainFrame& frame() { return m_frame; }
    CQuotariumApp& app() { return *m_app; }

    // Opens a window on each document start-up opened.
    void openDocumentWindows();
    // Closes every window, then every document, unsaved: a script that went
    // wrong leaves the files as they were.
    void abandon();

private:
    CMainFrame m_frame;  // the parent of the dialogs: made first, gone last
    QtFormHost m_forms;
    QtFileChooser m_files;
    QtStatusBar m_shownStatus;
    std::unique_ptr<EchoingStatusBar> m_transcriptStatus;
    ThreadedUpdateNetwork m_network;
    std::unique_ptr<TrayNotifier> m_notifier;
    std::unique_ptr<Timer> m_timer;
    std::unique_ptr<CQuotariumApp> m_app;
};

}  // namespace quotarium
