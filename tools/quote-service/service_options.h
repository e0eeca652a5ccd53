#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "market_clock.h"

namespace quotarium::service {

// How the service fails, for testing a client's error handling. A fault applies to the quote
// pages (ESI and Yahoo, add requests included), never to the control paths.
enum class Fault {
    kNone,
    kRefuse,         // the connection is reset at once, unanswered
    kHang,           // the request is read and never answered
    kCloseMidBody,   // the page is announced in full, half of it sent, then the connection closed
    kUnauthorized,   // 401 with an HTML body, whatever the login
    kServerError,    // 500 with an HTML body
    kNotFound,       // 404 with a short HTML body, as for a page that is gone
    kNotAQuotePage,  // 200 with an HTML page that has nothing to do with quotes
};

// "none", "refuse", "hang", "close-mid-body", "401", "404", "500", "not-a-quote-page".
std::string_view faultName(Fault fault);
std::optional<Fault> parseFault(std::string_view name);

// Everything the command line sets.
struct ServiceOptions {
    int port = 0;  // 0: any free port
    std::string bind = "127.0.0.1";
    std::string portFile;  // written with the port once the service listens
    std::uint64_t seed = 1;
    std::map<std::string, std::string> users;  // user name to password; none: no login asked
    // The EPICs of ESI pages by page number, or "free" for the Free level's page.
    std::map<std::string, std::vector<std::string>> pages;
    // What a page that --page does not name holds when first requested.
    std::vector<std::string> defaultEpics = {"AZN",  "BP.",  "BARC", "DGE",  "GSK",  "HSBA",
                                             "LLOY", "LSEG", "RIO",  "SHEL", "TSCO", "VOD"};
    std::vector<std::string>
        closedEpics;  // quoted "CLOSE" (and not moving) while the market is open
    std::vector<std::string> markedEpics;  // rows carrying the "A" marker
    MarketSession session = MarketSession::kAuto;
    std::optional<QuoteMoment> now;  // a fixed clock; none: this computer's
    Fault fault = Fault::kNone;
    int delayMs = 0;  // before every quote page
    int tickMs = 0;   // the market steps on this period; 0: one step per page served
    std::string logPath;
    int maxSeconds = 0;   // stop after this long; 0: run until told
    int maxRequests = 0;  // stop after this many quote-service requests; 0: no limit
    int threads = 32;     // connections served at once
};

struct ParsedOptions {
    ServiceOptions options;
    bool help = false;
    std::string error;  // empty when the command line is good
};

// Reads the arguments that follow the program name. Options take their value as the next
// argument or after "=" (--port=8080). --once is --max-requests 1.
ParsedOptions parseOptions(const std::vector<std::string>& arguments);

// The --help text.
std::string usageText();

}  // namespace quotarium::service
