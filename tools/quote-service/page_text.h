#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "market_clock.h"

namespace quotarium::service {

// Number and date texts shared by the page builders. They never depend on the C locale.

// `value` with exactly `decimals` decimals: 71.5 with 2 gives "71.50".
std::string fixedDecimals(double value, int decimals);
// A price in the fewest decimals that show it: "71.75", "71.5", "11482".
std::string shortPrice(double pence);
// A signed figure with two decimals: "+1.25", "-0.50", "+0.00".
std::string signedDecimals(double value);
// Digits grouped in threes by commas: "1,234,567".
std::string groupedThousands(std::uint64_t value);
// `text` as a field of a delimited file: in double quotes, inner quotes doubled, when it holds
// the separator, a quote or a line break; as it is otherwise.
std::string delimitedField(std::string_view text, char separator);
// `text` filled with blanks to `width` characters; a longer text is cut to the width.
std::string padded(std::string_view text, std::size_t width);
// `text` with the characters that HTML gives a meaning escaped, for texts that come from a
// client and are shown, never interpreted.
std::string htmlEscaped(std::string_view text);
// "January" ... "December".
std::string_view monthName(int month);
// "07" from 7.
std::string twoDigits(int value);
// "09/12/26".
std::string shortDate(const QuoteMoment& moment);
// "09/12/2026".
std::string fullDate(const QuoteMoment& moment);
// "2026-12-09".
std::string isoDate(const QuoteMoment& moment);
// "12:05".
std::string hoursMinutes(const QuoteMoment& moment);
// "12:05:30".
std::string clockTime(const QuoteMoment& moment);
// "GMT", or "BST" from the last Sunday of March to the last Sunday of October.
std::string_view ukZone(const QuoteMoment& moment);

}  // namespace quotarium::service
