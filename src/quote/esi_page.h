#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "model/snapshot.h"

namespace quotarium {

class Clock;
class QuoteScanner;
class Stockwatch;
struct Preferences;

// The ESI text-only Stockwatch page: a FTSE 100 header, then one table row per
// stock. Fields are found by fixed marker texts and fixed character counts,
// not by reading the HTML, so a page laid out differently gives wrong or
// empty figures rather than an error.
//
// The rows of one page read into one name text and one EPIC text that carry
// over from row to row: a link text without an EPIC in brackets keeps the
// name before it, and after the header (name "FTSE 100") gets the EPIC "UKX".

// The FTSE 100 header: the index value as the mid, its change, and either the
// quote time and date, or closed at the trading end time (hours and minutes).
// Before the market opens ("PRE_MQP") it is closed, undated, with no change.
// Sets `name` to "FTSE 100" and `epic` to "UKX". Always gives a Snapshot: one
// whose figures are all 0 when the header is missing.
std::unique_ptr<Snapshot> readEsiHeader(QuoteScanner& scanner, std::string& name, std::string& epic,
                                        const Preferences& preferences);

// The next row: its link text split into `name` (cut to 22 characters) and
// `epic`, then bid, offer, mid, change, high, low, open, volume, the time (or
// "CLOSE": closed, time 00:00) and the marker flag; the date is left empty.
// nullptr when the scanner has failed by the end of the row, which is how the
// end of the page (or a row without a number in a bold cell) ends the rows.
std::unique_ptr<Snapshot> readEsiRow(QuoteScanner& scanner, std::string& name, std::string& epic);

// Applies the page in the file at `path` to `stockwatch`: each Snapshot goes
// to the stocks still waiting for one with its EPIC (undated ones take the
// header's date, or today; a closed one of a stock with history takes that
// history's newest date and the trading end time; a time of 00:00 becomes the
// trading start time). An unknown EPIC adds a stock when autoAddStocks is on.
// Stocks left waiting are named "EPIC Not Found" and repeat their newest
// Snapshot. The stocks are sorted at the end. Returns false, changing nothing,
// when the file cannot be opened.
bool applyEsiPage(Stockwatch& stockwatch, const std::string& path, const Preferences& preferences,
                  const Clock& clock);
// The same for a page already opened as `page`.
void applyEsiPage(Stockwatch& stockwatch, std::istream& page, const Preferences& preferences,
                  const Clock& clock);

// The EPICs of the stocks (the FTSE 100 aside) that no row link of the page in
// the file at `path` names, in stock order. Empty when the file cannot be
// opened.
std::vector<std::string> collectMissingEpics(const Stockwatch& stockwatch, const std::string& path);

}  // namespace quotarium
