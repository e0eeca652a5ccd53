#include "curl/curl_http_client.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include <curl/curl.h>

namespace quotarium {
namespace {

// The hosts reached without a proxy: those the environment lists, and loopback.
const char* noProxyHosts() {
    static const std::string hosts = [] {
        std::string listed;
        for (const char* variable : {"no_proxy", "NO_PROXY"}) {
            if (const char* value = std::getenv(variable); value && *value) {
                listed = value;
                break;
            }
        }
        if (listed == "*") {
            return listed;
        }
        return (listed.empty() ? "" : listed + ",") + "localhost,127.0.0.1,::1";
    }();
    return hosts.c_str();
}

// libcurl's process-wide set-up, done on first use and never undone: the
// program may fetch until it exits. The static's initialisation is
// thread-safe, which curl_global_init itself is not.
CURLcode globalInit() {
    static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    return code;
}

HttpOutcome requestFailed() {
    return {HttpOutcome::Status::kRequestFailed, {}};
}

HttpOutcome transportError(std::string message) {
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }
    return {HttpOutcome::Status::kTransportError, std::move(message)};
}

// True when curl can parse `url` and its scheme is http or https: anything
// else (a local file, ftp) is not a quote page and is refused before any I/O.
bool isUsableUrl(const std::string& url) {
    CURLU* parsed = curl_url();
    if (parsed == nullptr) {
        return false;
    }
    bool usable = false;
    char* scheme = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
        std::string_view name(scheme);  // curl gives the scheme in lower case
        usable = name == "http" || name == "https";
    }
    curl_free(scheme);
    curl_url_cleanup(parsed);
    return usable;
}

// One GET in progress: its easy handle, its headers and its body file.
// curl keeps a pointer to it, so it never moves.
class Transfer {
public:
    // `headOnly`: the transfer ends as the response begins, its body unread.
    Transfer(const HttpFetch& request, std::size_t index, const std::function<void()>* beforeBody,
             bool headOnly)
        : m_request(request), m_index(index), m_beforeBody(beforeBody), m_headOnly(headOnly) {}

    ~Transfer() {
        if (m_multi != nullptr) {
            curl_multi_remove_handle(m_multi, m_easy);
        }
        if (m_easy != nullptr) {
            curl_easy_cleanup(m_easy);
        }
        curl_slist_free_all(m_headers);
        if (m_file != nullptr) {
            std::fclose(m_file);
        }
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    std::size_t index() const { return m_index; }

    // Prepares the request; false when it cannot be opened.
    bool open(const CurlHttpClientOptions& options) {
        if (!isUsableUrl(m_request.url)) {
            return false;
        }
        m_easy = curl_easy_init();
        if (m_easy == nullptr) {
            return false;
        }
        // Curl adds no User-Agent of its own and drops its "Accept: */*" when
        // the list carries one, so each of these goes out exactly once. The
        // no-cache pair makes any cache between us and the service pass the
        // request on rather than answer it.
        for (const char* header : {"Accept: text/*", "User-Agent: ZO_2", "Cache-Control: no-cache",
                                   "Pragma: no-cache"}) {
            curl_slist* extended = curl_slist_append(m_headers, header);
            if (extended == nullptr) {
                return false;
            }
            m_headers = extended;
        }
        const long connectMs = std::max<long>(1, static_cast<long>(options.connectTimeout.count()));
        const long stallSeconds =
            std::max<long>(1, static_cast<long>(options.stallTimeout.count()));

        bool ok = true;
        auto set = [&](CURLoption option, auto value) {
            ok = ok && curl_easy_setopt(m_easy, option, value) == CURLE_OK;
        };
        set(CURLOPT_PRIVATE, static_cast<void*>(this));
        set(CURLOPT_ERRORBUFFER, m_error);
        set(CURLOPT_URL, m_request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        // A proxy from the environment serves the outside world; this machine's
        // own services (the local quote service) are always reached directly.
        set(CURLOPT_NOPROXY, noProxyHosts());
        set(CURLOPT_HTTPGET, 1L);
        set(CURLOPT_HTTPHEADER, m_headers);
        // A redirect's own body is the page: the caller decides what it means.
        set(CURLOPT_FOLLOWLOCATION, 0L);
        // Signals for DNS timeouts are unsafe with the program's other threads.
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_CONNECTTIMEOUT_MS, connectMs);
        // Under one byte a second for the whole stall time: a server that
        // accepts and never answers, or stops mid-page, cannot hang the update.
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, stallSeconds);
        // A proxy's reply to CONNECT is not the response the caller waits for.
        set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        set(CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        set(CURLOPT_HEADERDATA, static_cast<void*>(this));
        set(CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        set(CURLOPT_WRITEDATA, static_cast<void*>(this));
        if (!m_request.user.empty()) {
            // Basic only, sent with the one request: no second round trip to
            // negotiate a scheme, so a 401 body arrives like any other.
            set(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
            set(CURLOPT_USERNAME, m_request.user.c_str());
            set(CURLOPT_PASSWORD, m_request.password.c_str());
        }
        return ok;
    }

    bool addTo(CURLM* multi) {
        if (curl_multi_add_handle(multi, m_easy) != CURLM_OK) {
            return false;
        }
        m_multi = multi;
        return true;
    }

    void removeFromMulti() {
        if (m_multi != nullptr) {
            curl_multi_remove_handle(m_multi, m_easy);
            m_multi = nullptr;
        }
    }

    // The outcome once curl has ended the transfer with `result`.
    HttpOutcome finish(CURLcode result) {
        removeFromMulti();
        if (m_headOnly && m_began) {
            // Ended on purpose at the first header.
            return {HttpOutcome::Status::kDone, {}, responseCode()};
        }
        if (result == CURLE_OK) {
            beginResponse();  // an empty body still leaves an emptied file
        }
        if (m_file != nullptr) {
            m_writeFailed = std::fclose(m_file) != 0 || m_writeFailed;
            m_file = nullptr;
        }
        if (result == CURLE_URL_MALFORMAT) {
            return requestFailed();
        }
        if (result != CURLE_OK) {
            return transportError(m_error[0] != '\0' ? m_error : curl_easy_strerror(result));
        }
        if (m_writeFailed) {
            return transportError(curl_easy_strerror(CURLE_WRITE_ERROR));
        }
        return {HttpOutcome::Status::kDone, {}, responseCode()};
    }

    // The status code of the response, 0 when none arrived.
    int responseCode() const {
        long code = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &code);
        return static_cast<int>(code);
    }

private:
    // The first header line (or, failing that, the first body byte) begins
    // the response: the file is emptied and the caller told, once.
    void beginResponse() {
        if (m_began) {
            return;
        }
        m_began = true;
        // A file that cannot be created leaves m_file null and the body is discarded.
        m_file = std::fopen(m_request.bodyPath.c_str(), "wb");
        if (m_file != nullptr) {
            // Each chunk goes to the file as it arrives, and a failed write
            // shows at once.
            std::setvbuf(m_file, nullptr, _IONBF, 0);
        }
        if (m_beforeBody != nullptr && *m_beforeBody) {
            try {
                (*m_beforeBody)();
            } catch (...) {
                // A progress text that fails to show must not cost the page.
            }
        }
    }

    static std::size_t onHeader(char*, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        if (transfer.m_headOnly) {
            // The request has been taken: a short count makes curl end the
            // transfer here and close its connection, the body unread.
            transfer.m_began = true;
            return 0;
        }
        transfer.beginResponse();
        return size * count;
    }

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        transfer.beginResponse();
        const std::size_t length = size * count;
        if (transfer.m_file == nullptr || length == 0) {
            return length;
        }
        if (std::fwrite(data, 1, length, transfer.m_file) != length) {
            transfer.m_writeFailed = true;
            return 0;  // curl ends the transfer with CURLE_WRITE_ERROR
        }
        return length;
    }

    const HttpFetch& m_request;
    std::size_t m_index;
    const std::function<void()>* m_beforeBody;
    bool m_headOnly;
    CURL* m_easy = nullptr;
    CURLM* m_multi = nullptr;
    curl_slist* m_headers = nullptr;
    std::FILE* m_file = nullptr;
    bool m_began = false;
    bool m_writeFailed = false;
    char m_error[CURL_ERROR_SIZE] = {};
};

}  // namespace

// The multi handle owns curl's connection and name caches; keeping it for the
// client's life is what lets consecutive fetches reuse a connection.
class CurlHttpClient::Connections {
public:
    Connections() : m_multi(globalInit() == CURLE_OK ? curl_multi_init() : nullptr) {}
    ~Connections() {
        if (m_multi != nullptr) {
            curl_multi_cleanup(m_multi);
        }
    }

    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    CURLM* multi() const { return m_multi; }

private:
    CURLM* m_multi;
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(CurlHttpClientOptions{}) {}

CurlHttpClient::CurlHttpClient(const CurlHttpClientOptions& options) : m_options(options) {
    try {
        m_connections = std::make_unique<Connections>();
    } catch (...) {
        // Without a connection cache every request fails to open.
    }
}

CurlHttpClient::~CurlHttpClient() = default;

HttpOutcome CurlHttpClient::fetch(const HttpFetch& request,
                                  const std::function<void()>& beforeBody) {
    try {
        return run(std::span<const HttpFetch>(&request, 1), 1, &beforeBody).front();
    } catch (...) {
        return requestFailed();
    }
}

HttpOutcome CurlHttpClient::send(const HttpFetch& request) {
    try {
        return run(std::span<const HttpFetch>(&request, 1), 1, nullptr, true).front();
    } catch (...) {
        return requestFailed();
    }
}

std::vector<HttpOutcome> CurlHttpClient::fetchAll(const std::vector<HttpFetch>& requests,
                                                  int maxInFlight, FetchStop stop,
                                                  const std::function<void()>& pageEnded) {
    try {
        return run(requests, maxInFlight, nullptr, false, pageEnded ? &pageEnded : nullptr, stop);
    } catch (...) {
        return std::vector<HttpOutcome>(requests.size(), requestFailed());
    }
}

void CurlHttpClient::cancel() {
    m_cancelled = true;
    if (m_connections != nullptr && m_connections->multi() != nullptr) {
        curl_multi_wakeup(m_connections->multi());
    }
}

// Drives up to `maxInFlight` transfers at once on the shared multi handle,
// starting the next request as soon as one ends.
std::vector<HttpOutcome> CurlHttpClient::run(std::span<const HttpFetch> requests, int maxInFlight,
                                             const std::function<void()>* beforeBody, bool headOnly,
                                             const std::function<void()>* pageEnded,
                                             FetchStop stop) {
    std::vector<HttpOutcome> outcomes(requests.size(), requestFailed());
    CURLM* multi = m_connections != nullptr ? m_connections->multi() : nullptr;
    if (multi == nullptr) {
        return outcomes;
    }
    auto notePageEnded = [pageEnded] {
        if (pageEnded != nullptr) {
            (*pageEnded)();
        }
    };
    const std::size_t limit = static_cast<std::size_t>(std::max(1, maxInFlight));
    std::vector<std::unique_ptr<Transfer>> transfers(requests.size());
    std::size_t next = 0;
    std::size_t inFlight = 0;
    while (true) {
        if (m_cancelled) {
            // Whatever is under way or not yet begun ends now, unfinished.
            for (std::size_t index = 0; index < requests.size(); ++index) {
                if (transfers[index] != nullptr || index >= next) {
                    transfers[index].reset();
                    outcomes[index] = transportError(kCancelledMessage);
                }
            }
            break;
        }
        while (inFlight < limit && next < requests.size()) {
            const std::size_t index = next++;
            auto transfer =
                std::make_unique<Transfer>(requests[index], index, beforeBody, headOnly);
            if (transfer->open(m_options) && transfer->addTo(multi)) {
                transfers[index] = std::move(transfer);
                ++inFlight;
            } else {
                notePageEnded();
            }
        }
        if (inFlight == 0) {
            break;
        }

        int running = 0;
        const CURLMcode code = curl_multi_perform(multi, &running);
        if (code != CURLM_OK) {
            // The multi handle itself failed: every transfer under way ends with its text.
            for (auto& transfer : transfers) {
                if (transfer != nullptr) {
                    transfer->removeFromMulti();
                    outcomes[transfer->index()] = transportError(curl_multi_strerror(code));
                    transfer.reset();
                    notePageEnded();
                }
            }
            inFlight = 0;
            continue;
        }

        bool anyEnded = false;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            const CURLcode result = message->data.result;
            char* owner = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            auto* transfer = reinterpret_cast<Transfer*>(owner);
            const std::size_t index = transfer->index();
            outcomes[index] = transfer->finish(result);
            transfers[index].reset();
            if (next < requests.size() && stopsFetching(stop, outcomes[index])) {
                for (std::size_t unbegun = next; unbegun < requests.size(); ++unbegun) {
                    outcomes[unbegun] = transportError(kNotFetchedMessage);
                }
                next = requests.size();
            }
            --inFlight;
            anyEnded = true;
            notePageEnded();
        }
        if (!anyEnded) {
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
    return outcomes;
}

}  // namespace quotarium
