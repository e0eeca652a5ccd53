#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "connection_server.h"
#include "market_clock.h"
#include "random_walk.h"
#include "request_log.h"
#include "service_options.h"
#include "service_request.h"
#include "stock_quote.h"
#include "symbol_quotes.h"

namespace quotarium::service {

// The quote service: ESI Stockwatch pages (with basic authentication, page numbers and the
// add-stock request), Yahoo quote and home pages, quotes in CSV and JSON layouts, priced by one
// RandomWalk, and daily price histories, over HTTP on threads of its own. It fails on request in
// the ways of Fault, logs every request but its own control requests, and is steered through the
// /_control/ paths or the methods below.
class QuoteService {
public:
    explicit QuoteService(ServiceOptions options);
    ~QuoteService();
    QuoteService(const QuoteService&) = delete;
    QuoteService& operator=(const QuoteService&) = delete;

    // Opens the log file, listens and starts serving, then writes the port file. False, with
    // the reason in `error`, when any of it fails; the service then serves nothing.
    bool start(std::string& error);
    // Stops serving: requests held by the hang fault or a delay are released unanswered, and
    // every thread is joined. Safe to call more than once, and without start().
    void stop();
    // The port listened on, once started.
    int port() const { return m_port; }

    // Whether /_control/stop was requested or the --max-requests count was reached.
    bool stopRequested() const;
    // Waits until stopRequested() or the timeout; returns stopRequested().
    bool waitForStopRequest(std::chrono::milliseconds timeout);

    void setFault(Fault fault);
    Fault fault() const;
    void setSession(MarketSession session);
    void setDelay(std::chrono::milliseconds delay);
    // Moves the prices `steps` steps, whatever the session.
    void step(int steps = 1);

    // The prices as a page served now would show them (without a step).
    IndexQuote index() const;
    StockQuote quote(const std::string& epic);
    std::vector<StockQuote> quotes() const;
    // The EPICs of an ESI page ("free" for a request without a page number).
    std::vector<std::string> pageEpics(const std::string& page);
    // The request log, oldest first, as formatRecord() writes it.
    std::vector<std::string> logLines() const { return m_log.lines(); }

private:
    httplib::Server::HandlerResponse route(const httplib::Request& request,
                                           httplib::Response& response);
    void serveQuotePage(const httplib::Request& request, httplib::Response& response,
                        RequestRecord& record);
    void serveControl(const httplib::Request& request, httplib::Response& response);
    // Logs the request and counts it towards --max-requests.
    void finish(RequestRecord& record, const std::string& result);

    bool authorized(const std::optional<Credentials>& credentials) const;
    // Waits until the service stops, or at most `timeout` when given.
    void waitWhileRunning(std::optional<std::chrono::milliseconds> timeout);

    // Callers hold m_mutex.
    QuoteMoment nowLocked() const;
    MarketSession sessionLocked(const QuoteMoment& now) const;
    // One step per page served, while the market is open and no ticker steps it.
    void stepForPageLocked(MarketSession session);
    std::vector<std::string>& pageLocked(const std::string& key);
    std::string esiPageText(const EsiRequest& request);
    std::string addStockText(const EsiRequest& request);
    std::string yahooQuoteText(const std::string& symbol);
    std::string yahooHomeText();
    // The CSV quote file of `epics`, or of the --epics list when none are named.
    std::string csvQuotesText(const std::vector<std::string>& epics);
    // The quotes of `request` in its layout, the program's CSV quote file included.
    std::string quotesText(const QuotesRequest& request);
    // The quotes of `symbols` as asked, or of the --epics list when none are named.
    SymbolQuotes symbolQuotesLocked(const std::vector<std::string>& symbols, const QuoteMoment& at);
    // The daily history of `request`, or none when its symbol is not known. It leaves the
    // live prices alone.
    std::optional<std::string> historyText(const HistoryRequest& request) const;
    std::string marketText() const;
    void runTicker();

    const ServiceOptions m_options;
    const std::set<std::string> m_closedEpics;
    const std::set<std::string> m_markedEpics;
    ConnectionServer m_server;
    RequestLog m_log;
    int m_port = 0;
    int m_listenSocket = -1;
    std::thread m_listener;
    std::thread m_ticker;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;  // stopping, a stop request
    bool m_stopping = false;
    bool m_stopRequested = false;
    std::size_t m_requestCount = 0;
    RandomWalk m_walk;
    std::map<std::string, std::vector<std::string>> m_pages;
    Fault m_fault;
    MarketSession m_session;
    std::chrono::milliseconds m_delay;
};

}  // namespace quotarium::service
