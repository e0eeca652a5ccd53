#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quotarium {

// The figures a quote file can give, whatever it calls them.
enum class QuoteField {
    kSymbol,
    kName,
    kBid,
    kOffer,
    kMid,  // also the last trade, the current price or the close
    kChange,
    kChangePercent,
    kHigh,
    kLow,
    kOpen,
    kVolume,
    kDate,
    kTime,
    kCurrency,
};
inline constexpr std::size_t kQuoteFieldCount = 14;

// The unit a header gives a column's prices ("Price (GBX)", "Bid (p)",
// "Last (£)").
enum class PriceUnit { kUnmarked, kPence, kPounds, kOther };

// Where each figure stands in a quote file's records, and in which unit.
struct QuoteColumns {
    std::array<int, kQuoteFieldCount> index;  // the field of each figure; -1 when none
    std::array<PriceUnit, kQuoteFieldCount> unit{};
    std::string otherUnit;       // the first unit that is not sterling, as written
    bool adjustedClose = false;  // an "Adj Close" column: a daily history download
    std::size_t fieldCount = 0;  // the fields of the header, which every row must have

    QuoteColumns() { index.fill(-1); }
    int operator[](QuoteField field) const { return index[static_cast<std::size_t>(field)]; }
    bool has(QuoteField field) const { return (*this)[field] >= 0; }
    PriceUnit unitOf(QuoteField field) const { return unit[static_cast<std::size_t>(field)]; }

    // A symbol column and a price column (bid, offer or mid): quotes of stocks.
    bool isQuoteHeader() const;
    // Dates and prices but no symbol: the daily history of one stock.
    bool isHistoryHeader() const;
};

// A column name as it is matched: ASCII letters in lower case and digits,
// "%" as "pct", everything else left out ("Last Price" gives "lastprice",
// "% Change" gives "pctchange").
std::string quoteColumnKey(std::string_view name);

// The unit in brackets at the end of a column name, and the name without it:
// "Price (GBX)" gives kPence and "Price". "GBp", "GBX", "p" and "pence" are
// pence; "GBP", "£" and "pounds" pounds; a currency of three capital letters
// or a sign such as "$" or "€" another unit. Any other bracket is kept as part
// of the name and gives kUnmarked.
PriceUnit columnUnit(std::string_view name, std::string_view& bareName);

// The columns of a header record, in any order, by their names as providers
// write them (see docs/file-formats.md). For each figure the name earliest in
// its list of names counts ("Mid" before "Last" before "Close"), and of
// columns with the same name the first.
QuoteColumns quoteColumns(const std::vector<std::string>& header);

}  // namespace quotarium
