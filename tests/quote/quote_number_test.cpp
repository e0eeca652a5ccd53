/*
 * Tests how quoted figures are read. isNoData recognises the words a page uses for a gap.
 * decimalMarkShown reports the decimal mark a single number proves. readQuoteNumber takes a
 * number's text and a mark and returns its value, unit and percent flag, or fills a problem text.
 * Cases run as tables under SCOPED_TRACE so a failure names its input. The refusals matter most:
 * text that could be read a hundred or a thousand times off must give no number rather than a
 * wrong one.
 */
#include "quote/quote_number.h"

#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "quote/quote_columns.h"

namespace quotarium {
namespace {

// Names a mark so traces read plainly and marks can be compared with EXPECT_STREQ; "?" is reached
// only by a value outside the three enumerators.
const char* markName(DecimalMark mark) {
    switch (mark) {
        case DecimalMark::kPoint:
            return "point";
        case DecimalMark::kComma:
            return "comma";
        case DecimalMark::kUnknown:
            return "unknown";
    }
    return "?";
}

TEST(QuoteNumber, KnowsTheWordsForNoData) {
    // Blanks around a dash still count as no data, as "  -  " shows, while "---" and "n.a." are
    // not among the words.
    for (const char* text : {"", "-", "--", "N/A", "n/a", "N/D", "n/d", "NA", "na", "  -  "}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(isNoData(text));
    }
    // A zero or a dash inside a number is a figure, not a gap.
    for (const char* text : {"0", "-1", "N/AX", "NAN", "---", "n.a."}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(isNoData(text));
    }
}

TEST(QuoteNumber, TellsTheDecimalMarkOnlyWhenANumberShowsIt) {
    // A mark counts as shown only when the other reading is impossible. "73,10" has two digits
    // after its comma, so the comma cannot group thousands. "1.234.567" repeats its point, so the
    // point groups thousands. "1,234.50" uses both, so the last is the decimal. A single separator
    // followed by exactly three digits, as in "1.234", fits either reading and stays unknown, as
    // does a number with no separator at all.
    struct {
        const char* text;
        DecimalMark mark;
    } cases[] = {
        {"73,10", DecimalMark::kComma},     {"1.234.567", DecimalMark::kComma},
        {"1.234,50", DecimalMark::kComma},  {"73.10", DecimalMark::kPoint},
        {"1,234,567", DecimalMark::kPoint}, {"1,234.50", DecimalMark::kPoint},
        {"1.234", DecimalMark::kUnknown},   {"1,234", DecimalMark::kUnknown},
        {"7", DecimalMark::kUnknown},       {"", DecimalMark::kUnknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(markName(decimalMarkShown(c.text)), markName(c.mark));
    }
}

struct ReadCase {
    const char* text;
    double value;
    PriceUnit unit;
    bool percent;
};

// Every field of the case is checked, and the problem text is printed when no number comes back,
// so a failure shows why the reader refused.
void expectRead(const ReadCase& c, DecimalMark mark) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" with a decimal " + markName(mark));
    std::string problem;
    const std::optional<QuoteNumber> number = readQuoteNumber(c.text, mark, problem);
    ASSERT_TRUE(number.has_value()) << problem;
    EXPECT_DOUBLE_EQ(number->value, c.value);
    EXPECT_EQ(number->unit, c.unit);
    EXPECT_EQ(number->percent, c.percent);
}

TEST(QuoteNumber, ReadsNumbersWrittenWithADecimalPoint) {
    // With a point, commas group thousands in threes. A leading sign may stand either side of the
    // pound sign. A trailing "p", even after a blank, gives pence, while "%" sets the percent flag
    // and leaves the unit unmarked. The two cases expected as kPounds with 0.715 differ only in
    // how the sign before the digits is encoded.
    const ReadCase cases[] = {
        {"1,234.5", 1234.5, PriceUnit::kUnmarked, false},
        {"1,234,567", 1234567, PriceUnit::kUnmarked, false},
        {"1,234", 1234, PriceUnit::kUnmarked, false},
        {"71.50", 71.5, PriceUnit::kUnmarked, false},
        {"  71.50\t", 71.5, PriceUnit::kUnmarked, false},
        {"+2.25", 2.25, PriceUnit::kUnmarked, false},
        {"-2.25", -2.25, PriceUnit::kUnmarked, false},
        {".5", 0.5, PriceUnit::kUnmarked, false},
        {"0", 0, PriceUnit::kUnmarked, false},
        {"\xC2\xA3"
         "0.715",
         0.715, PriceUnit::kPounds, false},
        // The pound sign as the single byte of Windows-1252.
        {"\xA3"
         "0.715",
         0.715, PriceUnit::kPounds, false},
        {"-\xC2\xA3"
         "1.5",
         -1.5, PriceUnit::kPounds, false},
        {"\xC2\xA3-1.5", -1.5, PriceUnit::kPounds, false},
        {"71.5p", 71.5, PriceUnit::kPence, false},
        {"71.5 p", 71.5, PriceUnit::kPence, false},
        {"-0.35%", -0.35, PriceUnit::kUnmarked, true},
        {"2%", 2, PriceUnit::kUnmarked, true},
    };
    for (const ReadCase& c : cases) {
        expectRead(c, DecimalMark::kPoint);
    }
}

TEST(QuoteNumber, ReadsNumbersWrittenWithADecimalComma) {
    // With a comma, a point, a plain blank or a no-break space all group thousands, so "11 474,00"
    // reads as 11474.
    const ReadCase cases[] = {
        {"1.234,50", 1234.5, PriceUnit::kUnmarked, false},
        {"1.234.567", 1234567, PriceUnit::kUnmarked, false},
        {"11 474,00", 11474, PriceUnit::kUnmarked, false},
        // A no-break space, as spreadsheets group thousands in French.
        {"11\xC2\xA0"
         "474,00",
         11474, PriceUnit::kUnmarked, false},
        {"73,10", 73.1, PriceUnit::kUnmarked, false},
        {"-0,35%", -0.35, PriceUnit::kUnmarked, true},
        {"71,5p", 71.5, PriceUnit::kPence, false},
    };
    for (const ReadCase& c : cases) {
        expectRead(c, DecimalMark::kComma);
    }
}

TEST(QuoteNumber, ReadsWhatANumberShowsWhenTheMarkIsNotKnown) {
    // With no mark known, the reader takes whichever mark the number shows, so "73,10" is 73.1 and
    // "1,234.5" is 1234.5. A number with no separator, such as "7", needs no mark at all.
    const ReadCase cases[] = {
        {"73,10", 73.1, PriceUnit::kUnmarked, false},
        {"1,234.5", 1234.5, PriceUnit::kUnmarked, false},
        {"1.234,5", 1234.5, PriceUnit::kUnmarked, false},
        {"73.10", 73.1, PriceUnit::kUnmarked, false},
        {"1,234,567", 1234567, PriceUnit::kUnmarked, false},
        {"7", 7, PriceUnit::kUnmarked, false},
    };
    for (const ReadCase& c : cases) {
        expectRead(c, DecimalMark::kUnknown);
    }
}

struct RefusedCase {
    const char* text;
    DecimalMark mark;
    const char* problemMentions;  // "" when any reason will do
};

TEST(QuoteNumber, RefusesWhatCouldBeReadWrongByAFactor) {
    // "1234,567" puts its comma after four digits and "12,34,567" groups by two, so neither is a
    // run of thousands and the problem says so. "1.23.456" under a comma fails for the same
    // reason.
    const RefusedCase cases[] = {
        // Read with a decimal point, these would be a hundred or a thousand
        // times too large.
        {"73,10", DecimalMark::kPoint, "comma"},
        {"12,34,567", DecimalMark::kPoint, "thousands"},
        {"1234,567", DecimalMark::kPoint, "thousands"},
        // Read with a decimal comma, this would be ten times too large.
        {"71.5", DecimalMark::kComma, ""},
        {"1.23.456", DecimalMark::kComma, ""},
        // A thousand or one point two three four: nothing tells which.
        {"1.234", DecimalMark::kUnknown, "decimal"},
        {"1,234", DecimalMark::kUnknown, "decimal"},
    };
    // An empty problemMentions is found at position 0 by find, so those cases only demand that
    // some problem is given alongside the missing value.
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" with a decimal " + markName(c.mark));
        std::string problem;
        EXPECT_FALSE(readQuoteNumber(c.text, c.mark, problem).has_value());
        EXPECT_FALSE(problem.empty());
        EXPECT_NE(problem.find(c.problemMentions), std::string::npos) << problem;
    }
}

TEST(QuoteNumber, RefusesTextThatIsNoNumber) {
    // Each of these is refused under every mark: a sign, unit or pound sign without digits,
    // letters after digits, a blank inside digits, a doubled sign, and hexadecimal or exponent
    // forms.
    for (DecimalMark mark : {DecimalMark::kPoint, DecimalMark::kComma, DecimalMark::kUnknown}) {
        for (const char* text : {"abc", "1.2.3", "", "-", "+", "\xC2\xA3", "p", "%", "12abc", "1 2",
                                 "0x10", "1e5", "--5"}) {
            SCOPED_TRACE(std::string("\"") + text + "\" with a decimal " + markName(mark));
            std::string problem;
            EXPECT_FALSE(readQuoteNumber(text, mark, problem).has_value());
            EXPECT_FALSE(problem.empty());
        }
    }
}

TEST(QuoteNumber, AWholePartOfThirteenDigitsIsInfiniteSoCallersRefuseIt) {
    std::string problem;
    // A whole part of thirteen digits still comes back as a number, but an infinite one, so
    // refusing it is left to the caller. Grouping commas and a leading minus do not change this.
    for (const char* text : {"1234567890123", "1,234,567,890,123.5", "-1234567890123"}) {
        SCOPED_TRACE(text);
        const std::optional<QuoteNumber> number =
            readQuoteNumber(text, DecimalMark::kPoint, problem);
        ASSERT_TRUE(number.has_value()) << problem;
        EXPECT_TRUE(std::isinf(number->value));
    }
    // Twelve digits, or leading zeros, still give the number.
    const std::optional<QuoteNumber> twelve =
        readQuoteNumber("123456789012", DecimalMark::kPoint, problem);
    ASSERT_TRUE(twelve.has_value()) << problem;
    EXPECT_DOUBLE_EQ(twelve->value, 123456789012.0);
    // "0000000000000071.5" has a whole part of sixteen digits, fourteen of them leading zeros, and
    // still reads as 71.5, so leading zeros do not count toward the thirteen.
    const std::optional<QuoteNumber> zeros =
        readQuoteNumber("0000000000000071.5", DecimalMark::kPoint, problem);
    ASSERT_TRUE(zeros.has_value()) << problem;
    EXPECT_DOUBLE_EQ(zeros->value, 71.5);
}

TEST(QuoteNumber, AWholePartOfNoughtIsNoGroupOfThousands) {
    // Prices in pounds below a pound, before a file has shown its decimal mark.
    for (const char* text : {"0.715", "-0.715",
                             "\xC2\xA3"
                             "0.715"}) {
        SCOPED_TRACE(text);
        std::string problem;
        std::optional<QuoteNumber> number = readQuoteNumber(text, DecimalMark::kUnknown, problem);
        ASSERT_TRUE(number.has_value()) << problem;
        // abs lets the negative case share the expectation.
        EXPECT_DOUBLE_EQ(std::abs(number->value), 0.715);
    }
    // Only a whole part of nought rules out a thousands group. "0,715" therefore already shows a
    // comma, while "10.715" could still be ten thousand and more and stays unknown.
    EXPECT_EQ(decimalMarkShown("0,715"), DecimalMark::kComma);
    EXPECT_EQ(decimalMarkShown("10.715"), DecimalMark::kUnknown);
}

}  // namespace
}  // namespace quotarium
