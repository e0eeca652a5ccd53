#pragma once

#include <string>

#include "quote/quote_columns.h"

namespace quotarium {

struct QuoteRow;

// What a price written without a unit shows of its unit, set beside its
// stock's last mid price in pence.
enum class UnitShown { kNone, kPence, kPounds };

// Within a factor of three of the last price: pence; within a factor of three
// of a hundredth of it: pounds; otherwise (or with either price not known)
// nothing.
UnitShown unitShown(double price, double lastMid);

// The first price of `row` written without a unit (mid, bid, then offer), to
// compare with its stock's last mid price; 0 when there is none.
double unmarkedReference(const QuoteRow& row);

// `value` in pence: pounds times 100, to a millionth of a penny so that
// "£0.715" is exactly 71.5.
double inPence(double value, PriceUnit unit);

// Two decimals, whatever the user's locale.
std::string formatPence(double pence);

// How a user marks the unit of a file whose prices carry none.
inline constexpr const char* kHowToMarkUnit =
    "add a Currency column (GBX or GBP), a unit to the price columns' names such as "
    "\"Price (p)\", or end the file's name or address with #pence or #pounds";

}  // namespace quotarium
