#pragma once

#include <string>
#include <string_view>

namespace quotarium::service {

// What a symbol of a quote request stands for.
enum class SymbolKind { kStock, kIndex, kUnknown };

// A symbol as a client asked for it, and what the service quotes for it.
struct QuoteSymbol {
    std::string asked;  // exactly as asked, echoed back in the answer
    SymbolKind kind = SymbolKind::kUnknown;
    std::string epic;  // the stock's EPIC; "UKX" for the FTSE 100; empty when unknown
};

// The EPIC of the FTSE 100 on the service's pages.
inline constexpr std::string_view kIndexEpic = "UKX";

// Reads a symbol in any case: a London symbol is an EPIC, bare or in one of the forms free
// quote sites use ("VOD.L", "VOD.LON", "VOD.UK", "VOD:LSE", "LON:VOD", "LSE:VOD"). The FTSE
// 100 is "^FTSE", or "UKX" or "FTSE" in any London form. Anything else, such as "AAPL.US" or
// "NASDAQ:AAPL", is unknown.
QuoteSymbol parseQuoteSymbol(std::string_view asked);

}  // namespace quotarium::service
