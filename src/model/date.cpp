/*
 * Builds, reads and writes the packed Date. fromParts, today and parse all go through set(), which
 * widens two-digit years and checks the year range and the day against daysInMonth before packing.
 * format unpacks the date through the accessors, so the empty date prints as zeros.
 */
#include "model/date.h"

#include <cstdio>

#include "model/calendar_days.h"
#include "model/unchecked_number.h"
#include "platform/clock.h"

namespace quotarium {

namespace {

constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2090;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

Date Date::fromParts(int day, int month, int year) {
    Date date;
    date.set(day, month, year);
    return date;
}

Date Date::today(const Clock& clock) {
    LocalDateTime now = clock.now();
    return fromParts(now.day, now.month, now.year);
}

bool Date::set(int day, int month, int year) {
    // All zero is handled first, since the range check below would reject it.
    if (day == 0 && month == 0 && year == 0) {
        m_value = 0;
        return true;
    }
    if (year < 0) {
        return false;
    }
    // 24 becomes 2024 and 95 becomes 1995; 100 stays 100 and fails the range check.
    if (year < 51) {
        year += 2000;
    } else if (year < 100) {
        year += 1900;
    }
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(month, year)) {
        return false;
    }
    // The years 1990 to 2090 give at most 100 in the top seven bits. For 15/3/2024: 15 | 3<<5 (96)
    // | 34<<9 (17408) = 17519.
    m_value = static_cast<std::uint16_t>(day | (month << 5) | ((year - kFirstYear) << 9));
    return true;
}

bool Date::parse(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) {
        ++start;
    }
    long parts[3] = {0, 0, 0};
    // Parts left unread stay 0, so "5/3" is set with year 0, which becomes 2000.
    splitUncheckedNumbers(text.substr(start), '/', parts, 3);
    return set(static_cast<int>(parts[0]), static_cast<int>(parts[1]), static_cast<int>(parts[2]));
}

std::string Date::format(unsigned parts, bool fourDigitYear) const {
    std::string out;
    auto appendPart = [&out](int value, int width) {
        char buffer[16];
        // The width comes from the argument and pads with zeros: day 5 gives "05", and year 2024
        // in two digits gives "24".
        std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
        if (!out.empty()) {
            out += '/';
        }
        out += buffer;
    };
    if (parts & kDay) {
        appendPart(day(), 2);
    }
    if (parts & kMonth) {
        appendPart(month(), 2);
    }
    if (parts & kYear) {
        appendPart(fourDigitYear ? year() : year() % 100, fourDigitYear ? 4 : 2);
    }
    return out;
}

}  // namespace quotarium
