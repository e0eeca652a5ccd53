/*
 * Tests the reading of quote file headers. quoteColumnKey folds a column name to a key, and
 * columnUnit splits a closing bracketed unit off a name. quoteColumns builds a QuoteColumns giving
 * each field's column index and unit, and whether the header describes quotes, a daily history, or
 * neither. Headers are written as one CSV line and split with splitCsvLine, as a file's first line
 * would be.
 */
#include "quote/quote_columns.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "quote/csv_record_reader.h"

namespace quotarium {
namespace {

using F = QuoteField;

// Names each PriceUnit so EXPECT_STREQ prints a readable unit; "?" is reached only for a value
// outside the four enumerators listed.
const char* unitName(PriceUnit unit) {
    switch (unit) {
        case PriceUnit::kUnmarked:
            return "unmarked";
        case PriceUnit::kPence:
            return "pence";
        case PriceUnit::kPounds:
            return "pounds";
        case PriceUnit::kOther:
            return "other";
    }
    return "?";
}

// The columns of a header written as one comma-separated line.
QuoteColumns columnsOf(std::string_view line) {
    std::vector<std::string> fields;
    // A failed split is recorded as a test failure, but the columns are still built from the
    // fields it gave back.
    EXPECT_TRUE(splitCsvLine(line, fields));
    return quoteColumns(fields);
}

// Keys keep only letters and digits, in lower case, except that '%' becomes "pct" where it stands.
// That is why "% Change" and "Change %" give different keys, and "Net_Chg." loses its underscore
// and point.
TEST(QuoteColumns, MatchesNamesByTheirLettersAndDigits) {
    struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"Last Price", "lastprice"}, {"% Change", "pctchange"},
        {"Change %", "changepct"},   {"EPIC", "epic"},
        {"Adj Close", "adjclose"},   {"Net_Chg.", "netchg"},
        {"52 Wk High", "52wkhigh"},  {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quoteColumnKey(c.name), c.key);
    }
}

// A unit is taken only from a round or square bracket that ends the name. The bare name drops the
// bracket and the blank before it. A bracket naming no currency, as (%) or (delayed), leaves the
// name whole and the unit kUnmarked.
TEST(QuoteColumns, TakesTheUnitFromTheBracketAtTheEndOfAName) {
    struct {
        const char* name;
        PriceUnit unit;
        const char* bareName;
    } cases[] = {
        {"Price (GBX)", PriceUnit::kPence, "Price"},
        {"Price (GBp)", PriceUnit::kPence, "Price"},
        {"Bid (p)", PriceUnit::kPence, "Bid"},
        {"Bid (pence)", PriceUnit::kPence, "Bid"},
        {"Bid(p)", PriceUnit::kPence, "Bid"},
        // "GBp" and "GBP" differ only in the case of one letter, and a hundredfold.
        {"Price (GBP)", PriceUnit::kPounds, "Price"},
        {"Last [\xC2\xA3]", PriceUnit::kPounds, "Last"},
        {"Last (\xA3)", PriceUnit::kPounds, "Last"},
        {"Offer (pounds)", PriceUnit::kPounds, "Offer"},
        {"Price (USD)", PriceUnit::kOther, "Price"},
        {"Price (EUR)", PriceUnit::kOther, "Price"},
        {"Price ($)", PriceUnit::kOther, "Price"},
        {"Price (\xE2\x82\xAC)", PriceUnit::kOther, "Price"},
        {"Change (%)", PriceUnit::kUnmarked, "Change (%)"},
        {"Price", PriceUnit::kUnmarked, "Price"},
        {"Price (delayed)", PriceUnit::kUnmarked, "Price (delayed)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string_view bare;
        EXPECT_STREQ(unitName(columnUnit(c.name, bare)), unitName(c.unit));
        EXPECT_EQ(bare, c.bareName);
    }
}

// Close is the only price column, so it is taken as the mid. With Symbol and Time alongside Date,
// the header counts as quotes and not as a daily history.
TEST(QuoteColumns, FindsTheFiguresOfADownloadWithCloseAsTheMid) {
    const QuoteColumns columns = columnsOf("Symbol,Date,Time,Open,High,Low,Close,Volume");
    EXPECT_EQ(columns[F::kSymbol], 0);
    EXPECT_EQ(columns[F::kDate], 1);
    EXPECT_EQ(columns[F::kTime], 2);
    EXPECT_EQ(columns[F::kOpen], 3);
    EXPECT_EQ(columns[F::kHigh], 4);
    EXPECT_EQ(columns[F::kLow], 5);
    EXPECT_EQ(columns[F::kMid], 6);
    EXPECT_EQ(columns[F::kVolume], 7);
    EXPECT_FALSE(columns.has(F::kBid));
    EXPECT_FALSE(columns.has(F::kOffer));
    EXPECT_FALSE(columns.has(F::kName));
    EXPECT_EQ(columns.fieldCount, 8u);
    EXPECT_FALSE(columns.adjustedClose);
    EXPECT_TRUE(columns.isQuoteHeader());
    EXPECT_FALSE(columns.isHistoryHeader());
}

// Ticker and Price serve as symbol and mid, Bid Price and Ask Price as bid and offer, and Net
// Change as the amount of change rather than a percentage.
TEST(QuoteColumns, FindsTheFiguresOfABrokersExport) {
    const QuoteColumns ticker = columnsOf("Ticker,Price,Change");
    EXPECT_EQ(ticker[F::kSymbol], 0);
    EXPECT_EQ(ticker[F::kMid], 1);
    EXPECT_EQ(ticker[F::kChange], 2);
    EXPECT_TRUE(ticker.isQuoteHeader());

    const QuoteColumns named = columnsOf("Last Price,Bid Price,Ask Price,Net Change,Symbol");
    EXPECT_EQ(named[F::kMid], 0);
    EXPECT_EQ(named[F::kBid], 1);
    EXPECT_EQ(named[F::kOffer], 2);
    EXPECT_EQ(named[F::kChange], 3);
    EXPECT_EQ(named[F::kSymbol], 4);
    EXPECT_FALSE(named.has(F::kChangePercent));
    EXPECT_TRUE(named.isQuoteHeader());

    // % Change goes to the percentage field and plain Change to the amount, each in its own place.
    const QuoteColumns percent = columnsOf("EPIC,Mid,% Change,Change,Currency");
    EXPECT_EQ(percent[F::kChangePercent], 2);
    EXPECT_EQ(percent[F::kChange], 3);
    EXPECT_EQ(percent[F::kCurrency], 4);
}

TEST(QuoteColumns, KnowsADailyHistoryFromQuotes) {
    // Date and Close with no symbol make this a daily history, and Adj Close sets the
    // adjustedClose flag.
    const QuoteColumns history = columnsOf("Date,Open,High,Low,Close,Adj Close,Volume");
    EXPECT_TRUE(history.adjustedClose);
    EXPECT_TRUE(history.isHistoryHeader());
    EXPECT_FALSE(history.isQuoteHeader());
    // "Adj Close" is not the close: the mid is the plain Close.
    EXPECT_EQ(history[F::kMid], 4);

    // Name and Sector map at most to the name field, which makes neither a quote header nor a
    // history one.
    const QuoteColumns neither = columnsOf("Name,Sector");
    EXPECT_FALSE(neither.isQuoteHeader());
    EXPECT_FALSE(neither.isHistoryHeader());
    EXPECT_EQ(neither[F::kName], 0);

    // A symbol without any price gives no quotes either.
    EXPECT_FALSE(columnsOf("Symbol,Name,Volume").isQuoteHeader());
    EXPECT_FALSE(columnsOf("Symbol,Name,Volume").isHistoryHeader());
}

// When several names map to one field, the one of higher precedence wins wherever it stands. Mid
// and Last beat Close, Last Price beats Price, Offer beats Ask, and EPIC beats Ticker and Symbol.
// Bid is chosen over Bid Price, and of two columns named Mid the first is taken.
TEST(QuoteColumns, TakesTheNameOfMostPrecedenceAndTheFirstOfTwins) {
    struct {
        const char* header;
        QuoteField field;
        int index;
    } cases[] = {
        {"Close,Mid,Symbol", F::kMid, 1},          {"Close,Last,Symbol", F::kMid, 1},
        {"Price,Last Price,Symbol", F::kMid, 1},   {"Symbol,Mid,Mid", F::kMid, 1},
        {"Symbol,Bid,Bid Price", F::kBid, 1},      {"Ask,Offer,Symbol", F::kOffer, 1},
        {"Ticker,Symbol,EPIC,Mid", F::kSymbol, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(columnsOf(c.header)[c.field], c.index);
    }
}

TEST(QuoteColumns, IgnoresCaseBlanksAndUnknownColumns) {
    const QuoteColumns columns = columnsOf(" epic , NAME,Sector,  BID ,offer,Market Cap");
    EXPECT_EQ(columns[F::kSymbol], 0);
    EXPECT_EQ(columns[F::kName], 1);
    EXPECT_EQ(columns[F::kBid], 3);
    EXPECT_EQ(columns[F::kOffer], 4);
    // fieldCount is 6 though Sector and Market Cap match no field, so it counts every column of
    // the header.
    EXPECT_EQ(columns.fieldCount, 6u);
}

// Each figure takes the unit of its own column; Mid, with no bracket, stays unmarked, and sterling
// units leave otherUnit empty.
TEST(QuoteColumns, CarriesEachColumnsUnitToItsFigure) {
    const QuoteColumns columns =
        columnsOf("Symbol,Bid (p),Offer (GBP),Mid,High (GBX),Low [\xC2\xA3]");
    EXPECT_EQ(columns[F::kBid], 1);
    EXPECT_EQ(columns[F::kOffer], 2);
    EXPECT_EQ(columns[F::kHigh], 4);
    EXPECT_EQ(columns[F::kLow], 5);
    EXPECT_STREQ(unitName(columns.unitOf(F::kBid)), "pence");
    EXPECT_STREQ(unitName(columns.unitOf(F::kOffer)), "pounds");
    EXPECT_STREQ(unitName(columns.unitOf(F::kMid)), "unmarked");
    EXPECT_STREQ(unitName(columns.unitOf(F::kHigh)), "pence");
    EXPECT_STREQ(unitName(columns.unitOf(F::kLow)), "pounds");
    EXPECT_TRUE(columns.otherUnit.empty());
}

// Price (USD) still serves as the mid, but marked kOther, with the unit's text kept in otherUnit.
// Change (%) keeps its bracket in its name and is read as the percentage change.
TEST(QuoteColumns, NamesAUnitThatIsNotSterling) {
    const QuoteColumns columns = columnsOf("Symbol,Price (USD),Change (%),Bid (EUR)");
    EXPECT_EQ(columns[F::kMid], 1);
    EXPECT_STREQ(unitName(columns.unitOf(F::kMid)), "other");
    EXPECT_EQ(columns[F::kChangePercent], 2);
    // The first such unit is the one named.
    EXPECT_NE(columns.otherUnit.find("USD"), std::string::npos) << columns.otherUnit;
    EXPECT_EQ(columns.otherUnit.find("EUR"), std::string::npos) << columns.otherUnit;
}

}  // namespace
}  // namespace quotarium
