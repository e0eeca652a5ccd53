/*
 * Wires the platform's services into the document manager, the auto-update scheduler and the
 * update queue, and carries out start-up, closing and the application-wide commands. Updates run
 * through UpdateQueue, whose hooks call back here to build each update's context, pass raised
 * alerts to the notifier, and deliver a timer tick held back while the queue was busy. The network
 * is the platform's own when it gives one, otherwise a blocking one over its HTTP client. Settings
 * are read in InitInstance through loadSettings and written in ExitInstance only if they were
 * read.
 */
#include "app/quotarium_app.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "alerts/alert_evaluation.h"
#include "app/about_box.h"
#include "app/log_report.h"
#include "app/preferences_form.h"
#include "app/settings_file.h"
#include "app/tips.h"
#include "doc/quotarium_doc.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/file_io.h"
#include "platform/alert_notifier.h"
#include "platform/form_host.h"
#include "update/history_import.h"
#include "update/remote_update.h"

namespace quotarium {

namespace {

// The regular-file check rejects a missing path or a directory first; opening the file then
// confirms it can actually be read.
bool canOpenForReading(const std::string& path) {
    if (!isRegularFile(path)) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    return file.is_open();
}

// The network of a platform that gave an HTTP client and no network of its own.
std::unique_ptr<BlockingUpdateNetwork> blockingNetworkFor(const AppPlatform& platform) {
    // A nullptr result tells the constructor to use `platform.network` directly.
    if (platform.network != nullptr) {
        return nullptr;
    }
    if (platform.http == nullptr) {
        // With neither a network nor an HTTP client, construction fails here instead of leaving
        // the queue with nothing to send through.
        throw std::invalid_argument("the application needs an update network or an HTTP client");
    }
    return std::make_unique<BlockingUpdateNetwork>(*platform.http);
}

}  // namespace

// Members are built in declaration order. So m_platform exists before m_documents and m_scheduler
// take references into it, and m_blockingNetwork exists before m_updates dereferences it. The
// hooks capture `this`, so they must not outlive the object.
CQuotariumApp::CQuotariumApp(AppPlatform platform)
    : m_platform(std::move(platform)),
      m_documents(m_platform.forms, m_platform.files),
      m_scheduler(m_settings, m_platform.timer, m_platform.clock, m_platform.forms,
                  [this] { remoteUpdateAll(); }),
      m_blockingNetwork(blockingNetworkFor(m_platform)),
      m_updates(
          m_platform.network != nullptr ? *m_platform.network : *m_blockingNetwork,
          UpdateQueue::Hooks{[this](CQuotariumDoc& document) { return updateContext(document); },
                             [this](const DocumentUpdate& update) { notifyAlerts(update); },
                             [this] { deliverHeldBackTick(); }}) {
    m_session.workFolder = m_platform.folder;
    // Set now so that documents opened before the settings are loaded already have a range size;
    // loadSettings sets it again.
    m_documents.setDefaultRangeSize(m_settings.defaultRangeSize);
    m_documents.setFinanceQuoteMethods(m_platform.financeQuoteMethods);
}

CQuotariumApp::~CQuotariumApp() = default;

std::string CQuotariumApp::settingsPath() const {
    return settingsFilePath(m_platform.folder);
}

bool CQuotariumApp::InitInstance(const std::string& commandLineFile,
                                 const std::function<void()>& showMainWindow) {
    // A named file that fails to open ends start-up before the settings are loaded, so
    // ExitInstance then writes nothing.
    if (!commandLineFile.empty() && m_documents.openDocument(commandLineFile) == nullptr) {
        return false;
    }
    loadSettings();
    m_scheduler.armAutoUpdate();
    if (showMainWindow) {
        showMainWindow();
    }
    if (m_settings.showTipsAtStartup) {
        showTipCommand();
    }
    return true;
}

bool CQuotariumApp::closeMainWindow(const std::function<void()>& closeWindows) {
    // The updates go on unless the user confirms the close, all of it.
    if (m_updates.busy() && !m_platform.forms.askYesNo(kCloseDuringUpdateQuestion)) {
        return false;
    }
    if (m_settings.autoSaveOnExit) {
        m_documents.saveAll();
    }
    // The open-document list is taken before saveAllModified, while every document is still open.
    m_settings.openFiles = m_documents.openDocumentList().paths();
    if (!m_documents.saveAllModified()) {
        return false;
    }
    // Nothing may go on writing to a document that is about to close.
    m_updates.cancel();
    if (closeWindows) {
        closeWindows();
    }
    m_documents.closeAllDocuments();
    m_documents.openDocumentList().clear();
    return true;
}

void CQuotariumApp::ExitInstance() {
    if (m_settingsLoaded) {
        saveSettings();
    }
}

void CQuotariumApp::loadSettings() {
    // Starting from a fresh AppSettings means nothing earlier carries over, including the two
    // logs, because the move below replaces the whole object.
    AppSettings loaded;
    loadSettingsFile(settingsPath(), loaded);
    m_settings = std::move(loaded);
    m_settingsLoaded = true;
    m_documents.setDefaultRangeSize(m_settings.defaultRangeSize);
    if (m_settings.reloadOpenFiles) {
        for (const std::string& path : m_settings.openFiles) {
            // Saved paths that cannot be read are skipped silently, and the result of openDocument
            // is not checked.
            if (canOpenForReading(path)) {
                m_documents.openDocument(path);
            }
        }
    }
}

bool CQuotariumApp::saveSettings() {
    if (!saveSettingsFile(settingsPath(), m_settings)) {
        m_platform.forms.messageBox(kUnableToOpenIniFile, MessageKind::Error);
        return false;
    }
    return true;
}

UpdateContext CQuotariumApp::updateContext(CQuotariumDoc& document) {
    // Recomputed for every update, so address changes made in Preferences reach the next update.
    // The result is kept in a member, and the returned context is given that member.
    m_services = withPreferredAddresses(m_platform.services, m_settings.esiServiceAddress,
                                        m_settings.yahooServiceAddress);
    return UpdateContext{document.stockwatch(),
                         document,
                         m_platform.forms,
                         m_platform.status,
                         m_settings.commsLog,
                         m_settings.alertLog,
                         m_platform.clock,
                         m_settings.preferences,
                         m_services,
                         m_session};
}

void CQuotariumApp::remoteUpdate(CQuotariumDoc& document) {
    m_updates.add(document);
}

void CQuotariumApp::importPriceHistory(CQuotariumDoc& document, const std::string& epic) {
    std::optional<std::string> source =
        askHistorySource(m_platform.forms, m_platform.files, m_historySource);
    if (!source) {
        return;
    }
    m_historySource = *source;
    // The epic list starts empty and is filled below; the last field is true only for the import
    // of every stock.
    HistoryImport import{{}, *source, epic.empty()};
    const Stockwatch& stockwatch = document.stockwatch();
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        const std::string& each = stockwatch.stockAt(i)->epic;
        // When a specific epic is named but no stock matches it, the import is still queued with
        // an empty epic list.
        if (epic.empty() || each == epic) {
            import.epics.push_back(each);
        }
    }
    m_updates.add(document, std::move(import));
}

void CQuotariumApp::remoteUpdateAll() {
    for (CQuotariumDoc* document : m_documents.documents()) {
        m_updates.add(*document);
    }
}

void CQuotariumApp::timerTick() {
    // A busy queue means at most one tick is remembered; several ticks held back this way collapse
    // into one.
    if (m_updates.busy()) {
        m_tickHeldBack = true;
        return;
    }
    m_scheduler.autoUpdateTick();
}

void CQuotariumApp::deliverHeldBackTick() {
    if (m_tickHeldBack) {
        m_tickHeldBack = false;
        // Runs from the queue's hook once the updates have ended; the flag is cleared before the
        // tick so that a tick is never delivered twice.
        m_scheduler.autoUpdateTick();
    }
}

void CQuotariumApp::notifyAlerts(const DocumentUpdate& update) {
    if (m_platform.notifier != nullptr && !update.alertsRaised().empty()) {
        m_platform.notifier->notifyAlerts(update.alertsRaised());
    }
}

void CQuotariumApp::endAutoUpdateCommand() {
    // Clearing the flag first stops a held-back tick from starting a new cycle after the user has
    // ended it.
    m_tickHeldBack = false;
    m_scheduler.endAutoUpdateCommand();
}

int CQuotariumApp::unacknowledgedAlerts() const {
    int count = 0;
    for (const CQuotariumDoc* document : m_documents.documents()) {
        count += countAlertedStocks(document->stockwatch());
    }
    return count;
}

void CQuotariumApp::preferencesCommand() {
    // The result is ignored; on OK the changed settings take effect wherever they are read next.
    editPreferences(m_platform.forms, m_settings);
}

void CQuotariumApp::aboutCommand() {
    showAbout(m_platform.forms);
}

void CQuotariumApp::commsErrorSummaryCommand() {
    showLogReport(m_platform.forms, kCommsErrorSummaryTitle, m_settings.commsLog.lines());
}

void CQuotariumApp::showTipCommand() {
    showTips(m_platform.forms, m_platform.folder, m_settings, m_platform.dataFolder);
}

void CQuotariumApp::setDisplayFont(const FontSpec& font) {
    // The font is stored before the redraw so that every view draws with the new font.
    m_settings.displayFont = font;
    for (CQuotariumDoc* document : m_documents.documents()) {
        document->redrawAllViews();
    }
}

}  // namespace quotarium
