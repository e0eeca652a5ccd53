#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/update_network.h"
#include "quote/quote_file.h"
#include "update/history_import.h"
#include "update/update_context.h"

namespace quotarium {

inline constexpr const char* kUpdateCancelled = "Update cancelled";
// Pages fetched at once when an update needs several (Yahoo, quote files
// from several addresses, price histories).
inline constexpr int kYahooFetchesAtOnce = 8;

// How an update ended.
enum class UpdateResult {
    kRunning,
    kSucceeded,  // a page was applied (or the source is None)
    kFailed,     // nothing applied: not set up, a network failure, an unreadable page
    kCancelled,  // stopped by the user: the watch list is as it was
};

// "Remote Update " of one document as a sequence of steps that never waits:
// it asks for network requests and is handed their outcomes, so that the
// command line can answer at once and the desktop program from its event
// loop. Everything it does to the watch list, the logs and the status bar
// happens in start(), responseBegan(), deliver() and cancel(), on the
// caller's thread.
//
// The steps, texts and log lines are those of the update that waits: ESI
// fetches its page, asks the service to add the stocks it lacks and fetches
// it again; Yahoo fetches one page per stock together and applies them only
// when all arrived; HSWT reads its file (or downloads it); None does nothing.
// Afterwards a watch list kept in price-change order is sorted again.
class DocumentUpdate {
public:
    explicit DocumentUpdate(const UpdateContext& context);
    // An update that imports the daily price history of some stocks instead
    // (see HistoryImport); it ends with a message that says what it added.
    DocumentUpdate(const UpdateContext& context, HistoryImport import);

    // Runs the update up to its first network request, or to its end.
    void start();
    // The request the update waits for; nullopt once it has ended.
    const std::optional<NetworkRequest>& pending() const { return m_pending; }
    // The pending kFetch's response has begun.
    void responseBegan();
    // One page of the pending request has ended (for the progress only).
    void pageEnded() { ++m_pagesDone; }
    // The pending request's outcomes: the update runs on to its next request
    // or its end. Outcomes of another number than the fetches asked for fail
    // the update.
    void deliver(const std::vector<HttpOutcome>& outcomes);
    // Stops the update where it is: nothing more is applied, its downloaded
    // pages are removed, kUpdateCancelled is logged and the status is "Ready".
    // Nothing happens once it has ended.
    void cancel();

    bool ended() const { return m_result != UpdateResult::kRunning; }
    UpdateResult result() const { return m_result; }
    // Why a failed update failed: its comms log message, or the message shown.
    const std::string& failure() const { return m_failure; }
    // Pages (and add requests) ended of those the update knows it will need.
    int pagesDone() const { return m_pagesDone; }
    int pagesTotal() const { return m_pagesTotal; }
    // The alert lines the update's alert pass raised, newest first.
    const std::vector<std::string>& alertsRaised() const { return m_alertsRaised; }

private:
    enum class Step { kIdle, kEsiPage, kEsiAdd, kYahooPages, kWebFile, kHistoryFiles };

    void startEsi();
    void deliverEsiPage(const HttpOutcome& outcome);
    void sendNextEsiAdd();
    void startYahoo();
    void deliverYahooPages(const std::vector<HttpOutcome>& outcomes);
    void startLocal();
    void startFinanceQuote(const std::string& text);
    void deliverQuoteFiles(const std::vector<HttpOutcome>& outcomes);
    void readQuoteFiles(const std::vector<QuoteSource>& sources, bool downloaded);
    void startHistoryImport();
    void deliverHistoryFiles(const std::vector<HttpOutcome>& outcomes);
    // Imports the history of each stock of the import from the file beside
    // it in `paths`.
    void importHistories(const std::vector<std::string>& paths);

    // Hands the network `fetches`; with several, at most `maxInFlight` at
    // once and none begun after a page has ended as `stop` says.
    void ask(NetworkRequest::Kind kind, std::vector<HttpFetch> fetches, int maxInFlight = 1,
             FetchStop stop = FetchStop::kNever);
    void applied();
    // A page applied: "Successful Session", "Ready", the end.
    void succeed();
    // Nothing applied: `message` logged after the document's title, "Ready",
    // the end.
    void fail(const std::string& message);
    // Nothing applied from the quote files: `problem` logged and shown,
    // after the document's title.
    void failQuotes(const std::string& problem);
    void end(UpdateResult result);
    void removeDownloads() const;

    UpdateContext m_context;
    std::string m_title;
    Step m_step = Step::kIdle;
    std::optional<NetworkRequest> m_pending;
    NetworkRequest m_answered;  // the request whose outcomes are being delivered
    UpdateResult m_result = UpdateResult::kRunning;
    std::string m_failure;
    std::vector<std::string> m_missing;  // ESI: the EPICs still to be added
    std::size_t m_nextAdd = 0;
    std::vector<std::string> m_downloads;  // every body file asked for
    // The body files of the requests answered so far: this update wrote them.
    // A request still pending at a cancel may never have begun, and its file
    // may hold an earlier update's page; the network removes it if it wrote it.
    std::vector<std::string> m_received;
    std::vector<std::string> m_askedEpics;  // the Yahoo pages' stocks, in the order asked
    int m_pagesDone = 0;
    int m_pagesTotal = 0;
    std::vector<std::string> m_alertsRaised;
    std::vector<QuoteSource> m_quoteSources;  // HSWT: the files downloaded
    std::optional<HistoryImport> m_import;
    std::vector<std::string> m_historyPaths;     // the history of each stock of m_import
    std::vector<std::string> m_historyFailures;  // why a download is none, beside each
    PriceUnit m_unmarkedPrices = PriceUnit::kUnmarked;
};

// Performs every request of `update` on `network` until it ends. With a
// blocking network this is the whole update, done before it returns.
void runUpdate(DocumentUpdate& update, UpdateNetwork& network);

}  // namespace quotarium
