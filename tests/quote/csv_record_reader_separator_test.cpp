/*
 * Checks that splitCsvLine and CsvRecordReader split at a chosen separator character, semicolon or
 * tab, instead of the default comma. Table cases pass each line and its expected fields through
 * expectSplit, and quotes that do not pair up must make the split fail. recordsOf reads a whole
 * text through the reader and flattens each record to its line number and fields, so one
 * comparison checks a whole input. The reader cases also show that the separator can change
 * mid-stream through setSeparator followed by resplit, and that the new separator holds for the
 * lines after.
 */
#include "quote/csv_record_reader.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

using Fields = std::vector<std::string>;

// One input line and the fields it must split into; line points at a string literal, so each case
// lives for the whole test.
struct SplitCase {
    const char* line;
    Fields fields;
};

// A refused split fails the case before the comparison, so a false return is not reported as a
// field mismatch; SCOPED_TRACE names the line in any failure.
void expectSplit(const SplitCase& c, char separator) {
    SCOPED_TRACE(c.line);
    Fields fields;
    ASSERT_TRUE(splitCsvLine(c.line, fields, separator));
    EXPECT_EQ(fields, c.fields);
}

// The cases cover empty fields on both sides of a separator, a separator inside quotes, doubled
// quotes, trimmed blanks around a quoted field next to kept blanks in a plain one, and a line with
// no separator giving one field.
TEST(CsvSeparator, SplitsAtSemicolons) {
    const SplitCase cases[] = {
        {"Symbol;Name;Bid (p)", {"Symbol", "Name", "Bid (p)"}},
        // Commas are the decimal mark where semicolons separate fields.
        {"VOD;71,50;72,25", {"VOD", "71,50", "72,25"}},
        {"a;;c;", {"a", "", "c", ""}},
        {"\"Smith; Jones\";VOD", {"Smith; Jones", "VOD"}},
        {"\"say \"\"hi\"\"\";x", {"say \"hi\"", "x"}},
        {"  \"padded\"  ; b ", {"padded", " b "}},
        {"no separator", {"no separator"}},
    };
    for (const SplitCase& c : cases) {
        expectSplit(c, ';');
    }
}

// A tab is both a separator and a blank here, so these cases show that a separating tab is never
// trimmed as padding: leading, trailing and doubled tabs each give an empty field, and commas and
// semicolons are plain text.
TEST(CsvSeparator, SplitsAtTabsAndKeepsEmptyFieldsBetweenThem) {
    const SplitCase cases[] = {
        {"a\tb\tc", {"a", "b", "c"}},
        // A tab that separates is never padding: two tabs hold an empty field.
        {"a\t\tb", {"a", "", "b"}},
        {"\ta", {"", "a"}},
        {"a\t", {"a", ""}},
        {"\t\t", {"", "", ""}},
        {"\t\"quoted\"", {"", "quoted"}},
        {"\"quoted\"\t\tb", {"quoted", "", "b"}},
        // Blanks around a quoted field are padding; blanks in a plain one are kept.
        {" \"a\" \t b ", {"a", " b "}},
        {"\"Smith\tJones\"\tVOD", {"Smith\tJones", "VOD"}},
        {"11,474.00\t1;2", {"11,474.00", "1;2"}},
    };
    for (const SplitCase& c : cases) {
        expectSplit(c, '\t');
    }
}

// With a comma separator a tab is only blank space, so the tabs on both sides of the quoted field
// are dropped like spaces.
TEST(CsvSeparator, TabsAroundAQuotedFieldArePaddingWhenCommasSeparate) {
    Fields fields;
    ASSERT_TRUE(splitCsvLine("\t\"a\"\t,b", fields, ','));
    EXPECT_EQ(fields, (Fields{"a", "b"}));
}

// Each line either leaves a quote open to its end or puts text between a closing quote and the
// next separator; either separator must refuse both.
TEST(CsvSeparator, RefusesQuotesThatDoNotPairUp) {
    struct {
        const char* line;
        char separator;
    } cases[] = {
        {"\"open;VOD", ';'},
        {"\"closed\"text;VOD", ';'},
        {"\"open\tVOD", '\t'},
        {"\"closed\"text\tVOD", '\t'},
        // Text after a closing quote, before the tab that separates.
        {"\"closed\" x\tVOD", '\t'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Fields fields;
        EXPECT_FALSE(splitCsvLine(c.line, fields, c.separator));
    }
}

// Every record of `text` as its fields joined by "|".
std::vector<std::string> recordsOf(const std::string& text, char separator) {
    std::istringstream input(text);
    CsvRecordReader reader(input, separator);
    std::vector<std::string> records;
    while (reader.next()) {
        std::string record = std::to_string(reader.lineNumber()) + ":";
        // A record with any status other than kFields is tagged and its fields are still appended,
        // so a refused line shows up rather than vanishing.
        if (reader.status() != CsvRecordReader::Status::kFields) {
            record += " not read";
        }
        for (const std::string& field : reader.fields()) {
            record += field + "|";
        }
        records.push_back(record);
    }
    return records;
}

TEST(CsvSeparator, TheReaderSplitsEveryRecordAtItsSeparator) {
    // The CR LF ends are dropped before splitting, and "71,5" stays one field because the comma is
    // plain text when semicolons separate.
    EXPECT_EQ(recordsOf("EPIC;Bid\r\nVOD;71,5\r\n", ';'),
              (std::vector<std::string>{"1:EPIC|Bid|", "2:VOD|71,5|"}));
    EXPECT_EQ(recordsOf("EPIC\tBid\tOffer\nVOD\t\t72\n", '\t'),
              (std::vector<std::string>{"1:EPIC|Bid|Offer|", "2:VOD||72|"}));
    // The default stays the comma.
    std::istringstream input("a;b,c\n");
    // Built without a separator, the reader splits at commas, so "a;b" stays one field.
    CsvRecordReader reader(input);
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.fields(), (Fields{"a;b", "c"}));
}

TEST(CsvSeparator, ALineCanBeSplitAgainAtAnotherSeparator) {
    std::istringstream input("Symbol;Name,Inc;Bid\nVOD;Vodafone;71\n");
    CsvRecordReader reader(input);
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.line(), "Symbol;Name,Inc;Bid");
    EXPECT_EQ(reader.fields(), (Fields{"Symbol;Name", "Inc;Bid"}));
    // The default comma split the header wrongly into two fields; resplit splits the kept line
    // again at the new separator without reading more input, and sets the status.
    reader.setSeparator(';');
    reader.resplit();
    EXPECT_EQ(reader.status(), CsvRecordReader::Status::kFields);
    EXPECT_EQ(reader.fields(), (Fields{"Symbol", "Name,Inc", "Bid"}));
    // The separator set holds for the lines after.
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.fields(), (Fields{"VOD", "Vodafone", "71"}));
    EXPECT_EQ(reader.lineNumber(), 2);
}

TEST(CsvSeparator, ALineOfBlanksAndTabsIsPassedOverEvenWhenTabsSeparate) {
    EXPECT_EQ(recordsOf("a\tb\n\t\t\n \t \nc\td\n", '\t'),
              (std::vector<std::string>{"1:a|b|", "4:c|d|"}));
}

}  // namespace
}  // namespace quotarium
