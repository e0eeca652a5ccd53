#include "display/cell_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "model/snapshot.h"
#include "portfolio/portfolio_figures.h"

namespace quotarium {

namespace {

// Two digits of a number 0-99, zero-padded; other numbers keep their last two.
void appendTwoDigits(std::string& out, int number) {
    const int value = ((number % 100) + 100) % 100;
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

// 10^decimals for the places the quick path of formatDecimal handles.
constexpr std::array<double, 5> kUnitsPerOne = {1, 10, 100, 1000, 10000};

// Far below 2^53, so that a product of this size is held to a small fraction
// of a unit (its rounding error is at most 2^-17 units).
constexpr double kMostUnits = 1e11;

// How far from a whole number of units a scaled value may lie for the quick
// path: well inside the half unit at which the rounding would change, with
// room for the error of the product.
constexpr double kUnitTolerance = 0.25;

// Writes `value` with `decimals` places as printing it in fixed notation
// would, from the whole number of units (hundredths for two places) it is
// closest to, and answers true; answers false, writing nothing, for a value
// this cannot do exactly: too large, too many places, or near the middle
// between two units, where only the exact binary value decides.
//
// The product value x 10^decimals is within 2^-17 of the exact one, so when it
// lies within kUnitTolerance of a whole number n the exact one lies within a
// half unit of n, and the correctly rounded text is that of n. A negative
// value keeps its sign even when n is 0 ("-0.00"), as printing does.
bool formatNearWholeUnits(std::string& out, double value, int decimals) {
    if (decimals < 0 || decimals >= static_cast<int>(kUnitsPerOne.size())) {
        return false;
    }
    const double scaled = std::fabs(value) * kUnitsPerOne[static_cast<std::size_t>(decimals)];
    if (!(scaled < kMostUnits)) {
        return false;
    }
    const double nearest = std::nearbyint(scaled);
    if (std::fabs(scaled - nearest) > kUnitTolerance) {
        return false;
    }
    const auto units = static_cast<unsigned long long>(nearest);
    char digits[24];
    char* const end = std::to_chars(digits, digits + sizeof digits, units).ptr;
    const int count = static_cast<int>(end - digits);

    out.clear();
    if (value < 0) {
        out.push_back('-');
    }
    // The whole part: the digits before the last `decimals`, or 0.
    if (count > decimals) {
        out.append(digits, static_cast<std::size_t>(count - decimals));
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.push_back('.');
        out.append(static_cast<std::size_t>(std::max(decimals - count, 0)), '0');
        const int fraction = std::min(count, decimals);
        out.append(end - fraction, static_cast<std::size_t>(fraction));
    }
    return true;
}

}  // namespace

int signColour(double value) {
    return signClassOf(value);
}

void formatDecimal(std::string& out, double value, int decimals) {
    if (!std::isfinite(value) || value == 0) {
        value = 0;
    }
    if (!formatNearWholeUnits(out, value, decimals)) {
        formatDecimalGeneral(out, value, decimals);
    }
}

void formatDecimalGeneral(std::string& out, double value, int decimals) {
    if (!std::isfinite(value) || value == 0) {
        value = 0;
    }
    // The largest double prints with 309 digits before the point.
    char text[512];
    auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
        out.assign("0");
        return;
    }
    out.assign(text, result.ptr);
}

std::string decimalText(double value, int decimals) {
    std::string text;
    formatDecimal(text, value, decimals);
    return text;
}

void formatWhole(std::string& out, long long value, bool separators) {
    // Work on the magnitude as unsigned so that the most negative value has one.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const int count = static_cast<int>(end - digits);
    out.clear();
    if (value < 0) {
        out.push_back('-');
    }
    for (int i = 0; i < count; ++i) {
        if (separators && i > 0 && (count - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[i]);
    }
}

std::string wholeText(long long value, bool separators) {
    std::string text;
    formatWhole(text, value, separators);
    return text;
}

long long truncateToWhole(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 as a double; every double below it converts exactly after truncation.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) {
        return std::numeric_limits<long long>::max();
    }
    if (value < -kLimit) {
        return std::numeric_limits<long long>::min();
    }
    return static_cast<long long>(std::trunc(value));
}

void formatTimeLabel(std::string& out, const Snapshot& snapshot) {
    out.clear();
    appendTwoDigits(out, snapshot.date.day());
    if (snapshot.isDaily) {
        out.push_back('/');
        appendTwoDigits(out, snapshot.date.month());
    } else if (snapshot.isClose) {
        out.append("-CL");
    } else {
        out.push_back('-');
        appendTwoDigits(out, snapshot.time.hour());
        out.push_back(':');
        appendTwoDigits(out, snapshot.time.minute());
    }
}

std::string timeLabel(const Snapshot& snapshot) {
    std::string text;
    formatTimeLabel(text, snapshot);
    return text;
}

double changePercent(const Snapshot& snapshot) {
    const double change = snapshot.change();
    const double base = static_cast<double>(snapshot.midPrice) - change;
    return base == 0 ? 0 : change / base * 100;
}

double difference(double newer, double older, bool asPercent) {
    if (!asPercent) {
        return newer - older;
    }
    if (newer <= 0 || older <= 0) {
        return 0;
    }
    return (newer - older) / older * 100;
}

}  // namespace quotarium
