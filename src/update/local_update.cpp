#include "update/local_update.h"

#include <filesystem>
#include <system_error>

#include "model/stockwatch.h"
#include "platform/document_services.h"
#include "platform/form_host.h"
#include "platform/http_client.h"
#include "platform/status_bar.h"
#include "quote/csv_quote_file.h"
#include "quote/esi_page.h"
#include "update/page_fetch.h"
#include "update/remote_update.h"
#include "update/update_context.h"

namespace quotarium {

namespace {

constexpr std::string_view kWarningStart = "Quote file line ";

bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) {
        return false;
    }
    for (std::size_t i = 0; i < start.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != start[i]) {
            return false;
        }
    }
    return true;
}

void removeFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// Applies the CSV quote file at `path`, logging its unreadable rows in one
// line; false when it could not be applied.
bool applyCsvFile(UpdateContext& context, const std::string& path) {
    CsvQuoteFileOutcome outcome =
        applyCsvQuoteFile(context.stockwatch, path, context.preferences, context.clock);
    if (outcome.unreadableLines > 0) {
        std::string message = std::string(kWarningStart) +
                              std::to_string(outcome.firstUnreadableLine) +
                              " could not be read: " + outcome.firstProblem;
        if (const long more = outcome.unreadableLines - 1; more > 0) {
            message +=
                " (and " + std::to_string(more) + (more == 1 ? " more line)" : " more lines)");
        }
        context.commsLog.append(message, context.clock);
    }
    return outcome.applied;
}

// Downloads the CSV quote file at the address `url` and applies it.
void webUpdate(UpdateContext& context, const std::string& url) {
    const std::string title = context.document.title();
    context.status.setStatusMessage("Connecting " + title + " to Internet");
    const std::string path = workFilePath(context, kHswtDownloadFile);
    // An earlier download must not stand in for one whose file cannot be made.
    removeFile(path);
    HttpFetch request{url, "", "", path};
    if (!fetchPage(context, request,
                   [&] { context.status.setStatusMessage("Downloading Data to " + title); })) {
        removeFile(path);
        return;
    }
    const bool applied = isCsvQuoteFile(path) && applyCsvFile(context, path);
    removeFile(path);
    if (!applied) {
        context.commsLog.append("No CSV quote file at " + url, context.clock);
    } else {
        finishUpdate(context);
        context.commsLog.append(kSuccessfulSession, context.clock);
    }
    context.status.setStatusMessage(kReady);
}

}  // namespace

bool isWebAddress(std::string_view file) {
    return startsWithIgnoringCase(file, "http://") || startsWithIgnoringCase(file, "https://");
}

bool isQuoteFileWarning(std::string_view message) {
    return message.starts_with(kWarningStart);
}

void localUpdate(UpdateContext& context) {
    Stockwatch& stockwatch = context.stockwatch;
    if (stockwatch.hswtFile.empty()) {
        context.forms.messageBox("Local data update file not set up\nfor " +
                                 context.document.title());
        return;
    }
    if (isWebAddress(stockwatch.hswtFile)) {
        webUpdate(context, stockwatch.hswtFile);
        return;
    }
    if (isCsvQuoteFile(stockwatch.hswtFile)) {
        applyCsvFile(context, stockwatch.hswtFile);
    } else {
        applyEsiPage(stockwatch, stockwatch.hswtFile, context.preferences, context.clock);
    }
    finishUpdate(context);
}

}  // namespace quotarium
