/*
 * Settles and converts the unit of prices written without one. unitShown sets a price beside the
 * stock's last mid, unmarkedReference chooses which price of a row to use, inPence converts pounds
 * to pence, and formatPence prints pence with two decimals.
 */
#include "quote/price_unit.h"

#include <charconv>
#include <cmath>

#include "quote/quote_row.h"

namespace quotarium {

namespace {

constexpr double kSameUnitFactor = 3;
constexpr double kMillionths = 1e6;

}  // namespace

UnitShown unitShown(double price, double lastMid) {
    if (price <= 0 || lastMid <= 0) {
        return UnitShown::kNone;
    }
    const double ratio = price / lastMid;
    // With a last mid of 250, prices from about 83.3 to 750 read as pence, and prices from about
    // 0.833 to 7.5 read as pounds.
    if (ratio >= 1 / kSameUnitFactor && ratio <= kSameUnitFactor) {
        return UnitShown::kPence;
    }
    if (ratio * 100 >= 1 / kSameUnitFactor && ratio * 100 <= kSameUnitFactor) {
        return UnitShown::kPounds;
    }
    return UnitShown::kNone;
}

double unmarkedReference(const QuoteRow& row) {
    for (int price : {kMidPrice, kBidPrice, kOfferPrice}) {
        // Only unmarked prices count, because a marked unit needs no guessing.
        if (row.prices[price] > 0 && row.units[price] == PriceUnit::kUnmarked) {
            return row.prices[price];
        }
    }
    return 0;
}

double inPence(double value, PriceUnit unit) {
    if (unit != PriceUnit::kPounds) {
        return value;
    }
    // Rounding to the millionth removes the small floating-point error left by multiplying by 100.
    return std::round(value * 100 * kMillionths) / kMillionths;
}

std::string formatPence(double pence) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, pence, std::chars_format::fixed, 2);
    return std::string(text, end.ptr);
}

}  // namespace quotarium
