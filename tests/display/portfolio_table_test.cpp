/*
 * Tests PortfolioTable, which gives each stock a row of holding figures and then a totals row.
 * Costs come from a percentage commission on each trade and stamp duty on the purchase. Profit is
 * measured at the bid, or at the sale price once sold. The profit percentage is annualised over
 * the days held, and the totals over the tax year. The tests cover the columns, each cell's text
 * and colour, totals reset on each pass, a loss in total, an empty portfolio, alerted names, and
 * valuing at another range position.
 */
#include "display/portfolio_table.h"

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

constexpr int kB = kCellBlack;
constexpr int kR = kCellRed;
constexpr int kG = kCellGreen;
constexpr int kU = kCellBlue;

// Commission 1%, stamp duty 0.5%, today 31 March 2026.
class PortfolioTableTest : public testing::TableTest {
protected:
    PortfolioTableTest() {
        // Gain's costs show that stamp duty applies to the purchase only: 1% of 1000 plus 1% of
        // 1100 plus 0.5% of 1000 is 26.
        stockwatch.commission = 1.0f;
        stockwatch.commissionIsPercent = true;
        stockwatch.stampDutyPercent = 0.5f;
        addQuote(index(), quote(0, 0, 6000, 0));

        // 1000 shares bought at 100p on 1 March, bid now 110p.
        Stock& gain = addStock("GAI", "Gain plc");
        addQuote(gain, quote(110, 112, 111));
        gain.purchasePrice = 100;
        gain.purchaseDate = day(1);
        gain.quantity = 1000;

        // 200 shares bought at 50p on 1 March and sold at 40p on 11 March.
        Stock& loss = addStock("LOS", "Loss plc");
        addQuote(loss, quote(45, 46, 45.5));
        loss.purchasePrice = 50;
        loss.purchaseDate = day(1);
        loss.salePrice = 40;
        loss.saleDate = day(11);
        loss.quantity = 200;

        addQuote(addStock("WAT", "Watched plc"), quote(20, 21, 20.5));

        // Unquoted has a holding but no snapshot, so its row stays empty and it adds nothing to
        // the totals.
        Stock& unquoted = addStock("NON", "Unquoted plc");
        unquoted.purchasePrice = 10;
        unquoted.quantity = 5;
    }
};

TEST_F(PortfolioTableTest, HasTheHoldingColumns) {
    PortfolioTable table(stockwatch, state(), clock);
    EXPECT_EQ(headersOf(table),
              (std::vector<std::string>{"Name", "EPIC", "Qty", "Date", "Buy Prc", "Buy Val", "Date",
                                        "Sell Prc", "Sell Val", "Costs", "Bid", "Off", "Profit",
                                        "Profit %", "Annual %"}));
    // Only the name and EPIC columns are left-aligned.
    std::vector<Alignment> expected(15, Alignment::kRight);
    expected[0] = expected[1] = Alignment::kLeft;
    EXPECT_EQ(table.columnAlignments(), expected);
    // The totals row is not counted.
    EXPECT_EQ(table.extent(),
              (TableExtent{20 + 5 + 8 + 8 + 8 + 8 + 8 + 8 + 8 + 7 + 8 + 8 + 8 + 8 + 9, 6}));
}

TEST_F(PortfolioTableTest, ShowsEachHoldingAndTheTotals) {
    // Gain: 1000 shares at 100p is 1000, and they are worth 1100 at the 110 bid. Profit is 1100 -
    // 1000 - 26 = 74, and 74 on 1026 is 7.21%; held 30 days, that scales by 365/30 to 87.75. Loss
    // uses its sale price and sale date: 80 - 100 - 2.30 = -22.30, and -22.30 on 102.30 is
    // -21.80%, which over 10 days scales to -795.65. Sign sets the colour: a gain is blue, a loss
    // red and zero green.
    struct Expected {
        std::vector<std::string> texts;
        std::vector<int> colours;
    } expected[] = {
        {{"FTSE 100", "UKX", "", "", "", "", "", "", "", "", "", "", "", "", ""},
         std::vector<int>(15, kB)},
        {{"Gain plc", "GAI", "1000", "01/03/26", "100.00", "1000", "", "", "1100", "26.00",
          "110.00", "112.00", "74.00", "7.21", "87.75"},
         {kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kU, kU, kU}},
        {{"Loss plc", "LOS", "200", "01/03/26", "50.00", "100", "11/03/26", "40.00", "80", "2.30",
          "45.00", "46.00", "-22.30", "-21.80", "-795.65"},
         {kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kR, kR, kR}},
        // Nothing held: no values, no costs, no profit.
        {{"Watched plc", "WAT", "", "", "", "", "", "", "", "0.00", "20.00", "21.00", "0.00",
          "0.00", "0.00"},
         {kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kG, kG, kG}},
        {{"Unquoted plc", "NON", "", "", "", "", "", "", "", "", "", "", "", "", ""},
         std::vector<int>(15, kB)},
        // 31 March is the 360th day of the tax year that began on 5 April 2025.
        {{"", "", "", "", "", "1100", "", "", "1180", "28.30", "", "", "51.70", "4.58", "4.65"},
         {kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kU, kU, kU}},
    };
    // The totals add Gain and Loss only: 51.70 on 1128.30 is 4.58%, scaled by 365/360 to 4.65.
    PortfolioTable table(stockwatch, state(), clock);
    auto rows = rowsOf(table);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(textsOf(rows[r]), expected[r].texts);
        EXPECT_EQ(coloursOf(rows[r]), expected[r].colours);
    }
}

TEST_F(PortfolioTableTest, TotalsStartAgainWithEachPass) {
    // Reading rows twice from one table gives the same totals, so the sums restart on each pass
    // and do not grow to 103.40.
    PortfolioTable table(stockwatch, state(), clock);
    auto first = rowsOf(table);
    auto second = rowsOf(table);
    EXPECT_EQ(textsOf(second.back()), textsOf(first.back()));
    EXPECT_EQ(second.back()[PortfolioTable::kProfit].text, "51.70");
}

TEST_F(PortfolioTableTest, ALossInTotalIsRed) {
    // Emptying Gain leaves Loss alone in the totals, and its negative profit turns all three
    // profit cells red.
    stockwatch.stockAt(1)->quantity = 0;
    stockwatch.stockAt(1)->purchasePrice = 0;
    PortfolioTable table(stockwatch, state(), clock);
    auto totals = rowsOf(table).back();
    EXPECT_EQ(totals[PortfolioTable::kProfit].text, "-22.30");
    for (int column : {PortfolioTable::kProfit, PortfolioTable::kProfitPercent,
                       PortfolioTable::kAnnualPercent}) {
        EXPECT_EQ(totals[column].colour, kCellRed);
    }
}

TEST_F(PortfolioTableTest, WithoutHoldingsTheTotalsAreZero) {
    // With only the index, the totals hold zeros, and a zero profit is green, as for a watched
    // stock.
    Stockwatch alone;
    addQuote(*alone.stockAt(0), quote(0, 0, 6000, 0));
    PortfolioTable table(alone, state(), clock);
    auto rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(textsOf(rows[1]), (std::vector<std::string>{"", "", "", "", "", "0", "", "", "0",
                                                          "0.00", "", "", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(rows[1][PortfolioTable::kProfit].colour, kCellGreen);
}

TEST_F(PortfolioTableTest, AlertedHoldingsAreNamedInRed) {
    // Loss has a snapshot, so its alert turns both its name and its EPIC red; the alerted unquoted
    // stock has no snapshot and stays black.
    stockwatch.stockAt(2)->alerted = true;
    stockwatch.stockAt(4)->alerted = true;  // no snapshot
    PortfolioTable table(stockwatch, state(), clock);
    auto rows = rowsOf(table);
    EXPECT_EQ(rows[2][PortfolioTable::kName].colour, kCellRed);
    EXPECT_EQ(rows[2][PortfolioTable::kEpic].colour, kCellRed);
    EXPECT_EQ(rows[4][PortfolioTable::kName].colour, kCellBlack);
}

TEST_F(PortfolioTableTest, ValuesHoldingsAtTheRangePosition) {
    Stock& gain = *stockwatch.stockAt(1);
    // The new quote becomes the newest snapshot, so at position 0 Gain is valued at the 120 bid,
    // 1200. Position 1 goes back to the 110 bid, 1100.
    addQuote(gain, quote(120, 122, 121));
    PortfolioTable table(stockwatch, state(), clock);
    EXPECT_EQ(rowsOf(table)[1][PortfolioTable::kSellValue].text, "1200");
    table.setRangeStart(1);
    auto rows = rowsOf(table);
    EXPECT_EQ(rows[1][PortfolioTable::kSellValue].text, "1100");
    // The others have no second snapshot and add nothing to the totals.
    EXPECT_EQ(textsOf(rows[2])[PortfolioTable::kQuantity], "");
    EXPECT_EQ(rows.back()[PortfolioTable::kProfit].text, "74.00");
}

}  // namespace
}  // namespace quotarium
