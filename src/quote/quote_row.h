#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/snapshot.h"
#include "quote/quote_columns.h"
#include "quote/quote_date.h"
#include "quote/quote_number.h"

namespace quotarium {

// A row of a quote file as written: its fields by figure, trimmed.
struct WrittenQuoteRow {
    long line = 0;
    std::string epic;  // of its symbol, as the watch list spells it
    std::array<std::string, kQuoteFieldCount> fields;

    const std::string& operator[](QuoteField field) const {
        return fields[static_cast<std::size_t>(field)];
    }
};

// The prices of a row, in the order of QuotePrices::kLabels.
enum QuotePrice {
    kBidPrice,
    kOfferPrice,
    kMidPrice,
    kChangePrice,
    kHighPrice,
    kLowPrice,
    kOpenPrice
};
inline constexpr int kQuotePriceCount = 7;

// A row read, its prices still in the unit they were written in.
struct QuoteRow {
    long line = 0;
    std::string epic;
    std::string name;  // Windows-1252, at most 22 characters; "FTSE 100" for the index
    std::array<double, kQuotePriceCount> prices{};    // 0: not known
    std::array<PriceUnit, kQuotePriceCount> units{};  // kUnmarked: the file's unit
    std::optional<double> changePercent;              // when the change is given so
    std::uint32_t volume = 0;
    std::optional<WrittenDate> date;
    std::optional<Time> time;

    bool isIndex() const;
    // Whether a price of the row is unmarked, so that it takes the file's unit.
    bool needsUnit() const;
};

// Reads the fields of `written` into a row, numbers with decimal `mark`.
// None, with the reason in `problem`, for a figure that is no number, a
// percentage where a price belongs, a currency other than sterling, a date or
// time that is no date or time, or a row with no price at all.
std::optional<QuoteRow> readQuoteRow(const WrittenQuoteRow& written, const QuoteColumns& columns,
                                     DecimalMark mark, std::string& problem);

// The name of a price for messages: "Bid", "Offer", "Mid", ...
const char* quotePriceLabel(int price);

// Far above any share's price in pence or the index's level in points.
inline constexpr double kMaxQuotePrice = 1e7;

// Puts the row's prices in pence, those written without a unit taken in
// `unit`; the index's stay in points. False, with `problem` set, for a price
// without a unit and no `unit` to give it, a negative price (the change
// aside) or one above kMaxQuotePrice.
bool putPricesInPence(QuoteRow& row, std::optional<PriceUnit> unit, std::string& problem);

// The refused rows named one by one in the comms log; the rest are counted.
inline constexpr int kMaxRefusalsNamed = 10;
// "LABEL line N refused: REASON".
std::string refusalLine(const std::string& label, long line, const std::string& reason);
// The line that counts the refused rows beyond those named; empty when none.
std::string moreRefusalsLine(long refused);

// Whether a record holds nothing but blanks (spreadsheets end their files
// with such lines).
bool isBlankRecord(const std::vector<std::string>& fields);

// Whether a record has the header's `count` fields, or more that are all
// empty (a spreadsheet's trailing separators).
bool fitsHeader(const std::vector<std::string>& fields, std::size_t count);

// `text` without blanks and tabs at either end.
std::string trimmedField(const std::string& text);

// The record's fields by figure, trimmed, for the stock `epic`.
WrittenQuoteRow writtenRowOf(const QuoteColumns& columns, long line, const std::string& epic,
                             const std::vector<std::string>& fields);

// The decimal mark the rows show, for a file whose separator allows either:
// the one they all show, or kUnknown.
DecimalMark decimalMarkOf(const std::vector<WrittenQuoteRow>& rows);

// The order of day and month the rows' dates show.
DateOrder dateOrderOf(const std::vector<WrittenQuoteRow>& rows);

}  // namespace quotarium
