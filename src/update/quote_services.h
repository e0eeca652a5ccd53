#pragma once

#include <string>

namespace quotarium {

// Where the two quote services are reached: base texts of the form
// "http://host/", always ending in "/".
struct QuoteServices {
    std::string esiBase = kDefaultEsiBase;
    std::string yahooBase = kDefaultYahooBase;

    // Both services are served by the bundled quote service on its usual port
    // unless the user points the program elsewhere.
    static constexpr const char* kDefaultEsiBase = "http://localhost:8642/";
    static constexpr const char* kDefaultYahooBase = "http://localhost:8642/";
};

// The bases to use: an explicit choice (a command-line option) over the
// environment variables QUOTARIUM_ESI_BASE and QUOTARIUM_YAHOO_BASE over the
// defaults. A missing final "/" is added.
QuoteServices resolveQuoteServices(const std::string& esiOption, const std::string& yahooOption);

// `services` with the addresses the user chose in Preferences (empty: none)
// for each service that is still at its built-in default, so that the
// command line and the environment come first. A missing final "/" is added.
QuoteServices withPreferredAddresses(QuoteServices services, const std::string& esiAddress,
                                     const std::string& yahooAddress);

// Whether `url` is at the built-in address of either service.
bool isAtBuiltInAddress(const std::string& url);

}  // namespace quotarium
