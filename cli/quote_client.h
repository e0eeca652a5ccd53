#pragma once

#include <memory>

#include "platform/http_client.h"
#include "update/connection_forms.h"

namespace quotarium {

// The HTTP client of the command line's updates, also running the
// Finance::Quote helper for that library's sources: servers that do not
// connect or stop sending for `timeoutSeconds` fail the fetch.
std::unique_ptr<HttpClient> makeQuoteClient(int timeoutSeconds);

// Lists the methods of the installed Finance::Quote, through the helper.
FinanceQuoteMethodLister installedMethodLister();

}  // namespace quotarium
