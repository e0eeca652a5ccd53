#include "update/quote_services.h"

#include <cstdlib>

namespace quotarium {

namespace {

std::string chooseBase(const std::string& option, const char* variable, const char* fallback) {
    std::string base = option;
    if (base.empty()) {
        const char* fromEnvironment = std::getenv(variable);
        base = fromEnvironment ? fromEnvironment : "";
    }
    if (base.empty()) {
        base = fallback;
    }
    if (base.back() != '/') {
        base += '/';
    }
    return base;
}

}  // namespace

QuoteServices resolveQuoteServices(const std::string& esiOption, const std::string& yahooOption) {
    QuoteServices services;
    services.esiBase = chooseBase(esiOption, "QUOTARIUM_ESI_BASE", QuoteServices::kDefaultEsiBase);
    services.yahooBase =
        chooseBase(yahooOption, "QUOTARIUM_YAHOO_BASE", QuoteServices::kDefaultYahooBase);
    return services;
}

}  // namespace quotarium
