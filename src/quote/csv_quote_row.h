#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/date.h"
#include "model/snapshot.h"
#include "model/time.h"

namespace quotarium {

struct CsvQuoteColumns;

// One row of a CSV quote file, read and checked.
struct CsvQuoteRow {
    std::string epic;      // without an exchange suffix; the FTSE 100 as "UKX"
    std::string name;      // Windows-1252, at most 22 characters; "FTSE 100" for "UKX"
    Quote quote;           // pence (the index in points); date and time as below
    bool hasDate = false;  // quote.date holds the row's date; else it is empty
    bool hasTime = false;  // quote.time holds the row's time; else it is 00:00
};

// Reads one record of a CSV quote file by `columns`. Fields are trimmed of
// blanks and tabs; an empty field (or a column the file lacks) is a figure
// not known. A missing mid is the middle of the bid and the offer when both
// are known. Prices are pence unless the row's currency is "GBP" or the value
// carries "£", then pounds; the FTSE 100 row is in index points whatever its
// currency. Returns none, with a short reason in `problem`, when the record
// has another number of fields than the header, no usable EPIC, a currency
// other than GBP, GBX and GBp, a figure that is not a number, a negative
// price or volume, a price above kMaxCsvPrice, or a date or time that is no
// real date or time.
std::optional<CsvQuoteRow> readCsvQuoteRow(const std::vector<std::string>& fields,
                                           const CsvQuoteColumns& columns, std::string& problem);

// Far above any share's price in pence or the index's level in points.
inline constexpr double kMaxCsvPrice = 1e7;
// EPICs are a few characters; longer text in the column is no EPIC.
inline constexpr std::size_t kMaxCsvEpicLength = 12;

// How a price value was marked.
enum class CsvPriceUnit { kUnmarked, kPounds, kPence };

struct CsvPrice {
    double value = 0;
    CsvPriceUnit unit = CsvPriceUnit::kUnmarked;
};

// A price value: an optional sign, an optional "£" (UTF-8 or the single byte
// 0xA3) before or after the sign, digits with "," between groups of the whole
// part and an optional decimal point, then, when there was no "£", an
// optional "p" (blanks before it allowed). None for anything else, an empty
// text included.
std::optional<CsvPrice> parseCsvPrice(std::string_view text);

// The EPIC of a symbol: ".L" or ":LSE" at its end dropped (in any case);
// "^FTSE" (any case) and "UKX" give "UKX". Empty when the rest is empty,
// longer than kMaxCsvEpicLength, or holds a blank, a control character or a
// quote.
std::string csvEpic(std::string_view symbol);

// A date written dd/mm/yyyy (or dd/mm/yy) or yyyy-mm-dd; none for any other
// text or a day that does not exist.
std::optional<Date> parseCsvDate(std::string_view text);

// A time written hh:mm or hh:mm:ss; none for any other text or a part out of
// range.
std::optional<Time> parseCsvTime(std::string_view text);

}  // namespace quotarium
