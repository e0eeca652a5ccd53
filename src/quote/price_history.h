#pragma once

#include <string>
#include <vector>

#include "quote/quote_columns.h"

namespace quotarium {

class Clock;
class Stock;
struct Preferences;

// What importing a daily price history did.
struct HistoryImportOutcome {
    bool applied = false;            // false: the stock is unchanged
    std::string failure;             // why nothing was read
    std::vector<std::string> notes;  // lines for the comms log, in order
    int daysAdded = 0;
    long rowsRefused = 0;
    // "Added 250 days to VOD", with the refused rows when there were any.
    std::string summary;
};

// A history longer than this (some forty years of trading days) is read only
// this far.
inline constexpr int kMaxHistoryRows = 10000;

// Reads the daily price history in the file at `path` (any layout a quote
// file may have, with a Date column and a close or price column; JSON too;
// a symbol column, when there is one, must name `stock`) and adds one daily
// Snapshot, closed at the trading end time, for each day the stock's history
// does not already hold, oldest first: only days before the stock's
// intra-day Snapshots, the newest that fit in the watch list's daily history
// limit. Every row is read right or refused with a reason, as in
// a quote file; prices without a unit are judged against the stock's last
// price, or taken in `unmarkedPrices` when that is not kUnmarked. Nothing is
// changed when no row can be read.
HistoryImportOutcome importPriceHistory(Stock& stock, const std::string& path,
                                        PriceUnit unmarkedPrices, const Preferences& preferences,
                                        const Clock& clock);

}  // namespace quotarium
