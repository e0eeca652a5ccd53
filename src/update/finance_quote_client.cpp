/*
 * Answers the update's fetches by address. Addresses in the Finance::Quote scheme are answered by
 * running the helper script under perl through a ProcessRunner, and every other address goes to
 * the wrapped web client. runHelper turns a request into the helper's arguments, sends the run's
 * output to the fetch's body file, and turns the helper's error lines into the outcome's notes. A
 * run that fails becomes a transport error with a one-line reason. fetchAll sends the web requests
 * as one batch first, then runs the helper requests one by one, and puts the outcomes back in the
 * order asked.
 */
#include "update/finance_quote_client.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/process_runner.h"
#include "update/finance_quote_source.h"

namespace quotarium {

namespace {

// A failing library may write a page of text; the log keeps its start.
constexpr std::size_t kMaxMessageLength = 600;
// At most this many error lines become notes, and one extra note counts the rest: 25 lines give 20
// notes and "and 5 more lines".
constexpr std::size_t kMaxNotes = 20;

// Splits on '\n', strips trailing '\r' and spaces from each line, and drops lines left empty, so
// "a \r\n\nb" gives {"a", "b"} and empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}

// The helper's error text on one line.
std::string oneLine(const std::string& errorOutput) {
    std::string joined;
    for (const std::string& line : linesOf(errorOutput)) {
        joined += (joined.empty() ? "" : "; ") + line;
    }
    // Joined with "; " and cut to kMaxMessageLength characters before "..." is added, so a cut
    // message is 603 characters long.
    if (joined.size() > kMaxMessageLength) {
        joined.resize(kMaxMessageLength);
        joined += "...";
    }
    return joined;
}

// A fetch that produced no page: a transport error whose message carries the reason.
HttpOutcome failed(std::string message) {
    HttpOutcome outcome;
    outcome.status = HttpOutcome::Status::kTransportError;
    outcome.message = std::move(message);
    return outcome;
}

// The command line is perl, the script, and --timeout with the per-request seconds, then the
// caller's arguments. The whole run may last kTimeLimitFactor times that timeout.
ProcessRun helperRun(const FinanceQuoteHelper& helper, std::vector<std::string> arguments) {
    ProcessRun run;
    run.arguments = {helper.perl, helper.script, "--timeout",
                     std::to_string(helper.requestTimeout.count())};
    run.arguments.insert(run.arguments.end(), arguments.begin(), arguments.end());
    run.timeLimit = helper.requestTimeout * FinanceQuoteHelper::kTimeLimitFactor;
    return run;
}

// Why the helper cannot be run at all, or "".
std::string helperMissing(const FinanceQuoteHelper& helper) {
    // The error_code overload keeps a path that cannot be checked from throwing; such a path
    // counts as missing.
    std::error_code error;
    if (std::filesystem::is_regular_file(helper.script, error)) {
        return "";
    }
    return "the Finance::Quote helper " + helper.script + " is missing: reinstall Quotarium";
}

// Why the helper did not answer, or "" when it did.
std::string runFailure(const ProcessOutcome& outcome, const std::string& method,
                       const ProcessRun& run) {
    // An empty method, as used for the --methods listing, names the library alone.
    const std::string library = method.empty() ? "Finance::Quote" : "Finance::Quote " + method;
    switch (outcome.status) {
        case ProcessOutcome::Status::kExited:
            // Only exit status 0 counts as an answer; error output with status 0 is not a failure.
            if (outcome.exitCode == 0) {
                return "";
            }
            // A non-zero exit is reported with the error text on one line, or with the bare status
            // when the helper wrote nothing.
            return library + ": " +
                   (outcome.errorOutput.empty()
                        ? "the helper ended with status " + std::to_string(outcome.exitCode)
                        : oneLine(outcome.errorOutput));
        case ProcessOutcome::Status::kNotStarted:
            return "Finance::Quote needs perl, which cannot be run (" + outcome.message +
                   "): " + kInstallFinanceQuote;
        case ProcessOutcome::Status::kTimedOut:
            return library + " gave no answer within " +
                   std::to_string(run.timeLimit.count() / 1000) + " seconds";
        case ProcessOutcome::Status::kTooMuchOutput:
            return library + " wrote more than " +
                   std::to_string(run.maxOutputBytes / (1024 * 1024)) + " MB";
        case ProcessOutcome::Status::kCancelled:
            return kCancelledMessage;
        case ProcessOutcome::Status::kKilled:
            return "the Finance::Quote helper was " + outcome.message;
    }
    // Reached only for a status outside the cases above.
    return library + ": the helper failed";
}

}  // namespace

FinanceQuoteHelper financeQuoteHelperIn(const std::string& programFolder,
                                        std::chrono::seconds requestTimeout) {
    FinanceQuoteHelper helper;
    // A non-empty environment variable replaces the installed script's path; an empty one counts
    // as unset.
    const char* named = std::getenv(kFinanceQuoteHelperVariable);
    helper.script = named != nullptr && *named != '\0'
                        ? std::string(named)
                        : (std::filesystem::path(programFolder) / kFinanceQuoteHelperName).string();
    // Timeouts below one second are raised to one second, so a zero timeout still gives each
    // request a second and the whole run ten.
    helper.requestTimeout = std::max(requestTimeout, std::chrono::seconds(1));
    return helper;
}

FinanceQuoteClient::FinanceQuoteClient(std::unique_ptr<HttpClient> web,
                                       std::unique_ptr<ProcessRunner> processes,
                                       FinanceQuoteHelper helper)
    : m_web(std::move(web)), m_processes(std::move(processes)), m_helper(std::move(helper)) {}

FinanceQuoteClient::~FinanceQuoteClient() = default;

// Addresses outside the scheme pass straight to the web client. An address in the scheme that
// cannot be read fails as a request without running anything.
HttpOutcome FinanceQuoteClient::fetch(const HttpFetch& request,
                                      const std::function<void()>& beforeBody) {
    if (!request.url.starts_with(kFinanceQuoteScheme)) {
        return m_web->fetch(request, beforeBody);
    }
    const std::optional<FinanceQuoteRequest> asked = readFinanceQuoteRequestAddress(request.url);
    if (!asked) {
        HttpOutcome outcome;
        outcome.status = HttpOutcome::Status::kRequestFailed;
        return outcome;
    }
    return runHelper(*asked, request.bodyPath, beforeBody);
}

HttpOutcome FinanceQuoteClient::send(const HttpFetch& request) {
    if (request.url.starts_with(kFinanceQuoteScheme)) {
        HttpOutcome outcome;
        outcome.status = HttpOutcome::Status::kRequestFailed;  // the library takes no requests
        return outcome;
    }
    return m_web->send(request);
}

// The web requests keep their relative order, so the n-th web outcome belongs to the n-th
// non-helper request when the outcomes are merged below.
std::vector<HttpOutcome> FinanceQuoteClient::fetchAll(const std::vector<HttpFetch>& requests,
                                                      int maxInFlight, FetchStop stop,
                                                      const std::function<void()>& pageEnded) {
    std::vector<HttpFetch> web;
    for (const HttpFetch& request : requests) {
        if (!request.url.starts_with(kFinanceQuoteScheme)) {
            web.push_back(request);
        }
    }
    std::vector<HttpOutcome> webOutcomes = m_web->fetchAll(web, maxInFlight, stop, pageEnded);
    std::vector<HttpOutcome> outcomes;
    std::size_t nextWeb = 0;
    for (const HttpFetch& request : requests) {
        if (!request.url.starts_with(kFinanceQuoteScheme)) {
            // If the web client returned fewer outcomes than asked, each web request left over
            // gets the cancelled message.
            outcomes.push_back(nextWeb < webOutcomes.size() ? std::move(webOutcomes[nextWeb])
                                                            : failed(kCancelledMessage));
            ++nextWeb;
            continue;
        }
        // Helper requests run one at a time after all the web pages. They get no beforeBody and
        // each counts as one page ended; maxInFlight and stop play no part for them.
        outcomes.push_back(fetch(request, {}));
        if (pageEnded) {
            pageEnded();
        }
    }
    return outcomes;
}

// Both the process runner and the web client are told to cancel, whichever one is busy.
void FinanceQuoteClient::cancel() {
    m_processes->cancel();
    m_web->cancel();
}

HttpOutcome FinanceQuoteClient::runHelper(const FinanceQuoteRequest& request,
                                          const std::string& bodyPath,
                                          const std::function<void()>& beforeBody) {
    // The arguments are the method, then one epic=symbol pair per symbol, e.g. yahoo_json
    // BT.A=BT-A.L.
    std::vector<std::string> arguments = {request.method};
    for (const FinanceQuoteRequest::Symbol& symbol : request.symbols) {
        arguments.push_back(symbol.epic + "=" + symbol.symbol);
    }
    // The script is checked first, so a missing install gets its own message instead of a perl
    // failure.
    if (std::string missing = helperMissing(m_helper); !missing.empty()) {
        return failed(std::move(missing));
    }
    ProcessRun run = helperRun(m_helper, std::move(arguments));
    // The helper's output is written to the fetch's body file, where the update reads it as the
    // page.
    run.outputPath = bodyPath;
    if (!request.key.empty()) {
        // Not an argument: those are shown to every user of the machine.
        run.environment.emplace_back(kFinanceQuoteKeyVariable, request.key);
    }
    const ProcessOutcome ran = m_processes->run(run);
    const std::string failure = runFailure(ran, request.method, run);
    if (!failure.empty()) {
        return failed(failure);
    }
    // beforeBody runs only after a successful run, as it would once a web response had begun.
    if (beforeBody) {
        beforeBody();
    }
    HttpOutcome outcome;
    // On success the helper's error lines stay as notes, each one prefixed with the method.
    const std::vector<std::string> lines = linesOf(ran.errorOutput);
    for (std::size_t i = 0; i < lines.size() && i < kMaxNotes; ++i) {
        outcome.notes.push_back("Finance::Quote " + request.method + ": " + lines[i]);
    }
    if (lines.size() > kMaxNotes) {
        outcome.notes.push_back("Finance::Quote " + request.method + ": and " +
                                std::to_string(lines.size() - kMaxNotes) + " more lines");
    }
    return outcome;
}

std::vector<std::string> installedFinanceQuoteMethods(ProcessRunner& processes,
                                                      const FinanceQuoteHelper& helper,
                                                      std::string& problem) {
    // Returns nothing, with `problem` set, when the script is missing or the run fails; otherwise
    // each non-empty output line is a method name.
    problem = helperMissing(helper);
    if (!problem.empty()) {
        return {};
    }
    const ProcessRun run = helperRun(helper, {"--methods"});
    const ProcessOutcome ran = processes.run(run);
    problem = runFailure(ran, "", run);
    if (!problem.empty()) {
        return {};
    }
    return linesOf(ran.output);
}

}  // namespace quotarium
