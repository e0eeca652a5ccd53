/*
 * Builds a desktop session and takes it apart again. The constructor ties the main frame's
 * dialogs, file chooser and status bar into the application. It picks the script or the desktop
 * parts by whether an automation is given. The destructor takes the objects apart in the opposite
 * order. openDocumentWindows and abandon work on the documents the application holds.
 */
#include "qt/desktop_session.h"

#include <utility>

#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "qt/qt_timer.h"
#include "qt/scripted_dialogs.h"
#include "qt/tray_notifier.h"
#include "scripted/echoing_status_bar.h"
#include "scripted/manual_timer.h"
#include "update/remote_update.h"

namespace quotarium {

DesktopSession::DesktopSession(DesktopSessionSetup setup)
    : m_forms(&m_frame),
      m_files(&m_frame),
      m_shownStatus(*m_frame.statusBar()),
      m_network(std::move(setup.makeClient)) {
    const bool scripted = setup.automation != nullptr;
    m_forms.setAutomation(setup.automation);
    m_files.setAutomation(setup.automation);
    m_shownStatus.setStatusMessage(kReady);  // shown, never part of a transcript
    // Only a script run with a transcript gets the echoing bar. The application then writes its
    // status texts to that bar, which is made over the shown bar and the transcript.
    if (scripted && setup.transcript != nullptr) {
        m_transcriptStatus = std::make_unique<EchoingStatusBar>(m_shownStatus, *setup.transcript);
    }
    if (!scripted) {
        m_notifier = std::make_unique<TrayNotifier>(m_frame);
    }
    // The auto update's ticks: the window's timer, or the script's `tick`.
    if (scripted) {
        m_timer = std::make_unique<ManualTimer>();
    } else {
        // The callback reads m_app, which is made further down. It also refreshes the frame, so
        // each tick's changes are shown.
        m_timer = std::make_unique<QtTimer>([this] {
            m_app->timerTick();
            m_frame.refresh();
        });
    }
    StatusBar& status = m_transcriptStatus != nullptr ? static_cast<StatusBar&>(*m_transcriptStatus)
                                                      : m_shownStatus;
    m_app = std::make_unique<CQuotariumApp>(AppPlatform{
        m_forms, m_files, status, nullptr, *setup.clock, *m_timer, setup.services, "", &m_network,
        m_notifier.get(), std::move(setup.financeQuoteMethods), std::move(setup.dataFolder)});
    // The frame gets the shown bar as well as the status the application writes to. In a script
    // run the two differ.
    setup.frame.shownStatus = &m_shownStatus;
    m_frame.attach(*m_app, *setup.clock, status, setup.frame);
}

DesktopSession::~DesktopSession() {
    m_frame.closeAllWindows();  // before the documents they show
    m_frame.detach();           // the application goes before the window
    m_app.reset();
}

void DesktopSession::openDocumentWindows() {
    for (CQuotariumDoc* document : m_app->documents().documents()) {
        m_frame.openWindow(*document);
    }
}

void DesktopSession::abandon() {
    m_frame.closeAllWindows();
    m_app->documents().closeAllDocuments();
}

}  // namespace quotarium
