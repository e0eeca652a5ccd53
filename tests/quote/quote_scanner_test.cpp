/*
 * Tests QuoteScanner, which reads a page from an istream by markers and small tokens, and the free
 * helpers parseNumber, clampToVolume, scanFloats and scanFloat. Each fixture test builds a fresh
 * stream and scanner, calls one reader, then checks three things: the result, whether the scanner
 * has failed, and exactly what input is left. That pins down how much each reader consumes.
 * Failure is sticky: once a read fails, later reads give empty or zero results even where the
 * input would serve. Runs of millions of characters show that results stay within fixed limits.
 */
#include "quote/quote_scanner.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

using namespace std::string_literals;

class QuoteScannerTest : public ::testing::Test {
protected:
    // Starts scanning `text` afresh.
    QuoteScanner& scan(const std::string& text) {
        // The scanner is built on the stream, so the old scanner is destroyed before the stream it
        // was built on is replaced. Both live in the fixture so the returned reference stays valid
        // until the next scan.
        m_scanner.reset();
        m_input = std::make_unique<std::istringstream>(text);
        m_scanner = std::make_unique<QuoteScanner>(*m_input);
        return *m_scanner;
    }
    // What the scanner has not consumed.
    std::string rest() {
        // Draining the stream consumes it, so rest is only called after the reads under test.
        return std::string(std::istreambuf_iterator<char>(*m_input),
                           std::istreambuf_iterator<char>());
    }

private:
    std::unique_ptr<std::istringstream> m_input;
    std::unique_ptr<QuoteScanner> m_scanner;
};

TEST_F(QuoteScannerTest, SkipToMovesJustPastTheMarker) {
    // The marker is matched as the text streams in, so a partial match such as "<<" before "<b>",
    // or "</a>" before "</a></b>", must not swallow the start of the real match. Reading stops
    // right after the first full match.
    struct {
        std::string text, marker, rest;
    } cases[] = {
        {"abc<b>12", "<b>", "12"},
        {"<<<b>x", "<b>", "x"},  // a partial match just before the real one
        {"aab", "ab", ""},       // the match ends the input
        {"</a></a></b>z", "</a></b>", "z"},
        {"<b>first<b>second", "<b>", "first<b>second"},  // the first occurrence only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QuoteScanner& scanner = scan(c.text);
        EXPECT_TRUE(scanner.skipTo(c.marker));
        EXPECT_FALSE(scanner.failed());
        EXPECT_EQ(rest(), c.rest);
    }
}

TEST_F(QuoteScannerTest, SkipToFailsAtTheEndAndTheFailureSticks) {
    QuoteScanner& scanner = scan("no marker here <b 12 <b>");
    // This failed search consumes the whole input. Every later call, even skipTo of "<b>", which
    // the input held, then reports failure with an empty or zero result.
    EXPECT_FALSE(scanner.skipTo("<font>"));
    EXPECT_TRUE(scanner.failed());
    EXPECT_FALSE(scanner.skipTo("<b>"));
    EXPECT_EQ(scanner.readUntil("<", 4), "");
    EXPECT_EQ(scanner.readChars(1), "");
    EXPECT_FALSE(scanner.skipChars(1));
    EXPECT_EQ(scanner.readWord(), "");
    EXPECT_EQ(scanner.readFloat(), 0);
    EXPECT_EQ(scanner.readInteger(), 0);
}

TEST_F(QuoteScannerTest, AFailureSticksEvenWhereTheInputWouldServe) {
    QuoteScanner& scanner = scan("abc 12 <b>");
    // The remaining " 12 <b>" would serve, yet the failure from "abc" blocks every later read.
    EXPECT_EQ(scanner.readFloat(), 0);  // "abc" is no number
    ASSERT_TRUE(scanner.failed());
    EXPECT_FALSE(scanner.skipTo("<b>"));
    EXPECT_EQ(scanner.readWord(), "");
}

TEST_F(QuoteScannerTest, ReadUntilCollectsWhatSlidesOutOfTheWindow) {
    // readUntil keeps a window as long as the marker and gathers the characters that slide out of
    // it, up to the limit. For "6012.3 +12.5" with " " and limit 5, "6012." fills the limit as the
    // "3" enters the one-character window, so the read stops with the blank still unread. With
    // limit 0 and "</a>", the window takes "abc<", nothing slides out, and "/a>x" is left. NUL
    // bytes are kept like any other character.
    struct {
        std::string text, marker;
        std::size_t limit;
        std::string expected;
        bool fails;
        std::string rest;
    } cases[] = {
        // The limit ends the scan and the window's "3" is lost with it.
        {"6012.3 +12.5", " ", 5, "6012.", false, " +12.5"},
        {"6012 +12.5", " ", 5, "6012", false, "+12.5"},
        {" at 16:35 on 07/03/05<", " on", 10, " at 16:35", false, " 07/03/05<"},
        {"</a>x", "</a>", 10, "", false, "x"},
        {"abc</a>x", "</a>", 0, "", false, "/a>x"},  // limit 0: the window alone
        {"Tesco Plc (TSCO)</a></b>", "</a></b>", 50, "Tesco Plc (TSCO)", false, ""},
        {"a\0b<c"s, "<", 4, "a\0b"s, false, "c"},
        // The input ends: what slid out is kept, the window is not.
        {"abcdef", "xy", 10, "abcd", true, ""},
        {"abc", "</font>", 10, "", true, ""},
        {"", " ", 5, "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " until " + c.marker);
        QuoteScanner& scanner = scan(c.text);
        EXPECT_EQ(scanner.readUntil(c.marker, c.limit), c.expected);
        EXPECT_EQ(scanner.failed(), c.fails);
        EXPECT_EQ(rest(), c.rest);
    }
}

TEST_F(QuoteScannerTest, ReadUntilKeepsNoMoreThanTheLimitOfAHugeRun) {
    // A run far beyond the limit returns only its first 50 characters without failing, and the
    // scanner can still read on past the marker.
    std::string junk(3'000'000, 'x');
    QuoteScanner& scanner = scan(junk + "</a></b>tail");
    EXPECT_EQ(scanner.readUntil("</a></b>", 50), std::string(50, 'x'));
    EXPECT_FALSE(scanner.failed());
    EXPECT_TRUE(scanner.skipTo("tail"));
}

TEST_F(QuoteScannerTest, ReadCharsGivesExactlyTheCountOrNothing) {
    // The input is 19 characters. After 16 are read, 3 remain, so readChars(4) fails and returns
    // nothing rather than those three. readChars(0) succeeds with an empty result.
    QuoteScanner& scanner = scan("123.5 124.5     <b>");
    EXPECT_EQ(scanner.readChars(16), "123.5 124.5     ");
    EXPECT_EQ(scanner.readChars(0), "");
    EXPECT_FALSE(scanner.failed());
    EXPECT_EQ(scanner.readChars(4), "") << "only three remain";
    EXPECT_TRUE(scanner.failed());
}

TEST_F(QuoteScannerTest, SkipCharsDiscardsAndFailsPastTheEnd) {
    QuoteScanner& scanner = scan("</td>123");
    EXPECT_TRUE(scanner.skipChars(5));
    EXPECT_EQ(rest(), "123");
    QuoteScanner& shortInput = scan("abc");
    // Skipping past the end fails just as reading past it does.
    EXPECT_FALSE(shortInput.skipChars(5));
    EXPECT_TRUE(shortInput.failed());
}

TEST_F(QuoteScannerTest, ReadWordTakesTheRunAfterBlanksAndLeavesTheDelimiter) {
    // readWord skips blanks, tabs and line ends, then reads up to the next such character and
    // leaves it in the stream. Input holding only blanks, or nothing at all, fails.
    struct {
        std::string text, word;
        bool fails;
        std::string rest;
    } cases[] = {
        {"  \t\r\nCLOSE A<", "CLOSE", false, " A<"},
        {"16:35", "16:35", false, ""},
        {"16:35\n<", "16:35", false, "\n<"},
        {"a\0b c"s, "a\0b"s, false, " c"},
        {" \r\n\t ", "", true, ""},
        {"", "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QuoteScanner& scanner = scan(c.text);
        EXPECT_EQ(scanner.readWord(), c.word);
        EXPECT_EQ(scanner.failed(), c.fails);
        EXPECT_EQ(rest(), c.rest);
    }
}

TEST_F(QuoteScannerTest, ReadWordConsumesALongRunButKeepsItsStart) {
    // The run is 2,000,005 characters. readWord consumes all of it but returns only the first
    // kMaxWordLength, so the next call starts cleanly at "next".
    std::string run = "16:35" + std::string(2'000'000, '9');
    QuoteScanner& scanner = scan(run + " next");
    std::string word = scanner.readWord();
    EXPECT_EQ(word.size(), QuoteScanner::kMaxWordLength);
    EXPECT_EQ(word, run.substr(0, QuoteScanner::kMaxWordLength));
    EXPECT_EQ(scanner.readWord(), "next");
}

TEST_F(QuoteScannerTest, ReadFloatReadsAsAFormattedStreamDoes) {
    // A sign, a fraction and an exponent are read, and a trailing point as in "5." is taken too. A
    // comma ends the number, so "1,234" gives 1. "1e999" is out of range yet consumed without
    // failure and read as 0. "-x" and ".e5" fail after consuming the sign or the point, which is
    // why the rest starts after them.
    struct {
        std::string text;
        double value;
        bool fails;
        std::string rest;
    } cases[] = {
        {"124</b>", 124, false, "</b>"},
        {" \n\t-1.25e2x", -125, false, "x"},
        {"+.5 ", 0.5, false, " "},
        {"5.<", 5, false, "<"},
        {"3.75E-1", 0.375, false, ""},
        {"1,234", 1, false, ",234"},
        {"1e999", 0, false, ""},  // beyond double
        {"n/a</b>", 0, true, "n/a</b>"},
        {"-x", 0, true, "x"},
        {".e5", 0, true, "e5"},
        {"1ex", 0, true, "x"},  // an exponent mark needs digits
        {"   ", 0, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QuoteScanner& scanner = scan(c.text);
        EXPECT_DOUBLE_EQ(scanner.readFloat(), c.value);
        EXPECT_EQ(scanner.failed(), c.fails);
        EXPECT_EQ(rest(), c.rest);
    }
}

TEST_F(QuoteScannerTest, ReadFloatConsumesAHugeNumberAndReadsItAsZero) {
    // Two million digits are consumed entirely and give 0 without failing, so a huge figure does
    // not stop the scan before "</b>".
    QuoteScanner& scanner = scan("<b>" + std::string(2'000'000, '7') + "</b>");
    scanner.skipTo("<b>");
    EXPECT_EQ(scanner.readFloat(), 0);
    EXPECT_FALSE(scanner.failed());
    EXPECT_EQ(rest(), "</b>");
}

TEST_F(QuoteScannerTest, ReadIntegerReadsSignAndDigitsAndSaturates) {
    // Overflow saturates at the long long bounds but still consumes every digit, as the "," left
    // after twenty-three nines shows. A lone "+" fails with nothing left; "x1" fails with nothing
    // consumed.
    constexpr long long kMax = std::numeric_limits<long long>::max();
    constexpr long long kMin = std::numeric_limits<long long>::min();
    struct {
        std::string text;
        long long value;
        bool fails;
        std::string rest;
    } cases[] = {
        {" 42 ", 42, false, " "},
        {"-7x", -7, false, "x"},
        {"3.5", 3, false, ".5"},
        {"9223372036854775807", kMax, false, ""},
        {"-9223372036854775808", kMin, false, ""},
        {"99999999999999999999999,", kMax, false, ","},
        {"-99999999999999999999999", kMin, false, ""},
        {"+", 0, true, ""},
        {"x1", 0, true, "x1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QuoteScanner& scanner = scan(c.text);
        EXPECT_EQ(scanner.readInteger(), c.value);
        EXPECT_EQ(scanner.failed(), c.fails);
        EXPECT_EQ(rest(), c.rest);
    }
}

TEST_F(QuoteScannerTest, AStreamThatIsNotGoodGivesAFailedScanner) {
    std::istringstream input("<b>1");
    // A stream already in a fail state makes the scanner report failure before any read.
    input.setstate(std::ios::failbit);
    QuoteScanner scanner(input);
    EXPECT_TRUE(scanner.failed());
    EXPECT_FALSE(scanner.skipTo("<b>"));
}

TEST(ParseNumber, AddsDigitsIgnoringCommasUntilAnotherCharacter) {
    // parseNumber skips leading white space, then adds up digits, dropping commas and placing
    // digits after the first point as decimals; any other character ends it. A second point is
    // skipped, so "1.2.3" reads 1.2 and then 3 in the next decimal place, giving 1.23. A sign, a
    // letter or empty text gives 0, and a NUL ends the text.
    struct {
        std::string text;
        double value;
    } cases[] = {
        {"1,234,567   ", 1234567},
        {"12.5p", 12.5},
        {" \t\r\n42", 42},
        {"0.05", 0.05},
        {",,7,", 7},
        {"1.2.3", 1.23},  // a second point changes nothing
        {"-5", 0},        // no sign
        {"12 34", 12},
        {"", 0},
        {"abc", 0},
        {"4\0"
         "2"s,
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(parseNumber(c.text), c.value, 1e-9);
    }
}

TEST(ParseNumber, AMegabyteOfDigitsOverflowsToInfinityNotUndefinedBehaviour) {
    // A million nines push the value to infinity, which clampToVolume turns into the largest
    // 32-bit volume.
    double value = parseNumber(std::string(1'000'000, '9'));
    EXPECT_TRUE(std::isinf(value));
    EXPECT_EQ(clampToVolume(value), 4294967295u);
}

TEST(ClampToVolume, TruncatesIntoTheUnsigned32BitRange) {
    // clampToVolume truncates toward zero and clamps to the range 0 to 4294967295; NaN and
    // negative values give 0.
    struct {
        double value;
        std::uint32_t volume;
    } cases[] = {
        {1234567.9, 1234567},
        {0.5, 0},
        {-3, 0},
        {4294967295.0, 4294967295u},
        {4294967296.0, 4294967295u},
        {1e300, 4294967295u},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(clampToVolume(c.value), c.volume);
    }
}

TEST(ScanFloats, ReadsNumbersFromTheStartAsScanfDoes) {
    // scanFloats writes both slots every time, setting any value it cannot read to 0 over the -1
    // placed below. The count is how many values were read from the start before the first
    // failure, so "12abc 5" gives one. An out-of-range value still counts but reads as 0.
    // scanFloat gives just the first value.
    struct {
        std::string text;
        double first, second;
        std::size_t count;
    } cases[] = {
        {"123.5 124.5     ", 123.5, 124.5, 2},
        {"  99          ", 99, 0, 1},
        {"+3 -4.5e1", 3, -45, 2},
        {"12abc 5", 12, 0, 1},
        {"abc 5", 0, 0, 0},
        {"1.5\0 2.5"s, 1.5, 0, 1},  // a NUL ends the text
        {"1e999 7", 0, 7, 2},       // beyond double
        {"\v\f8", 8, 0, 1},
        {"+-1", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double values[2] = {-1, -1};
        EXPECT_EQ(scanFloats(c.text, values), c.count);
        EXPECT_DOUBLE_EQ(values[0], c.first);
        EXPECT_DOUBLE_EQ(values[1], c.second);
        EXPECT_DOUBLE_EQ(scanFloat(c.text), c.first);
    }
}

}  // namespace
}  // namespace quotarium
