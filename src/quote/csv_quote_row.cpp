/*
 * Turns the fields of one CSV quote record into a CsvQuoteRow, checking each figure and stopping
 * at the first one that cannot be used, with `problem` naming it. parseCsvPrice reads a price as a
 * value and a unit. readPrice then converts pounds to pence, treating unmarked values as pounds
 * when the row's currency says so; the index row's figures keep their value. csvEpic normalises
 * the EPIC, dates and times have their own parsers, and a missing mid is derived from bid and
 * offer.
 */
#include "quote/csv_quote_row.h"

#include <cmath>
#include <limits>

#include "model/text_encoding.h"
#include "quote/csv_quote_columns.h"
#include "quote/quote_scanner.h"

namespace quotarium {

namespace {

constexpr const char* kIndexEpic = "UKX";
constexpr const char* kIndexName = "FTSE 100";
// Names longer than this are cut to this many bytes after conversion.
constexpr std::size_t kNameLength = 22;
// More digits than this before the point is no price, whatever follows.
constexpr std::size_t kMaxWholeDigits = 12;
constexpr std::string_view kPoundUtf8 = "\xC2\xA3";
constexpr char kPoundWindows1252 = '\xA3';
// Scale used to round pound prices, once converted to pence, to a millionth.
constexpr double kMillionths = 1e6;

std::string_view trimmed(std::string_view text) {
    // Only blanks and tabs are trimmed; any other whitespace stays part of the field.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) {
        return false;
    }
    // Only ASCII letters are compared without case; a text shorter than `ending` gives false.
    text.remove_prefix(text.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (upper(text[i]) != upper(ending[i])) {
            return false;
        }
    }
    return true;
}

// Accepts either encoding of the pound sign at `position` and steps past it; `position` is left
// untouched when neither is there.
bool takePound(std::string_view text, std::size_t& position) {
    if (text.substr(position).starts_with(kPoundUtf8)) {
        position += kPoundUtf8.size();
        return true;
    }
    if (position < text.size() && text[position] == kPoundWindows1252) {
        ++position;
        return true;
    }
    return false;
}

// `sign` changes only when a sign character is taken; otherwise the caller's value stands.
bool takeSign(std::string_view text, std::size_t& position, double& sign) {
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        sign = text[position] == '-' ? -1 : 1;
        ++position;
        return true;
    }
    return false;
}

// The digits of a number from `position`: whole part with "," only between
// digits, then an optional point and fraction. The digits and the point go to
// `number`; false when there is no digit at all.
bool takeDigits(std::string_view text, std::size_t& position, std::string& number) {
    bool anyDigit = false;
    for (; position < text.size(); ++position) {
        const char c = text[position];
        if (isDigit(c)) {
            number += c;
            anyDigit = true;
        } else if (c == ',' && anyDigit && position + 1 < text.size() &&
                   isDigit(text[position + 1])) {
            continue;
        } else {
            break;
        }
    }
    // A point may come with no whole digits, so ".5" is accepted; "5." is accepted too, with an
    // empty fraction.
    if (position < text.size() && text[position] == '.') {
        number += '.';
        for (++position; position < text.size() && isDigit(text[position]); ++position) {
            number += text[position];
            anyDigit = true;
        }
    }
    return anyDigit;
}

// Splits `text` at `separator` into exactly three runs of 1 to `widths[i]`
// digits each, read as numbers; false otherwise.
bool threeNumbers(std::string_view text, char separator, const std::size_t (&widths)[3],
                  const std::size_t (&shortest)[3], int (&parts)[3]) {
    for (int i = 0; i < 3; ++i) {
        // The first two parts end at the separator and the last at the end of the text. An extra
        // separator therefore stays inside the last part and fails the digit test: "1/2/3/4" is
        // rejected.
        std::size_t end = i < 2 ? text.find(separator) : text.size();
        if (end == std::string_view::npos) {
            return false;
        }
        std::string_view part = text.substr(0, end);
        if (part.size() < shortest[i] || part.size() > widths[i]) {
            return false;
        }
        parts[i] = 0;
        for (char c : part) {
            if (!isDigit(c)) {
                return false;
            }
            parts[i] = parts[i] * 10 + (c - '0');
        }
        // Skips the separator after each of the first two parts.
        text.remove_prefix(i < 2 ? end + 1 : end);
    }
    return true;
}

// The field of `column`, trimmed; empty for a column the file lacks.
std::string_view fieldOf(const std::vector<std::string>& fields, int column) {
    // Indexing is in range because readCsvQuoteRow has already checked that the row has the
    // header's field count.
    return column < 0 ? std::string_view() : trimmed(fields[static_cast<std::size_t>(column)]);
}

// Reads the price in `text` into `price` (0 when empty), in pence unless the
// row is the index. False, with `problem` set, when it is no usable price.
bool readPrice(std::string_view text, const char* label, bool poundsRow, bool isIndex,
               bool mayBeNegative, double& price, std::string& problem) {
    // Zeroed before anything can fail, so an empty field reads as no figure.
    price = 0;
    if (text.empty()) {
        return true;
    }
    std::optional<CsvPrice> parsed = parseCsvPrice(text);
    if (!parsed) {
        problem = std::string(label) + " is not a number";
        return false;
    }
    price = parsed->value;
    // An explicit "p" keeps pence even on a GBP row; only unmarked values follow the row's
    // currency.
    bool pounds = parsed->unit == CsvPriceUnit::kPounds ||
                  (parsed->unit == CsvPriceUnit::kUnmarked && poundsRow);
    // The index keeps its value unscaled, whatever the unit.
    if (pounds && !isIndex) {
        // To a millionth of a penny, so that "£0.715" is exactly 71.5 pence.
        price = std::round(price * 100 * kMillionths) / kMillionths;
    }
    // Checked after scaling, so the label names the figure as the row gave it, whatever its unit.
    if (price < 0 && !mayBeNegative) {
        problem = std::string(label) + " is negative";
        return false;
    }
    // Written as a negated comparison so that NaN also fails; the infinity that parseCsvPrice
    // gives for too many whole digits fails here as out of range.
    if (!(std::fabs(price) <= kMaxCsvPrice)) {
        problem = std::string(label) + " is out of range";
        return false;
    }
    return true;
}

// Whether the row's currency makes unmarked prices pounds; false, with
// `problem` set, for a currency other than sterling.
bool readCurrency(std::string_view currency, bool& pounds, std::string& problem) {
    // Cleared first so that a rejected currency leaves it false.
    pounds = false;
    // "GBp" is pence, "GBP" pounds: only that one letter's case tells them apart.
    if (currency.empty() || currency == "GBp" ||
        (currency.size() == 3 && endsWithIgnoringCase(currency, "GBX"))) {
        return true;
    }
    if (currency.size() == 3 && endsWithIgnoringCase(currency, "GBP")) {
        pounds = true;
        return true;
    }
    // Only the first kMaxCsvEpicLength characters of the currency go into the message.
    problem = "Currency " + std::string(currency.substr(0, kMaxCsvEpicLength)) + " is not sterling";
    return false;
}

bool readVolume(std::string_view text, std::uint32_t& volume, std::string& problem) {
    volume = 0;
    if (text.empty()) {
        return true;
    }
    std::optional<CsvPrice> parsed = parseCsvPrice(text);
    // A pound sign or a "p" suffix makes a volume unreadable; only an unmarked number counts.
    if (!parsed || parsed->unit != CsvPriceUnit::kUnmarked) {
        problem = "Volume is not a number";
        return false;
    }
    if (parsed->value < 0) {
        problem = "Volume is negative";
        return false;
    }
    volume = clampToVolume(parsed->value);
    return true;
}

}  // namespace

std::optional<CsvPrice> parseCsvPrice(std::string_view text) {
    text = trimmed(text);
    std::size_t position = 0;
    double sign = 1;
    // The pound sign may stand before or after the sign, so "-1.5" with the sign first or second
    // both read as pounds. A second pound sign is not taken, and that text fails for lack of
    // digits.
    bool pounds = takePound(text, position);
    if (takeSign(text, position, sign) && !pounds) {
        pounds = takePound(text, position);
    }
    std::string number;
    if (!takeDigits(text, position, number)) {
        return std::nullopt;
    }
    CsvPrice price;
    price.unit = pounds ? CsvPriceUnit::kPounds : CsvPriceUnit::kUnmarked;
    std::string_view rest = trimmed(text.substr(position));
    // A "p" suffix marks pence only when there is no pound sign. With a pound sign the "p" is
    // left-over text and the price is rejected; blanks before the "p" are allowed.
    if (!pounds && rest == "p") {
        price.unit = CsvPriceUnit::kPence;
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    const std::size_t point = number.find('.');
    const std::size_t wholeStart = number.find_first_not_of('0');
    // Leading zeros do not count, so "0000012.5" has two whole digits. With no nonzero digit
    // before the point, as in "0.05", the count is 0.
    const std::size_t wholeDigits = wholeStart == std::string::npos || wholeStart >= point ? 0
                                    : point == std::string::npos ? number.size() - wholeStart
                                                                 : point - wholeStart;
    // More than kMaxWholeDigits whole digits gives infinity without scanning, which readPrice then
    // rejects as out of range.
    price.value =
        wholeDigits > kMaxWholeDigits ? std::numeric_limits<double>::infinity() : scanFloat(number);
    price.value *= sign;
    return price;
}

std::string csvEpic(std::string_view symbol) {
    symbol = trimmed(symbol);
    // At most one exchange suffix is removed, ignoring case: "VOD.l" gives "VOD".
    for (std::string_view suffix : {std::string_view(".L"), std::string_view(":LSE")}) {
        if (endsWithIgnoringCase(symbol, suffix)) {
            symbol.remove_suffix(suffix.size());
            break;
        }
    }
    // The index is exactly "UKX" or "^FTSE" in any case, recognised before the length check. "UKX"
    // itself is compared with case, so "ukx" is an ordinary EPIC.
    if (symbol == kIndexEpic || (symbol.size() == 5 && endsWithIgnoringCase(symbol, "^FTSE"))) {
        return kIndexEpic;
    }
    if (symbol.empty() || symbol.size() > kMaxCsvEpicLength) {
        return {};
    }
    for (char c : symbol) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes, blanks, 0x7F and double quotes make it no EPIC; bytes above 0x7F pass.
        if (byte <= ' ' || byte == 0x7F || c == '"') {
            return {};
        }
    }
    return std::string(symbol);
}

std::optional<Date> parseCsvDate(std::string_view text) {
    text = trimmed(text);
    int parts[3];
    Date date;
    // Slashed form with one- or two-digit first and second parts and a two- to four-digit year;
    // three-digit years from 100 to 999 are rejected below.
    if (threeNumbers(text, '/', {2, 2, 4}, {1, 1, 2}, parts)) {
        if (parts[2] >= 100 && parts[2] < 1000) {
            return std::nullopt;
        }
        if (!date.set(parts[0], parts[1], parts[2])) {
            return std::nullopt;
        }
    } else if (threeNumbers(text, '-', {4, 2, 2}, {4, 1, 1}, parts)) {
        // The ISO year-month-day form needs a four-digit year and is passed to set in the same
        // order as the slashed form, day first.
        if (!date.set(parts[2], parts[1], parts[0])) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // A date that set accepts but leaves empty is rejected too.
    if (date.isEmpty()) {
        return std::nullopt;
    }
    return date;
}

std::optional<Time> parseCsvTime(std::string_view text) {
    text = trimmed(text);
    int parts[3] = {0, 0, 0};
    int count = 0;
    while (true) {
        const std::size_t end = text.find(':');
        const std::string_view part = text.substr(0, end);
        // At most three parts of one or two digits each. An empty part, as in "9::00" or a
        // trailing colon, fails.
        if (count == 3 || part.empty() || part.size() > 2) {
            return std::nullopt;
        }
        for (char c : part) {
            if (!isDigit(c)) {
                return std::nullopt;
            }
            parts[count] = parts[count] * 10 + (c - '0');
        }
        ++count;
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    // Seconds are optional: "9:05" reads as 09:05:00, while hour 24 or minute 60 fails.
    if (count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) {
        return std::nullopt;
    }
    return Time(parts[0], parts[1], parts[2]);
}

std::optional<CsvQuoteRow> readCsvQuoteRow(const std::vector<std::string>& fields,
                                           const CsvQuoteColumns& columns, std::string& problem) {
    // Checked first so that every column index used by fieldOf below is in range.
    if (fields.size() != columns.fieldCount) {
        problem = std::to_string(fields.size()) + " fields where the header has " +
                  std::to_string(columns.fieldCount);
        return std::nullopt;
    }
    CsvQuoteRow row;
    row.epic = csvEpic(fieldOf(fields, columns.epic));
    if (row.epic.empty()) {
        problem = "no EPIC";
        return std::nullopt;
    }
    // Compared after csvEpic, so rows written "UKX.L" or "^ftse" are the index too.
    const bool isIndex = row.epic == kIndexEpic;
    bool poundsRow = false;
    if (!readCurrency(fieldOf(fields, columns.currency), poundsRow, problem)) {
        return std::nullopt;
    }
    Quote& quote = row.quote;
    // Each price column with its label and target field; only Change may be negative.
    struct {
        int column;
        const char* label;
        double* price;
        bool mayBeNegative;
    } prices[] = {
        {columns.bid, "Bid", &quote.bid, false},    {columns.offer, "Offer", &quote.offer, false},
        {columns.mid, "Mid", &quote.mid, false},    {columns.change, "Change", &quote.change, true},
        {columns.high, "High", &quote.high, false}, {columns.low, "Low", &quote.low, false},
        {columns.open, "Open", &quote.open, false},
    };
    for (const auto& price : prices) {
        if (!readPrice(fieldOf(fields, price.column), price.label, poundsRow, isIndex,
                       price.mayBeNegative, *price.price, problem)) {
            return std::nullopt;
        }
    }
    // Mid is derived only when the row gave no mid and both bid and offer are positive: bid 100
    // and offer 102 give 101.
    if (fieldOf(fields, columns.mid).empty() && quote.bid > 0 && quote.offer > 0) {
        quote.mid = (quote.bid + quote.offer) / 2;
    }
    if (!readVolume(fieldOf(fields, columns.volume), quote.volume, problem)) {
        return std::nullopt;
    }
    if (std::string_view text = fieldOf(fields, columns.date); !text.empty()) {
        std::optional<Date> date = parseCsvDate(text);
        if (!date) {
            problem = "Date is not a date";
            return std::nullopt;
        }
        quote.date = *date;
        row.hasDate = true;
    }
    if (std::string_view text = fieldOf(fields, columns.time); !text.empty()) {
        std::optional<Time> time = parseCsvTime(text);
        if (!time) {
            problem = "Time is not a time";
            return std::nullopt;
        }
        quote.time = *time;
        row.hasTime = true;
    }
    // The index always takes the fixed name, whatever its Name column holds.
    if (isIndex) {
        row.name = kIndexName;
    } else {
        // Converted before cutting, so the 22-byte limit counts bytes of the converted name.
        row.name = utf8ToWindows1252(fieldOf(fields, columns.name), StrayByte::Keep);
        if (row.name.size() > kNameLength) {
            row.name.resize(kNameLength);
        }
    }
    return row;
}

}  // namespace quotarium
