/*
 * Decides where the two quote services are reached. resolveQuoteServices takes each base from the
 * command-line option, else the environment, else the built-in default; withPreferredAddresses
 * then lets a Preferences address replace only a base still equal to that default. Every base set
 * here leaves with a final "/".
 */
#include "update/quote_services.h"

#include <cstdlib>

namespace quotarium {

namespace {

std::string withFinalSlash(std::string base) {
    if (!base.empty() && base.back() != '/') {
        base += '/';
    }
    return base;
}

std::string chooseBase(const std::string& option, const char* variable, const char* fallback) {
    std::string base = option;
    if (base.empty()) {
        // An unset variable and one set to empty text are treated alike, falling through to the
        // default.
        const char* fromEnvironment = std::getenv(variable);
        base = fromEnvironment ? fromEnvironment : "";
    }
    if (base.empty()) {
        base = fallback;
    }
    return withFinalSlash(base);
}

}  // namespace

QuoteServices resolveQuoteServices(const std::string& esiOption, const std::string& yahooOption) {
    QuoteServices services;
    services.esiBase = chooseBase(esiOption, "QUOTARIUM_ESI_BASE", QuoteServices::kDefaultEsiBase);
    services.yahooBase =
        chooseBase(yahooOption, "QUOTARIUM_YAHOO_BASE", QuoteServices::kDefaultYahooBase);
    return services;
}

QuoteServices withPreferredAddresses(QuoteServices services, const std::string& esiAddress,
                                     const std::string& yahooAddress) {
    // The comparison holds because resolved bases end in "/" just as the defaults do; an option
    // naming the default itself is also replaced.
    if (services.esiBase == QuoteServices::kDefaultEsiBase && !esiAddress.empty()) {
        services.esiBase = withFinalSlash(esiAddress);
    }
    if (services.yahooBase == QuoteServices::kDefaultYahooBase && !yahooAddress.empty()) {
        services.yahooBase = withFinalSlash(yahooAddress);
    }
    return services;
}

// Both defaults are the same text, so the two tests match the same prefix; the match is exact and
// case-sensitive.
bool isAtBuiltInAddress(const std::string& url) {
    return url.starts_with(QuoteServices::kDefaultEsiBase) ||
           url.starts_with(QuoteServices::kDefaultYahooBase);
}

}  // namespace quotarium
