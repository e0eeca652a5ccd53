/*
 * Builds the command line's network clients. makeQuoteClient wraps a curl HTTP client, whose
 * connect and stall limits both take the given timeout, inside a FinanceQuoteClient that also runs
 * the helper found in the program folder. installedMethodLister returns a callable that asks that
 * same helper, with a fixed 30-second limit, for its methods.
 */
#include "quote_client.h"

#include <chrono>

#include "curl/curl_http_client.h"
#include "posix/posix_process_runner.h"
#include "posix/program_folder.h"
#include "update/finance_quote_client.h"

namespace quotarium {

std::unique_ptr<HttpClient> makeQuoteClient(int timeoutSeconds) {
    const std::chrono::seconds timeout(timeoutSeconds);
    CurlHttpClientOptions options;
    options.connectTimeout = timeout;
    options.stallTimeout = timeout;
    return std::make_unique<FinanceQuoteClient>(std::make_unique<CurlHttpClient>(options),
                                                std::make_unique<PosixProcessRunner>(),
                                                financeQuoteHelperIn(programFolder(), timeout));
}

FinanceQuoteMethodLister installedMethodLister() {
    return [](std::string& problem) {
        PosixProcessRunner processes;
        return installedFinanceQuoteMethods(
            processes, financeQuoteHelperIn(programFolder(), std::chrono::seconds(30)), problem);
    };
}

}  // namespace quotarium
