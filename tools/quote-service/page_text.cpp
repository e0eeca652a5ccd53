/*
 * Formats numbers and dates as text for the page builders, using std::to_chars and digit
 * arithmetic instead of streams. shortPrice and signedDecimals both start from fixedDecimals, and
 * the date and time texts are built from twoDigits. ukZone finds the daylight-saving switch days
 * with QuoteMoment::dayOfWeek.
 */
#include "page_text.h"

#include <array>
#include <charconv>

namespace quotarium::service {

namespace {

// The day of the month of the last Sunday of `month`.
int lastSunday(int year, int month) {
    // Starting from day 31 suits March and October, the only months ukZone asks about. The loop
    // steps back until it reaches a Sunday.
    QuoteMoment day{year, month, 31};
    while (day.dayOfWeek() != 0) {
        --day.day;
    }
    return day.day;
}

}  // namespace

std::string fixedDecimals(double value, int decimals) {
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    // If the value does not fit the buffer, the result is "0" and no partial number is returned.
    if (error != std::errc()) {
        return "0";
    }
    return std::string(buffer.data(), end);
}

std::string shortPrice(double pence) {
    std::string text = fixedDecimals(pence, 2);
    // Two fixed decimals always leave a '.', so stripping zeros stops there. "71.50" becomes
    // "71.5", and "11482.00" becomes "11482." before the point is dropped.
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

std::string signedDecimals(double value) {
    if (value == 0) {
        return "+0.00";  // never "-0.00"
    }
    // A negative value already carries its '-' from to_chars, so only a positive one gets a
    // prefix.
    return (value > 0 ? "+" : "") + fixedDecimals(value, 2);
}

std::string groupedThousands(std::uint64_t value) {
    std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before digit i when the count of digits from i onward is a multiple of
        // three. For "1234567" that happens at indices 1 and 4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string delimitedField(std::string_view text, char separator) {
    // A field is quoted only when it holds the separator, a quote or a line break, so plain
    // symbols pass through unchanged.
    if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
        return std::string(text);
    }
    std::string field = "\"";
    for (char c : text) {
        field += c;
        if (c == '"') {
            field += '"';
        }
    }
    return field + "\"";
}

std::string padded(std::string_view text, std::size_t width) {
    // substr clamps to the text's length, and resize then pads with blanks, so "VOD" at width 5
    // becomes "VOD  ".
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

std::string htmlEscaped(std::string_view text) {
    std::string result;
    for (char c : text) {
        switch (c) {
            case '<':
                result += "&lt;";
                break;
            case '>':
                result += "&gt;";
                break;
            case '&':
                result += "&amp;";
                break;
            case '"':
                result += "&quot;";
                break;
            default:
                result += c;
        }
    }
    return result;
}

std::string_view monthName(int month) {
    static constexpr std::array<std::string_view, 12> kMonths = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    // A month outside 1 to 12 gives an empty view instead of reading outside the table.
    return month >= 1 && month <= 12 ? kMonths[static_cast<std::size_t>(month - 1)] : "";
}

std::string twoDigits(int value) {
    // Only the last two digits are kept, which is how shortDate gets "26" from 2026. A single
    // digit gets a leading zero.
    std::string text = std::to_string(value % 100);
    return text.size() == 1 ? "0" + text : text;
}

std::string shortDate(const QuoteMoment& moment) {
    return twoDigits(moment.day) + "/" + twoDigits(moment.month) + "/" + twoDigits(moment.year);
}

std::string fullDate(const QuoteMoment& moment) {
    return twoDigits(moment.day) + "/" + twoDigits(moment.month) + "/" +
           std::to_string(moment.year);
}

std::string isoDate(const QuoteMoment& moment) {
    return std::to_string(moment.year) + "-" + twoDigits(moment.month) + "-" +
           twoDigits(moment.day);
}

std::string hoursMinutes(const QuoteMoment& moment) {
    return twoDigits(moment.hour) + ":" + twoDigits(moment.minute);
}

std::string clockTime(const QuoteMoment& moment) {
    return hoursMinutes(moment) + ":" + twoDigits(moment.second);
}

std::string_view ukZone(const QuoteMoment& moment) {
    // Only days are compared, so each switch Sunday is whole: the March one counts as BST from its
    // start, and the October one as GMT.
    const bool afterMarch =
        moment.month > 3 || (moment.month == 3 && moment.day >= lastSunday(moment.year, 3));
    const bool beforeOctober =
        moment.month < 10 || (moment.month == 10 && moment.day < lastSunday(moment.year, 10));
    return afterMarch && beforeOctober ? "BST" : "GMT";
}

}  // namespace quotarium::service
