#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace quotarium {

// An HTTP client that answers from a table of URLs, for tests: each URL gives
// a body to save or a failure. Unknown URLs fail as a refused connection
// would. Every request is recorded in order.
class ScriptedHttpClient : public HttpClient {
public:
    void serve(const std::string& url, std::string body);
    // Serves `url` with `body` under the HTTP status `httpStatus` (a 404 page, say).
    void serveStatus(const std::string& url, int httpStatus, std::string body);
    void fail(const std::string& url, HttpOutcome::Status status, std::string message = {});
    // Serves `url` with `body` from its next request on (after a first failure
    // or a first page, say).
    void serveNext(const std::string& url, std::string body);
    void failNext(const std::string& url, HttpOutcome::Status status, std::string message = {});
    // Serves every URL not listed with `body`, instead of failing it.
    void serveUnlisted(std::string body) { m_unlisted = std::move(body); }

    HttpOutcome fetch(const HttpFetch& request, const std::function<void()>& beforeBody) override;
    // Answers as fetch() would, but writes no body; recorded in sentUrls() too.
    HttpOutcome send(const HttpFetch& request) override;
    using HttpClient::fetchAll;
    std::vector<HttpOutcome> fetchAll(const std::vector<HttpFetch>& requests, int maxInFlight,
                                      FetchStop stop,
                                      const std::function<void()>& pageEnded) override;
    // Every request from now on fails as a cancelled one does.
    void cancel() override { m_cancelled = true; }

    const std::vector<HttpFetch>& requests() const { return m_requests; }
    std::vector<std::string> requestedUrls() const;
    // The requests made with send(), whose bodies were never read.
    const std::vector<std::string>& sentUrls() const { return m_sent; }

private:
    struct Answer {
        HttpOutcome outcome;
        std::string body;
    };
    std::map<std::string, std::vector<Answer>> m_answers;  // served in turn; the last repeats
    std::map<std::string, std::size_t> m_served;
    std::vector<HttpFetch> m_requests;
    std::vector<std::string> m_sent;
    std::optional<std::string> m_unlisted;
    bool m_cancelled = false;
};

}  // namespace quotarium
