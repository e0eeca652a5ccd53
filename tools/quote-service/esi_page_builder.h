#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "market_clock.h"
#include "stock_quote.h"

namespace quotarium::service {

// One row of an ESI page: a stock's quote, quoted as closed ("CLOSE" in place of the time)
// or not, with or without the "A" marker.
struct EsiRow {
    StockQuote quote;
    bool closed = false;
    bool marked = false;
};

// What an ESI text-only Stockwatch page shows.
struct EsiPage {
    std::string caption;  // what the page is, e.g. "Silver service, page 12"
    IndexQuote index;
    MarketSession session =
        MarketSession::kOpen;  // pre-market, open or closed; kAuto reads as open
    QuoteMoment moment;        // now: its time is the quote time while the market is open
    std::vector<EsiRow> rows;
};

// The page as the ESI service writes it. The FTSE 100 header gives the index in whole points
// and its change, then " at HH:MM on dd/mm/yy" while open, " Closed on dd/mm/yy" (the last
// closing day) when closed, and "PRE_MQP" in place of the change before the opening. Each
// row gives its link "Name (EPIC)", the bid and offer in 16 characters, the bold mid and
// change, high and low in 16, the open in 8 and the volume in 12 characters, then the time
// or "CLOSE" and " A" or " " before the cell ends. Every row is "CLOSE" unless the market is
// open.
std::string buildEsiPage(const EsiPage& page);

// Field widths of a row, fixed by the page layout.
inline constexpr std::size_t kEsiBidOfferWidth = 16;
inline constexpr std::size_t kEsiHighLowWidth = 16;
inline constexpr std::size_t kEsiOpenWidth = 8;
inline constexpr std::size_t kEsiVolumeWidth = 12;
// A link text longer than this is not read whole.
inline constexpr std::size_t kEsiLinkLimit = 50;

}  // namespace quotarium::service
