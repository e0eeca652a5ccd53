/*
 * Parses the date and time texts found in quote files. readWrittenDate trims and lower-cases the
 * text, then sends it to readYearFirst when it starts with four digits and a non-digit, and to
 * readDayFirst otherwise. Both readers advance one position through takeNumber, takeMonthName and
 * takeSeparator, and the first separator seen binds the second. The resulting WrittenDate may
 * still leave day and month ambiguous: dateOrderShown and combinedDateOrder let a caller gather
 * evidence across many dates, and dateOf resolves the date. readWrittenTime strips the listed
 * offsets, zone names and am/pm before reading the clock.
 */
#include "quote/quote_date.h"

#include <string>

#include "model/ascii_text.h"

namespace quotarium {

namespace {

// Full names in lower case, matched by prefix against the already lower-cased text.
constexpr std::string_view kMonthNames[] = {"january",   "february", "march",    "april",
                                            "may",       "june",     "july",     "august",
                                            "september", "october",  "november", "december"};

// Reads a run of 1 to `longest` digits from `position`.
std::optional<int> takeNumber(std::string_view text, std::size_t& position, std::size_t longest) {
    // No caller here asks for more than four digits, so value stays below 10000.
    int value = 0;
    std::size_t digits = 0;
    while (position < text.size() && isAsciiDigit(text[position]) && digits < longest) {
        value = value * 10 + (text[position++] - '0');
        ++digits;
    }
    // A digit just past the limit means the run was too long, so the read fails: "12345" is not
    // taken as the year 1234.
    if (digits == 0 || (position < text.size() && isAsciiDigit(text[position]))) {
        return std::nullopt;
    }
    return value;
}

// The month named by the letters at `position` (1-12), or none.
std::optional<int> takeMonthName(std::string_view text, std::size_t& position) {
    // The word is the whole run of lower-case letters.
    std::size_t end = position;
    while (end < text.size() && text[end] >= 'a' && text[end] <= 'z') {
        ++end;
    }
    const std::string_view word = text.substr(position, end - position);
    for (int month = 0; month < 12; ++month) {
        const std::string_view name = kMonthNames[month];
        // A word must have at least three letters and be a prefix of a name: "dec" and "sept"
        // match, "de" is too short, and "decx" is no prefix. Three letters already tell "mar" from
        // "may".
        if (word.size() >= 3 && name.starts_with(word)) {
            position = end;
            return month + 1;
        }
    }
    return std::nullopt;
}

// The first separator read is stored in `separator`, and later ones must be the same character, so
// "2026-12/09" fails.
bool takeSeparator(std::string_view text, std::size_t& position, char& separator) {
    if (position < text.size() && (text[position] == '/' || text[position] == '-' ||
                                   text[position] == '.' || text[position] == ' ')) {
        if (separator != 0 && text[position] != separator) {
            return false;
        }
        separator = text[position++];
        return true;
    }
    return false;
}

// Years of one or two digits are widened, so 26 gives 2026 and 99 gives 2099. Four-digit years
// stand as written.
int fullYear(int year, std::size_t digits) {
    return digits <= 2 ? 2000 + year : year;
}

std::optional<WrittenDate> readYearFirst(std::string_view text) {
    std::size_t position = 0;
    char separator = 0;
    WrittenDate date;
    date.yearFirst = true;
    std::optional<int> year = takeNumber(text, position, 4);
    // A year-first date needs exactly four year digits and a '/', '-' or '.' after them; a space
    // is refused here.
    if (!year || position != 4 || !takeSeparator(text, position, separator) || separator == ' ') {
        return std::nullopt;
    }
    std::optional<int> month = takeNumber(text, position, 2);
    std::optional<int> day;
    if (!month || !takeSeparator(text, position, separator) ||
        !(day = takeNumber(text, position, 2))) {
        return std::nullopt;
    }
    date.year = *year;
    date.first = *month;
    date.second = *day;
    // Text after the day must start with 't' (the lower-cased "T") or a space, followed by a time
    // readWrittenTime accepts. "2026-12-09t12:05:00z" passes "12:05:00z"; "2026-12-09x" fails.
    if (position < text.size()) {
        if (text[position] != 't' && text[position] != ' ') {
            return std::nullopt;
        }
        date.time = readWrittenTime(text.substr(position + 1));
        if (!date.time) {
            return std::nullopt;
        }
    }
    return date;
}

std::optional<WrittenDate> readDayFirst(std::string_view text) {
    std::size_t position = 0;
    char separator = 0;
    WrittenDate date;
    // The first number has one or two digits, and the separator after it binds the second one.
    std::optional<int> first = takeNumber(text, position, 2);
    if (!first || !takeSeparator(text, position, separator)) {
        return std::nullopt;
    }
    std::optional<int> second = takeNumber(text, position, 2);
    bool named = false;
    // When no digits follow the separator, a month name is tried instead, as in "09-dec-26".
    if (!second) {
        second = takeMonthName(text, position);
        named = true;
    }
    if (!second || !takeSeparator(text, position, separator)) {
        return std::nullopt;
    }
    const std::size_t yearStart = position;
    std::optional<int> year = takeNumber(text, position, 4);
    const std::size_t digits = position - yearStart;
    // The year must end the text and have two or four digits. One- or three-digit years and any
    // trailing time are refused.
    if (!year || position != text.size() || digits == 3 || digits == 1) {
        return std::nullopt;
    }
    // Spaces may separate only dates with a named month, as in "9 dec 2026"; "09 12 2026" is
    // refused.
    if (separator == ' ' && !named) {
        return std::nullopt;
    }
    date.year = fullYear(*year, digits);
    date.first = *first;
    date.second = *second;
    if (named) {
        // A named month leaves no doubt: store it as a year-first date.
        date.yearFirst = true;
        // So "09-dec-26" is stored with first 12, second 9 and year 2026, and dateOrderShown
        // reports nothing for it.
        date.first = *second;
        date.second = *first;
    }
    return date;
}

}  // namespace

std::optional<WrittenDate> readWrittenDate(std::string_view written) {
    const std::string text = asciiLowerCase(trimmedBlanks(written));
    // Four leading digits followed by a non-digit select the year-first reader. "20261209" has a
    // digit at index 4, so it goes to readDayFirst, which fails on it.
    if (text.size() >= 5 && isAsciiDigit(text[0]) && isAsciiDigit(text[3]) &&
        isAsciiDigit(text[2]) && isAsciiDigit(text[1]) && !isAsciiDigit(text[4])) {
        return readYearFirst(text);
    }
    return readDayFirst(text);
}

// Year-first dates show nothing. Otherwise a number above 12 in one slot, with at most 12 in the
// other, decides: 25/12 gives kDayFirst and 12/25 gives kMonthFirst, while 05/06 and 13/14 leave
// kUnknown.
DateOrder dateOrderShown(const WrittenDate& date) {
    if (date.yearFirst) {
        return DateOrder::kUnknown;
    }
    if (date.first > 12 && date.second <= 12) {
        return DateOrder::kDayFirst;
    }
    if (date.second > 12 && date.first <= 12) {
        return DateOrder::kMonthFirst;
    }
    return DateOrder::kUnknown;
}

// kUnknown yields to the other side and equal orders stay as they are. kDayFirst met with
// kMonthFirst gives kMixed, and kMixed stays kMixed whatever is combined with it.
DateOrder combinedDateOrder(DateOrder a, DateOrder b) {
    if (a == DateOrder::kUnknown || a == b) {
        return b;
    }
    if (b == DateOrder::kUnknown) {
        return a;
    }
    return DateOrder::kMixed;
}

// Year-first dates already hold the month in first and the day in second. Any other date is read
// day first unless the order is kMonthFirst, so kUnknown, kDayFirst and kMixed all take first as
// the day.
std::optional<Date> dateOf(const WrittenDate& date, DateOrder order) {
    int day = date.second;
    int month = date.first;
    if (!date.yearFirst) {
        const bool monthFirst = order == DateOrder::kMonthFirst;
        day = monthFirst ? date.second : date.first;
        month = monthFirst ? date.first : date.second;
    }
    Date result;
    // Fails when Date::set rejects the day, month and year, or when the result reports itself
    // empty.
    if (!result.set(day, month, date.year) || result.isEmpty()) {
        return std::nullopt;
    }
    return result;
}

std::optional<Time> readWrittenTime(std::string_view written) {
    std::string text = asciiLowerCase(trimmedBlanks(written));
    // The United Kingdom's offsets from UTC say no more than a zone name.
    for (std::string_view offset : {"+00:00", "+01:00", "+0000", "+0100"}) {
        if (text.size() > offset.size() && text.ends_with(offset)) {
            text.resize(text.size() - offset.size());
            break;
        }
    }
    // A zone comes off together with the blanks before it, so "12:05 GMT" reads as "12:05". The
    // length test keeps a bare "z" from being emptied.
    for (std::string_view zone : {"gmt", "bst", "utc", "z"}) {
        if (text.size() > zone.size() && text.ends_with(zone)) {
            text.resize(text.size() - zone.size());
            while (!text.empty() && text.back() == ' ') {
                text.pop_back();
            }
            break;
        }
    }
    int shift = -1;  // -1: a 24-hour clock; 0 am; 12 pm
    // am/pm is stripped after the zone, so "3:05pm GMT" reads but "3:05 GMT pm" does not.
    if (text.ends_with("am") || text.ends_with("pm")) {
        shift = text.ends_with("pm") ? 12 : 0;
        text.resize(text.size() - 2);
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
    }
    std::size_t position = 0;
    int parts[3] = {0, 0, 0};
    int count = 0;
    // Up to three numbers of one or two digits each, joined by ':'. A lone "12" ends with a count
    // of 1 and is refused below.
    while (count < 3) {
        std::optional<int> part = takeNumber(text, position, 2);
        if (!part) {
            return std::nullopt;
        }
        parts[count++] = *part;
        if (count == 3 && position < text.size() && text[position] == '.') {
            // Fractions of a second, as JSON services write them, are dropped.
            ++position;
            while (position < text.size() && isAsciiDigit(text[position])) {
                ++position;
            }
        }
        if (position == text.size()) {
            break;
        }
        if (text[position++] != ':') {
            return std::nullopt;
        }
    }
    // Hours and minutes are required, and seconds stay 0 when absent. Minutes or seconds above 59
    // fail.
    if (position != text.size() || count < 2 || parts[1] > 59 || parts[2] > 59) {
        return std::nullopt;
    }
    if (shift >= 0) {
        if (parts[0] < 1 || parts[0] > 12) {
            return std::nullopt;
        }
        // Twelve-hour hours 1 to 12 map through % 12 plus the shift: 12am gives 0, 12pm gives 12
        // and 3pm gives 15.
        parts[0] = parts[0] % 12 + shift;
    }
    // Only a 24-hour time can reach this check above 23, so "24:00" fails.
    if (parts[0] > 23) {
        return std::nullopt;
    }
    return Time(parts[0], parts[1], parts[2]);
}

}  // namespace quotarium
