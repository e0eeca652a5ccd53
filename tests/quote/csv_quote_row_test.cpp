/*
 * Tests for the pieces that read one CSV quote row. The header is matched to column indexes, and
 * then prices, EPIC symbols, dates and times are parsed from text fields. The fixture then turns a
 * whole line into a CsvQuoteRow, or into a problem message when it fails. Lines are split with
 * splitCsvLine first, and readCsvQuoteRow takes the split fields together with the columns found
 * from the header.
 */
#include "quote/csv_quote_row.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quote/csv_quote_columns.h"
#include "quote/csv_record_reader.h"

namespace quotarium {
namespace {

using Fields = std::vector<std::string>;

// Every test line is expected to split, so a quoting fault in test data is reported with the line
// itself.
Fields fieldsOf(const std::string& line) {
    Fields fields;
    EXPECT_TRUE(splitCsvLine(line, fields)) << line;
    return fields;
}

// Names match regardless of case, surrounding spaces and inner spaces, as " BID " and "Co de"
// show. Only whole names count, so "Last Price" and "Day High" match nothing. A column that is not
// found holds -1, and fieldCount keeps the header's width for checking rows.
TEST(CsvQuoteColumns, MatchesNamesInAnyOrderCaseAndSpacing) {
    std::optional<CsvQuoteColumns> columns = csvQuoteColumns(
        fieldsOf("Last Price,ask, BID ,Ticker,Chg,vol,Day High,Currency,Mid,Symbol,Low,Open"));
    ASSERT_TRUE(columns.has_value());
    // Ticker at 3 and Symbol at 9 both name the EPIC, and the earlier one is used.
    EXPECT_EQ(columns->epic, 3) << "the first EPIC column counts";
    EXPECT_EQ(columns->bid, 2);
    EXPECT_EQ(columns->offer, 1);
    EXPECT_EQ(columns->mid, 8) << "\"Last Price\" is no name of the mid";
    EXPECT_EQ(columns->change, 4);
    EXPECT_EQ(columns->volume, 5);
    EXPECT_EQ(columns->high, -1) << "\"Day High\" is not \"High\"";
    EXPECT_EQ(columns->low, 10);
    EXPECT_EQ(columns->open, 11);
    EXPECT_EQ(columns->currency, 7);
    EXPECT_EQ(columns->name, -1);
    EXPECT_EQ(columns->fieldCount, 12u);

    // Each alias case sets a pointer to the CsvQuoteColumns member it should fill, so one loop
    // checks every column.
    struct {
        const char* header;
        int CsvQuoteColumns::*column;
        int index;
    } aliases[] = {
        {"x,EPIC", &CsvQuoteColumns::epic, 1},     {"x,symbol", &CsvQuoteColumns::epic, 1},
        {"x,TICKER", &CsvQuoteColumns::epic, 1},   {"x,Co de", &CsvQuoteColumns::epic, 1},
        {"epic,Ask", &CsvQuoteColumns::offer, 1},  {"epic,Offer", &CsvQuoteColumns::offer, 1},
        {"epic,Price", &CsvQuoteColumns::mid, 1},  {"epic,LAST", &CsvQuoteColumns::mid, 1},
        {"epic,chg", &CsvQuoteColumns::change, 1}, {"epic,Vol", &CsvQuoteColumns::volume, 1},
        {"epic,Date", &CsvQuoteColumns::date, 1},  {"epic,time", &CsvQuoteColumns::time, 1},
        {"epic,Name", &CsvQuoteColumns::name, 1},
    };
    for (const auto& alias : aliases) {
        SCOPED_TRACE(alias.header);
        columns = csvQuoteColumns(fieldsOf(alias.header));
        ASSERT_TRUE(columns.has_value());
        EXPECT_EQ((*columns).*alias.column, alias.index);
    }
}

// A header is refused without a column whose whole name is an EPIC alias, so "EPICS" does not
// count.
TEST(CsvQuoteColumns, AHeaderWithoutAnEpicIsNone) {
    for (const char* header : {"Name,Bid,Offer", "<html><head>", "", "EPICS,Bid"}) {
        SCOPED_TRACE(header);
        EXPECT_FALSE(csvQuoteColumns(fieldsOf(header)).has_value());
    }
}

// A leading pound sign, in UTF-8 or as a single byte, marks pounds. The minus may come before or
// after it. A trailing p, with or without a space, marks pence. Commas between digit groups are
// dropped.
TEST(CsvPrice, ReadsSignsPoundsPenceAndSeparators) {
    struct {
        const char* text;
        double value;
        CsvPriceUnit unit;
    } cases[] = {
        {"123.45", 123.45, CsvPriceUnit::kUnmarked},
        {" 7 ", 7, CsvPriceUnit::kUnmarked},
        {"1,234.5", 1234.5, CsvPriceUnit::kUnmarked},
        {"+2.25", 2.25, CsvPriceUnit::kUnmarked},
        {"-2.25", -2.25, CsvPriceUnit::kUnmarked},
        {".5", 0.5, CsvPriceUnit::kUnmarked},
        {"12.", 12, CsvPriceUnit::kUnmarked},
        {"\xC2\xA3"
         "1.23",
         1.23, CsvPriceUnit::kPounds},
        {"\xA3"
         "1,114.82",
         1114.82, CsvPriceUnit::kPounds},
        {"-\xC2\xA3"
         "0.50",
         -0.5, CsvPriceUnit::kPounds},
        {"\xC2\xA3-0.50", -0.5, CsvPriceUnit::kPounds},
        {"12.5p", 12.5, CsvPriceUnit::kPence},
        {"12.5 p", 12.5, CsvPriceUnit::kPence},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<CsvPrice> price = parseCsvPrice(c.text);
        ASSERT_TRUE(price.has_value());
        EXPECT_DOUBLE_EQ(price->value, c.value);
        EXPECT_EQ(price->unit, c.unit);
    }
}

// Refused forms include misplaced commas, a pound sign together with p, the word pence, exponents,
// nan and inf, a doubled sign, other currency signs, and a bare sign or p.
TEST(CsvPrice, RefusesTextThatIsNoPrice) {
    for (const char* text : {"", "abc", "12abc", "1.2.3", "12,", ",12", "1,,2", "\xC2\xA3",
                             "\xC2\xA3"
                             "12p",
                             "12 pence", "nan", "inf", "1e5", "--1", "$12", "12.5.", "p"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseCsvPrice(text).has_value());
    }
}

// 400 nines overflow to infinity instead of failing or giving zero, so the caller's range check
// catches it.
TEST(CsvPrice, AHugeNumberIsInfiniteNotZero) {
    std::optional<CsvPrice> price = parseCsvPrice(std::string(400, '9'));
    ASSERT_TRUE(price.has_value());
    EXPECT_GT(price->value, kMaxCsvPrice);
}

// Spaces and one exchange suffix are dropped: "BT.A.L" keeps "BT.A", and "BP." keeps its trailing
// dot. Case is kept, except that ^FTSE in any case and UKX.L both become UKX. Empty text, inner
// spaces, control bytes and the 13-character symbol give an empty EPIC.
TEST(CsvEpic, DropsTheExchangeAndNamesTheIndex) {
    struct {
        const char* symbol;
        const char* epic;
    } cases[] = {
        {"VOD", "VOD"},     {" VOD.L ", "VOD"},    {"vod.l", "vod"}, {"BT.A.L", "BT.A"},
        {"AZN:LSE", "AZN"}, {"BP.", "BP."},        {"^FTSE", "UKX"}, {"^ftse", "UKX"},
        {"UKX", "UKX"},     {"UKX.L", "UKX"},      {".L", ""},       {"", ""},
        {"B D", ""},        {"ABCDEFGHIJKLM", ""}, {"ABC\x01", ""},  {"FTSE", "FTSE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(csvEpic(c.symbol), c.epic);
    }
}

// Dates are d/m/y with a two- or four-digit year, or y-m-d. They must be real calendar days, so 29
// February 2025 and 31 April fail, and 1889 is refused. Times are h:mm or h:mm:ss, with hours
// below 24 and minutes and seconds below 60.
TEST(CsvDateAndTime, ReadBothDateFormsAndBothTimeForms) {
    struct {
        const char* text;
        std::optional<Date> date;
    } dates[] = {
        {"09/12/2026", Date::fromParts(9, 12, 2026)},
        {"9/1/2026", Date::fromParts(9, 1, 2026)},
        {"09/12/26", Date::fromParts(9, 12, 2026)},
        {"2026-12-09", Date::fromParts(9, 12, 2026)},
        {"2024-02-29", Date::fromParts(29, 2, 2024)},
        {"2025-02-29", std::nullopt},
        {"31/04/2026", std::nullopt},
        {"00/00/0000", std::nullopt},
        {"12/09/226", std::nullopt},
        {"2026/12/09", std::nullopt},
        {"9 Dec 2026", std::nullopt},
        {"1889-01-01", std::nullopt},
        {"09/12/2026x", std::nullopt},
    };
    for (const auto& c : dates) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseCsvDate(c.text), c.date);
    }
    struct {
        const char* text;
        std::optional<Time> time;
    } times[] = {
        {"16:35", Time(16, 35)},    {"9:05", Time(9, 5)},    {"16:35:07", Time(16, 35, 7)},
        {"00:00", Time(0, 0)},      {"24:00", std::nullopt}, {"12:60", std::nullopt},
        {"12:00:60", std::nullopt}, {"12", std::nullopt},    {"12:00:00:00", std::nullopt},
        {"CLOSE", std::nullopt},    {"12:5x", std::nullopt}, {"123:00", std::nullopt},
    };
    for (const auto& c : times) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseCsvTime(c.text), c.time);
    }
}

class CsvQuoteRowTest : public ::testing::Test {
protected:
    std::optional<CsvQuoteRow> read(const std::string& header, const std::string& line) {
        std::optional<CsvQuoteColumns> columns = csvQuoteColumns(fieldsOf(header));
        EXPECT_TRUE(columns.has_value());
        // The problem is cleared first, so each check sees only the message from its own row.
        problem.clear();
        return readCsvQuoteRow(fieldsOf(line), *columns, problem);
    }
    std::string problem;
};

// GBP rows and pound-signed fields are multiplied by 100: 114.74 becomes 11474, and a change of
// -0.5 becomes -50. A field marked p stays in pence even in a GBP row. A missing mid is the
// average of bid and offer, 70 and 72 giving 71, but it stays 0 when one side is missing. The UKX
// row stays in points despite GBP.
TEST_F(CsvQuoteRowTest, ConvertsPoundsAndFillsAMissingMid) {
    struct {
        const char* name;
        const char* header;
        const char* line;
        double bid, offer, mid, change;
    } cases[] = {
        {"pence", "EPIC,Bid,Offer,Mid,Change", "VOD,71.5,72,71.75,-0.25", 71.5, 72, 71.75, -0.25},
        {"GBX", "EPIC,Bid,Offer,Mid,Currency", "VOD,71.5,72,71.75,GBX", 71.5, 72, 71.75, 0},
        {"GBp", "EPIC,Bid,Offer,Mid,Currency", "VOD,71.5,72,71.75,GBp", 71.5, 72, 71.75, 0},
        {"GBP", "EPIC,Bid,Offer,Mid,Change,Currency", "AZN,114.74,114.9,114.82,-0.5,GBP", 11474,
         11490, 11482, -50},
        {"pound sign", "EPIC,Bid,Offer",
         "AZN,\xC2\xA3"
         "114.74,\xA3"
         "114.90",
         11474, 11490, 11482, 0},
        {"p in a GBP row", "EPIC,Bid,Offer,Currency", "VOD,71.5p,72p,GBP", 71.5, 72, 71.75, 0},
        {"missing mid", "EPIC,Bid,Offer,Mid", "VOD,70,72,", 70, 72, 71, 0},
        {"one side only", "EPIC,Bid,Mid", "VOD,70,", 70, 0, 0, 0},
        {"thousands", "EPIC,Bid,Offer", "AZN,\"11,474\",\"11,490.5\"", 11474, 11490.5, 11482.25, 0},
        {"index in points", "EPIC,Mid,Change,Currency", "^FTSE,\"9,712.25\",32.25,GBP", 0, 0,
         9712.25, 32.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<CsvQuoteRow> row = read(c.header, c.line);
        ASSERT_TRUE(row.has_value()) << problem;
        EXPECT_NEAR(row->quote.bid, c.bid, 1e-9);
        EXPECT_NEAR(row->quote.offer, c.offer, 1e-9);
        EXPECT_NEAR(row->quote.mid, c.mid, 1e-9);
        EXPECT_NEAR(row->quote.change, c.change, 1e-9);
    }
}

TEST_F(CsvQuoteRowTest, PoundsBecomeWholePenceExactly) {
    // 1.13 x 100 in floating point is 112.99999999999999, which would store a
    // bid a quarter penny low.
    std::optional<CsvQuoteRow> row = read("EPIC,Bid,Offer,Currency",
                                          "VOD,1.13,\xA3"
                                          "1.14,GBP");
    ASSERT_TRUE(row.has_value()) << problem;
    EXPECT_EQ(row->quote.bid, 113);
    EXPECT_EQ(row->quote.offer, 114);
    // The mid comes from the exact pence: (113 + 114) / 2 = 113.5.
    EXPECT_EQ(row->quote.mid, 113.5);
}

// The columns are in reverse order, to show that values are found by index and not by position.
// The symbol VOD.L is cut to VOD.
TEST_F(CsvQuoteRowTest, ReadsEveryColumn) {
    std::optional<CsvQuoteRow> row = read(
        "Time,Date,Volume,Open,Low,High,Change,Mid,Offer,Bid,Name,EPIC",
        "12:05:30,09/12/2026,\"1,234,567\",70,69.5,73,+1.5,71.75,72,71.5,Vodafone Group,VOD.L");
    ASSERT_TRUE(row.has_value()) << problem;
    EXPECT_EQ(row->epic, "VOD");
    EXPECT_EQ(row->name, "Vodafone Group");
    EXPECT_EQ(row->quote.open, 70);
    EXPECT_EQ(row->quote.low, 69.5);
    EXPECT_EQ(row->quote.high, 73);
    EXPECT_EQ(row->quote.volume, 1234567u);
    EXPECT_EQ(row->quote.date, Date::fromParts(9, 12, 2026));
    EXPECT_EQ(row->quote.time, Time(12, 5, 30));
    EXPECT_TRUE(row->hasDate);
    EXPECT_TRUE(row->hasTime);
    EXPECT_FALSE(row->quote.isClose);

    // Empty date and time fields leave hasDate and hasTime false and the date empty, which tells
    // the file reader to use the clock instead.
    row = read("EPIC,Mid,Date,Time", "VOD,71,,");
    ASSERT_TRUE(row.has_value()) << problem;
    EXPECT_FALSE(row->hasDate);
    EXPECT_FALSE(row->hasTime);
    EXPECT_TRUE(row->quote.date.isEmpty());
}

// Names are stored in Windows-1252: UTF-8 text is converted, single bytes already in that encoding
// are kept, and a character it lacks becomes "?". A 37-character name keeps its first 22
// characters, trailing space included. A UKX row takes a fixed index name whatever the file says.
TEST_F(CsvQuoteRowTest, NamesAreWindows1252AndCut) {
    struct {
        const char* name;
        const char* line;
        std::string stored;
    } cases[] = {
        {"UTF-8", "VOD,Soci\xC3\xA9t\xC3\xA9 \xE2\x80\x93 \xE2\x82\xAC", "Soci\xE9t\xE9 \x96 \x80"},
        {"Windows-1252 already", "VOD,Soci\xE9t\xE9", "Soci\xE9t\xE9"},
        {"no such character", "VOD,\xE4\xB8\xAD Co", "? Co"},
        {"long", "VOD,Vodafone Group Public Limited Company", "Vodafone Group Public "},
        {"index", "UKX,Footsie", "FTSE 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<CsvQuoteRow> row = read("EPIC,Name", c.line);
        ASSERT_TRUE(row.has_value()) << problem;
        EXPECT_EQ(row->name, c.stored);
    }
}

// Each problem names the first thing wrong. The field count is checked in both directions against
// the header's 5. £999999 becomes 99999900 pence before the range check, so it fails just as
// 99999999 pence does.
TEST_F(CsvQuoteRowTest, BadRowsSayWhy) {
    struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"VOD,71", "2 fields where the header has 5"},
        {"VOD,71,72,73,GBX,extra", "6 fields where the header has 5"},
        {",71,72,73,", "no EPIC"},
        {"V O D,71,72,73,", "no EPIC"},
        {"VOD,seventy,72,73,", "Bid is not a number"},
        {"VOD,71,72,N/A,", "Mid is not a number"},
        {"VOD,-71,72,73,", "Bid is negative"},
        {"VOD,71,72,99999999,", "Mid is out of range"},
        {"VOD,71,72,\xC2\xA3"
         "999999,",
         "Mid is out of range"},
        {"VOD,71,72,73,USD", "Currency USD is not sterling"},
        {"VOD,71,72,73,gbpence", "Currency gbpence is not sterling"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_FALSE(read("EPIC,Bid,Offer,Mid,Currency", c.line).has_value());
        EXPECT_EQ(problem, c.problem);
    }
    // Volume takes no p mark and no sign. Dates and times must pass the same calendar and clock
    // checks as above.
    struct {
        const char* header;
        const char* line;
        const char* problem;
    } others[] = {
        {"EPIC,Volume", "VOD,-5", "Volume is negative"},
        {"EPIC,Volume", "VOD,5p", "Volume is not a number"},
        {"EPIC,Date", "VOD,31/02/2026", "Date is not a date"},
        {"EPIC,Time", "VOD,25:00", "Time is not a time"},
    };
    for (const auto& c : others) {
        SCOPED_TRACE(c.line);
        EXPECT_FALSE(read(c.header, c.line).has_value());
        EXPECT_EQ(problem, c.problem);
    }
}

}  // namespace
}  // namespace quotarium
