#include "display/cell_format.h"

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

}  // namespace

int signColour(double value) {
    return signClassOf(value);
}

void formatDecimal(std::string& out, double value, int decimals) {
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
