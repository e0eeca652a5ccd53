/*
 * Reads a client's quote symbol in any case and classifies it as the FTSE 100, a London stock or
 * unknown. The text is upper-cased once, then londonEpic strips at most one accepted exchange
 * suffix or prefix, keeping it only when the remainder passes isEpic. The index test looks at both
 * the whole upper-case text and the stripped EPIC. The returned QuoteSymbol always keeps the text
 * exactly as asked.
 */
#include "quote_symbol.h"

#include <array>
#include <cctype>

#include "stock_table.h"

namespace quotarium::service {

namespace {

constexpr std::array<std::string_view, 4> kLondonSuffixes = {".L", ".LON", ".UK", ":LSE"};
constexpr std::array<std::string_view, 2> kLondonPrefixes = {"LON:", "LSE:"};
constexpr std::array<std::string_view, 2> kIndexEpics = {"UKX", "FTSE"};
constexpr std::string_view kIndexTicker = "^FTSE";

std::string upperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

// The EPIC of an upper-case London symbol, or an empty text when it is none. An exchange
// suffix or prefix is read first, so that "BP.L" is BP and not a four-character EPIC.
std::string londonEpic(std::string_view symbol) {
    // Suffixes are tried before prefixes. The first suffix that matches and leaves a valid EPIC
    // wins.
    for (std::string_view suffix : kLondonSuffixes) {
        if (symbol.ends_with(suffix) && isEpic(symbol.substr(0, symbol.size() - suffix.size()))) {
            return std::string(symbol.substr(0, symbol.size() - suffix.size()));
        }
    }
    for (std::string_view prefix : kLondonPrefixes) {
        if (symbol.starts_with(prefix) && isEpic(symbol.substr(prefix.size()))) {
            return std::string(symbol.substr(prefix.size()));
        }
    }
    // With no exchange form, the bare text is an EPIC only when isEpic accepts it as a whole.
    return isEpic(symbol) ? std::string(symbol) : std::string();
}

bool isIndexEpic(std::string_view epic) {
    for (std::string_view each : kIndexEpics) {
        if (epic == each) {
            return true;
        }
    }
    return false;
}

}  // namespace

QuoteSymbol parseQuoteSymbol(std::string_view asked) {
    // Kind and epic stay unknown and empty unless one of the branches below sets them.
    QuoteSymbol symbol{std::string(asked), SymbolKind::kUnknown, ""};
    const std::string upper = upperCase(asked);
    const std::string epic = londonEpic(upper);
    // The index test comes before the stock test, so "UKX" or "FTSE" in an accepted London form is
    // quoted as the index under kIndexEpic, never as a stock.
    if (upper == kIndexTicker || isIndexEpic(epic)) {
        symbol.kind = SymbolKind::kIndex;
        symbol.epic = kIndexEpic;
    } else if (!epic.empty()) {
        symbol.kind = SymbolKind::kStock;
        symbol.epic = epic;
    }
    return symbol;
}

}  // namespace quotarium::service
