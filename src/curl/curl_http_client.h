#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/http_client.h"

namespace quotarium {

struct CurlHttpClientOptions {
    // Longest wait for name resolution and the TCP (and TLS) connection; at least 1 ms.
    std::chrono::milliseconds connectTimeout{20000};
    // A transfer that receives under one byte a second for this long is
    // abandoned; at least 1 s. Bytes from the last few seconds still count,
    // so a page that stops mid-way ends up to about five seconds later.
    std::chrono::seconds stallTimeout{30};
};

// HttpClient on libcurl. Connections (and resolved names) are kept between
// fetches and reused; only http and https URLs are accepted. The body file is
// opened and emptied when the response begins, so a fetch that gets no
// response leaves an existing file as it was. A body that cannot be written
// completely (a full disk) ends the fetch with a kTransportError, so that a
// truncated page is never taken for a whole one.
//
// One thread at a time: the connection cache is not locked. Only cancel() may
// be called from another thread.
class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    explicit CurlHttpClient(const CurlHttpClientOptions& options);
    ~CurlHttpClient() override;

    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpOutcome fetch(const HttpFetch& request, const std::function<void()>& beforeBody) override;
    HttpOutcome send(const HttpFetch& request) override;
    using HttpClient::fetchAll;
    std::vector<HttpOutcome> fetchAll(const std::vector<HttpFetch>& requests, int maxInFlight,
                                      FetchStop stop,
                                      const std::function<void()>& pageEnded) override;
    // Wakes the transfers' wait, so that a fetch on another thread ends at once.
    void cancel() override;

private:
    class Connections;

    // `headOnly`: each transfer ends as its response begins (see send()).
    std::vector<HttpOutcome> run(std::span<const HttpFetch> requests, int maxInFlight,
                                 const std::function<void()>* beforeBody, bool headOnly = false,
                                 const std::function<void()>* pageEnded = nullptr,
                                 FetchStop stop = FetchStop::kNever);

    CurlHttpClientOptions m_options;
    std::unique_ptr<Connections> m_connections;
    std::atomic<bool> m_cancelled{false};
};

}  // namespace quotarium
