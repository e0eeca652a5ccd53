/*
 * Reads a quote page forward through the stream's buffer, never through the stream's formatted
 * operators, with one sticky failure flag that the reading operations check first and that next,
 * skipBlanks and the number readers set. Marker searches share scanTo, a window as long as the
 * marker held twice over so each comparison is one memcmp; skipTo discards what slides out, and
 * readUntil keeps it. Word and number readers skip white space, then consume a bounded token. The
 * free functions parse texts already taken from a page: parseNumber for volumes, scanFloats like
 * C's %f but without the locale, and clampToVolume to bound a volume.
 */
#include "quote/quote_scanner.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

namespace quotarium {

namespace {

constexpr int kEnd = std::char_traits<char>::eof();

bool isBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

// The white space that C's scanf skips before a number.
bool isCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Reads the number at the start of `text` the way strtod matches it, but
// without the C locale; `used` is how many characters it took (0: none).
double readLeadingDouble(std::string_view text, std::size_t& used) {
    std::size_t start = 0;
    // from_chars takes no "+", but a lone leading "+" is part of a C number.
    if (!text.empty() && text[0] == '+' &&
        (text.size() < 2 || (text[1] != '-' && text[1] != '+'))) {
        start = 1;
    }
    double value = 0;
    auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    // invalid_argument means no number at all, so nothing is taken; result_out_of_range still
    // reports where the number ended, so `used` moves past it while the value reads 0.
    if (error == std::errc::invalid_argument) {
        used = 0;
        return 0;
    }
    used = static_cast<std::size_t>(end - text.data());
    return error == std::errc() ? value : 0.0;
}

}  // namespace

// A stream without a buffer starts the scanner failed, and the reading operations test m_failed
// before they use m_buffer.
QuoteScanner::QuoteScanner(std::istream& input)
    : m_buffer(input.rdbuf()), m_failed(!input.good() || m_buffer == nullptr) {}

int QuoteScanner::next() {
    int c = m_buffer->sbumpc();
    if (c == kEnd) {
        m_failed = true;
    }
    return c;
}

bool QuoteScanner::skipBlanks() {
    if (m_failed) {
        return false;
    }
    // peek leaves the first non-blank unread for the caller.
    int c = peek();
    while (isBlank(c)) {
        m_buffer->sbumpc();
        c = peek();
    }
    if (c == kEnd) {
        m_failed = true;
        return false;
    }
    return true;
}

// The window is held twice over in m_window so that, whatever its start, it
// reads as one run of characters: a slide writes one character at two places.
QuoteScanner::ScanEnd QuoteScanner::scanTo(std::string_view marker, std::size_t limit,
                                           std::string* collected) {
    if (m_failed) {
        return ScanEnd::kInputEnded;
    }
    const std::size_t size = marker.size();
    if (size == 0) {
        return ScanEnd::kFound;
    }
    // Example, marker "ab" on input "xab": the first fill writes "xa" into both halves; no match,
    // so 'x' is collected and 'b' overwrites indexes 0 and 2, giving "baba"; start becomes 1 and
    // window + 1 reads "ab", a match.
    m_window.resize(2 * size);
    char* window = m_window.data();
    for (std::size_t i = 0; i < size; ++i) {
        int c = next();
        if (c == kEnd) {
            return ScanEnd::kInputEnded;
        }
        window[i] = window[i + size] = static_cast<char>(c);
    }
    std::size_t start = 0;
    std::size_t slid = 0;
    while (std::memcmp(window + start, marker.data(), size) != 0) {
        // Checked before each read, so at most `limit` characters slide out; the characters then
        // in the window stay consumed.
        if (slid == limit) {
            return ScanEnd::kLimit;
        }
        int c = next();
        if (c == kEnd) {
            return ScanEnd::kInputEnded;
        }
        if (collected) {
            collected->push_back(window[start]);
        }
        window[start] = window[start + size] = static_cast<char>(c);
        start = start + 1 == size ? 0 : start + 1;
        ++slid;
    }
    return ScanEnd::kFound;
}

bool QuoteScanner::skipTo(std::string_view marker) {
    return scanTo(marker, std::numeric_limits<std::size_t>::max(), nullptr) == ScanEnd::kFound;
}

std::string QuoteScanner::readUntil(std::string_view marker, std::size_t limit) {
    std::string text;
    scanTo(marker, limit, &text);
    return text;
}

std::string QuoteScanner::readChars(std::size_t count) {
    if (m_failed) {
        return {};
    }
    std::string text(count, '\0');
    std::streamsize wanted = static_cast<std::streamsize>(count);
    // sgetn consumes whatever remains even when it is fewer than `count`, so a short read leaves
    // the input at its end.
    if (m_buffer->sgetn(text.data(), wanted) != wanted) {
        m_failed = true;
        return {};
    }
    return text;
}

bool QuoteScanner::skipChars(std::size_t count) {
    for (std::size_t i = 0; i < count && !m_failed; ++i) {
        next();
    }
    return !m_failed;
}

std::string QuoteScanner::readWord() {
    std::string word;
    if (!skipBlanks()) {
        return word;
    }
    // peek before sbumpc leaves the ending blank unread; characters past kMaxWordLength are
    // consumed but dropped.
    for (int c = peek(); c != kEnd && !isBlank(c); c = peek()) {
        m_buffer->sbumpc();
        if (word.size() < kMaxWordLength) {
            word.push_back(static_cast<char>(c));
        }
    }
    return word;
}

double QuoteScanner::readFloat() {
    if (!skipBlanks()) {
        return 0;
    }
    m_number.clear();
    std::size_t length = 0;
    // `length` counts every character taken, kept or not, so an overlong number is still consumed
    // whole and only then read as 0 below.
    auto take = [this, &length] {
        int c = m_buffer->sbumpc();
        if (length++ < kMaxNumberLength) {
            m_number.push_back(static_cast<char>(c));
        }
    };
    auto takeDigits = [this, &take] {
        std::size_t count = 0;
        for (; isDigit(peek()); ++count) {
            take();
        }
        return count;
    };
    if (peek() == '+' || peek() == '-') {
        take();
    }
    std::size_t digits = takeDigits();
    if (peek() == '.') {
        take();
        digits += takeDigits();
    }
    // A sign or point with no digit, as in "-.", is no number; what was taken stays consumed.
    if (digits == 0) {
        m_failed = true;
        return 0;
    }
    // The 'e' is taken before its digits are seen, so "12e" fails rather than reading 12 and
    // leaving the "e".
    if (peek() == 'e' || peek() == 'E') {
        take();
        if (peek() == '+' || peek() == '-') {
            take();
        }
        if (takeDigits() == 0) {
            m_failed = true;
            return 0;
        }
    }
    if (length > kMaxNumberLength) {
        return 0;
    }
    std::size_t used = 0;
    // m_number holds only text matching the grammar just checked, so readLeadingDouble reads all
    // of it.
    return readLeadingDouble(m_number, used);
}

long long QuoteScanner::readInteger() {
    if (!skipBlanks()) {
        return 0;
    }
    bool negative = false;
    if (peek() == '+' || peek() == '-') {
        negative = m_buffer->sbumpc() == '-';
    }
    if (!isDigit(peek())) {
        m_failed = true;
        return 0;
    }
    // Accumulated towards the sign so that the most negative value is reachable.
    constexpr long long kMax = std::numeric_limits<long long>::max();
    constexpr long long kMin = std::numeric_limits<long long>::min();
    long long value = 0;
    for (int c = peek(); isDigit(c); c = peek()) {
        m_buffer->sbumpc();
        int digit = c - '0';
        // Each test keeps value * 10 plus or minus digit inside long long; once a limit is reached
        // it stays there, while the remaining digits are still consumed.
        if (negative) {
            value = value < (kMin + digit) / 10 ? kMin : value * 10 - digit;
        } else {
            value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
        }
    }
    return value;
}

double parseNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    double value = 0;
    // Example "1.25": 1, then 2 * 0.1, then 5 * 0.01; a comma is skipped in the fraction too, so
    // "1.2,5" also gives 1.25.
    double scale = 0.1;
    bool fraction = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == ',') {
            continue;
        }
        if (c == '.') {
            fraction = true;
        } else if (isDigit(static_cast<unsigned char>(c))) {
            int digit = c - '0';
            if (fraction) {
                value += digit * scale;
                scale *= 0.1;
            } else {
                value = value * 10 + digit;
            }
        } else {
            break;
        }
    }
    return value;
}

std::size_t scanFloats(std::string_view text, std::span<double> values) {
    // Zeroed first so that every value after the first failed read stays 0.
    for (double& value : values) {
        value = 0;
    }
    std::size_t position = 0;
    std::size_t count = 0;
    for (double& value : values) {
        // Vertical tab and form feed are skipped here too, unlike in isBlank.
        while (position < text.size() && isCSpace(text[position])) {
            ++position;
        }
        std::size_t used = 0;
        double read = readLeadingDouble(text.substr(position), used);
        // Any text that starts no number, a NUL included, ends the scan with the count so far.
        if (used == 0) {
            break;
        }
        value = read;
        position += used;
        ++count;
    }
    return count;
}

double scanFloat(std::string_view text) {
    double value = 0;
    scanFloats(text, std::span<double>(&value, 1));
    return value;
}

std::uint32_t clampToVolume(double value) {
    constexpr double kLargest = std::numeric_limits<std::uint32_t>::max();
    // The negated test is true for NaN as well as for zero and negatives.
    if (!(value > 0)) {
        return 0;
    }
    // The largest uint32 is exact as a double; casting a value at or above it would be undefined,
    // so it is clamped, and smaller values truncate, 12.9 giving 12.
    if (value >= kLargest) {
        return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace quotarium
