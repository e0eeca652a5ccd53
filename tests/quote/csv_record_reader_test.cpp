/*
 * Covers comma splitting with splitCsvLine and the line handling of CsvRecordReader. The split
 * cases fix how quotes are stripped, doubled quotes kept as one, and blanks around quoted fields
 * trimmed. The reader cases fix line ends, a leading byte-order mark, blank and malformed lines,
 * and the cap on line length. recordsOf turns each record into its line number plus either its
 * fields or its status word, so a whole input is checked in one comparison.
 */
#include "quote/csv_record_reader.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

using Fields = std::vector<std::string>;
using Status = CsvRecordReader::Status;

// An empty line gives one empty field rather than none, a quote inside a plain field stays as
// text, and a lone pair of quotes gives one empty field.
TEST(CsvLine, SplitsFieldsAndUnquotes) {
    struct {
        const char* line;
        Fields fields;
    } cases[] = {
        {"EPIC,Bid,Offer", {"EPIC", "Bid", "Offer"}},
        {"", {""}},
        {"a,,c,", {"a", "", "c", ""}},
        {"\"Smith, Jones & Co\",VOD", {"Smith, Jones & Co", "VOD"}},
        {"\"1,234.50\",\"2,000\"", {"1,234.50", "2,000"}},
        {"\"say \"\"cheese\"\"\",x", {"say \"cheese\"", "x"}},
        {"  \"padded\"  , b ", {"padded", " b "}},
        {"un\"quoted\",x", {"un\"quoted\"", "x"}},
        {"\"\"", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Fields fields;
        ASSERT_TRUE(splitCsvLine(c.line, fields));
        EXPECT_EQ(fields, c.fields);
    }
}

TEST(CsvLine, RefusesQuotesThatDoNotPairUp) {
    // An unclosed quote at the start or in a later field, and text straight after a closing quote,
    // are all refused.
    for (const char* line : {"\"open,VOD", "VOD,\"1,234", "\"closed\"text,VOD"}) {
        SCOPED_TRACE(line);
        Fields fields;
        EXPECT_FALSE(splitCsvLine(line, fields));
    }
}

// Every record of `text` as "line: fields joined by |", or "line: too long"
// and "line: malformed".
std::vector<std::string> recordsOf(const std::string& text) {
    std::istringstream input(text);
    CsvRecordReader reader(input);
    std::vector<std::string> records;
    while (reader.next()) {
        std::string record = std::to_string(reader.lineNumber()) + ":";
        // A refused or over-long line still comes back from next() as a record, so its status, not
        // the end of the loop, reports it.
        switch (reader.status()) {
            case Status::kTooLong:
                record += " too long";
                break;
            case Status::kMalformed:
                record += " malformed";
                break;
            case Status::kFields:
                for (const std::string& field : reader.fields()) {
                    record += " " + field + " |";
                }
                break;
        }
        records.push_back(record);
    }
    return records;
}

TEST(CsvRecordReader, ReadsLinesWhateverTheirEndsAndSkipsBlankOnes) {
    struct {
        const char* name;
        std::string text;
        std::vector<std::string> records;
    } cases[] = {
        {"LF", "a,b\nc,d\n", {"1: a | b |", "2: c | d |"}},
        {"CR LF", "a,b\r\nc,d\r\n", {"1: a | b |", "2: c | d |"}},
        {"CR alone", "a,b\rc,d", {"1: a | b |", "2: c | d |"}},
        {"no end to the last line", "a\nb", {"1: a |", "2: b |"}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "EPIC,Bid\nVOD,1\n",
         {"1: EPIC | Bid |", "2: VOD | 1 |"}},
        {"blank lines between", "\n  \t\r\na\n\nb\n", {"3: a |", "5: b |"}},
        {"empty input", "", {}},
        {"a bad line between good ones", "a\n\"b\nc\n", {"1: a |", "2: malformed", "3: c |"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recordsOf(c.text), c.records);
    }
}

TEST(CsvRecordReader, AByteOrderMarkCountsOnlyAtTheStart) {
    EXPECT_EQ(recordsOf("a\n\xEF\xBB\xBF"
                        "b\n"),
              (std::vector<std::string>{"1: a |",
                                        "2: \xEF\xBB\xBF"
                                        "b |"}));
}

TEST(CsvRecordReader, KeepsNoMoreThanOneCappedLine) {
    // A line of a megabyte is skipped to its end without being kept, and the
    // next line is read as usual.
    std::string text = "EPIC,Bid\n" + std::string(1 << 20, 'x') + "\nVOD,1\n";
    EXPECT_EQ(recordsOf(text),
              (std::vector<std::string>{"1: EPIC | Bid |", "2: too long", "3: VOD | 1 |"}));
    const std::string longest(CsvRecordReader::kMaxLineLength, 'y');
    // A line of exactly kMaxLineLength characters is read whole and one more character makes it
    // too long, so the cap is inclusive.
    EXPECT_EQ(recordsOf(longest + "\n" + longest + "y\n"),
              (std::vector<std::string>{"1: " + longest + " |", "2: too long"}));
}

}  // namespace
}  // namespace quotarium
