/*
 * Tests DiffTable, which gives each stock a row comparing its snapshot at the view's position with
 * the snapshot before it. The comparison is an absolute difference or a percentage, chosen by
 * stockwatch.diffAsPercent. The fixture builds a watch with the index, a stock that moves in every
 * figure, one with a single snapshot, one with none, and one whose earlier bid is zero. The tests
 * check the column set and widths, every cell's text and colour in both modes, that the mode is
 * read each time rows are built, plain-number output, and the oldest position.
 */
#include "display/diff_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table_fixture.h"

namespace quotarium {
namespace {

using testing::coloursOf;
using testing::day;
using testing::headersOf;
using testing::rowsOf;
using testing::textsOf;

// Short aliases keep the colour tables lined up with the text tables they describe.
constexpr int kB = kCellBlack;
constexpr int kR = kCellRed;
constexpr int kG = kCellGreen;
constexpr int kU = kCellBlue;

class DiffTableTest : public testing::TableTest {
protected:
    DiffTableTest() {
        addQuote(index(), quote(0, 0, 6000, 0));
        addQuote(index(), later(quote(0, 0, 6060, 60)));

        Stock& moving = addStock("MOV", "Moving plc");
        Quote before = quote(100, 102, 101, 0, 1000);
        before.high = 103;
        before.low = 99;
        before.open = 100;
        addQuote(moving, before);
        Quote after = later(quote(110, 111, 110.5, 9.5, 3500));
        after.high = 112;
        after.low = 99;
        after.open = 100;
        addQuote(moving, after).marker = true;

        addQuote(addStock("ONE", "Once plc"), quote(10, 11, 10.5));
        addStock("NON", "Unquoted plc");

        // No bid before: a percentage of it means nothing.
        addQuote(addStock("ZER", "Zero Bid plc"), quote(0, 50, 49, 0, 2234));
        // ZER is the fifth stock, after the index, MOV, ONE and NON; this second quote is its
        // newer snapshot.
        addQuote(*stockwatch.stockAt(4), later(quote(48, 50, 49, 0, 1000)));
    }

    // Dates a quote on day 4 at 12:30 so it is the newer snapshot; the Time column shows it as
    // "04-12:30".
    static Quote later(Quote q) {
        q.date = day(4);
        q.time = Time(12, 30);
        return q;
    }
};

TEST_F(DiffTableTest, HasTheSnapColumnsWithoutTheChange) {
    DiffTable table(stockwatch, state());
    EXPECT_EQ(headersOf(table),
              (std::vector<std::string>{"Name", "EPIC", "", "Bid", "Off", "%Sprd", "Mid", "High",
                                        "Low", "Opn", "Vol", "Time"}));
    std::vector<Alignment> expected(12, Alignment::kRight);
    expected[0] = expected[1] = Alignment::kLeft;
    expected[2] = Alignment::kCentre;
    EXPECT_EQ(table.columnAlignments(), expected);
    // The column widths come from the catalogue, and there is one line per stock plus one, so five
    // stocks give 6.
    EXPECT_EQ(table.extent(), (TableExtent{20 + 5 + 2 + 8 + 8 + 6 + 8 + 8 + 8 + 8 + 10 + 8, 6}));
}

TEST_F(DiffTableTest, ComparesTheSnapshotAtThePositionWithTheOneBefore) {
    const std::vector<std::string> once{"Once plc", "ONE", "", "", "", "", "", "", "", "", "", ""};
    const std::vector<std::string> unquoted{
        "Unquoted plc", "NON", "", "", "", "", "", "", "", "", "", ""};
    const std::vector<int> black(12, kB);
    // MOV's spread is a percentage of the bid: 2/100 = 2.00 before and 1/110 = 0.91 after, so the
    // difference is -1.09, or -1.09/2 = -54.55%. In the price columns a rise is blue, a fall red
    // and zero green; Volume and Time stay black. The index row fills only Mid and Time. ZER's
    // zero earlier bid makes every percentage 0.00 and green, while its absolute bid is 48.00 and
    // blue.
    struct Mode {
        int diffAsPercent;
        std::vector<std::vector<std::string>> texts;
        std::vector<std::vector<int>> colours;
    } modes[] = {
        {1,
         {{"FTSE 100", "UKX", "", "", "", "", "1.00", "", "", "", "", "04-12:30"},
          {"Moving plc", "MOV", "A", "10.00", "8.82", "-54.55", "9.41", "8.74", "0.00", "0.00",
           "250", "04-12:30"},
          once,
          unquoted,
          {"Zero Bid plc", "ZER", "", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "-55",
           "04-12:30"}},
         {{kB, kB, kB, kB, kB, kB, kU, kB, kB, kB, kB, kB},
          {kB, kB, kB, kU, kU, kR, kU, kU, kG, kG, kB, kB},
          black,
          black,
          {kB, kB, kB, kG, kG, kG, kG, kG, kG, kG, kB, kB}}},
        {0,
         {{"FTSE 100", "UKX", "", "", "", "", "60.00", "", "", "", "", "04-12:30"},
          {"Moving plc", "MOV", "A", "10.00", "9.00", "-1.09", "9.50", "9.00", "0.00", "0.00",
           "2,500", "04-12:30"},
          once,
          unquoted,
          {"Zero Bid plc", "ZER", "", "48.00", "0.00", "4.17", "0.00", "0.00", "0.00", "0.00",
           "-1,234", "04-12:30"}},
         {{kB, kB, kB, kB, kB, kB, kU, kB, kB, kB, kB, kB},
          {kB, kB, kB, kU, kU, kR, kU, kU, kG, kG, kB, kB},
          black,
          black,
          {kB, kB, kB, kU, kG, kU, kG, kG, kG, kG, kB, kB}}},
    };
    // A fresh table is built for each mode after the flag is set.
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.diffAsPercent ? "percentages" : "absolute differences");
        stockwatch.diffAsPercent = mode.diffAsPercent;
        DiffTable table(stockwatch, state());
        auto rows = rowsOf(table);
        ASSERT_EQ(rows.size(), mode.texts.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(mode.texts[r][0]);
            EXPECT_EQ(textsOf(rows[r]), mode.texts[r]);
            EXPECT_EQ(coloursOf(rows[r]), mode.colours[r]);
        }
    }
}

TEST_F(DiffTableTest, TheToggleTakesEffectWithoutANewLayout) {
    // The same table is kept while the flag changes, so it reads diffAsPercent each time rows are
    // produced. The bid reads 10.00 in both modes (10 on 100), so only the offer tells the modes
    // apart: 9.00, or 9/102 = 8.82%.
    DiffTable table(stockwatch, state());
    EXPECT_EQ(rowsOf(table)[1][DiffTable::kBid].text, "10.00");
    stockwatch.diffAsPercent = 0;
    EXPECT_EQ(rowsOf(table)[1][DiffTable::kOffer].text, "9.00");
    stockwatch.diffAsPercent = 7;  // any value but 0 means percentages
    EXPECT_EQ(rowsOf(table)[1][DiffTable::kOffer].text, "8.82");
}

TEST_F(DiffTableTest, PlainNumbersDropTheThousandsSeparators) {
    stockwatch.diffAsPercent = 0;
    DiffTable table(stockwatch, state());
    // The second argument asks for plain numbers, so volumes lose their thousands separators.
    auto rows = rowsOf(table, true);
    EXPECT_EQ(rows[1][DiffTable::kVolume].text, "2500");
    EXPECT_EQ(rows[4][DiffTable::kVolume].text, "-1234");
}

TEST_F(DiffTableTest, TheOldestSnapshotHasNothingToCompareWith) {
    // Position 1 is the older of the two snapshots, so no row has an earlier one to compare with.
    // MOV is alerted here, yet every cell stays black.
    stockwatch.stockAt(1)->alerted = true;
    DiffTable table(stockwatch, state(1));
    auto rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row[DiffTable::kName].text);
        EXPECT_EQ(textsOf(row), (std::vector<std::string>{row[0].text, row[1].text, "", "", "", "",
                                                          "", "", "", "", "", ""}));
        EXPECT_EQ(coloursOf(row), std::vector<int>(12, kB));
    }
}

}  // namespace
}  // namespace quotarium
