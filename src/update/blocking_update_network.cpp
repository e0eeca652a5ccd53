/*
 * Runs a network request to its end on the calling thread, telling the listener as pages finish
 * and then once more with the outcomes.
 */
#include "update/blocking_update_network.h"

namespace quotarium {

void performRequest(HttpClient& http, const NetworkRequest& request, NetworkListener& listener) {
    std::vector<HttpOutcome> outcomes;
    // An empty request ends at once with no outcomes, so requestEnded is still called exactly
    // once.
    if (request.fetches.empty()) {
        listener.requestEnded(outcomes);
        return;
    }
    switch (request.kind) {
        case NetworkRequest::Kind::kFetch:
            outcomes.push_back(
                http.fetch(request.fetches.front(), [&listener] { listener.responseBegan(); }));
            listener.pageEnded();
            break;
        case NetworkRequest::Kind::kSend:
            outcomes.push_back(http.send(request.fetches.front()));
            listener.pageEnded();
            break;
        // Only kFetchAll fetches more than the first entry; the other kinds ignore any further
        // fetches.
        case NetworkRequest::Kind::kFetchAll:
            outcomes = http.fetchAll(request.fetches, request.maxInFlight, request.stop,
                                     [&listener] { listener.pageEnded(); });
            break;
    }
    listener.requestEnded(outcomes);
}

void BlockingUpdateNetwork::perform(const NetworkRequest& request, NetworkListener& listener) {
    performRequest(m_http, request, listener);
}

}  // namespace quotarium
