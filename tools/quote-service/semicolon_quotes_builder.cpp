/*
 * Builds the semicolon layout as text: a fixed header, then one CR LF row per known symbol. The
 * local helpers turn each price into dot-grouped digits with a decimal comma. Every row ends with
 * the same date and time, which are taken once from the quotes' moment.
 */
#include "semicolon_quotes_builder.h"

#include <cmath>
#include <string_view>

#include "page_text.h"

namespace quotarium::service {

namespace {

constexpr const char* kHeader =
    "Symbol;Name;Bid (p);Ask (p);Last (p);Net Change (p);Volume;Date;Time\r\n";
constexpr char kSeparator = ';';

// "1234567" as "1.234.567".
std::string dotGrouped(std::string_view digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes before each digit that starts a group of three counted from the right, so for
        // "1234567" the dots fall before digits 1 and 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += '.';
        }
        grouped += digits[i];
    }
    return grouped;
}

// 11474.5 as "11.474,50"; the sign is left to the caller.
std::string unsignedDecimals(double value) {
    const std::string fixed = fixedDecimals(std::fabs(value), 2);
    const std::size_t point = fixed.find('.');
    return dotGrouped(std::string_view(fixed).substr(0, point)) + "," + fixed.substr(point + 1);
}

std::string price(double value) {
    return (value < 0 ? "-" : "") + unsignedDecimals(value);
}

// "+64,00", "-0,25", or "0,00" for a change too small to show.
std::string signedChange(double value) {
    const std::string digits = unsignedDecimals(value);
    // The sign is added only after this check, so a change that rounds to zero shows neither "+"
    // nor "-".
    if (digits == "0,00") {
        return digits;
    }
    return (value < 0 ? "-" : "+") + digits;
}

std::string rowOf(const SymbolQuote& quote, const IndexQuote& index, const std::string& when) {
    const std::string symbol = delimitedField(quote.symbol.asked, kSeparator) + ";";
    if (quote.symbol.kind == SymbolKind::kIndex) {
        // The index row gets the fixed name "FTSE 100" and leaves Bid, Ask and Volume empty, so it
        // still has all nine columns of the header.
        return symbol + "FTSE 100;;;" + price(index.value) + ";" + signedChange(index.change) +
               ";;" + when;
    }
    const StockQuote& stock = quote.stock;
    return symbol + delimitedField(stock.name, kSeparator) + ";" + price(stock.bid) + ";" +
           price(stock.offer) + ";" + price(stock.mid) + ";" + signedChange(stock.change) + ";" +
           dotGrouped(std::to_string(stock.volume)) + ";" + when;
}

}  // namespace

std::string buildSemicolonQuotes(const SymbolQuotes& quotes) {
    const std::string when = fullDate(quotes.at) + ";" + hoursMinutes(quotes.at);
    std::string text = kHeader;
    for (const SymbolQuote& quote : quotes.quotes) {
        if (quote.symbol.kind != SymbolKind::kUnknown) {
            text += rowOf(quote, quotes.index, when) + "\r\n";
        }
    }
    return text;
}

}  // namespace quotarium::service
