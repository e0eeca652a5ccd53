#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quotarium {

// Where each figure stands in the records of a CSV quote file: the field
// index of its column, or -1 when the file has no such column.
struct CsvQuoteColumns {
    int epic = -1;
    int name = -1;
    int bid = -1;
    int offer = -1;
    int mid = -1;
    int change = -1;
    int high = -1;
    int low = -1;
    int open = -1;
    int volume = -1;
    int date = -1;
    int time = -1;
    int currency = -1;
    std::size_t fieldCount = 0;  // the fields of the header, which every row must have
};

// A column name as it is matched: blanks and tabs removed, ASCII letters in
// lower case ("Last Price" gives "lastprice").
std::string csvColumnKey(std::string_view name);

// The columns that a header record names, in any order: "EPIC" (or "Symbol",
// "Ticker", "Code"), "Name", "Bid", "Offer" (or "Ask"), "Mid" (or "Price",
// "Last"), "Change" (or "Chg"), "High", "Low", "Open", "Volume" (or "Vol"),
// "Date", "Time" and "Currency", each matched by csvColumnKey. Other names
// are ignored; when a name stands twice the first one counts. None when no
// column is the EPIC: the record is then no header of quotes.
std::optional<CsvQuoteColumns> csvQuoteColumns(const std::vector<std::string>& header);

}  // namespace quotarium
