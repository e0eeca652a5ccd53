#pragma once

#include <vector>

#include "platform/http_client.h"

namespace quotarium {

// The network work an update waits for: one page, one request whose answer
// is not read (an ESI add), or several pages fetched together.
struct NetworkRequest {
    enum class Kind { kFetch, kSend, kFetchAll };
    Kind kind = Kind::kFetch;
    std::vector<HttpFetch> fetches;      // one for kFetch and kSend
    int maxInFlight = 1;                 // kFetchAll: pages under way at once
    FetchStop stop = FetchStop::kNever;  // kFetchAll: the failure that ends the fetching
};

// Hears how a request goes, always on the user-interface thread.
class NetworkListener {
public:
    virtual ~NetworkListener() = default;
    // A kFetch's response has begun; its body is about to be read.
    virtual void responseBegan() = 0;
    // One more page (or add request) of the request has ended.
    virtual void pageEnded() = 0;
    // The request has ended: one outcome per fetch, in the order asked.
    virtual void requestEnded(const std::vector<HttpOutcome>& outcomes) = 0;
};

// Performs an update's network requests, one at a time. A blocking network
// answers before perform() returns; a threaded one does the waiting away from
// the user-interface thread and answers later, from its event loop.
class UpdateNetwork {
public:
    virtual ~UpdateNetwork() = default;
    // Starts `request`; `listener` must outlive it or abandon() it.
    virtual void perform(const NetworkRequest& request, NetworkListener& listener) = 0;
    // Stops the request under way as soon as it can: its listener hears
    // nothing more of it, and the body files it was writing are removed once
    // nothing writes them any more. Nothing happens when none is under way.
    virtual void abandon() = 0;
};

}  // namespace quotarium
