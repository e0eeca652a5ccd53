#pragma once

#include <functional>

namespace quotarium {

struct HttpFetch;
struct HttpOutcome;
struct UpdateContext;

// Fetches one page for an update. On failure logs why ("An error occurred
// opening the request", or the transport's own message), sets the status to
// "Ready" and returns false.
bool fetchPage(UpdateContext& context, const HttpFetch& request,
               const std::function<void()>& beforeBody);

// Logs a failed fetch and sets the status to "Ready".
void reportFetchFailure(UpdateContext& context, const HttpOutcome& outcome);

}  // namespace quotarium
