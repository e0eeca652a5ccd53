/*
 * Writes the quotes as CSV text: a header, an FTSE 100 row, then one row per stock. The date and
 * time are computed once, through pricesMoment from the session and moment, and shared by every
 * row.
 */
#include "csv_quotes_builder.h"

#include "page_text.h"

namespace quotarium::service {

namespace {

constexpr const char* kHeader =
    "EPIC,Name,Bid,Offer,Mid,Change,High,Low,Open,Volume,Date,Time,Currency\r\n";

// Each embedded double quote is doubled: He said "hi" becomes "He said ""hi""".
std::string quoted(const std::string& text) {
    std::string result = "\"";
    for (char c : text) {
        result += c;
        if (c == '"') {
            result += '"';
        }
    }
    return result + "\"";
}

// The sign is always written, and zero gets "+": -12 becomes "-" followed by shortPrice(12).
std::string signedPrice(double value) {
    return (value < 0 ? "-" : "+") + shortPrice(value < 0 ? -value : value);
}

// "2026-12-09,12:05:00": the moment the quotes stand at.
std::string dateAndTime(const CsvQuotes& quotes) {
    const QuoteMoment at = pricesMoment(quotes.session, quotes.moment);
    return isoDate(at) + "," + clockTime(at);
}

}  // namespace

std::string buildCsvQuotes(const CsvQuotes& quotes) {
    const std::string when = dateAndTime(quotes);
    std::string text = kHeader;
    // The index row fills only Mid, Change, Date and Time, leaving the other fields empty so it
    // keeps all 13 columns.
    text += "UKX,FTSE 100,,," + shortPrice(quotes.index.value) + "," +
            signedPrice(quotes.index.change) + ",,,,," + when + ",\r\n";
    for (const StockQuote& quote : quotes.quotes) {
        text += quote.epic + "," + quoted(quote.name) + "," + shortPrice(quote.bid) + "," +
                shortPrice(quote.offer) + "," + shortPrice(quote.mid) + "," +
                signedPrice(quote.change) + "," + shortPrice(quote.high) + "," +
                shortPrice(quote.low) + "," + shortPrice(quote.open) + "," +
                std::to_string(quote.volume) + "," + when + ",GBX\r\n";
    }
    return text;
}

}  // namespace quotarium::service
