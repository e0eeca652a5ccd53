/*
 * Turns a SymbolQuotes set into JSON text. Each known symbol becomes one object built by chaining
 * JsonObject::add, and every value handed to add is already encoded by jsonString or jsonNumber.
 * buildJsonQuotes joins the objects with commas into an array and can wrap it in a "quotes"
 * object. Stocks take their figures from their own quote and the index from the set's shared
 * IndexQuote, while both carry the set's single moment as their date and time.
 */
#include "json_quotes_builder.h"

#include <array>
#include <cmath>
#include <string_view>

#include "page_text.h"

namespace quotarium::service {

namespace {

constexpr std::string_view kShareCurrency = "GBp";  // pence, as quote APIs name them

std::string jsonString(std::string_view text) {
    std::string json = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                json += "\\\"";
                break;
            case '\\':
                json += "\\\\";
                break;
            case '\n':
                json += "\\n";
                break;
            case '\r':
                json += "\\r";
                break;
            case '\t':
                json += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5',
                                                                  '6', '7', '8', '9', 'a', 'b',
                                                                  'c', 'd', 'e', 'f'};
                    json += "\\u00";
                    json += kHex[static_cast<unsigned char>(c) >> 4];
                    json += kHex[static_cast<unsigned char>(c) & 0xf];
                } else {
                    json += c;
                }
        }
    }
    return json + "\"";
}

// At most two decimals, no trailing zeros, and never "-0".
std::string jsonNumber(double value) {
    // shortPrice rounds a small negative such as -0.001 to "-0", which a JSON reader would take as
    // negative zero, so that text is replaced by "0".
    const std::string text = shortPrice(value);
    return text == "-0" ? "0" : text;
}

// The change as a percentage of the previous close, to two decimals.
double changePercent(double price, double change) {
    // The previous close is recovered as price minus change. With price 71.75 and change -0.25 it
    // is 72, and -0.25 / 72 * 100 = -0.347… rounds to -0.35.
    const double previousClose = price - change;
    // A zero previous close yields 0 instead of dividing by zero.
    return previousClose == 0 ? 0 : std::round(change / previousClose * 100 * 100) / 100;
}

// The members of one JSON object, in the order added.
class JsonObject {
public:
    // Only the key is escaped here, so `json` must already be a valid JSON value. A comma goes
    // before every member except the first.
    JsonObject& add(std::string_view key, const std::string& json) {
        m_members += (m_members.empty() ? "" : ",") + jsonString(key) + ":" + json;
        return *this;
    }
    std::string text() const { return "{" + m_members + "}"; }

private:
    std::string m_members;
};

std::string stockObject(const QuoteSymbol& symbol, const StockQuote& stock, const QuoteMoment& at) {
    return JsonObject()
        .add("symbol", jsonString(symbol.asked))
        .add("name", jsonString(stock.name))
        .add("bid", jsonNumber(stock.bid))
        .add("ask", jsonNumber(stock.offer))
        .add("price", jsonNumber(stock.mid))
        .add("change", jsonNumber(stock.change))
        .add("changePercent", jsonNumber(changePercent(stock.mid, stock.change)))
        .add("high", jsonNumber(stock.high))
        .add("low", jsonNumber(stock.low))
        .add("open", jsonNumber(stock.open))
        .add("volume", std::to_string(stock.volume))
        .add("date", jsonString(isoDate(at)))
        .add("time", jsonString(clockTime(at)))
        .add("currency", jsonString(kShareCurrency))
        .text();
}

std::string indexObject(const QuoteSymbol& symbol, const IndexQuote& index, const QuoteMoment& at) {
    return JsonObject()
        .add("symbol", jsonString(symbol.asked))
        .add("name", jsonString("FTSE 100"))
        .add("price", jsonNumber(index.value))
        .add("change", jsonNumber(index.change))
        .add("changePercent", jsonNumber(changePercent(index.value, index.change)))
        .add("high", jsonNumber(index.high))
        .add("low", jsonNumber(index.low))
        .add("open", jsonNumber(index.open))
        .add("date", jsonString(isoDate(at)))
        .add("time", jsonString(clockTime(at)))
        .add("currency", "null")
        .text();
}

}  // namespace

std::string buildJsonQuotes(const SymbolQuotes& quotes, JsonWrapping wrapping) {
    std::string array;
    for (const SymbolQuote& quote : quotes.quotes) {
        std::string object;
        // A symbol of unknown kind gets no object at all, so the array can be shorter than the
        // request, down to "[]".
        if (quote.symbol.kind == SymbolKind::kStock) {
            object = stockObject(quote.symbol, quote.stock, quotes.at);
        } else if (quote.symbol.kind == SymbolKind::kIndex) {
            object = indexObject(quote.symbol, quotes.index, quotes.at);
        } else {
            continue;
        }
        array += (array.empty() ? "" : ",") + object;
    }
    array = "[" + array + "]";
    // The same array text serves both layouts, and only the wrapping around it differs.
    return wrapping == JsonWrapping::kQuotesObject ? "{\"quotes\":" + array + "}" : array;
}

}  // namespace quotarium::service
