#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>

namespace quotarium {

// Reads a quote page as a plain stream of bytes, without interpreting its
// markup: the parsers look for fixed marker texts and take fields at fixed
// character counts after them. The scanner moves forward only, through the
// stream's buffer (the stream's own state flags are not updated).
//
// Trying to read past the end of the input puts the scanner into the failed
// state, and so does a number that cannot be read. The state is sticky: once
// failed, every operation fails at once, returning false, an empty text or 0.
// Every text an operation keeps is bounded, whatever the page holds.
class QuoteScanner {
public:
    // A scanner of `input`, already failed when the stream is not good.
    explicit QuoteScanner(std::istream& input);
    QuoteScanner(const QuoteScanner&) = delete;
    QuoteScanner& operator=(const QuoteScanner&) = delete;

    bool failed() const { return m_failed; }

    // Moves past the next occurrence of `marker`. Fails when the input ends
    // first.
    bool skipTo(std::string_view marker);

    // The text before the next occurrence of `marker`, moving past the marker.
    // A window as long as the marker slides along the input one character at
    // a time; what slides out of it is the result. Once `limit` characters
    // have slid out without a match the scan stops, not failing, and the
    // characters then in the window are lost. When the input ends first, the
    // scan fails and returns what slid out so far (nothing when not even the
    // first window could be read).
    std::string readUntil(std::string_view marker, std::size_t limit);

    // Exactly the next `count` characters, or an empty text and failure when
    // fewer remain (those remaining are consumed).
    std::string readChars(std::size_t count);

    // Discards the next `count` characters; fails when the input ends first.
    bool skipChars(std::size_t count);

    // Skips blanks, tabs and line ends, then reads the run of characters up to
    // the next of them or the end of the input, leaving that character
    // unread. The whole run is consumed but only its first kMaxWordLength
    // characters are kept. Fails when the input ends before the run starts.
    std::string readWord();

    // Skip blanks, tabs and line ends, then read a decimal number as a
    // formatted stream would: a float with optional sign, point and exponent;
    // an integer with optional sign. Reading stops at the first character
    // that cannot continue the number, which stays unread. When no number can
    // be read (an exponent mark without digits included) the scanner fails
    // and the result is 0.
    // A float whose text runs past kMaxNumberLength characters, or whose value
    // lies beyond the range of double, reads as 0: no price is either.
    double readFloat();
    // An integer beyond the range of long long reads as the nearest limit.
    long long readInteger();

    static constexpr std::size_t kMaxWordLength = 256;
    static constexpr std::size_t kMaxNumberLength = 256;

private:
    enum class ScanEnd { kFound, kLimit, kInputEnded };

    // The window search shared by skipTo and readUntil; what slides out of the
    // window is appended to `collected` when given.
    ScanEnd scanTo(std::string_view marker, std::size_t limit, std::string* collected);
    // The next character without consuming it, or EOF.
    int peek() { return m_buffer->sgetc(); }
    // Consumes the next character; EOF puts the scanner into the failed state.
    int next();
    // Skips blanks, tabs and line ends; false (and failed) when the input ends.
    bool skipBlanks();

    std::streambuf* m_buffer;
    bool m_failed;
    // Reused from scan to scan so that scanning allocates nothing per character.
    std::string m_window;
    std::string m_number;
};

// Reads a number as the quote pages write volumes: after leading blanks, tabs
// and line ends, digits add up, commas are ignored and a point starts the
// fractional part; any other character ends the number. No sign is read.
// "1,234,567" gives 1234567, "12.5p" gives 12.5, a text without digits 0.
double parseNumber(std::string_view text);

// Reads up to `values.size()` floating-point numbers from the start of `text`,
// each after optional white space, as C's "%f%f..." scan does: the first that
// cannot be read ends the scan. Every value not read is 0, as is a value
// beyond the range of double. A NUL byte ends the text, as it ends a C string.
// Hexadecimal is not read, and the decimal point is "." whatever the C locale
// (a desktop program may have switched it to the user's). Returns the count of
// numbers read.
std::size_t scanFloats(std::string_view text, std::span<double> values);

// The floating-point number at the start of `text` ("%f"), or 0.
double scanFloat(std::string_view text);

// A volume from a parsed number: truncated to a whole number and held within
// 0 .. 4294967295 (NaN gives 0).
std::uint32_t clampToVolume(double value);

}  // namespace quotarium
