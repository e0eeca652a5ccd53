/*
 * Builds the CSV quote download. The date and time field is formatted once from the set's moment
 * and shared by every row. rowOf then writes one CR LF-terminated row per asked symbol, choosing
 * stock, index or no-data fields by the symbol's kind.
 */
#include "quote_download_builder.h"

#include <cstdint>

#include "page_text.h"

namespace quotarium::service {

namespace {

constexpr const char* kHeader = "Symbol,Date,Time,Open,High,Low,Close,Volume\r\n";
// The text starts with a comma so that it follows the symbol directly and fills the other seven
// columns.
constexpr const char* kNoData = ",N/D,N/D,N/D,N/D,N/D,N/D,N/D";
constexpr char kSeparator = ',';

std::string pricesRow(double open, double high, double low, double close, std::uint64_t volume) {
    return shortPrice(open) + "," + shortPrice(high) + "," + shortPrice(low) + "," +
           shortPrice(close) + "," + std::to_string(volume);
}

std::string rowOf(const SymbolQuote& quote, const IndexQuote& index, const std::string& when) {
    // The symbol is echoed as asked, so it is quoted when it holds a comma or a quote; that keeps
    // every row at eight columns.
    const std::string symbol = delimitedField(quote.symbol.asked, kSeparator);
    switch (quote.symbol.kind) {
        case SymbolKind::kStock: {
            const StockQuote& stock = quote.stock;
            return symbol + "," + when + "," +
                   pricesRow(stock.open, stock.high, stock.low, stock.mid, stock.volume);
        }
        case SymbolKind::kIndex:
            // An index trades no shares.
            return symbol + "," + when + "," +
                   pricesRow(index.open, index.high, index.low, index.value, 0);
        case SymbolKind::kUnknown:
            break;
    }
    // This is reached for kUnknown and for any kind value outside the enumerators.
    return symbol + kNoData;
}

}  // namespace

std::string buildQuoteDownload(const SymbolQuotes& quotes) {
    const std::string when = isoDate(quotes.at) + "," + clockTime(quotes.at);
    std::string text = kHeader;
    for (const SymbolQuote& quote : quotes.quotes) {
        text += rowOf(quote, quotes.index, when) + "\r\n";
    }
    return text;
}

}  // namespace quotarium::service
