/*
 * Serves quote pages over httplib. route sends /_control/ targets to serveControl and every other
 * target to serveQuotePage, which applies the current fault, authorisation and delay before one of
 * the *Text methods builds the body. One mutex guards the price walk, the page lists, the fault,
 * session and delay, and the stop flags; the *Locked helpers expect it held. The condition
 * variable m_wake wakes the ticker, any delayed or hung request, and waitForStopRequest. start
 * binds, runs the accept loop on its own thread and can start a ticker thread, and stop ends and
 * joins both.
 */
#include "quote_service.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include <sys/socket.h>

#include "csv_quotes_builder.h"
#include "esi_page_builder.h"
#include "history_builder.h"
#include "json_quotes_builder.h"
#include "page_text.h"
#include "quote_download_builder.h"
#include "quote_symbol.h"
#include "semicolon_quotes_builder.h"
#include "service_pages.h"
#include "stock_table.h"
#include "yahoo_page_builder.h"

namespace quotarium::service {

namespace {

constexpr const char* kHtml = "text/html";
constexpr const char* kText = "text/plain";
constexpr const char* kCsv = "text/csv";
constexpr const char* kJson = "application/json";
constexpr const char* kFreePage = "free";
constexpr std::string_view kControlPrefix = "/_control/";
constexpr int kListenQueue = 128;

// Each level gets its caption word, and any value outside the three enumerators reads as "Free".
std::string levelName(EsiLevel level) {
    switch (level) {
        case EsiLevel::kSilver:
            return "Silver";
        case EsiLevel::kBronze:
            return "Bronze";
        case EsiLevel::kFree:
            return "Free";
    }
    return "Free";
}

const char* contentTypeOf(QuotesLayout layout) {
    // Only the two JSON layouts are sent as JSON; the download, semicolon and CSV layouts all go
    // out as text/csv.
    return layout == QuotesLayout::kJsonArray || layout == QuotesLayout::kJsonObject ? kJson : kCsv;
}

std::string upperCase(std::string text) {
    for (char& c : text) {
        // std::toupper must receive an unsigned char value, so each char is cast first to avoid
        // passing a negative value for a high byte.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Writes the port so that a script can find it, whole or not at all.
bool writePortFile(const std::string& path, int port, std::string& error) {
    // The number is written to a side file that is then renamed over the path. A script polling
    // the path therefore sees either no file or the whole line.
    const std::string partial = path + ".partial";
    {
        std::ofstream file(partial, std::ios::trunc);
        file << port << '\n';
        // Checking the stream state after the write covers a failure to open the file as well as a
        // failed write.
        if (!file) {
            error = "cannot write the port file " + path;
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(partial, path, failure);
    if (failure) {
        error = "cannot write the port file " + path + ": " + failure.message();
        return false;
    }
    return true;
}

// The key is looked up only in the part of the target from '?' on, so a target without '?' has no
// value. Only a complete non-negative int is accepted: "250" gives 250, while "25x", "-1" or an
// overflowing number give none.
std::optional<int> integerValue(const std::string& target, std::string_view key) {
    const std::size_t question = target.find('?');
    const std::optional<std::string> text =
        question == std::string::npos ? std::nullopt
                                      : queryValue(std::string_view(target).substr(question), key);
    int value = 0;
    if (!text) {
        return std::nullopt;
    }
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// The closed and marked EPIC lists are copied into sets for per-row lookups. Closed EPICs are
// marked as held in the walk, and every EPIC on a configured page is added to the walk before any
// request arrives.
QuoteService::QuoteService(ServiceOptions options)
    : m_options(std::move(options)),
      m_closedEpics(m_options.closedEpics.begin(), m_options.closedEpics.end()),
      m_markedEpics(m_options.markedEpics.begin(), m_options.markedEpics.end()),
      m_walk(m_options.seed),
      m_pages(m_options.pages),
      m_fault(m_options.fault),
      m_session(m_options.session),
      m_delay(m_options.delayMs) {
    for (const std::string& epic : m_options.closedEpics) {
        m_walk.setHeld(epic, true);
    }
    for (const auto& [key, epics] : m_pages) {
        for (const std::string& epic : epics) {
            m_walk.add(epic);
        }
    }
}

QuoteService::~QuoteService() {
    // Destroying the service stops and joins its threads first. stop only joins threads that are
    // joinable, so a service that never started passes through it.
    stop();
}

bool QuoteService::start(std::string& error) {
    // A log file is opened only when a path is given, and failing to open it fails the start.
    if (!m_options.logPath.empty() && !m_log.openFile(m_options.logPath, error)) {
        return false;
    }
    const auto threads = static_cast<std::size_t>(m_options.threads);
    // httplib calls new_task_queue to create its worker pool, so `threads` sets how many requests
    // are served at once.
    m_server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Port reuse is left out of httplib's defaults: a second service on a busy port must fail,
    // not share the port with the first.
    m_server.set_socket_options([this](socket_t socket) {
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        // The listening socket is kept so that its backlog can be raised by listen after binding.
        m_listenSocket = socket;
    });
    m_server.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            // The pre-routing handler answers every request itself and returns Handled, so no
            // httplib routes are registered.
            return route(request, response);
        });
    if (m_options.port == 0) {
        // Port 0 asks the system for a free port. The chosen port is what port() and the port file
        // then report.
        m_port = m_server.bind_to_any_port(m_options.bind);
    } else {
        // bind_to_port reports only success or failure, so the port asked for is kept on success
        // and -1 marks failure.
        m_port = m_server.bind_to_port(m_options.bind, m_options.port) ? m_options.port : -1;
    }
    if (m_port <= 0) {
        error = "cannot listen on " + m_options.bind + " port " + std::to_string(m_options.port);
        // The port is reset to 0 so that port() never reports -1 after a failed start.
        m_port = 0;
        return false;
    }
    // httplib listens with a queue of five, so a burst of connections (an update opens
    // eight at once) loses the rest, and each lost one costs its client a whole second
    // before it tries again. Real quote services keep long queues; so does this one.
    ::listen(m_listenSocket, kListenQueue);
    // The flag lets the wait below end when listen_after_bind returns at once, for instance on
    // failure, where is_running would never become true. It is shared so the thread can still set
    // it after start returns.
    auto listenerDone = std::make_shared<std::atomic<bool>>(false);
    m_listener = std::thread([this, listenerDone] {
        m_server.listen_after_bind();
        *listenerDone = true;
    });
    // stop() is lost on a server that has not begun its accept loop, so wait for it.
    while (!m_server.is_running() && !*listenerDone) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (m_options.tickMs > 0) {
        // With tickMs 0 no ticker runs, and stepForPageLocked moves prices on each page instead.
        m_ticker = std::thread([this] { runTicker(); });
    }
    if (!m_options.portFile.empty() && !writePortFile(m_options.portFile, m_port, error)) {
        // A failed port file stops the threads that are already running before the error is
        // returned.
        stop();
        return false;
    }
    return true;
}

void QuoteService::stop() {
    {
        // m_stopping is set under the mutex before the notify, so a waiter checking its predicate
        // cannot miss it. It ends hung and delayed requests, the ticker and waitForStopRequest.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_listener.joinable()) {
        // Stopping the server ends its accept loop, which lets listen_after_bind return so the
        // join can finish.
        m_server.stop();
        m_listener.join();
    }
    if (m_ticker.joinable()) {
        m_ticker.join();
    }
}

bool QuoteService::stopRequested() const {
    std::lock_guard lock(m_mutex);
    // The flag is set by /_control/stop or when maxRequests is reached; it only asks the owner to
    // call stop.
    return m_stopRequested;
}

bool QuoteService::waitForStopRequest(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // The wait ends on a stop request, on stopping or on timeout, and the result tells only
    // whether a stop was requested.
    m_wake.wait_for(lock, timeout, [this] { return m_stopRequested || m_stopping; });
    return m_stopRequested;
}

void QuoteService::setFault(Fault fault) {
    std::lock_guard lock(m_mutex);
    m_fault = fault;
}

Fault QuoteService::fault() const {
    std::lock_guard lock(m_mutex);
    return m_fault;
}

void QuoteService::setSession(MarketSession session) {
    std::lock_guard lock(m_mutex);
    m_session = session;
}

void QuoteService::setDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(m_mutex);
    m_delay = delay;
}

void QuoteService::step(int steps) {
    std::lock_guard lock(m_mutex);
    // All the steps happen in one lock hold, so no page sees a batch half done. A count of zero or
    // less steps nothing.
    for (int i = 0; i < steps; ++i) {
        m_walk.step();
    }
}

IndexQuote QuoteService::index() const {
    std::lock_guard lock(m_mutex);
    return m_walk.index();
}

StockQuote QuoteService::quote(const std::string& epic) {
    std::lock_guard lock(m_mutex);
    return m_walk.quote(epic);
}

std::vector<StockQuote> QuoteService::quotes() const {
    std::lock_guard lock(m_mutex);
    return m_walk.quotes();
}

std::vector<std::string> QuoteService::pageEpics(const std::string& page) {
    std::lock_guard lock(m_mutex);
    // An unknown page is created with the default EPICs here, as on any other lookup.
    return pageLocked(page);
}

httplib::Server::HandlerResponse QuoteService::route(const httplib::Request& request,
                                                     httplib::Response& response) {
    // Control targets are matched by prefix and bypass logging, faults, delay and authorisation.
    // Tests can therefore change the service while it refuses or hangs.
    if (std::string_view(request.target).starts_with(kControlPrefix)) {
        serveControl(request, response);
    } else {
        // The fields follow RequestRecord's order. The user and result start empty and are filled
        // by serveQuotePage and finish.
        RequestRecord record{request.method,
                             request.target,
                             "",
                             "",
                             request.get_header_value("Accept"),
                             request.get_header_value("User-Agent")};
        serveQuotePage(request, response, record);
    }
    return httplib::Server::HandlerResponse::Handled;
}

void QuoteService::serveQuotePage(const httplib::Request& request, httplib::Response& response,
                                  RequestRecord& record) {
    const std::optional<Credentials> credentials =
        parseBasicAuthorization(request.get_header_value("Authorization"));
    if (credentials) {
        // The user is recorded whenever Basic credentials arrive, even if they are refused later.
        record.user = credentials->user;
    }
    if (request.method != "GET") {
        response.status = 405;
        response.set_content(methodNotAllowedPage(), kHtml);
        finish(record, "405");
        return;
    }
    const std::optional<EsiRequest> esi = parseEsiTarget(request.target);
    const std::optional<std::string> yahooSymbol = parseYahooQuoteTarget(request.target);
    const std::optional<QuotesRequest> quotes = parseQuotesTarget(request.target);
    const std::optional<HistoryRequest> history = parseHistoryTarget(request.target);
    // Unknown targets get a 404 before any fault applies, so faults only ever affect quote pages.
    if (!esi && !yahooSymbol && !quotes && !history && !isYahooHomeTarget(request.target)) {
        response.status = 404;
        response.set_content(notFoundPage(request.target), kHtml);
        finish(record, "404");
        return;
    }

    Fault fault;
    std::chrono::milliseconds delay;
    {
        std::lock_guard lock(m_mutex);
        // The fault and delay are copied under the lock and used after it is released. A control
        // request that changes them meanwhile does not alter this response.
        fault = m_fault;
        delay = m_delay;
    }
    switch (fault) {
        case Fault::kRefuse:
            // A refusal closes the connection without sending any response.
            ConnectionServer::dropCurrentConnection();
            finish(record, "refused");
            return;
        case Fault::kHang:
            // The request is logged before the wait because the wait lasts until the service
            // stops.
            finish(record, "hung");
            // Each hung request keeps one worker thread until stop.
            waitWhileRunning(std::nullopt);
            ConnectionServer::dropCurrentConnection();
            return;
        case Fault::kUnauthorized:
            response.status = 401;
            response.set_header("WWW-Authenticate", "Basic realm=\"ESI Stockwatch\"");
            response.set_content(unauthorizedPage(), kHtml);
            finish(record, "401");
            return;
        case Fault::kNotFound:
            response.status = 404;
            response.set_content(missingPage(), kHtml);
            finish(record, "404");
            return;
        case Fault::kServerError:
            response.status = 500;
            response.set_content(serverErrorPage(), kHtml);
            finish(record, "500");
            return;
        case Fault::kNotAQuotePage:
            response.set_content(unrelatedPage(), kHtml);
            finish(record, "200");
            return;
        case Fault::kNone:
        // kCloseMidBody builds the normal page below and cuts it only when it is sent.
        case Fault::kCloseMidBody:
            break;
    }
    // Only ESI pages check credentials; Yahoo-style pages, quote downloads and histories are
    // served without them.
    if (esi && !authorized(credentials)) {
        response.status = 401;
        response.set_header("WWW-Authenticate", "Basic realm=\"ESI Stockwatch\"");
        response.set_content(unauthorizedPage(), kHtml);
        finish(record, "401");
        return;
    }
    if (delay.count() > 0) {
        // The delay ends early if the service starts stopping.
        waitWhileRunning(delay);
    }

    std::string page;
    const char* type = kHtml;
    if (quotes) {
        page = quotesText(*quotes);
        type = contentTypeOf(quotes->layout);
    } else if (history) {
        std::optional<std::string> days = historyText(*history);
        if (!days) {
            response.status = 404;
            response.set_content(noHistoryPage(history->symbol), kHtml);
            finish(record, "404");
            return;
        }
        page = std::move(*days);
        type = kCsv;
    } else if (esi && !esi->addStock.empty()) {
        page = addStockText(*esi);
    } else if (esi) {
        page = esiPageText(*esi);
    } else if (yahooSymbol) {
        page = yahooQuoteText(*yahooSymbol);
    } else {
        page = yahooHomeText();
    }

    if (fault == Fault::kCloseMidBody) {
        // The whole length is announced, half of the page sent, then the connection closed.
        auto body = std::make_shared<std::string>(std::move(page));
        response.set_content_provider(body->size(), type,
                                      [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          // The provider writes half the body and returns false,
                                          // so the client gets fewer bytes than the announced
                                          // length. A 1,000-byte page sends 500 bytes.
                                          sink.write(body->data(), body->size() / 2);
                                          return false;
                                      });
        finish(record, "cut");
        return;
    }
    response.set_content(page, type);
    finish(record, "200");
}

void QuoteService::serveControl(const httplib::Request& request, httplib::Response& response) {
    const std::string& target = request.target;
    // The path is the target up to '?', and the query is the rest from '?' on, or empty when there
    // is none.
    const std::string path = target.substr(0, target.find('?'));
    const std::string query = path.size() < target.size() ? target.substr(path.size()) : "";
    const std::string action = path.substr(kControlPrefix.size());
    // A missing mode gives "", which parseFault and parseSession reject, so the answer becomes
    // 400.
    const std::string mode = queryValue(query, "mode").value_or("");
    response.status = 200;
    std::string answer;
    if (action == "fault") {
        const std::optional<Fault> fault = parseFault(mode);
        if (fault) {
            setFault(*fault);
            answer = "fault " + mode + "\n";
        }
    } else if (action == "session") {
        const std::optional<MarketSession> session = parseSession(mode);
        if (session) {
            setSession(*session);
            answer = "session " + mode + "\n";
        }
    } else if (action == "delay") {
        if (const std::optional<int> ms = integerValue(target, "ms")) {
            setDelay(std::chrono::milliseconds(*ms));
            answer = "delay " + std::to_string(*ms) + " ms\n";
        }
    } else if (action == "tick") {
        // A bare /_control/tick steps once. Any query must carry a valid steps value, or the
        // request gets a 400.
        const std::optional<int> steps =
            query.empty() ? std::optional<int>(1) : integerValue(target, "steps");
        if (steps) {
            step(*steps);
            answer = "stepped " + std::to_string(*steps) + "\n";
        }
    } else if (action == "log") {
        // The log and market answers return directly and skip the empty-answer check, so an empty
        // log is a valid 200.
        for (const std::string& line : m_log.lines()) {
            answer += line + "\n";
        }
        response.set_content(answer, kText);
        return;
    } else if (action == "market") {
        response.set_content(marketText(), kText);
        return;
    } else if (action == "stop") {
        {
            std::lock_guard lock(m_mutex);
            // This only sets the flag, and the service keeps serving until its owner calls stop.
            m_stopRequested = true;
        }
        m_wake.notify_all();
        answer = "stopping\n";
    } else {
        response.status = 404;
        response.set_content(notFoundPage(target), kHtml);
        return;
    }
    // A known action whose value failed to parse arrives here without an answer.
    if (answer.empty()) {
        response.status = 400;
        answer = "bad control request " + target + "\n";
    }
    response.set_content(answer, kText);
}

void QuoteService::finish(RequestRecord& record, const std::string& result) {
    record.result = result;
    m_log.append(record);
    bool reached = false;
    {
        std::lock_guard lock(m_mutex);
        // Every finished quote request counts, errors and faults included. With maxRequests 3, the
        // third one requests a stop.
        ++m_requestCount;
        if (m_options.maxRequests > 0 &&
            m_requestCount >= static_cast<std::size_t>(m_options.maxRequests)) {
            m_stopRequested = reached = true;
        }
    }
    if (reached) {
        // The notify wakes waitForStopRequest, and it is sent only when the limit was reached.
        m_wake.notify_all();
    }
}

bool QuoteService::authorized(const std::optional<Credentials>& credentials) const {
    // With no users configured, ESI pages are open to anyone.
    if (m_options.users.empty()) {
        return true;
    }
    if (!credentials) {
        return false;
    }
    const auto user = m_options.users.find(credentials->user);
    // The user name must be configured and its password must match exactly.
    return user != m_options.users.end() && user->second == credentials->password;
}

void QuoteService::waitWhileRunning(std::optional<std::chrono::milliseconds> timeout) {
    std::unique_lock lock(m_mutex);
    if (timeout) {
        // The predicate is checked before waiting, so a wait that begins after stop returns at
        // once.
        m_wake.wait_for(lock, *timeout, [this] { return m_stopping; });
    } else {
        m_wake.wait(lock, [this] { return m_stopping; });
    }
}

QuoteMoment QuoteService::nowLocked() const {
    // A fixed now from the options overrides the computer's clock, so the times on pages can be
    // reproduced.
    return m_options.now.value_or(systemMoment());
}

MarketSession QuoteService::sessionLocked(const QuoteMoment& now) const {
    return resolveSession(m_session, now);
}

void QuoteService::stepForPageLocked(MarketSession session) {
    // Without a ticker, each page served while the market is open advances the walk one step.
    // Prices then move between requests, but they stay still when the market is not open.
    if (session == MarketSession::kOpen && m_options.tickMs == 0) {
        m_walk.step();
    }
}

std::vector<std::string>& QuoteService::pageLocked(const std::string& key) {
    auto page = m_pages.find(key);
    if (page == m_pages.end()) {
        // A page asked for the first time is created with the default EPICs and kept, so stocks
        // added to it later persist across requests.
        page = m_pages.emplace(key, m_options.defaultEpics).first;
    }
    return page->second;
}

std::string QuoteService::esiPageText(const EsiRequest& request) {
    std::lock_guard lock(m_mutex);
    EsiPage page;
    page.moment = nowLocked();
    page.session = sessionLocked(page.moment);
    stepForPageLocked(page.session);
    // An empty page name maps to the "free" key, so adding a stock to the free page and viewing it
    // use one list.
    const std::string key = request.page.empty() ? kFreePage : request.page;
    // The page name is escaped because it comes from the request and is shown in HTML.
    page.caption = levelName(request.level) + " service, " +
                   (request.page.empty() ? std::string("your free page")
                                         : "page " + htmlEscaped(request.page));
    page.index = m_walk.index();
    for (const std::string& epic : pageLocked(key)) {
        page.rows.push_back(
            {m_walk.quote(epic), m_closedEpics.contains(epic), m_markedEpics.contains(epic)});
    }
    return buildEsiPage(page);
}

std::string QuoteService::addStockText(const EsiRequest& request) {
    const std::string epic = upperCase(request.addStock);
    const std::string key = request.page.empty() ? kFreePage : request.page;
    // Only a known EPIC is added, and never twice to the same page. An unknown one still gets a
    // page, with added false.
    const bool added = isEpic(epic);
    if (added) {
        std::lock_guard lock(m_mutex);
        std::vector<std::string>& epics = pageLocked(key);
        if (std::find(epics.begin(), epics.end(), epic) == epics.end()) {
            epics.push_back(epic);
        }
        m_walk.add(epic);
    }
    return stockAddedPage(epic, key, added);
}

std::string QuoteService::yahooQuoteText(const std::string& symbol) {
    const std::string epic = epicOfYahooSymbol(symbol);
    // An unknown symbol is answered before the lock is taken, without stepping the walk.
    if (!isEpic(epic)) {
        return buildYahooSymbolNotFoundPage(symbol);
    }
    std::lock_guard lock(m_mutex);
    const QuoteMoment now = nowLocked();
    stepForPageLocked(sessionLocked(now));
    return buildYahooQuotePage(m_walk.quote(epic), now);
}

std::string QuoteService::yahooHomeText() {
    std::lock_guard lock(m_mutex);
    const QuoteMoment now = nowLocked();
    stepForPageLocked(sessionLocked(now));
    return buildYahooHomePage(m_walk.index(), now);
}

std::string QuoteService::csvQuotesText(const std::vector<std::string>& epics) {
    std::lock_guard lock(m_mutex);
    CsvQuotes quotes;
    quotes.moment = nowLocked();
    quotes.session = sessionLocked(quotes.moment);
    stepForPageLocked(quotes.session);
    quotes.index = m_walk.index();
    // An empty request falls back to the default EPICs, and EPICs that are not known are dropped
    // without a row.
    for (const std::string& epic : epics.empty() ? m_options.defaultEpics : epics) {
        if (isEpic(epic)) {
            quotes.quotes.push_back(m_walk.quote(epic));
        }
    }
    return buildCsvQuotes(quotes);
}

std::string QuoteService::quotesText(const QuotesRequest& request) {
    if (request.layout == QuotesLayout::kCsv) {
        std::vector<std::string> epics;
        for (const std::string& symbol : request.symbols) {
            // The CSV layout upper-cases the symbols so that EPICs match regardless of case; the
            // other layouts parse each symbol as asked.
            epics.push_back(upperCase(symbol));
        }
        return csvQuotesText(epics);
    }
    std::lock_guard lock(m_mutex);
    const QuoteMoment now = nowLocked();
    const MarketSession session = sessionLocked(now);
    stepForPageLocked(session);
    // The quotes are stamped with pricesMoment, so a market that is not open shows the last
    // closing day at 16:35 instead of now.
    const SymbolQuotes quotes = symbolQuotesLocked(request.symbols, pricesMoment(session, now));
    switch (request.layout) {
        case QuotesLayout::kDownload:
            return buildQuoteDownload(quotes);
        case QuotesLayout::kSemicolon:
            return buildSemicolonQuotes(quotes);
        case QuotesLayout::kJsonObject:
            return buildJsonQuotes(quotes, JsonWrapping::kQuotesObject);
        case QuotesLayout::kJsonArray:
        case QuotesLayout::kCsv:
            break;
    }
    // kJsonArray ends here; kCsv never reaches the switch because it returned above.
    return buildJsonQuotes(quotes, JsonWrapping::kArray);
}

SymbolQuotes QuoteService::symbolQuotesLocked(const std::vector<std::string>& symbols,
                                              const QuoteMoment& at) {
    SymbolQuotes quotes;
    quotes.index = m_walk.index();
    quotes.at = at;
    for (const std::string& asked : symbols.empty() ? m_options.defaultEpics : symbols) {
        // An index or unknown symbol keeps a default stock quote, and the builders use the shared
        // index for the index symbol instead.
        SymbolQuote quote{parseQuoteSymbol(asked), {}};
        if (quote.symbol.kind == SymbolKind::kStock) {
            quote.stock = m_walk.quote(quote.symbol.epic);
        }
        quotes.quotes.push_back(std::move(quote));
    }
    return quotes;
}

std::optional<std::string> QuoteService::historyText(const HistoryRequest& request) const {
    const QuoteSymbol symbol = parseQuoteSymbol(request.symbol);
    // An unknown symbol gives no history, and serveQuotePage then answers 404.
    if (symbol.kind == SymbolKind::kUnknown) {
        return std::nullopt;
    }
    QuoteMoment now;
    {
        std::lock_guard lock(m_mutex);
        // Only reading the clock needs the lock, because the history depends on the seed and the
        // EPIC and not on the walk.
        now = nowLocked();
    }
    // Ending at lastClosingDay means today's row appears only from 16:35 on a weekday.
    return buildHistoryCsv(
        dailyHistory({symbol.epic, m_options.seed, lastClosingDay(now), request.days}));
}

std::string QuoteService::marketText() const {
    std::lock_guard lock(m_mutex);
    const IndexQuote index = m_walk.index();
    std::string text = "epic\tname\tbid\toffer\tmid\tchange\thigh\tlow\topen\tvolume\n";
    // The index row gives zero for the bid, offer, high, low, open and volume columns.
    text += "UKX\tFTSE 100\t0\t0\t" + shortPrice(index.value) + "\t" + shortPrice(index.change) +
            "\t0\t0\t0\t0\n";
    for (const StockQuote& quote : m_walk.quotes()) {
        text += quote.epic + "\t" + quote.name + "\t" + shortPrice(quote.bid) + "\t" +
                shortPrice(quote.offer) + "\t" + shortPrice(quote.mid) + "\t" +
                shortPrice(quote.change) + "\t" + shortPrice(quote.high) + "\t" +
                shortPrice(quote.low) + "\t" + shortPrice(quote.open) + "\t" +
                std::to_string(quote.volume) + "\n";
    }
    return text;
}

void QuoteService::runTicker() {
    const std::chrono::milliseconds period(m_options.tickMs);
    std::unique_lock lock(m_mutex);
    // wait_for returns true once stopping, which ends the loop. Otherwise, after each period the
    // session is resolved again, so control changes take effect at the next tick, and the walk
    // steps only while the market is open.
    while (!m_wake.wait_for(lock, period, [this] { return m_stopping; })) {
        if (sessionLocked(nowLocked()) == MarketSession::kOpen) {
            m_walk.step();
        }
    }
}

}  // namespace quotarium::service
