#include "update/local_update.h"

#include "model/stockwatch.h"
#include "platform/document_services.h"
#include "platform/form_host.h"
#include "quote/esi_page.h"
#include "update/remote_update.h"
#include "update/update_context.h"

namespace quotarium {

void localUpdate(UpdateContext& context) {
    Stockwatch& stockwatch = context.stockwatch;
    if (stockwatch.hswtFile.empty()) {
        context.forms.messageBox("Local data update file not set up\nfor " +
                                 context.document.title());
        return;
    }
    applyEsiPage(stockwatch, stockwatch.hswtFile, context.preferences, context.clock);
    finishUpdate(context);
}

}  // namespace quotarium
