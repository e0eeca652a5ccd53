/*
 * Fetches one page for an update through the context's HTTP client and, on failure, logs the cause
 * and returns the status bar to "Ready".
 */
#include "update/page_fetch.h"

#include "platform/http_client.h"
#include "platform/status_bar.h"
#include "update/remote_update.h"
#include "update/update_context.h"

namespace quotarium {

bool fetchPage(UpdateContext& context, const HttpFetch& request,
               const std::function<void()>& beforeBody) {
    HttpOutcome outcome = context.http.fetch(request, beforeBody);
    if (!outcome.done()) {
        reportFetchFailure(context, outcome);
        return false;
    }
    return true;
}

void reportFetchFailure(UpdateContext& context, const HttpOutcome& outcome) {
    // A request that could not be opened logs the fixed text; any other failure logs the
    // transport's own message.
    bool notOpened = outcome.status == HttpOutcome::Status::kRequestFailed;
    context.commsLog.append(notOpened ? kRequestNotOpened : outcome.message, context.clock);
    context.status.setStatusMessage(kReady);
}

}  // namespace quotarium
