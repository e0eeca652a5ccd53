/*
 * Builds the ESI address that asks the service to add one EPIC to a page, and runs the "Add Stock"
 * form that adds a typed EPIC to the watch list.
 */
#include "update/esi_stock_adding.h"

#include "model/stockwatch.h"
#include "platform/form_host.h"
#include "platform/forms.h"

namespace quotarium {

namespace {

constexpr std::size_t kEpicLength = 4;

}  // namespace

std::string esiAddStockUrl(const Stockwatch& stockwatch, const std::string& epic,
                           const std::string& esiBase) {
    // An esiService of 0 takes the "silver" path; any other value takes "bronze".
    const char* path = stockwatch.esiService == 0 ? "silver" : "bronze";
    return esiBase + path + "/shares.cgi?Page=" + stockwatch.esiPage + "&AddStocks=" + epic +
           "&Add=Add";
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
