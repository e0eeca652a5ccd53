/*
 * Builds the ESI and Yahoo page addresses, places downloaded pages in the session's work folder,
 * and finishes an applied update. remoteUpdate builds a DocumentUpdate over the context and a
 * BlockingUpdateNetwork over the HTTP client, and runs it to the end with runUpdate before reading
 * back the result and the failure text. finishUpdate is the step after a page has been applied:
 * alerts, the modified mark, an optional save and a redraw.
 */
#include "update/remote_update.h"

#include <filesystem>

#include "alerts/alert_evaluation.h"
#include "model/ftse_index.h"
#include "model/preferences.h"
#include "model/stockwatch.h"
#include "platform/document_services.h"
#include "update/blocking_update_network.h"
#include "update/document_update.h"
#include "update/quote_services.h"
#include "update/update_context.h"

namespace quotarium {

namespace {

// The ESI service number that esiServicePath maps to "free"; on that service the page number is
// left out of the address.
constexpr int kEsiFree = 2;

// Service 0 maps to "silver" and 1 to "bronze"; every other number, 2 included, falls to "free".
const char* esiServicePath(int service) {
    switch (service) {
        case 0:
            return "silver";
        case 1:
            return "bronze";
        default:
            return "free";
    }
}

}  // namespace

std::string workFilePath(const UpdateContext& context, const std::string& fileName) {
    // An empty work folder gives the bare name, so the file is opened relative to the current
    // directory.
    if (context.session.workFolder.empty()) {
        return fileName;
    }
    // std::filesystem joins with the platform separator, so a folder with or without a trailing
    // separator gives one path.
    return (std::filesystem::path(context.session.workFolder) / fileName).string();
}

std::string esiPageUrl(const Stockwatch& stockwatch, const QuoteServices& services) {
    std::string url = services.esiBase + esiServicePath(stockwatch.esiService) + "/shares.cgi";
    // The page number goes into the query only when one is set and the service is not the free
    // one.
    if (!stockwatch.esiPage.empty() && stockwatch.esiService != kEsiFree) {
        url += "?Page=" + stockwatch.esiPage;
    }
    return url + "&TextOnly=yes";
}

std::string yahooPageUrl(const std::string& epic, const QuoteServices& services) {
    // The FTSE 100 has no quote page of its own, so its price is read from the service's home
    // page.
    if (epic == kFtseEpic) {
        return services.yahooBase;
    }
    return services.yahooBase + "quotes/ukie/quote?symbols=" + epic + "*L&detailed=t&options=t";
}

void finishUpdate(UpdateContext& context) {
    if (checkStockwatchAlerts(context.stockwatch, context.alertLog, context.clock)) {
        context.document.setModified(true);
        context.document.redrawAllViews();
    }
    context.document.setModified(true);
    if (context.preferences.autoSaveAfterUpdate) {
        context.document.save();
    }
    context.document.redrawAllViews();
}

void remoteUpdate(UpdateContext& context, HttpClient& http) {
    std::string failure;
    // The failure text is discarded; callers that need it use the three-argument overload.
    remoteUpdate(context, http, failure);
}

UpdateResult remoteUpdate(UpdateContext& context, HttpClient& http, std::string& failure) {
    DocumentUpdate update(context);
    BlockingUpdateNetwork network(http);
    runUpdate(update, network);
    // Read after runUpdate returns, so they hold how the whole update ended.
    failure = update.failure();
    return update.result();
}

}  // namespace quotarium
