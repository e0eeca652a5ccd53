#pragma once

#include "platform/update_network.h"

namespace quotarium {

class HttpClient;

// UpdateNetwork on an HttpClient, answering every request before perform()
// returns: the command line's updates, and the tests'.
class BlockingUpdateNetwork : public UpdateNetwork {
public:
    explicit BlockingUpdateNetwork(HttpClient& http) : m_http(http) {}

    void perform(const NetworkRequest& request, NetworkListener& listener) override;
    // Nothing is ever under way once perform() has returned.
    void abandon() override {}

private:
    HttpClient& m_http;
};

// Performs `request` on `http`, telling `listener` as it goes, on the calling
// thread. The threaded network runs this on its worker thread with a listener
// that passes the news on.
void performRequest(HttpClient& http, const NetworkRequest& request, NetworkListener& listener);

}  // namespace quotarium
