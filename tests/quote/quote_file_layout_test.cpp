/*
 * Checks judgeQuoteFile. It takes a file's whole text and returns a QuoteFileLayout that says
 * whether the text is delimited quotes, JSON, a saved ESI page or no quotes at all. For a
 * delimited file the layout carries the separator, the 1-based header line, each recognised
 * column's index and price unit, and the field count. For a refused file it carries a problem
 * text. Kinds are compared through kindName so gtest prints readable words rather than enum
 * values.
 */
#include "quote/quote_file_layout.h"

#include <string>

#include <gtest/gtest.h>

#include "quote/quote_columns.h"

namespace quotarium {
namespace {

using Kind = QuoteFileLayout::Kind;
using F = QuoteField;

// Gives each Kind a word for ASSERT_STREQ messages. The trailing "?" covers a value outside the
// four enumerators, for which the switch itself returns nothing.
const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::kDelimited:
            return "delimited";
        case Kind::kJson:
            return "JSON";
        case Kind::kEsiPage:
            return "ESI page";
        case Kind::kNotQuotes:
            return "not quotes";
    }
    return "?";
}

TEST(QuoteFileLayout, FindsTheHeaderWhateverTheSeparator) {
    // Each case gives the separator it expects and the zero-based indices of the symbol and bid
    // columns. The semicolon and tab cases also show that decimal commas in data rows, and commas
    // inside header names, do not sway which separator is chosen.
    struct {
        const char* name;
        std::string text;
        char separator;
        int symbol;  // the index of the symbol column
        int bid;
    } cases[] = {
        {"commas", "EPIC,Name,Bid,Offer\nVOD,Vodafone,71,72\n", ',', 0, 2},
        {"semicolons", "Symbol;Name;Bid (p);Ask (p);Last (p)\r\nVOD;Vodafone;71,5;72;71,75\r\n",
         ';', 0, 2},
        {"tabs", "Name\tSymbol\tBid\tOffer\tMid\nVodafone\tVOD\t71.5\t72\t71.75\n", '\t', 1, 2},
        // The comma inside a name does not make this a comma-separated file.
        {"tabs with a comma in a name", "Symbol\tBid\tOffer\tChange, %\nVOD\t71\t72\t0.5\n", '\t',
         0, 1},
        {"a header alone", "Ticker,Bid", ',', 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QuoteFileLayout layout = judgeQuoteFile(c.text);
        // ASSERT rather than EXPECT, because the column checks below mean nothing once the kind is
        // wrong; the layout's problem text is printed to show why.
        ASSERT_STREQ(kindName(layout.kind), kindName(Kind::kDelimited)) << layout.problem;
        EXPECT_EQ(layout.separator, c.separator);
        EXPECT_EQ(layout.headerLine, 1);
        EXPECT_EQ(layout.columns[F::kSymbol], c.symbol);
        EXPECT_EQ(layout.columns[F::kBid], c.bid);
    }
}

TEST(QuoteFileLayout, KeepsTheUnitsOfTheHeader) {
    // The text is a header with no data rows. "Ask" maps to kOffer and "Last" to kMid, "(p)" marks
    // pence and "(GBP)" marks pounds. fieldCount still counts the Name column, which maps to no
    // field.
    const QuoteFileLayout layout = judgeQuoteFile("Symbol;Name;Bid (p);Ask (p);Last (GBP)\n");
    ASSERT_STREQ(kindName(layout.kind), kindName(Kind::kDelimited)) << layout.problem;
    EXPECT_EQ(layout.columns[F::kOffer], 3);
    EXPECT_EQ(layout.columns[F::kMid], 4);
    EXPECT_EQ(layout.columns.unitOf(F::kBid), PriceUnit::kPence);
    EXPECT_EQ(layout.columns.unitOf(F::kOffer), PriceUnit::kPence);
    EXPECT_EQ(layout.columns.unitOf(F::kMid), PriceUnit::kPounds);
    EXPECT_EQ(layout.columns.fieldCount, 5u);
}

TEST(QuoteFileLayout, FindsAHeaderUnderTitleLines) {
    struct {
        const char* name;
        std::string text;
        long headerLine;
    } cases[] = {
        {"two titles", "My portfolio\nPrices at 09/12/2026 12:05\nEPIC,Bid,Offer\nVOD,71,72\n", 3},
        {"a blank line under a title", "Quotes\n\nEPIC,Bid,Offer\nVOD,71,72\n", 3},
        {"blank lines first", "\n\r\n  \nEPIC,Bid,Offer\n", 4},
        {"a byte-order mark",
         "\xEF\xBB\xBF"
         "EPIC,Bid,Offer\nVOD,71,72\n",
         1},
        {"a byte-order mark before a title",
         "\xEF\xBB\xBF"
         "Quotes\nEPIC,Bid,Offer\n",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QuoteFileLayout layout = judgeQuoteFile(c.text);
        ASSERT_STREQ(kindName(layout.kind), kindName(Kind::kDelimited)) << layout.problem;
        EXPECT_EQ(layout.headerLine, c.headerLine);
        // The byte-order mark does not spoil the first column's name.
        EXPECT_EQ(layout.columns[F::kSymbol], 0);
        EXPECT_EQ(layout.columns[F::kBid], 1);
    }
}

TEST(QuoteFileLayout, LooksForTheHeaderOnlyInTheFirstLines) {
    // Builds exactly kMaxLinesAboveHeader title lines, the most the search may skip; one more line
    // pushes the header out of reach.
    std::string titles;
    for (int i = 0; i < kMaxLinesAboveHeader; ++i) {
        titles += "Title " + std::to_string(i + 1) + "\n";
    }
    const QuoteFileLayout found = judgeQuoteFile(titles + "EPIC,Bid\nVOD,71\n");
    ASSERT_STREQ(kindName(found.kind), kindName(Kind::kDelimited)) << found.problem;
    EXPECT_EQ(found.headerLine, kMaxLinesAboveHeader + 1);

    // With one title too many, the search stops short of the header and refuses the file with a
    // reason instead of reading further down.
    const QuoteFileLayout tooLow =
        judgeQuoteFile(titles + "One title too many\nEPIC,Bid\nVOD,71\n");
    EXPECT_STREQ(kindName(tooLow.kind), kindName(Kind::kNotQuotes));
    EXPECT_FALSE(tooLow.problem.empty());
}

TEST(QuoteFileLayout, KnowsJsonByItsFirstCharacter) {
    // Only the first character after whitespace and a byte-order mark decides: '[' or '{' makes
    // the text JSON even when nothing follows it, as in "\n\n{".
    for (const char* text :
         {"[{\"symbol\":\"VOD\"}]", "{\"quotes\":[]}", "  \r\n\t[", "\n\n{", "\xEF\xBB\xBF[{}]"}) {
        SCOPED_TRACE(text);
        const QuoteFileLayout layout = judgeQuoteFile(text);
        EXPECT_STREQ(kindName(layout.kind), kindName(Kind::kJson)) << layout.problem;
    }
}

TEST(QuoteFileLayout, KnowsASavedEsiPage) {
    // A saved ESI page must be told apart from the generic web pages that the next test refuses.
    const std::string page =
        "<html><head><title>ESI Stockwatch</title></head><body>\n"
        "<table><tr><td>FTSE 100: <font size=+1>9712.25</font></td></tr>\n"
        "<tr><td>Vodafone</td><td>71.50</td></tr></table>\n"
        "</body></html>\n";
    const QuoteFileLayout layout = judgeQuoteFile(page);
    EXPECT_STREQ(kindName(layout.kind), kindName(Kind::kEsiPage)) << layout.problem;
}

TEST(QuoteFileLayout, RefusesWhatHoldsNoQuotesAndSaysWhy) {
    struct {
        const char* name;
        std::string text;
        // This is a substring the problem must contain. Where it is empty, the case only requires
        // that some problem is given.
        const char* problemMentions;
    } cases[] = {
        {"a daily history",
         "Date,Open,High,Low,Close,Adj Close,Volume\n2026-12-09,1,2,0.5,1.5,1.5,100\n", "history"},
        {"a daily history under a title", "VOD.L\nDate,Open,High,Low,Close,Volume\n", "history"},
        {"a login page",
         "<html><head><title>Sign in</title></head><body><form>Password</form></body></html>",
         "web page"},
        {"a web page after blanks", "\r\n  <!DOCTYPE html>\n<html><body>Not found</body></html>",
         "web page"},
        {"empty", "", "is empty"},
        {"blanks only", "   \n", "is empty"},
        {"a byte-order mark only", "\xEF\xBB\xBF", "is empty"},
        {"binary", std::string("EPIC,Bid\nVOD,\0\x01\x02", 16), "not a text file"},
        {"names without prices", "Name,Sector\nVodafone,Telecoms\n", ""},
        {"a symbol without prices", "Symbol,Name,Volume\nVOD,Vodafone,100\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QuoteFileLayout layout = judgeQuoteFile(c.text);
        EXPECT_STREQ(kindName(layout.kind), kindName(Kind::kNotQuotes));
        EXPECT_FALSE(layout.problem.empty());
        EXPECT_NE(layout.problem.find(c.problemMentions), std::string::npos) << layout.problem;
    }
}

TEST(QuoteFileLayout, RefusesAHeaderTooLongToReadWithoutFailing) {
    std::string header = "Symbol,Bid";
    for (int i = 3; i <= 10000; ++i) {
        header += ",Column " + std::to_string(i);
    }
    // Makes sure the built header really passes 4096 characters, the size the test means to
    // exceed, before checking it is refused rather than crashing.
    ASSERT_GT(header.size(), 4096u);
    const QuoteFileLayout layout = judgeQuoteFile(header + "\nVOD,71\n");
    EXPECT_STREQ(kindName(layout.kind), kindName(Kind::kNotQuotes));
    EXPECT_FALSE(layout.problem.empty());
}

}  // namespace
}  // namespace quotarium
