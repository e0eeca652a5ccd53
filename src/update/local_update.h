#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "quote/quote_columns.h"
#include "quote/quote_file.h"

namespace quotarium {

struct FilledAddress;
struct UpdateContext;

inline constexpr const char* kHswtDownloadFile = "hswt.tmp";

// The HSWT update (one of DocumentUpdate's sources) reads the quote file or
// files named by the watch list's hswtFile (see QuoteAddress): quote files
// (see applyQuoteFiles), or a single saved ESI page. Then it runs the alert
// pass, marks the document modified, saves it when the preference says so and
// redraws it. The rows it refuses, and how it read prices without a unit, go
// to the comms log. When nothing could be read the watch list is unchanged,
// and the update fails with a message that says why.
//
// When hswtFile is an http:// or https:// address, the files are downloaded
// first (to kHswtDownloadFile, or "hswt-N.tmp" when there are several) in the
// session's folder, and removed once read, with the status texts and log
// lines of a remote update.

// Whether the update file `file` is a web address rather than a path.
bool isWebAddress(std::string_view file);

// The file that receives download `index` of `count`.
std::string hswtDownloadName(std::size_t index, std::size_t count);
// The same for the downloads of a history import: "history.tmp", or
// "history-N.tmp" when there are several.
std::string historyDownloadName(std::size_t index, std::size_t count);

// The files to read for the addresses `filled`, each downloaded to the
// matching path of `paths` (or read where it is when `paths` is empty), with
// the names their messages go by: "Quote file", "Quote file 2 of 3" or
// "Quote for VOD".
std::vector<QuoteSource> quoteSourcesOf(const std::vector<FilledAddress>& filled,
                                        const std::vector<std::string>& paths);

// Reads and applies `sources` to the context's watch list, logging what it
// noted; returns why nothing could be applied, or "" when the rows that could
// be read were applied. Downloads (`downloaded`) must be quote files; a local
// file may also be a saved ESI page.
std::string applyQuoteSources(UpdateContext& context, const std::vector<QuoteSource>& sources,
                              PriceUnit unmarkedPrices, bool downloaded);

}  // namespace quotarium
