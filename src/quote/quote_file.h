#pragma once

#include <string>
#include <vector>

#include "quote/quote_columns.h"
#include "quote/quote_row.h"

namespace quotarium {

class Clock;
class Stockwatch;
struct Preferences;

// Quote files as quote sites, brokers and spreadsheets write them: comma-,
// semicolon- or tab-separated text with a header line naming the columns
// (a few title lines may stand above it), or a JSON list of quote objects;
// and, for a single file, a saved ESI page. What a file is, is decided from
// its first 64 KB; then it is read once. docs/file-formats.md gives the rules.
//
// Every row is either read right or refused with a line that says why; a
// refused row changes nothing: no name, no stock added, no price or date.

// One file to read, and how its messages name it ("Quote file",
// "Quote for VOD").
struct QuoteSource {
    std::string path;
    std::string label;
    std::string epic;  // the one stock an address per stock asks about; else empty
    // Why there is no file to read (the server answered with an error), as
    // the file's problem: "answered HTTP 404 Not Found from ..."; else empty.
    std::string failure = {};
};

struct QuoteReadOptions {
    // The unit of prices the file does not mark, when the user has said it
    // (an address ending in "#pence" or "#pounds"); kUnmarked to judge it
    // from the stocks' last prices.
    PriceUnit unmarkedPrices = PriceUnit::kUnmarked;
    // Whether a saved ESI page may stand in for a quote file.
    bool esiPageAllowed = true;
};

// What reading and applying quote files did.
struct QuoteFileOutcome {
    bool applied = false;            // false: the watch list is unchanged
    std::string failure;             // why nothing was applied
    std::vector<std::string> notes;  // lines for the comms log, in order
    long rowsRead = 0;
    long rowsRefused = 0;
};

// At most this many stocks are added by one update.
inline constexpr int kMaxQuoteStocksAdded = 1000;

// Reads the files of `sources` as one file and applies their rows to
// `stockwatch` as a quote page is applied: each row's Snapshot goes to the
// stock with its EPIC (a stock the list lacks is added when autoAddStocks is
// on), a row without a date or time taking today's date or the time now; a
// stock without a row is named "EPIC Not Found" and repeats its newest
// Snapshot; a file without a FTSE 100 row repeats the index's newest value.
// Nothing at all is applied when no row can be read.
QuoteFileOutcome applyQuoteFiles(Stockwatch& stockwatch, const std::vector<QuoteSource>& sources,
                                 const QuoteReadOptions& options, const Preferences& preferences,
                                 const Clock& clock);

}  // namespace quotarium
