/*
 * Checks parseOptions, the quote service's command-line reader. One run that sets every option
 * must put each value into its ServiceOptions field, and an empty run must give local defaults. A
 * list of malformed command lines must each give a non-empty error. Fault names must round-trip
 * through faultName and parseFault. Values are taken both as the next argument and in the
 * --name=value form, and an empty error string is how the parser reports success.
 */
#include "service_options.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quotarium::service {
namespace {

TEST(ServiceOptionsTest, EveryOptionIsRead) {
    // Mixes both spellings in one call: most options take their value from the next argument,
    // while --bind and --max-requests use name=value, so both paths through the parser are
    // exercised.
    const ParsedOptions parsed = parseOptions({"--port",
                                               "8080",
                                               "--bind=0.0.0.0",
                                               "--port-file",
                                               "/tmp/p",
                                               "--seed",
                                               "99",
                                               "--user",
                                               "investor:secret",
                                               "--user",
                                               "guest:pa:ss",
                                               "--page",
                                               "1=VOD,BP.,AZN",
                                               "--page",
                                               "free=LLOY",
                                               "--epics",
                                               "TSCO,BT.A",
                                               "--closed",
                                               "RIO",
                                               "--marked",
                                               "VOD,BP.",
                                               "--session",
                                               "pre-market",
                                               "--now",
                                               "2026-12-09 12:05",
                                               "--fault",
                                               "close-mid-body",
                                               "--delay-ms",
                                               "250",
                                               "--tick-ms",
                                               "1000",
                                               "--log",
                                               "/tmp/log",
                                               "--max-seconds",
                                               "30",
                                               "--max-requests=7",
                                               "--threads",
                                               "4"});
    // ASSERT rather than EXPECT: if parsing failed, every field below would hold its default and
    // each check would fail with a misleading message.
    ASSERT_EQ(parsed.error, "");
    const ServiceOptions& options = parsed.options;
    EXPECT_EQ(options.port, 8080);
    EXPECT_EQ(options.bind, "0.0.0.0");
    EXPECT_EQ(options.portFile, "/tmp/p");
    EXPECT_EQ(options.seed, 99u);
    // A --user value splits at its first colon only, so later colons stay in the password:
    // guest:pa:ss gives user guest and password pa:ss.
    EXPECT_EQ(options.users.at("investor"), "secret");
    EXPECT_EQ(options.users.at("guest"), "pa:ss");
    // A --page value is a name, '=', then a comma list. The list keeps its order and the trailing
    // dot of BP., and the page name need not be a number, as free shows.
    EXPECT_EQ(options.pages.at("1"), (std::vector<std::string>{"VOD", "BP.", "AZN"}));
    EXPECT_EQ(options.pages.at("free"), (std::vector<std::string>{"LLOY"}));
    EXPECT_EQ(options.defaultEpics, (std::vector<std::string>{"TSCO", "BT.A"}));
    EXPECT_EQ(options.closedEpics, (std::vector<std::string>{"RIO"}));
    EXPECT_EQ(options.markedEpics, (std::vector<std::string>{"VOD", "BP."}));
    EXPECT_EQ(options.session, MarketSession::kPreMarket);
    // The --now text is compared against a QuoteMoment built only from its year, month, day, hour
    // and minute.
    EXPECT_EQ(options.now, (QuoteMoment{2026, 12, 9, 12, 5}));
    EXPECT_EQ(options.fault, Fault::kCloseMidBody);
    EXPECT_EQ(options.delayMs, 250);
    EXPECT_EQ(options.tickMs, 1000);
    EXPECT_EQ(options.logPath, "/tmp/log");
    EXPECT_EQ(options.maxSeconds, 30);
    EXPECT_EQ(options.maxRequests, 7);
    EXPECT_EQ(options.threads, 4);
    // help stays false when --help is not among the arguments.
    EXPECT_FALSE(parsed.help);
}

TEST(ServiceOptionsTest, DefaultsServeLocallyOnAnyPort) {
    // An empty argument list is valid and yields the defaults: port 0 (which the test name reads
    // as any port), the loopback bind address, no fault, the automatic session and no users, but a
    // non-empty default epic list.
    const ParsedOptions parsed = parseOptions({});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.port, 0);
    EXPECT_EQ(parsed.options.bind, "127.0.0.1");
    EXPECT_EQ(parsed.options.fault, Fault::kNone);
    EXPECT_EQ(parsed.options.session, MarketSession::kAuto);
    EXPECT_TRUE(parsed.options.users.empty());
    EXPECT_FALSE(parsed.options.defaultEpics.empty());
    // --once needs no value and sets maxRequests to 1; --help is reported through the help flag,
    // not through an error.
    EXPECT_EQ(parseOptions({"--once"}).options.maxRequests, 1);
    EXPECT_TRUE(parseOptions({"--help"}).help);
}

TEST(ServiceOptionsTest, BadCommandLinesAreRefused) {
    // Each entry is a whole command line that must be refused. The cases are: a port above 65535,
    // a non-numeric port, or a port with no value; a user with no colon or an empty user name; a
    // page with no '=' or a lowercase epic; an empty item in an epic list; unknown fault and
    // session names; an unreadable time; zero threads; an unknown option; and a stray positional
    // argument.
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "70000"},
        {"--port", "x"},
        {"--port"},
        {"--user", "nopass"},
        {"--user", ":secret"},
        {"--page", "1"},
        {"--page", "1=vod"},
        {"--epics", "VOD,,BP."},
        {"--fault", "explode"},
        {"--session", "lunch"},
        {"--now", "tomorrow"},
        {"--threads", "0"},
        {"--frobnicate"},
        {"extra"},
    };
    for (const auto& arguments : cases) {
        // The trace shows the option and its first value, if any, so a failure names the command
        // line that was wrongly accepted.
        SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : ""));
        EXPECT_NE(parseOptions(arguments).error, "");
    }
}

TEST(ServiceOptionsTest, FaultNamesReadBack) {
    // Each listed fault's name must parse back to the same enumerator, which keeps faultName and
    // parseFault inverse to each other; kNotFound is checked in its own test below.
    for (Fault fault : {Fault::kNone, Fault::kRefuse, Fault::kHang, Fault::kCloseMidBody,
                        Fault::kUnauthorized, Fault::kServerError, Fault::kNotAQuotePage}) {
        SCOPED_TRACE(std::string(faultName(fault)));
        EXPECT_EQ(parseFault(faultName(fault)), fault);
    }
    // Some faults are named by an HTTP status code rather than a word: kUnauthorized reads as 401,
    // while kNotAQuotePage keeps a hyphenated word.
    EXPECT_EQ(faultName(Fault::kUnauthorized), "401");
    EXPECT_EQ(faultName(Fault::kNotAQuotePage), "not-a-quote-page");
}

TEST(ServiceOptionsTest, TheNotFoundFaultIsNamedByItsStatus) {
    // The not-found fault takes its status code as its name and is accepted both by parseFault
    // directly and through the --fault option.
    EXPECT_EQ(parseFault("404"), Fault::kNotFound);
    EXPECT_EQ(faultName(Fault::kNotFound), "404");
    EXPECT_EQ(parseOptions({"--fault", "404"}).options.fault, Fault::kNotFound);
}

}  // namespace
}  // namespace quotarium::service
