/*
 * Parses price, volume and percentage text as quote files write it. readQuoteNumber trims the text
 * and settles the decimal mark: the one given, or the one decimalMarkShown finds, or a point only
 * when the text has neither a comma nor a point. It then takes a pound sign and a sign in either
 * order, the digits through takeDigits, and a trailing "p" or "%". takeDigits copies the digits
 * into a plain string whose only mark is '.', checking that each group separator stands between
 * groups of three; valueOf turns that string into a double, or into infinity when the whole part
 * is too long.
 */
#include "quote/quote_number.h"

#include <limits>

#include "model/ascii_text.h"
#include "quote/quote_scanner.h"

namespace quotarium {

namespace {

constexpr std::string_view kPoundUtf8 = "\xC2\xA3";
constexpr char kPoundWindows1252 = '\xA3';
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";
// More digits than this before the point is no price, whatever follows.
constexpr std::size_t kMaxWholeDigits = 12;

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

bool takeSign(std::string_view text, std::size_t& position, double& sign) {
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        sign = text[position] == '-' ? -1 : 1;
        ++position;
        return true;
    }
    return false;
}

// The length of the group separator at `position` for a number with decimal
// `mark` (a point or blanks when the mark is the comma, a comma otherwise),
// or 0.
std::size_t groupSeparatorAt(std::string_view text, std::size_t position, DecimalMark mark) {
    const std::string_view rest = text.substr(position);
    if (mark == DecimalMark::kComma) {
        // With a decimal comma a plain space groups thousands as well as a point, so "1 234,50"
        // and "1.234,50" both read as 1234.50.
        if (rest.starts_with('.') || rest.starts_with(' ')) {
            return 1;
        }
        for (std::string_view blank : {kNoBreakSpace, kNarrowNoBreakSpace}) {
            if (rest.starts_with(blank)) {
                return blank.size();
            }
        }
        return 0;
    }
    return rest.starts_with(',') ? 1 : 0;
}

// The digits of the number from `position`, written with decimal `mark`, into
// `number` with a '.' before the decimals. False, with `problem` set, when
// its separators do not stand between groups of three.
bool takeDigits(std::string_view text, std::size_t& position, DecimalMark mark, std::string& number,
                std::string& problem) {
    const char decimal = mark == DecimalMark::kComma ? ',' : '.';
    std::size_t groupLength = 0;
    bool grouped = false;
    bool anyDigit = false;
    while (position < text.size()) {
        if (isAsciiDigit(text[position])) {
            number += text[position++];
            ++groupLength;
            anyDigit = true;
        } else if (std::size_t length = groupSeparatorAt(text, position, mark);
                   length > 0 && anyDigit && position + length < text.size() &&
                   isAsciiDigit(text[position + length])) {
            // The first group may hold one to three digits and every later group exactly three:
            // "1,234,567" passes, "1234,567" fails here, and "12,34" fails at the check after the
            // loop because its last group holds two digits.
            if ((grouped && groupLength != 3) || (!grouped && groupLength > 3)) {
                problem = "its thousands are not grouped in threes";
                return false;
            }
            grouped = true;
            groupLength = 0;
            position += length;
        } else {
            break;
        }
    }
    if (grouped && groupLength != 3) {
        problem = mark == DecimalMark::kComma
                      ? "its points or blanks do not separate thousands"
                      : "its comma does not separate thousands (a decimal comma?)";
        return false;
    }
    // The decimal mark is taken even with no digits after it, so "12." is accepted as long as the
    // whole part has a digit.
    if (position < text.size() && text[position] == decimal) {
        number += '.';
        for (++position; position < text.size() && isAsciiDigit(text[position]); ++position) {
            number += text[position];
            anyDigit = true;
        }
    }
    // A lone mark such as "." reaches here with no digit and is refused.
    if (!anyDigit) {
        problem = "is not a number";
    }
    return anyDigit;
}

double valueOf(const std::string& number) {
    const std::size_t point = number.find('.');
    const std::size_t wholeStart = number.find_first_not_of('0');
    // Counts the whole part's digits without leading zeros: "000123.4" gives 3, "0.5" gives 0
    // because its first non-zero character is the point, and thirteen digits with no point give
    // 13, which exceeds kMaxWholeDigits. Prices that become infinity are later refused as out of
    // range by putPricesInPence.
    const std::size_t wholeDigits = wholeStart == std::string::npos || wholeStart >= point ? 0
                                    : point == std::string::npos ? number.size() - wholeStart
                                                                 : point - wholeStart;
    return wholeDigits > kMaxWholeDigits ? std::numeric_limits<double>::infinity()
                                         : scanFloat(number);
}

}  // namespace

bool isNoData(std::string_view text) {
    text = trimmedBlanks(text);
    return text.empty() || text == "-" || text == "--" || equalsIgnoringCase(text, "N/A") ||
           equalsIgnoringCase(text, "N/D") || equalsIgnoringCase(text, "NA");
}

DecimalMark decimalMarkShown(std::string_view text) {
    text = trimmedBlanks(text);
    const std::size_t lastComma = text.rfind(',');
    const std::size_t lastPoint = text.rfind('.');
    // When both separators appear, the later one is the decimal mark: "1.234,50" shows the comma
    // and "1,234.50" the point.
    if (lastComma != std::string_view::npos && lastPoint != std::string_view::npos) {
        return lastComma > lastPoint ? DecimalMark::kComma : DecimalMark::kPoint;
    }
    const std::size_t last = lastComma != std::string_view::npos ? lastComma : lastPoint;
    if (last == std::string_view::npos) {
        return DecimalMark::kUnknown;
    }
    const char separator = text[last];
    const bool several = text.find(separator) != last;
    std::size_t digitsAfter = 0;
    while (last + 1 + digitsAfter < text.size() && isAsciiDigit(text[last + 1 + digitsAfter])) {
        ++digitsAfter;
    }
    if (several) {
        // Two or more of one separator can only group thousands.
        return separator == ',' ? DecimalMark::kPoint : DecimalMark::kComma;
    }
    // "0.715": a whole part of 0 is no group of thousands.
    const std::string_view before = text.substr(0, last);
    // True only when the whole part is a single 0 (after any sign), so "0,715" shows the comma
    // while "10,715" and "1,234" show nothing.
    const bool zeroBefore =
        before.ends_with('0') && (before.size() == 1 || !isAsciiDigit(before[before.size() - 2]));
    // A lone separator before anything but exactly three digits is the decimal mark: "73,10" shows
    // the comma and "73.1" the point.
    if (digitsAfter == 3 && !zeroBefore) {
        return DecimalMark::kUnknown;
    }
    return separator == ',' ? DecimalMark::kComma : DecimalMark::kPoint;
}

std::optional<QuoteNumber> readQuoteNumber(std::string_view text, DecimalMark mark,
                                           std::string& problem) {
    text = trimmedBlanks(text);
    // A number with no mark known is refused when it holds a comma or a point, so "1,234" is
    // refused as ambiguous while "1234" reads with the point.
    if (mark == DecimalMark::kUnknown) {
        mark = decimalMarkShown(text);
        if (mark == DecimalMark::kUnknown) {
            if (text.find_first_of(",.") != std::string_view::npos) {
                problem = "could be read with a decimal point or a decimal comma";
                return std::nullopt;
            }
            mark = DecimalMark::kPoint;
        }
    }
    std::size_t position = 0;
    double sign = 1;
    // The pound sign may stand before or after the sign but is taken only once: "£-5" and "-£5"
    // both read as pounds, while "£-£5" leaves a second sign that is not a digit and is refused.
    bool pounds = takePound(text, position);
    if (takeSign(text, position, sign) && !pounds) {
        pounds = takePound(text, position);
    }
    std::string number;
    if (!takeDigits(text, position, mark, number, problem)) {
        return std::nullopt;
    }
    QuoteNumber result;
    result.unit = pounds ? PriceUnit::kPounds : PriceUnit::kUnmarked;
    const std::string_view rest = trimmedBlanks(text.substr(position));
    // A "p" is taken only when there is no pound sign, so "£5p" keeps "p" as leftover text and is
    // refused; a "%" keeps whatever unit the pound sign set.
    if (rest == "%") {
        result.percent = true;
    } else if (!pounds && equalsIgnoringCase(rest, "p")) {
        result.unit = PriceUnit::kPence;
    } else if (!rest.empty()) {
        problem = "is not a number";
        return std::nullopt;
    }
    // The sign is applied after valueOf, so an over-long negative number gives negative infinity.
    result.value = sign * valueOf(number);
    return result;
}

}  // namespace quotarium
