#pragma once

#include <string>
#include <string_view>

#include "quote/quote_columns.h"

namespace quotarium {

// What a file is expected to hold.
enum class QuoteFileMode {
    kQuotes,   // quotes of stocks: a symbol column and a price column
    kHistory,  // one stock's daily prices: a date column and a price column
};

// What a file is, judged from its first bytes.
struct QuoteFileLayout {
    enum class Kind {
        kDelimited,  // quotes under a header line
        kJson,       // a JSON text (whether it holds quotes is seen when it is read)
        kEsiPage,    // a saved ESI Stockwatch page
        kNotQuotes,  // anything else; `problem` says what
    };
    Kind kind = Kind::kNotQuotes;
    char separator = ',';  // kDelimited: ',', ';' or '\t'
    long headerLine = 0;   // kDelimited: the header's line, counting from 1
    QuoteColumns columns;  // kDelimited: the header's columns
    std::string problem;   // kNotQuotes: "is an HTML page", "is empty", ...
};

// Whether `columns` name what a header of `mode`'s files must name.
bool isHeaderOf(const QuoteColumns& columns, QuoteFileMode mode);

// How much of a file its layout is judged from.
inline constexpr std::size_t kQuoteFileHeadSize = 64 * 1024;
// How many lines (titles, a date) may stand above a header.
inline constexpr int kMaxLinesAboveHeader = 10;

// Judges a file from `head`, its first bytes. A header is the first of the
// first few lines that, split at tabs, semicolons or commas, names a symbol
// column and a price column; a line that names dates and prices but no
// symbol makes the file a daily history, which is no quote file. An ESI page
// is known by its own markers.
//
// A daily history (`mode` kHistory) has a header that names a date column
// and a price column, with a symbol column or without; a file of quotes
// without dates is then no history.
QuoteFileLayout judgeQuoteFile(std::string_view head, QuoteFileMode mode = QuoteFileMode::kQuotes);

}  // namespace quotarium
