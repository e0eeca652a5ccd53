#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/app_settings.h"
#include "app/auto_update_scheduler.h"
#include "app/update_queue.h"
#include "doc/document_manager.h"
#include "update/blocking_update_network.h"
#include "update/quote_services.h"
#include "update/update_context.h"

namespace quotarium {

class AlertNotifier;
class CQuotariumDoc;
class Clock;
class FileChooser;
class FormHost;
class HttpClient;
class StatusBar;
class Timer;

// What the platform lends the application for its lifetime.
// Asked when the main window closes while watch lists are being updated.
inline constexpr const char* kCloseDuringUpdateQuestion =
    "Watch lists are being updated. Cancel the updates and close Quotarium?";

struct AppPlatform {
    FormHost& forms;
    FileChooser& files;
    StatusBar& status;
    // Where updates are done before each command returns, when there is no
    // `network`; nullptr when there is one.
    HttpClient* http;
    const Clock& clock;
    Timer& timer;  // the main window's timer 1
    QuoteServices services;
    // Where Quotarium.ini and Quotarium.tips are read and written and the
    // downloaded pages kept; the current directory when empty.
    std::string folder;
    // Where updates do their network requests, answering from the event
    // loop; nullptr for `http`.
    UpdateNetwork* network = nullptr;
    // Told of the alerts each update raises; nullptr for none.
    AlertNotifier* notifier = nullptr;
    // Lists the installed Finance::Quote methods; unset for none.
    FinanceQuoteMethodLister financeQuoteMethods = {};
    // Where the tips file installed with the program is, read when `folder`
    // has none; empty for none.
    std::string dataFolder = {};
};

// The application: the settings that belong to no one watch list (with both
// logs), the documents, the auto-update cycle, and the application commands.
// The desktop program and the command line call these in the same order.
class CQuotariumApp {
public:
    explicit CQuotariumApp(AppPlatform platform);
    ~CQuotariumApp();
    CQuotariumApp(const CQuotariumApp&) = delete;
    CQuotariumApp& operator=(const CQuotariumApp&) = delete;

    // Start-up once the main window exists: opens `commandLineFile` when one is
    // named (no empty document is made otherwise) and returns false when that
    // fails. Then loadSettings (which may reopen the last session's files),
    // arms the auto-update timer, calls `showMainWindow`, and shows a tip when
    // tips are on.
    bool InitInstance(const std::string& commandLineFile = {},
                      const std::function<void()>& showMainWindow = {});
    // Closing the main window: while updates run, the user is asked first
    // (kCloseDuringUpdateQuestion); then "Save All" when autoSaveOnExit is
    // set, then the open-document list is kept in openFiles, then every
    // modified document is asked about; only then are the updates cancelled
    // and all documents closed. Returns false, with every document left open
    // and every update going on, when the user keeps one open.
    // `closeWindows`, when given, runs once all may close, before any document
    // is destroyed, so that the windows on them go first.
    bool closeMainWindow(const std::function<void()>& closeWindows = {});
    // The end of the program: saveSettings. Settings never loaded (start-up
    // ended early) are not written, so that the file keeps what it had.
    void ExitInstance();

    // Reads the settings file (defaults when there is none), then reopens the
    // saved open files that can be read when reloadOpenFiles is set.
    void loadSettings();
    // Writes the settings file; "Unable to open ini file" when it cannot.
    bool saveSettings();

    // "Save A&ll": every document as "&Save" saves it.
    bool saveAllCommand() { return m_documents.saveAll(); }
    // "Remote Update " of one document, and "Remote Update All" of each open
    // document in turn: queued, one after another (see UpdateQueue).
    void remoteUpdate(CQuotariumDoc& document);
    void remoteUpdateAll();
    // "Import Price History..." of the stock `epic` of `document`, or "Import
    // Price History for All..." of every stock when `epic` is empty: asks for
    // the file or address (starting from the one given last), then imports
    // as an update of the document (see HistoryImport).
    void importPriceHistory(CQuotariumDoc& document, const std::string& epic);
    // "&Cancel Update": the update under way and those waiting.
    void cancelUpdates() { m_updates.cancel(); }
    UpdateQueue& updates() { return m_updates; }
    const UpdateQueue& updates() const { return m_updates; }
    // A tick of the main window's timer 1. One that falls due while an update
    // is under way comes when the updates have ended, as a busy window's
    // timer would deliver it.
    void timerTick();
    // "End Auto Update": also drops a tick held back by an update, so that
    // the cycle ends with the update under way.
    void endAutoUpdateCommand();
    // How many stocks of the open documents are flagged by an alert that
    // "&Acknowledge Alerts" has not cleared.
    int unacknowledgedAlerts() const;
    void preferencesCommand();
    void aboutCommand();
    void commsErrorSummaryCommand();
    // "Show Tip", and the tip at start-up.
    void showTipCommand();
    // Replaces the font of every table and redraws every view.
    void setDisplayFont(const FontSpec& font);

    // The main window's auto-update duties: timer ticks, "Start Auto
    // Update..." and "End Auto Update".
    AutoUpdateScheduler& scheduler() { return m_scheduler; }
    DocumentManager& documents() { return m_documents; }
    const Clock& clock() const { return m_platform.clock; }
    AppSettings& settings() { return m_settings; }
    const AppSettings& settings() const { return m_settings; }
    // The preferences the updates, tables and graphs read.
    const Preferences& preferences() const { return m_settings.preferences; }
    CommsErrorLog& commsLog() { return m_settings.commsLog; }
    AlertLog& alertLog() { return m_settings.alertLog; }
    // Everything an update of `document` reaches.
    UpdateContext updateContext(CQuotariumDoc& document);
    std::string settingsPath() const;

private:
    void deliverHeldBackTick();
    void notifyAlerts(const DocumentUpdate& update);

    AppPlatform m_platform;
    AppSettings m_settings;
    DocumentManager m_documents;
    UpdateSession m_session;
    // Where the updates under way reach the services: the platform's choice,
    // or the addresses in Preferences where the platform left the defaults.
    QuoteServices m_services;
    // The history file or address given last, offered again.
    std::string m_historySource;
    AutoUpdateScheduler m_scheduler;
    std::unique_ptr<BlockingUpdateNetwork> m_blockingNetwork;  // without a `network`
    UpdateQueue m_updates;
    bool m_tickHeldBack = false;
    bool m_settingsLoaded = false;
};

}  // namespace quotarium
