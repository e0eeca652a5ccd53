#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/http_client.h"

namespace quotarium {

class ProcessRunner;
struct FinanceQuoteRequest;

// How the Finance::Quote helper is run.
struct FinanceQuoteHelper {
    std::string perl = "perl";
    std::string script;  // quotarium-finance-quote, installed beside the programs
    // Each of the library's own requests; the helper's whole run may last
    // kTimeLimitFactor times as long, as a method may ask once per symbol.
    std::chrono::seconds requestTimeout{30};
    static constexpr int kTimeLimitFactor = 10;
};

inline constexpr const char* kFinanceQuoteHelperName = "quotarium-finance-quote";
inline constexpr const char* kFinanceQuoteKeyVariable = "QUOTARIUM_FINANCE_QUOTE_KEY";
inline constexpr const char* kInstallFinanceQuote = "apt install libfinance-quote-perl";
// Names another helper program than the one installed (for tests).
inline constexpr const char* kFinanceQuoteHelperVariable = "QUOTARIUM_FINANCE_QUOTE_HELPER";

// The helper installed in `programFolder` (or the one the environment
// names), asked to give each request `requestTimeout`.
FinanceQuoteHelper financeQuoteHelperIn(const std::string& programFolder,
                                        std::chrono::seconds requestTimeout);

// The update's HTTP client, which also answers the addresses of Finance::Quote
// requests (see financeQuoteRequestAddress) by running the helper: its quote
// rows become the fetch's body, the symbols the library could not quote
// become the outcome's notes, and a helper that fails, hangs past its time
// limit or writes without end is a failed fetch whose message says why.
// Every other address goes to the web client. cancel() ends both.
class FinanceQuoteClient : public HttpClient {
public:
    FinanceQuoteClient(std::unique_ptr<HttpClient> web, std::unique_ptr<ProcessRunner> processes,
                       FinanceQuoteHelper helper);
    ~FinanceQuoteClient() override;

    HttpOutcome fetch(const HttpFetch& request, const std::function<void()>& beforeBody) override;
    HttpOutcome send(const HttpFetch& request) override;
    std::vector<HttpOutcome> fetchAll(const std::vector<HttpFetch>& requests, int maxInFlight,
                                      FetchStop stop,
                                      const std::function<void()>& pageEnded) override;
    using HttpClient::fetchAll;
    void cancel() override;

private:
    HttpOutcome runHelper(const FinanceQuoteRequest& request, const std::string& bodyPath,
                          const std::function<void()>& beforeBody);

    std::unique_ptr<HttpClient> m_web;
    std::unique_ptr<ProcessRunner> m_processes;
    FinanceQuoteHelper m_helper;
};

// The installed methods of the library, as the helper lists them; none, with
// the reason in `problem`, when it cannot say.
std::vector<std::string> installedFinanceQuoteMethods(ProcessRunner& processes,
                                                      const FinanceQuoteHelper& helper,
                                                      std::string& problem);

}  // namespace quotarium
