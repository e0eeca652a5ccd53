/*
 * Turns the command line into ServiceOptions. Each option that takes a value has a reader in one
 * table, which parses the value into its field and reports whether it was good. The loop feeds
 * every argument to its reader and stops at the first error. Fault names map both ways through a
 * single table, and usageText holds the help text.
 */
#include "service_options.h"

#include <array>
#include <charconv>
#include <functional>
#include <limits>
#include <utility>

#include "stock_table.h"

namespace quotarium::service {

namespace {

// faultName and parseFault both use this one table, so a name added here is both printed and
// accepted.
constexpr std::array<std::pair<Fault, std::string_view>, 8> kFaultNames = {{
    {Fault::kNone, "none"},
    {Fault::kRefuse, "refuse"},
    {Fault::kHang, "hang"},
    {Fault::kCloseMidBody, "close-mid-body"},
    {Fault::kUnauthorized, "401"},
    {Fault::kNotFound, "404"},
    {Fault::kServerError, "500"},
    {Fault::kNotAQuotePage, "not-a-quote-page"},
}};

template <typename Number>
bool parseNumber(std::string_view text, Number& value, Number low, Number high) {
    Number parsed{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars must consume the whole text, so "80x", " 80" and "+80" are all refused, as is any
    // number outside [low, high]; on failure the value is left untouched.
    if (error != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

// "VOD,BP.,AZN" as EPICs; false when one of them is not an EPIC.
bool parseEpicList(std::string_view text, std::vector<std::string>& epics) {
    // The list is replaced rather than added to, so a repeated option keeps only its last list.
    epics.clear();
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view epic = text.substr(0, comma);
        if (!isEpic(epic)) {
            return false;
        }
        epics.emplace_back(epic);
        // A trailing comma leaves the text empty and ends the loop, so "VOD," reads as just VOD,
        // and an empty value gives an empty list.
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace

std::string_view faultName(Fault fault) {
    for (const auto& [each, name] : kFaultNames) {
        if (each == fault) {
            return name;
        }
    }
    // Every enumerator appears in the table, so this line is reached only for a value outside the
    // enum.
    return "none";
}

std::optional<Fault> parseFault(std::string_view name) {
    for (const auto& [fault, each] : kFaultNames) {
        if (each == name) {
            return fault;
        }
    }
    return std::nullopt;
}

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    ServiceOptions& options = parsed.options;
    // Each option reads its value and answers whether it was good.
    using Reader = std::function<bool(std::string_view)>;
    // The readers capture options by reference, so each one writes straight into parsed.options.
    const std::map<std::string_view, Reader> withValue = {
        {"--port", [&](std::string_view v) { return parseNumber(v, options.port, 0, 65535); }},
        {"--bind",
         [&](std::string_view v) {
             options.bind = v;
             // An empty address, port file or log path is reported as a bad value.
             return !v.empty();
         }},
        {"--port-file",
         [&](std::string_view v) {
             options.portFile = v;
             return !v.empty();
         }},
        {"--seed",
         [&](std::string_view v) {
             // Every 64-bit value is in range, so only the form of the text is checked.
             return parseNumber(v, options.seed, std::uint64_t{0},
                                std::numeric_limits<std::uint64_t>::max());
         }},
        {"--user",
         [&](std::string_view v) {
             const std::size_t colon = v.find(':');
             // A name is required before the colon. The password after it may be empty or contain
             // more colons, and a repeated name replaces the earlier password.
             if (colon == 0 || colon == std::string_view::npos) {
                 return false;
             }
             options.users[std::string(v.substr(0, colon))] = std::string(v.substr(colon + 1));
             return true;
         }},
        {"--page",
         [&](std::string_view v) {
             const std::size_t equals = v.find('=');
             if (equals == 0 || equals == std::string_view::npos) {
                 return false;
             }
             // operator[] creates the page's list and parseEpicList replaces it, so "--page 1=VOD
             // --page 1=BP." leaves page 1 holding only BP.
             return parseEpicList(v.substr(equals + 1),
                                  options.pages[std::string(v.substr(0, equals))]);
         }},
        {"--epics", [&](std::string_view v) { return parseEpicList(v, options.defaultEpics); }},
        {"--closed", [&](std::string_view v) { return parseEpicList(v, options.closedEpics); }},
        {"--marked", [&](std::string_view v) { return parseEpicList(v, options.markedEpics); }},
        {"--session",
         [&](std::string_view v) {
             const std::optional<MarketSession> session = parseSession(v);
             // On a bad name the option keeps its earlier value, but the false return still stops
             // parsing with an error.
             options.session = session.value_or(options.session);
             return session.has_value();
         }},
        {"--now",
         [&](std::string_view v) {
             // A bad moment leaves now empty and also fails the option.
             options.now = parseMoment(v);
             return options.now.has_value();
         }},
        {"--fault",
         [&](std::string_view v) {
             const std::optional<Fault> fault = parseFault(v);
             options.fault = fault.value_or(options.fault);
             return fault.has_value();
         }},
        {"--delay-ms",
         [&](std::string_view v) { return parseNumber(v, options.delayMs, 0, 600000); }},
        {"--tick-ms",
         [&](std::string_view v) { return parseNumber(v, options.tickMs, 0, 86400000); }},
        {"--log",
         [&](std::string_view v) {
             options.logPath = v;
             return !v.empty();
         }},
        {"--max-seconds",
         [&](std::string_view v) { return parseNumber(v, options.maxSeconds, 0, 86400 * 365); }},
        {"--max-requests",
         [&](std::string_view v) { return parseNumber(v, options.maxRequests, 0, 1 << 30); }},
        {"--threads", [&](std::string_view v) { return parseNumber(v, options.threads, 1, 1024); }},
    };

    // Arguments are read in order, so a later option overrides an earlier one; for example,
    // --max-requests 5 after --once gives 5.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        // --help only sets the flag; the rest of the line is still parsed, so an error after it is
        // still reported.
        if (argument == "--help" || argument == "-h") {
            parsed.help = true;
            continue;
        }
        if (argument == "--once") {
            options.maxRequests = 1;
            continue;
        }
        std::string_view name = argument;
        std::optional<std::string_view> value;
        // Only arguments that start with "--" are split at "=", so "-h=1" or a bare "port=80" is
        // looked up whole and reported as unknown.
        if (const std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const auto reader = withValue.find(name);
        if (reader == withValue.end()) {
            parsed.error = "unknown option " + std::string(argument);
            return parsed;
        }
        // Without "=", the next argument is taken as the value whatever it looks like, so "--port
        // --seed" fails as a bad port.
        if (!value) {
            if (i + 1 >= arguments.size()) {
                parsed.error = std::string(name) + " needs a value";
                return parsed;
            }
            value = arguments[++i];
        }
        if (!reader->second(*value)) {
            // The message shows the value as given, for example "bad value for --port: 70000" for
            // a port out of range.
            parsed.error = "bad value for " + std::string(name) + ": " + std::string(*value);
            return parsed;
        }
    }
    return parsed;
}

std::string usageText() {
    return R"(Usage: quote-service [options]

Serves ESI and Yahoo quote pages on HTTP, with prices on a seeded random walk, for the
Quotarium demo and tests.

  --port N             port to listen on; 0 (the default) picks a free one
  --bind ADDRESS       address to listen on (default 127.0.0.1)
  --port-file PATH     write the port there once listening
  --seed N             seed of the random walk (default 1)
  --user NAME:PASS     an ESI login; may be repeated; without any, no login is asked
  --page KEY=EPICS     the EPICs of ESI page KEY (a page number, or "free" for the Free
                       level), comma-separated, e.g. --page 1=VOD,BP.,AZN; may be repeated
  --epics EPICS        what a page not named by --page holds when first requested
  --closed EPICS       stocks quoted CLOSE while the market is open
  --marked EPICS       rows carrying the "A" marker
  --session MODE       auto (from the clock), pre-market, open or closed (default auto)
  --now "YYYY-MM-DD HH:MM"
                       a fixed clock for the dates and times on the pages
  --fault MODE         none, refuse, hang, close-mid-body, 401, 404, 500 or
                       not-a-quote-page
  --delay-ms N         wait this long before every quote page
  --tick-ms N          step the prices on this period instead of once per page served
  --log PATH           append one line per request to this file
  --max-seconds N      stop after N seconds
  --max-requests N     stop after N quote-service requests; --once is --max-requests 1
  --threads N          connections served at once (default 32)
  --help               show this text

Pages: /silver/shares.cgi, /bronze/shares.cgi and /free/shares.cgi (ESI, with ?Page=N or,
for the Free level, &TextOnly=yes straight after the path; &AddStocks=EPIC&Add=Add adds a
stock to the page), /quotes/ukie/quote?symbols=EPIC*L&detailed=t&options=t and / (Yahoo),
/quotes.csv?epics=LIST with &layout=download or &layout=semicolon or none (CSV quotes),
/quotes.json?epics=LIST, with &wrap=quotes for an object (JSON quotes), and
/history.csv?symbol=SYMBOL&days=N (a daily price history).

Control (never faulted, not logged): /_control/fault?mode=MODE, /_control/session?mode=MODE,
/_control/delay?ms=N, /_control/tick?steps=N, /_control/log, /_control/market,
/_control/stop.

Stops cleanly on SIGINT or SIGTERM.
)";
}

}  // namespace quotarium::service
