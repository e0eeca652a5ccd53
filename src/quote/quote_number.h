#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "quote/quote_columns.h"

namespace quotarium {

// Which character a file writes before the decimals of its numbers.
enum class DecimalMark {
    kPoint,    // "1,234.50"
    kComma,    // "1.234,50" or "1 234,50"
    kUnknown,  // not yet shown: a number that could be read both ways is refused
};

// A number as a quote file writes it.
struct QuoteNumber {
    double value = 0;
    PriceUnit unit = PriceUnit::kUnmarked;  // a "£" before it, or a "p" after it
    bool percent = false;                   // a "%" after it
};

// Whether `text` means "not known": empty, "-", "--", "N/A", "N/D" or "NA" in
// any case.
bool isNoData(std::string_view text);

// The decimal mark `text` shows, when it is a number that shows one: "73,10"
// and "1.234.567" show the comma, "73.10" and "1,234,567" the point, and
// "1.234" or "1,234" (one separator before three digits) nothing.
DecimalMark decimalMarkShown(std::string_view text);

// Reads a number: an optional sign, an optional "£" (UTF-8 or the single byte
// A3) before or after the sign, digits whose whole part may be grouped in
// thousands, an optional decimal part, then an optional "p" or "%". With
// `mark` kPoint the groups are separated by commas; with kComma by points or
// blanks; with kUnknown by what the number itself shows. None, with the reason
// in `problem`, for anything else, and for a separator that stands anywhere
// but between groups of three ("73,10" in a file that writes decimal points).
std::optional<QuoteNumber> readQuoteNumber(std::string_view text, DecimalMark mark,
                                           std::string& problem);

}  // namespace quotarium
