#include "update/remote_update.h"

#include <filesystem>
#include <vector>

#include "alerts/alert_evaluation.h"
#include "model/preferences.h"
#include "model/stock.h"
#include "model/stock_order.h"
#include "model/stockwatch.h"
#include "platform/document_services.h"
#include "platform/form_host.h"
#include "platform/http_client.h"
#include "platform/status_bar.h"
#include "quote/esi_page.h"
#include "quote/yahoo_page.h"
#include "update/esi_stock_adding.h"
#include "update/local_update.h"
#include "update/page_fetch.h"
#include "update/quote_services.h"
#include "update/update_context.h"

namespace quotarium {

namespace {

constexpr int kEsiFree = 2;
constexpr int kYahooFetchesAtOnce = 8;
constexpr const char* kFtseEpic = "UKX";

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

bool hasEsiLogin(UpdateContext& context) {
    const Stockwatch& stockwatch = context.stockwatch;
    if (stockwatch.esiUser.empty() || stockwatch.esiPassword.empty()) {
        context.forms.messageBox("Remote connection data not set up\nfor " +
                                 context.document.title());
        return false;
    }
    return true;
}

}  // namespace

std::string workFilePath(const UpdateContext& context, const std::string& fileName) {
    if (context.session.workFolder.empty()) {
        return fileName;
    }
    return (std::filesystem::path(context.session.workFolder) / fileName).string();
}

std::string esiPageUrl(const Stockwatch& stockwatch, const QuoteServices& services) {
    std::string url = services.esiBase + esiServicePath(stockwatch.esiService) + "/shares.cgi";
    if (!stockwatch.esiPage.empty() && stockwatch.esiService != kEsiFree) {
        url += "?Page=" + stockwatch.esiPage;
    }
    return url + "&TextOnly=yes";
}

std::string yahooPageUrl(const std::string& epic, const QuoteServices& services) {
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

void remoteUpdate(UpdateContext& context) {
    switch (context.stockwatch.updateType) {
        case kUpdateEsi:
            esiUpdate(context);
            break;
        case kUpdateHswt:
            localUpdate(context);
            break;
        case kUpdateYahoo:
            yahooUpdate(context);
            break;
        default:
            break;
    }
    if (context.stockwatch.sortCriterion == kSortByPriceChange) {
        context.stockwatch.sortStocks();
    }
}

void esiUpdate(UpdateContext& context) {
    Stockwatch& stockwatch = context.stockwatch;
    if (!hasEsiLogin(context)) {
        return;
    }
    std::string title = context.document.title();
    context.status.setStatusMessage("Connecting " + title + " to Internet");
    std::string page = workFilePath(context, kEsiPageFile);
    HttpFetch request{esiPageUrl(stockwatch, context.services), stockwatch.esiUser,
                      stockwatch.esiPassword, page};
    if (!fetchPage(context, request,
                   [&] { context.status.setStatusMessage("Downloading Data to " + title); })) {
        return;
    }
    std::vector<std::string> missing = collectMissingEpics(stockwatch, page);
    if (!context.session.retryAfterAdd && !missing.empty()) {
        for (const std::string& epic : missing) {
            esiAddStock(context, epic);
        }
        context.session.retryAfterAdd = true;
        esiUpdate(context);
        return;
    }
    context.session.retryAfterAdd = false;
    if (!applyEsiPage(stockwatch, page, context.preferences, context.clock)) {
        context.commsLog.append(kErrorDecodingHtml, context.clock);
    } else {
        finishUpdate(context);
        context.commsLog.append(kSuccessfulSession, context.clock);
    }
    context.status.setStatusMessage(kReady);
}

void yahooUpdate(UpdateContext& context) {
    Stockwatch& stockwatch = context.stockwatch;
    std::vector<std::string> epics;
    std::vector<HttpFetch> requests;
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        const std::string& epic = stockwatch.stockAt(i)->epic;
        epics.push_back(epic);
        // An EPIC that is no plain file name gets no file: its body is dropped
        // and the stock is then handled as missing.
        requests.push_back({yahooPageUrl(epic, context.services), "", "",
                            yahooPagePath(context.session.workFolder, epic).string()});
    }
    // The pages are fetched together, but reported as if one after another, so
    // that the status texts and the log are those of a stock-by-stock update
    // that stops at the first failure.
    std::vector<HttpOutcome> outcomes = context.http.fetchAll(requests, kYahooFetchesAtOnce);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        context.status.setStatusMessage("Connecting " + epics[i] + " to Internet");
        if (!outcomes[i].done()) {
            reportFetchFailure(context, outcomes[i]);
            return;
        }
        context.status.setStatusMessage("Downloading Data to " + epics[i]);
    }
    applyYahooPages(stockwatch, context.preferences, context.session.workFolder);
    finishUpdate(context);
    context.status.setStatusMessage(kReady);
    context.commsLog.append(kSuccessfulSession, context.clock);
}

}  // namespace quotarium
