#include "update/document_update.h"

#include "alerts/alert_evaluation.h"
#include "model/ftse_index.h"
#include "model/preferences.h"
#include "model/stock.h"
#include "model/stock_order.h"
#include "model/stockwatch.h"
#include "persistence/file_io.h"
#include "platform/document_services.h"
#include "platform/form_host.h"
#include "platform/status_bar.h"
#include "quote/esi_page.h"
#include "quote/price_history.h"
#include "quote/yahoo_page.h"
#include "update/esi_stock_adding.h"
#include "update/finance_quote_source.h"
#include "update/local_update.h"
#include "update/quote_address.h"
#include "update/quote_services.h"
#include "update/remote_update.h"

namespace quotarium {

namespace {

// The words of the common HTTP statuses of failure.
const char* statusText(int status) {
    static const std::pair<int, const char*> kTexts[] = {
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {410, "Gone"},
        {429, "Too Many Requests"},
        {500, "Internal Server Error"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
    };
    for (const auto& [code, text] : kTexts) {
        if (code == status) {
            return text;
        }
    }
    return nullptr;
}

// The comms log's words for a fetch of `url` that failed: the transport's,
// or the HTTP status of an answer that is no page ("HTTP 401 Unauthorized
// from http://...").
std::string fetchFailure(const HttpOutcome& outcome, const std::string& url) {
    if (outcome.status == HttpOutcome::Status::kRequestFailed) {
        return kRequestNotOpened;
    }
    if (outcome.done()) {
        const char* text = statusText(outcome.httpStatus);
        return "HTTP " + std::to_string(outcome.httpStatus) +
               (text ? std::string(" ") + text : "") + " from " + url;
    }
    return outcome.message;
}

// The same for a fetch from a quote service at `url`: a service that cannot
// be reached at its built-in address has most likely never been set up.
std::string serviceFailure(const HttpOutcome& outcome, const std::string& url) {
    std::string message = fetchFailure(outcome, url);
    if (outcome.status == HttpOutcome::Status::kTransportError && isAtBuiltInAddress(url)) {
        message += " (at the built-in address " + std::string(QuoteServices::kDefaultEsiBase) +
                   ": set the service's address in Preferences)";
    }
    return message;
}

std::string notSetUpMessage(const std::string& what, const std::string& title) {
    return what + " not set up\nfor " + title;
}

// Hands a blocking network's answers straight back to the update.
class DirectListener : public NetworkListener {
public:
    explicit DirectListener(DocumentUpdate& update) : m_update(update) {}

    void responseBegan() override { m_update.responseBegan(); }
    void pageEnded() override { m_update.pageEnded(); }
    void requestEnded(const std::vector<HttpOutcome>& outcomes) override {
        m_outcomes = outcomes;
        m_answered = true;
    }

    // Performs `request` on `network`; false when the network did not answer
    // before returning.
    bool perform(UpdateNetwork& network, const NetworkRequest& request) {
        m_answered = false;
        network.perform(request, *this);
        return m_answered;
    }
    const std::vector<HttpOutcome>& outcomes() const { return m_outcomes; }

private:
    DocumentUpdate& m_update;
    std::vector<HttpOutcome> m_outcomes;
    bool m_answered = false;
};

}  // namespace

DocumentUpdate::DocumentUpdate(const UpdateContext& context)
    : m_context(context), m_title(context.document.title()) {}

DocumentUpdate::DocumentUpdate(const UpdateContext& context, HistoryImport import)
    : m_context(context), m_title(context.document.title()), m_import(std::move(import)) {}

void DocumentUpdate::start() {
    if (m_import) {
        startHistoryImport();
        return;
    }
    switch (m_context.stockwatch.updateType) {
        case kUpdateEsi:
            startEsi();
            break;
        case kUpdateHswt:
            startLocal();
            break;
        case kUpdateYahoo:
            startYahoo();
            break;
        default:
            end(UpdateResult::kSucceeded);
            break;
    }
}

void DocumentUpdate::responseBegan() {
    if (m_step == Step::kEsiPage || m_step == Step::kWebFile || m_step == Step::kHistoryFiles) {
        m_context.status.setStatusMessage("Downloading Data to " + m_title);
    }
}

void DocumentUpdate::deliver(const std::vector<HttpOutcome>& outcomes) {
    if (ended() || !m_pending) {
        return;
    }
    if (outcomes.size() != m_pending->fetches.size()) {
        // Asking again would get the same answer for ever: the update fails.
        const std::string message = "The network answered " + std::to_string(outcomes.size()) +
                                    " of " + std::to_string(m_pending->fetches.size()) +
                                    " requests";
        m_pending.reset();
        removeDownloads();
        fail(message);
        return;
    }
    m_answered = std::move(*m_pending);
    m_pending.reset();
    for (const HttpFetch& fetch : m_answered.fetches) {
        if (!fetch.bodyPath.empty()) {
            m_received.push_back(fetch.bodyPath);
        }
    }
    switch (m_step) {
        case Step::kEsiPage:
            deliverEsiPage(outcomes.front());
            break;
        case Step::kEsiAdd:
            if (!outcomes.front().answered()) {
                // A failed add ends only itself: the next one is still asked.
                m_context.commsLog.append(
                    m_title + ": " +
                        serviceFailure(outcomes.front(), m_answered.fetches.front().url),
                    m_context.clock);
                m_context.status.setStatusMessage(kReady);
            }
            sendNextEsiAdd();
            break;
        case Step::kYahooPages:
            deliverYahooPages(outcomes);
            break;
        case Step::kWebFile:
            deliverQuoteFiles(outcomes);
            break;
        case Step::kHistoryFiles:
            deliverHistoryFiles(outcomes);
            break;
        case Step::kIdle:
            break;
    }
}

void DocumentUpdate::cancel() {
    if (ended()) {
        return;
    }
    m_pending.reset();
    for (const std::string& path : m_received) {
        removeFileIfPresent(path);
    }
    m_context.commsLog.append(kUpdateCancelled, m_context.clock);
    m_context.status.setStatusMessage(kReady);
    // Not even the price-change order is restored: the watch list stays as it was.
    m_result = UpdateResult::kCancelled;
    m_step = Step::kIdle;
}

// ESI: the page, then (once per run of adds) an add request for each stock
// it lacks and the page again.
void DocumentUpdate::startEsi() {
    const Stockwatch& stockwatch = m_context.stockwatch;
    if (stockwatch.esiUser.empty() || stockwatch.esiPassword.empty()) {
        const std::string message = notSetUpMessage("Remote connection data", m_title);
        m_context.forms.messageBox(message, MessageKind::Warning);
        m_failure = message;
        end(UpdateResult::kFailed);
        return;
    }
    m_context.status.setStatusMessage("Connecting " + m_title + " to Internet");
    ++m_pagesTotal;
    ask(NetworkRequest::Kind::kFetch,
        {HttpFetch{esiPageUrl(stockwatch, m_context.services), stockwatch.esiUser,
                   stockwatch.esiPassword, workFilePath(m_context, kEsiPageFile)}});
    m_step = Step::kEsiPage;
}

void DocumentUpdate::deliverEsiPage(const HttpOutcome& outcome) {
    if (!outcome.answered()) {
        fail(serviceFailure(outcome, m_answered.fetches.front().url));
        return;
    }
    Stockwatch& stockwatch = m_context.stockwatch;
    const std::string page = workFilePath(m_context, kEsiPageFile);
    std::vector<std::string> missing = collectMissingEpics(stockwatch, page);
    if (!m_context.session.retryAfterAdd && !missing.empty()) {
        m_missing = std::move(missing);
        m_nextAdd = 0;
        sendNextEsiAdd();
        return;
    }
    m_context.session.retryAfterAdd = false;
    if (!applyEsiPage(stockwatch, page, m_context.preferences, m_context.clock)) {
        fail(kErrorDecodingHtml);
        return;
    }
    succeed();
}

// The service's answer to an add is not read: the next download of the page
// shows whether the stock was added, and a slow answer must not hold the
// update.
void DocumentUpdate::sendNextEsiAdd() {
    const Stockwatch& stockwatch = m_context.stockwatch;
    while (m_nextAdd < m_missing.size()) {
        const std::string& epic = m_missing[m_nextAdd++];
        if (stockwatch.esiPage.empty() || stockwatch.esiUser.empty() ||
            stockwatch.esiPassword.empty()) {
            m_context.forms.messageBox(notSetUpMessage("Remote connection data", m_title),
                                       MessageKind::Warning);
            continue;
        }
        m_context.status.setStatusMessage("Adding " + epic + " to " + m_title);
        ++m_pagesTotal;
        ask(NetworkRequest::Kind::kSend,
            {HttpFetch{esiAddStockUrl(stockwatch, epic, m_context.services.esiBase),
                       stockwatch.esiUser, stockwatch.esiPassword, ""}});
        m_step = Step::kEsiAdd;
        return;
    }
    m_missing.clear();
    m_context.session.retryAfterAdd = true;
    startEsi();
}

// Yahoo: every page at once, reported as if one after another, so that the
// status texts and the log are those of a stock-by-stock update that stops
// at the first failure.
void DocumentUpdate::startYahoo() {
    const Stockwatch& stockwatch = m_context.stockwatch;
    std::vector<HttpFetch> fetches;
    m_askedEpics.clear();
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        const std::string& epic = stockwatch.stockAt(i)->epic;
        m_askedEpics.push_back(epic);
        // An EPIC that is no plain file name gets no file: its body is dropped
        // and the stock is then handled as missing.
        fetches.push_back({yahooPageUrl(epic, m_context.services), "", "",
                           yahooPagePath(m_context.session.workFolder, epic).string()});
    }
    m_pagesTotal = static_cast<int>(fetches.size());
    // The first page that fails fails the update: later pages would only
    // overwrite earlier updates' files for nothing.
    ask(NetworkRequest::Kind::kFetchAll, std::move(fetches), kYahooFetchesAtOnce,
        FetchStop::kOnAnyFailure);
    m_step = Step::kYahooPages;
}

void DocumentUpdate::deliverYahooPages(const std::vector<HttpOutcome>& outcomes) {
    // The EPICs asked about, not the list's positions now: nothing may have
    // moved while the pages came, but nothing is taken on trust either.
    for (std::size_t i = 0; i < outcomes.size() && i < m_askedEpics.size(); ++i) {
        const std::string& epic = m_askedEpics[i];
        m_context.status.setStatusMessage("Connecting " + epic + " to Internet");
        if (!outcomes[i].answered()) {
            fail(serviceFailure(outcomes[i], m_answered.fetches[i].url));
            return;
        }
        m_context.status.setStatusMessage("Downloading Data to " + epic);
    }
    applyYahooPages(m_context.stockwatch, m_context.preferences, m_context.session.workFolder);
    applied();
    m_context.status.setStatusMessage(kReady);
    m_context.commsLog.append(kSuccessfulSession, m_context.clock);
    end(UpdateResult::kSucceeded);
}

// HSWT: local files are read at once; web addresses are downloaded first.
void DocumentUpdate::startLocal() {
    const std::string& file = m_context.stockwatch.hswtFile;
    if (file.empty()) {
        const std::string message = notSetUpMessage("Local data update file", m_title);
        m_context.forms.messageBox(message, MessageKind::Warning);
        m_failure = message;
        end(UpdateResult::kFailed);
        return;
    }
    const QuoteAddress address = readQuoteAddress(file);
    m_unmarkedPrices = address.unmarkedPrices;
    if (isFinanceQuoteAddress(address.text)) {
        startFinanceQuote(address.text);
        return;
    }
    std::string problem;
    const std::vector<FilledAddress> filled =
        fillQuoteAddress(address, m_context.stockwatch, problem);
    if (filled.empty()) {
        failQuotes("the quote address " + file + " cannot be used: " + problem);
        return;
    }
    if (!isWebAddress(address.text)) {
        readQuoteFiles(quoteSourcesOf(filled, {}), false);
        return;
    }
    m_context.status.setStatusMessage("Connecting " + m_title + " to Internet");
    std::vector<HttpFetch> fetches;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < filled.size(); ++i) {
        paths.push_back(workFilePath(m_context, hswtDownloadName(i, filled.size())));
        // An earlier download must not stand in for one whose file cannot be made.
        removeFileIfPresent(paths.back());
        fetches.push_back(HttpFetch{filled[i].address, "", "", paths.back()});
    }
    m_quoteSources = quoteSourcesOf(filled, paths);
    m_pagesTotal = static_cast<int>(fetches.size());
    const auto kind =
        fetches.size() == 1 ? NetworkRequest::Kind::kFetch : NetworkRequest::Kind::kFetchAll;
    ask(kind, std::move(fetches), kYahooFetchesAtOnce, FetchStop::kOnTransportFailure);
    m_step = Step::kWebFile;
}

// Finance::Quote: one run of the helper for every stock, read as a quote file.
void DocumentUpdate::startFinanceQuote(const std::string& text) {
    std::string problem;
    const std::optional<FinanceQuoteSource> source = readFinanceQuoteSource(text, problem);
    if (!source) {
        failQuotes("the quote address " + text + " cannot be used: " + problem);
        return;
    }
    const FinanceQuoteRequest request = financeQuoteRequestFor(*source, m_context.stockwatch);
    if (request.symbols.empty()) {
        failQuotes("the watch list has no stock to ask Finance::Quote about");
        return;
    }
    m_context.status.setStatusMessage("Connecting " + m_title + " to Internet");
    const std::string path = workFilePath(m_context, hswtDownloadName(0, 1));
    removeFileIfPresent(path);
    m_quoteSources = {QuoteSource{path, "Finance::Quote " + source->method, "", ""}};
    m_pagesTotal = 1;
    ask(NetworkRequest::Kind::kFetch,
        {HttpFetch{financeQuoteRequestAddress(request), "", "", path}});
    m_step = Step::kWebFile;
}

void DocumentUpdate::deliverQuoteFiles(const std::vector<HttpOutcome>& outcomes) {
    for (const HttpOutcome& outcome : outcomes) {
        for (const std::string& note : outcome.notes) {
            m_context.commsLog.append(m_title + ": " + note, m_context.clock);
        }
    }
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (!outcomes[i].done()) {
            removeDownloads();
            fail(fetchFailure(outcomes[i], m_answered.fetches[i].url));
            return;
        }
        if (!outcomes[i].answered()) {
            // An error page is no quote file: the message says what the server said.
            m_quoteSources[i].failure =
                "answered " + fetchFailure(outcomes[i], m_answered.fetches[i].url);
        }
    }
    readQuoteFiles(m_quoteSources, true);
    removeDownloads();
}

void DocumentUpdate::readQuoteFiles(const std::vector<QuoteSource>& sources, bool downloaded) {
    const std::string failure = applyQuoteSources(m_context, sources, m_unmarkedPrices, downloaded);
    if (!failure.empty()) {
        failQuotes(failure + " (" + m_context.stockwatch.hswtFile + ")");
    } else if (downloaded) {
        succeed();
    } else {
        // A local file logs no session, as a saved page never did.
        applied();
        end(UpdateResult::kSucceeded);
    }
}

// History: local files are read at once; web addresses are downloaded first.
void DocumentUpdate::startHistoryImport() {
    const QuoteAddress address = readQuoteAddress(m_import->source);
    m_unmarkedPrices = address.unmarkedPrices;
    std::vector<std::string> targets;
    std::vector<std::string> epics;
    for (const std::string& epic : m_import->epics) {
        std::string problem;
        std::string target = fillQuoteAddressFor(address, epic, problem);
        if (target.empty() && epic == kFtseEpic && m_import->everyStock) {
            continue;  // the index, which the address gives no symbol, stays as it is
        }
        epics.push_back(epic);
        targets.push_back(std::move(target));
        if (targets.back().empty()) {
            const std::string message =
                "the history address " + m_import->source + " cannot be used: " + problem;
            m_context.forms.messageBox(message, kImportHistoryTitle, MessageKind::Error);
            failQuotes(message);
            return;
        }
    }
    m_import->epics = std::move(epics);
    if (m_import->epics.empty()) {
        const std::string message = "the watch list has no stock to import a history for";
        m_context.forms.messageBox(message, kImportHistoryTitle, MessageKind::Warning);
        failQuotes(message);
        return;
    }
    if (!isWebAddress(address.text)) {
        importHistories(targets);
        return;
    }
    m_context.status.setStatusMessage("Connecting " + m_title + " to Internet");
    std::vector<HttpFetch> fetches;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        m_historyPaths.push_back(workFilePath(m_context, historyDownloadName(i, targets.size())));
        removeFileIfPresent(m_historyPaths.back());
        fetches.push_back(HttpFetch{targets[i], "", "", m_historyPaths.back()});
    }
    m_pagesTotal = static_cast<int>(fetches.size());
    const auto kind =
        fetches.size() == 1 ? NetworkRequest::Kind::kFetch : NetworkRequest::Kind::kFetchAll;
    ask(kind, std::move(fetches), kYahooFetchesAtOnce, FetchStop::kOnTransportFailure);
    m_step = Step::kHistoryFiles;
}

void DocumentUpdate::deliverHistoryFiles(const std::vector<HttpOutcome>& outcomes) {
    m_historyFailures.assign(outcomes.size(), {});
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const std::string failure = fetchFailure(outcomes[i], m_answered.fetches[i].url);
        if (!outcomes[i].done()) {
            removeDownloads();
            m_context.forms.messageBox(failure, kImportHistoryTitle, MessageKind::Error);
            fail(failure);
            return;
        }
        if (!outcomes[i].answered()) {
            m_historyFailures[i] = "History file answered " + failure;
        }
    }
    importHistories(m_historyPaths);
    removeDownloads();
}

void DocumentUpdate::importHistories(const std::vector<std::string>& paths) {
    const bool several = m_import->everyStock;
    int days = 0;
    int stocks = 0;
    long refused = 0;
    std::string failure;
    std::string summary;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // A stock deleted while the history came is passed over.
        Stock* stock = m_context.stockwatch.findByEpic(m_import->epics[i]);
        if (stock == nullptr) {
            continue;
        }
        const std::string prefix = several ? stock->epic + ": " : "";
        HistoryImportOutcome outcome;
        if (i < m_historyFailures.size() && !m_historyFailures[i].empty()) {
            outcome.failure = m_historyFailures[i];
        } else {
            outcome = importPriceHistory(*stock, paths[i], m_unmarkedPrices, m_context.preferences,
                                         m_context.clock);
        }
        for (const std::string& note : outcome.notes) {
            m_context.commsLog.append(m_title + ": " + prefix + note, m_context.clock);
        }
        if (!outcome.applied) {
            failure = prefix + outcome.failure;
            if (several) {
                m_context.commsLog.append(m_title + ": " + failure, m_context.clock);
            }
            continue;
        }
        days += outcome.daysAdded;
        refused += outcome.rowsRefused;
        ++stocks;
        summary = outcome.summary;
    }
    if (stocks == 0) {
        m_context.forms.messageBox(failure, kImportHistoryTitle, MessageKind::Error);
        failQuotes(failure);
        return;
    }
    if (several) {
        summary = "Added " + std::to_string(days) + (days == 1 ? " day" : " days") + " to " +
                  std::to_string(stocks) + (stocks == 1 ? " stock" : " stocks");
        if (refused > 0) {
            summary += " (" + std::to_string(refused) + (refused == 1 ? " row" : " rows") +
                       " refused: see the comms log)";
        }
    }
    if (days > 0) {
        m_context.document.setModified(true);
        m_context.document.redrawAllViews();
    }
    if (!m_historyPaths.empty()) {
        m_context.status.setStatusMessage(kReady);  // after "Connecting ..."
    }
    m_context.forms.messageBox(summary, kImportHistoryTitle);
    end(UpdateResult::kSucceeded);
}

void DocumentUpdate::ask(NetworkRequest::Kind kind, std::vector<HttpFetch> fetches, int maxInFlight,
                         FetchStop stop) {
    for (const HttpFetch& fetch : fetches) {
        if (!fetch.bodyPath.empty()) {
            m_downloads.push_back(fetch.bodyPath);
        }
    }
    m_pending = NetworkRequest{kind, std::move(fetches), maxInFlight, stop};
}

// What follows a page applied to the watch list, noting the alerts raised.
void DocumentUpdate::applied() {
    const std::uint64_t before = m_context.alertLog.appendedCount();
    finishUpdate(m_context);
    const std::uint64_t raised = m_context.alertLog.appendedCount() - before;
    const auto& lines = m_context.alertLog.lines();
    for (std::size_t i = 0; i < lines.size() && i < raised; ++i) {
        m_alertsRaised.push_back(lines[i]);
    }
}

void DocumentUpdate::succeed() {
    applied();
    m_context.commsLog.append(kSuccessfulSession, m_context.clock);
    m_context.status.setStatusMessage(kReady);
    end(UpdateResult::kSucceeded);
}

void DocumentUpdate::fail(const std::string& message) {
    m_failure = message;
    // The comms log serves every open list: its line names this one.
    m_context.commsLog.append(m_title + ": " + message, m_context.clock);
    m_context.status.setStatusMessage(kReady);
    end(UpdateResult::kFailed);
}

void DocumentUpdate::failQuotes(const std::string& problem) {
    fail(problem);
    m_context.status.setStatusMessage(m_title + ": " + problem);
}

void DocumentUpdate::end(UpdateResult result) {
    m_step = Step::kIdle;
    m_pending.reset();
    m_result = result;
    if (m_context.stockwatch.sortCriterion == kSortByPriceChange) {
        m_context.stockwatch.sortStocks();
    }
}

void DocumentUpdate::removeDownloads() const {
    for (const std::string& path : m_downloads) {
        removeFileIfPresent(path);
    }
}

void runUpdate(DocumentUpdate& update, UpdateNetwork& network) {
    DirectListener listener(update);
    update.start();
    while (update.pending()) {
        const NetworkRequest request = *update.pending();
        if (!listener.perform(network, request)) {
            // Only a network that answers before returning can be waited for here.
            network.abandon();
            update.cancel();
            return;
        }
        update.deliver(listener.outcomes());
    }
}

}  // namespace quotarium
