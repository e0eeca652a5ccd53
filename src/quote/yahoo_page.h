#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "model/snapshot.h"

namespace quotarium {

class QuoteScanner;
class Stockwatch;
struct Preferences;

// The Yahoo source: one detailed quote page per stock and the service's home
// page for the FTSE 100 ("UKX"), each saved to a file named by the EPIC and
// ".tmp". Like the ESI pages they are scanned for fixed marker texts, not read
// as HTML; a page laid out differently gives empty figures, not an error.
//
// A quote page, as far as the reader relies on it (each figure is found after
// the marker before it; "Volume" may stand anywhere between the name and the
// last price, and the change, trades and volume follow the last price with at
// most one tag before each):
//
//     London Stock Exchange</h2>7 March 2005 16:25 GMT
//     <strong>VODAFONE GROUP</strong> ... Trades / Volume
//     <strong>145.25</strong> -2.25 (-1.53%)<br>1,024 / 1,234,567<br>
//     <pre>Day's Range  Bid  Offer  Open
//     120.50 - 125.00  144.50  146.00  143.00</pre>
//
// The home page:
//
//     Personalise ... <small>7 March 2005 16:35 GMT</small> ... FTSE 100 ...
//     <small><strong>5,012.30</strong></small> <small><font>+12.50 (+0.25%)

// The month of a page's date: "January" to "November" give 1 to 11 (exact,
// case-sensitive); any other word, an abbreviation included, gives 12.
int monthNumber(std::string_view word);

// Reads one price from `text` at `position` (past the end: none) and moves
// `position` past it. Blanks, tabs, line ends and "p" before it are skipped;
// an entity before the number ("&pound;") is skipped and, when its name
// starts with "p", means the price is in pounds (given in pence x 100, to a
// millionth of a penny, so that "&pound;0.02" is exactly 2 pence). A
// "-" is the price 0, read up to just after the "-". Otherwise the price is
// the parseNumber of the text (0 when it does not start with a number) and
// `position` ends at the first blank, tab or line end from the number's start,
// or at the end of the text.
double parsePrice(std::string_view text, std::size_t& position);

// Reads one stock's detailed quote page into a new Snapshot: the page's date,
// its time moved back the 20 minutes the quotes lag behind it, the last price,
// change, volume, low, high, bid, offer and open. `previous` (the stock's
// newest Snapshot, or nullptr) fills an open, bid or offer of 0. The mid is
// the average of bid and offer rounded down to a quarter penny, or the last
// price when either is 0, then rounded to two decimals; the change reads as
// the mid less the previous close (last price less the page's change), and is
// 0 (not known) without a last price. Sets `name` to the page's name, cut to
// 22 characters. nullptr when the page is not a London quote page or ends
// before its last figure.
std::unique_ptr<Snapshot> readYahooQuote(QuoteScanner& scanner, const Snapshot* previous,
                                         std::string& name);

// Reads the home page into a Snapshot of the FTSE 100: the index value as the
// mid, its change, the page's date and time (not moved back). Always gives a
// Snapshot: figures not found are 0, the date empty and the time 00:00.
std::unique_ptr<Snapshot> readYahooIndex(QuoteScanner& scanner);

// The file that holds the page of the stock `epic`: the EPIC and ".tmp" in
// `folder` (empty: the current directory). An empty path when the EPIC holds a
// path separator or a NUL, since such a name would reach outside `folder`.
std::filesystem::path yahooPagePath(const std::filesystem::path& folder, const std::string& epic);

// Applies the saved pages in `folder` (by default the current directory, where
// the update saves them) to every stock in order: "UKX" takes the home page
// and keeps its name; any other stock takes its quote page and, when unnamed,
// the page's name. A stock whose page is missing, cannot be opened, is not a
// quote page or ends early is named "EPIC not found" and repeats its newest
// Snapshot (a stock without history gets none). Before it is added, each new
// Snapshot is made the close of the last trading day when taken outside
// trading hours (applyClosingRule). The stocks are sorted at the end.
void applyYahooPages(Stockwatch& stockwatch, const Preferences& preferences,
                     const std::filesystem::path& folder = {});

}  // namespace quotarium
