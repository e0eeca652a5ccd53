#include "update/esi_stock_adding.h"

#include "model/stockwatch.h"
#include "platform/document_services.h"
#include "platform/form_host.h"
#include "platform/forms.h"
#include "platform/http_client.h"
#include "platform/status_bar.h"
#include "update/page_fetch.h"
#include "update/quote_services.h"
#include "update/update_context.h"

namespace quotarium {

namespace {

constexpr std::size_t kEpicLength = 4;

}  // namespace

std::string esiAddStockUrl(const Stockwatch& stockwatch, const std::string& epic,
                           const std::string& esiBase) {
    const char* path = stockwatch.esiService == 0 ? "silver" : "bronze";
    return esiBase + path + "/shares.cgi?Page=" + stockwatch.esiPage + "&AddStocks=" + epic +
           "&Add=Add";
}

void esiAddStock(UpdateContext& context, const std::string& epic) {
    const Stockwatch& stockwatch = context.stockwatch;
    std::string title = context.document.title();
    if (stockwatch.esiPage.empty() || stockwatch.esiUser.empty() ||
        stockwatch.esiPassword.empty()) {
        context.forms.messageBox("Remote connection data not set up\nfor " + title);
        return;
    }
    context.status.setStatusMessage("Adding " + epic + " to " + title);
    // The service's answer is not read: the next download of the page shows
    // whether the stock was added, and a slow answer must not hold the update.
    HttpFetch request{esiAddStockUrl(stockwatch, epic, context.services.esiBase),
                      stockwatch.esiUser, stockwatch.esiPassword, ""};
    HttpOutcome outcome = context.http.send(request);
    if (!outcome.done()) {
        reportFetchFailure(context, outcome);
    }
}

bool addStockCommand(Stockwatch& stockwatch, FormHost& forms) {
    FormDescription form(kAddStockTitle);
    form.addText(kAddStockLabel, "", kEpicLength).asCapitals();
    form.addOkCancel();
    if (forms.runForm(form) != kOkButton) {
        return false;
    }
    stockwatch.addStock(form.text(kAddStockLabel));
    return true;
}

}  // namespace quotarium
