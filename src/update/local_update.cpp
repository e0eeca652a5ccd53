/*
 * Helpers for the local update and the history import: telling web addresses from paths, naming
 * the temporary files that downloads go to, labelling each file to read, and reading those files
 * into the watch list. quoteSourcesOf turns filled addresses into sources, which applyQuoteSources
 * then reads and applies, passing the reader's notes on to the comms log.
 */
#include "update/local_update.h"

#include "model/ascii_text.h"
#include "model/stockwatch.h"
#include "update/quote_address.h"
#include "update/update_context.h"

namespace quotarium {

bool isWebAddress(std::string_view file) {
    return startsWithIgnoringCase(file, "http://") || startsWithIgnoringCase(file, "https://");
}

std::string hswtDownloadName(std::size_t index, std::size_t count) {
    // `index` counts from zero: download 0 of 3 goes to "hswt-1.tmp".
    return count == 1 ? std::string(kHswtDownloadFile)
                      : "hswt-" + std::to_string(index + 1) + ".tmp";
}

std::string historyDownloadName(std::size_t index, std::size_t count) {
    return count == 1 ? std::string("history.tmp")
                      : "history-" + std::to_string(index + 1) + ".tmp";
}

std::vector<QuoteSource> quoteSourcesOf(const std::vector<FilledAddress>& filled,
                                        const std::vector<std::string>& paths) {
    std::vector<QuoteSource> sources;
    for (std::size_t i = 0; i < filled.size(); ++i) {
        QuoteSource source;
        // A non-empty `paths` is indexed alongside `filled`, so it must hold an entry for each
        // address.
        source.path = paths.empty() ? filled[i].address : paths[i];
        source.epic = filled[i].epic;
        if (!source.epic.empty()) {
            source.label = "Quote for " + source.epic;
        } else if (filled.size() == 1) {
            source.label = "Quote file";
        } else {
            source.label =
                "Quote file " + std::to_string(i + 1) + " of " + std::to_string(filled.size());
        }
        sources.push_back(std::move(source));
    }
    return sources;
}

std::string applyQuoteSources(UpdateContext& context, const std::vector<QuoteSource>& sources,
                              PriceUnit unmarkedPrices, bool downloaded) {
    QuoteReadOptions options;
    options.unmarkedPrices = unmarkedPrices;
    // A saved ESI page is accepted only from a local file, never from a download.
    options.esiPageAllowed = !downloaded;
    QuoteFileOutcome outcome =
        applyQuoteFiles(context.stockwatch, sources, options, context.preferences, context.clock);
    // The notes are logged even when nothing was applied.
    for (const std::string& note : outcome.notes) {
        context.commsLog.append(note, context.clock);
    }
    return outcome.applied ? std::string() : outcome.failure;
}

}  // namespace quotarium
