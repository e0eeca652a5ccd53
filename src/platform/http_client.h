#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quotarium {

inline constexpr const char* kCancelledMessage = "Cancelled";
// The transport text of a page fetchAll did not begin because an earlier one failed.
inline constexpr const char* kNotFetchedMessage = "Not fetched: an earlier page failed";

// One GET of a quote page, its body saved to a file.
struct HttpFetch {
    std::string url;   // "http://host[:port]/path?query"
    std::string user;  // HTTP authentication; empty for none
    std::string password;
    std::string bodyPath;  // the file that receives the body, emptied first
};

struct HttpOutcome {
    enum class Status {
        kDone,            // a response arrived; its body (whatever the status code) is in the file
        kRequestFailed,   // the request could not be opened (for instance an unusable URL)
        kTransportError,  // name resolution, connection, timeout or transfer failed
    };
    Status status = Status::kDone;
    std::string message;  // for kTransportError: the transport's own text, without a line end
    int httpStatus = 0;   // for kDone: the response's status code, 0 when not known
    // For kDone: what the source said beside its answer, for the comms log
    // (the symbols a quote library could not quote).
    std::vector<std::string> notes = {};

    bool done() const { return status == Status::kDone; }
    // Whether a response arrived whose status says the page is there (2xx,
    // or not known).
    bool answered() const {
        return done() && (httpStatus == 0 || (httpStatus >= 200 && httpStatus < 300));
    }
};

// Which ended page keeps fetchAll from beginning the pages not yet begun.
enum class FetchStop {
    kNever,
    kOnTransportFailure,  // a page that did not arrive
    kOnAnyFailure,        // that, or a page that came with a status other than 2xx
};

inline bool stopsFetching(FetchStop stop, const HttpOutcome& outcome) {
    switch (stop) {
        case FetchStop::kNever:
            return false;
        case FetchStop::kOnTransportFailure:
            return !outcome.done();
        case FetchStop::kOnAnyFailure:
            return !outcome.answered();
    }
    return false;
}

// The HTTP service the quote updates use. Every request carries the headers
// "Accept: text/*" and "User-Agent: ZO_2", is always answered by the server
// (never a cache), and follows no redirect; the HTTP status is reported in
// the outcome, and the body saved whatever it is.
// A server that does not connect, or stops sending, ends the fetch with a
// kTransportError rather than blocking for ever.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Fetches one page. `beforeBody` runs once the response has begun, before
    // the body is read (the update shows "Downloading Data to ..." then). When
    // the body file cannot be created the body is discarded and the outcome is
    // still kDone.
    virtual HttpOutcome fetch(const HttpFetch& request,
                              const std::function<void()>& beforeBody) = 0;

    // Sends one request and closes it, with its connection, as soon as the
    // response begins: the body is never read and `bodyPath` is not used, so
    // a slow or endless body costs nothing. Failures are those of fetch().
    virtual HttpOutcome send(const HttpFetch& request) = 0;

    // Fetches several pages with at most `maxInFlight` at once. The outcomes
    // come in the order of `requests`, each as fetch() would have given it.
    // Once a page ends as `stop` says, no further page is begun: those end
    // with a kTransportError of kNotFetchedMessage, their files untouched.
    // `pageEnded`, when set, runs on the calling thread as each begun page ends.
    virtual std::vector<HttpOutcome> fetchAll(const std::vector<HttpFetch>& requests,
                                              int maxInFlight, FetchStop stop,
                                              const std::function<void()>& pageEnded) = 0;
    std::vector<HttpOutcome> fetchAll(const std::vector<HttpFetch>& requests, int maxInFlight,
                                      FetchStop stop = FetchStop::kNever) {
        return fetchAll(requests, maxInFlight, stop, {});
    }

    // Safe from any thread: makes the requests under way, and every later one
    // of this client, end at once with a kTransportError of kCancelledMessage.
    virtual void cancel() = 0;
};

}  // namespace quotarium
