#include "update/local_update.h"

#include "model/stockwatch.h"
#include "quote/csv_quote_file.h"
#include "quote/esi_page.h"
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

}  // namespace

bool isWebAddress(std::string_view file) {
    return startsWithIgnoringCase(file, "http://") || startsWithIgnoringCase(file, "https://");
}

bool isQuoteFileWarning(std::string_view message) {
    return message.starts_with(kWarningStart);
}

bool applyCsvUpdateFile(UpdateContext& context, const std::string& path) {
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

void applyLocalFile(UpdateContext& context) {
    Stockwatch& stockwatch = context.stockwatch;
    if (isCsvQuoteFile(stockwatch.hswtFile)) {
        applyCsvUpdateFile(context, stockwatch.hswtFile);
    } else {
        applyEsiPage(stockwatch, stockwatch.hswtFile, context.preferences, context.clock);
    }
}

}  // namespace quotarium
