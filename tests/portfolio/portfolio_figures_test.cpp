/*
 * Checks the figures built for each portfolio row and for the totals: values, dealing costs,
 * profit, profit and annual percentages, days held and sign class. The fixture pairs one
 * Stockwatch, charging 1% commission and 0.5% stamp duty, with a FixedClock at noon on day 31, so
 * each expected number can be worked by hand. quoted and bought append stocks with one quote that
 * day, and rowOf builds a row from a stock's newest snapshot. Looping tests delete each appended
 * stock before the next case, keeping indices stable. Totals are summed from portfolioRows and
 * annualised over the tax year's days.
 */
#include "portfolio/portfolio_figures.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/stock.h"
#include "model/stockwatch.h"
#include "scripted/fixed_clock.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

using testing::day;

class PortfolioFigures : public ::testing::Test {
protected:
    // A commission of 1.0 with commissionIsPercent charges 1% of each deal's value, and stamp duty
    // is 0.5% of the buy value only, as the worked example shows: on 100000p bought and 110000p
    // sold the costs are 1000 + 1100 + 500.
    PortfolioFigures() {
        clock.set(2026, 3, 31, 12, 0);
        stockwatch.commission = 1.0f;
        stockwatch.commissionIsPercent = true;
        stockwatch.stampDutyPercent = 0.5f;
        // Stock 0 is the first row, treated as an index; giving it a quote on the clock's day
        // gives it a snapshot to show at position 0.
        testing::addQuote(*stockwatch.stockAt(0), day(31), Time(10, 0), 0, 0, 6000);
    }

    // A stock quoted today at `bid` and `offer`.
    Stock& quoted(const std::string& epic, double bid, double offer) {
        Stock& stock = stockwatch.appendStock(epic);
        stock.name = epic + " plc";
        testing::addQuote(stock, day(31), Time(10, 0), bid, offer);
        return stock;
    }

    // The worked example's holding: 1000 shares bought at 100p on 1 March.
    Stock& bought(const std::string& epic, double bid, double offer = -1) {
        // Without an offer the offer is taken as two pence above the bid, so cases giving only a
        // bid still have a spread; a purchase on day 1 makes 30 held days against the clock's day
        // 31.
        Stock& stock = quoted(epic, bid, offer < 0 ? bid + 2 : offer);
        stock.purchasePrice = 100;
        stock.purchaseDate = day(1);
        stock.quantity = 1000;
        return stock;
    }

    // The newest snapshot is the one shown at position 0, as RowsAreTakenAtTheShownPosition
    // confirms.
    PortfolioRow rowOf(const Stock& stock) { return portfolioRow(stock, stock.newest(), clock); }

    Stockwatch stockwatch;
    FixedClock clock;
};

TEST_F(PortfolioFigures, WorkedExampleWithPercentageCommission) {
    PortfolioRow row = rowOf(bought("ABC", 110, 112));
    EXPECT_EQ(row.kind, PortfolioRowKind::kHolding);
    EXPECT_EQ(row.name, "ABC plc");
    EXPECT_EQ(row.epic, "ABC");
    EXPECT_EQ(row.quantity, 1000u);
    EXPECT_EQ(row.purchasePrice, 100);
    EXPECT_EQ(row.purchaseDate, day(1));
    EXPECT_EQ(row.salePrice, 0);
    EXPECT_TRUE(row.saleDate.isEmpty());
    EXPECT_EQ(row.bid, 110);
    EXPECT_EQ(row.offer, 112);

    // The buy price is the recorded 100p and, with nothing sold, the sell price falls back to the
    // bid. Profit is 110000 - 100000 - 2600 = 7400, and the percentage divides it by everything
    // paid, 100000 + 2600 = 102600.
    EXPECT_EQ(row.buyPrice, 100);
    EXPECT_DOUBLE_EQ(row.buyValue, 100000);  // £1000
    EXPECT_EQ(row.sellPrice, 110);
    EXPECT_DOUBLE_EQ(row.sellValue, 110000);  // £1100
    EXPECT_DOUBLE_EQ(row.costs, 1000 + 1100 + 500);
    EXPECT_DOUBLE_EQ(row.profit, 7400);
    EXPECT_NEAR(row.profitPercent, 7.2125, 0.0001);  // 7400 / 102600 * 100
    // Day 1 to day 31 is 30 days, so the annual figure scales the 7.2125% by 365 / 30.
    EXPECT_EQ(row.heldDays, 30);
    EXPECT_NEAR(row.annualPercent, 87.75, 0.005);  // 7.2125 * 365 / 30
    EXPECT_EQ(row.sign, kSignPositive);
}

// A fixed 1000p is charged on the buy and on the sell, plus 0.5% stamp duty on the 100000p bought,
// so costs are 2500 at every bid, including 90p where the holding makes a loss.
TEST_F(PortfolioFigures, FixedCommissionIsChargedOnEachDealWhateverItsValue) {
    stockwatch.commission = 1000;  // entered as £10
    stockwatch.commissionIsPercent = false;
    for (double bid : {110.0, 90.0, 250.0}) {
        SCOPED_TRACE(bid);
        // Each case appends a stock under its own epic, built from the bid, so the three holdings
        // stay distinct in the same watch.
        PortfolioRow row = rowOf(bought("B" + std::to_string(static_cast<int>(bid)), bid));
        EXPECT_DOUBLE_EQ(row.costs, 1000 + 1000 + 500);
        EXPECT_DOUBLE_EQ(row.profit, 1000 * bid - 100000 - 2500);
    }
}

// With quantity 0 both values are zero, so the percentage costs vanish too; the sign is kSignZero
// because the profit is exactly zero.
TEST_F(PortfolioFigures, NoSharesMeansNoCostsAndNoProfit) {
    Stock& stock = bought("ABC", 110);
    stock.quantity = 0;
    PortfolioRow row = rowOf(stock);
    EXPECT_EQ(row.buyValue, 0);
    EXPECT_EQ(row.sellValue, 0);
    EXPECT_EQ(row.costs, 0);
    EXPECT_EQ(row.profit, 0);
    EXPECT_EQ(row.profitPercent, 0);
    EXPECT_EQ(row.annualPercent, 0);
    EXPECT_EQ(row.sign, kSignZero);
}

// A recorded price of 0 means no deal: the buy price then comes from the snapshot's offer (112)
// and the sell price from its bid (110), while any recorded price wins over the snapshot. The
// row's purchasePrice and salePrice cells still show what was recorded, including 0.
TEST_F(PortfolioFigures, UnrecordedPricesComeFromTheShownSnapshot) {
    struct {
        float purchasePrice, salePrice;
        double buyPrice, sellPrice;
    } cases[] = {
        {100, 0, 100, 110},    // not sold: the bid it would fetch
        {0, 0, 112, 110},      // not bought: the offer it would cost
        {100, 130, 100, 130},  // bought and sold: the recorded deal
        {0, 130, 112, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.purchasePrice << " / " << c.salePrice);
        // A fresh watch per case makes the case's stock the only one appended, so stock.newest()
        // is its own quote.
        Stockwatch fresh;
        Stock& stock = fresh.appendStock("ABC");
        testing::addQuote(stock, day(31), Time(10, 0), 110, 112);
        stock.quantity = 10;
        stock.purchasePrice = c.purchasePrice;
        stock.salePrice = c.salePrice;
        PortfolioRow row = portfolioRow(stock, stock.newest(), clock);
        EXPECT_EQ(row.buyPrice, c.buyPrice);
        EXPECT_EQ(row.sellPrice, c.sellPrice);
        EXPECT_DOUBLE_EQ(row.buyValue, 10 * c.buyPrice);
        EXPECT_DOUBLE_EQ(row.sellValue, 10 * c.sellPrice);
        EXPECT_EQ(row.purchasePrice, c.purchasePrice) << "the cell shows the recorded price";
        EXPECT_EQ(row.salePrice, c.salePrice);
    }
}

// 1000 shares, bid 110p, offer 112p, 1% commission, 0.5% stamp duty:
//   bought at 100p, not sold: 100000 in, 110000 out, costs 1000 + 1100 + 500,
//     profit 7400, profit % 7400 / 102600 * 100 = 7.2125;
//   bought at 100p, sold at 120p: costs 1000 + 1200 + 500 = 2700, profit
//     120000 - 100000 - 2700 = 17300, profit % 17300 / 102700 * 100 = 16.8452;
//   sold at 120p, not bought (the offer, 112p): costs 1120 + 1200 + 560 = 2880,
//     profit 120000 - 112000 - 2880 = 5120, profit % 5120 / 114880 * 100 = 4.4568;
// annual % = profit % * 365 / held days.
TEST_F(PortfolioFigures, HeldDaysRunFromTheDealsToTodayOrBetweenThem) {
    // Days run between the purchase and sale dates when both deals exist, whichever is earlier
    // (day 21 and day 11 give 10); from the one deal to the clock's day when only one exists, a
    // future purchase also counting its gap (2 days); a same-day, today's or undated purchase
    // counts as 1, and no deal at all gives 0, which keeps the annual percent at 0.
    struct {
        const char* what;
        float purchasePrice;
        Date purchaseDate;
        float salePrice;
        Date saleDate;
        long days;
        double annualPercent;
    } cases[] = {
        {"bought, not sold", 100, day(1), 0, Date(), 30, 87.75},
        {"bought and sold the same day", 100, day(11), 120, day(11), 1, 6148.49},
        {"bought, then sold", 100, day(1), 120, day(11), 10, 614.85},
        {"sold before the purchase date", 100, day(21), 120, day(11), 10, 614.85},
        {"sold, not bought", 0, Date(), 120, day(21), 10, 162.67},
        {"neither", 0, day(1), 0, day(11), 0, 0},
        {"bought today", 100, day(31), 0, Date(), 1, 2632.55},
        {"bought on a future date", 100, day(2, 4), 0, Date(), 2, 1316.28},
        {"bought with no date", 100, Date(), 0, Date(), 1, 2632.55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stock& stock = bought("ABC", 110);
        stock.purchasePrice = c.purchasePrice;
        stock.purchaseDate = c.purchaseDate;
        stock.salePrice = c.salePrice;
        stock.saleDate = c.saleDate;
        // heldDays is checked on its own and through the row, so both agree on each case.
        EXPECT_EQ(heldDays(stock, clock.now()), c.days);
        PortfolioRow row = rowOf(stock);
        EXPECT_EQ(row.heldDays, c.days);
        EXPECT_NEAR(row.annualPercent, c.annualPercent, 0.005);
        // Removing the appended stock returns the watch to the fixture's single index stock before
        // the next case.
        stockwatch.deleteStockAt(stockwatch.stockCount() - 1);
    }
}

// No offer and no recorded purchase make the buy price 0, so buyValue and, with zero commission,
// costs are 0 while the profit is 100 × 50 = 5000. With nothing paid to divide by, profitPercent
// stays 0.
TEST_F(PortfolioFigures, ProfitPercentIsZeroWhenNothingWasPaid) {
    stockwatch.commission = 0;
    stockwatch.commissionIsPercent = false;
    Stock& stock = quoted("ABC", 50, 0);  // no offer known, nothing recorded
    stock.quantity = 100;
    PortfolioRow row = rowOf(stock);
    EXPECT_EQ(row.buyValue, 0);
    EXPECT_EQ(row.costs, 0);
    EXPECT_DOUBLE_EQ(row.profit, 5000);
    EXPECT_EQ(row.profitPercent, 0);
    EXPECT_EQ(row.annualPercent, 0) << "held no days";
    EXPECT_EQ(row.sign, kSignPositive) << "the sign is the profit's";
}

// At bid 90 the 1000 shares lose 10000 plus costs, at 110 they gain 7400, and with no shares the
// profit is 0; signClassOf is then checked a penny either side of zero and at zero.
TEST_F(PortfolioFigures, ProfitLossAndBreakEvenGiveTheirSignClass) {
    struct {
        double bid;
        std::uint32_t quantity;
        SignClass sign;
    } cases[] = {{90, 1000, kSignNegative}, {110, 1000, kSignPositive}, {110, 0, kSignZero}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bid);
        Stock& stock = bought("ABC", c.bid);
        stock.quantity = c.quantity;
        EXPECT_EQ(rowOf(stock).sign, c.sign);
        stockwatch.deleteStockAt(stockwatch.stockCount() - 1);
    }
    EXPECT_EQ(signClassOf(-0.01), kSignNegative);
    EXPECT_EQ(signClassOf(0), kSignZero);
    EXPECT_EQ(signClassOf(0.01), kSignPositive);
}

// The first stock gets a kIndex row: its quantity and the value from its purchase price (10 × 5000
// = 50000) are shown, but costs, profit, percentages and quotes stay 0. portfolioTotals leaves the
// row out, so totals of the index alone are 0.
TEST_F(PortfolioFigures, TheFirstRowShowsNoCostsOrProfitAndIsNotTotalled) {
    Stock& index = *stockwatch.stockAt(0);
    index.name = "FTSE 100";
    index.quantity = 10;
    index.purchasePrice = 5000;
    PortfolioRow row = rowOf(index);
    EXPECT_EQ(row.kind, PortfolioRowKind::kIndex);
    EXPECT_EQ(row.name, "FTSE 100");
    EXPECT_EQ(row.quantity, 10u);
    EXPECT_DOUBLE_EQ(row.buyValue, 50000);
    EXPECT_EQ(row.costs, 0);
    EXPECT_EQ(row.profit, 0);
    EXPECT_EQ(row.profitPercent, 0);
    EXPECT_EQ(row.annualPercent, 0);
    EXPECT_EQ(row.bid, 0);
    EXPECT_EQ(row.offer, 0);

    std::vector<PortfolioRow> rows = portfolioRows(stockwatch, 0, clock);
    ASSERT_EQ(rows.size(), 1u);
    PortfolioTotals totals = portfolioTotals(rows, clock);
    EXPECT_EQ(totals.buyValue, 0);
    EXPECT_EQ(totals.profit, 0);
}

// Passing no snapshot gives a kNameOnly row that keeps name and epic but zeroes quantity and
// recorded price, so its 50 shares add nothing to the totals.
TEST_F(PortfolioFigures, AStockWithNoSnapshotThereShowsItsNameOnly) {
    Stock& stock = stockwatch.appendStock("NEW");
    stock.name = "New plc";
    stock.purchasePrice = 100;
    stock.quantity = 50;
    PortfolioRow row = portfolioRow(stock, nullptr, clock);
    EXPECT_EQ(row.kind, PortfolioRowKind::kNameOnly);
    EXPECT_EQ(row.name, "New plc");
    EXPECT_EQ(row.epic, "NEW");
    EXPECT_EQ(row.quantity, 0u);
    EXPECT_EQ(row.purchasePrice, 0);
    EXPECT_EQ(row.buyValue, 0);
    EXPECT_EQ(row.costs, 0);
    PortfolioTotals totals = portfolioTotals(portfolioRows(stockwatch, 0, clock), clock);
    EXPECT_EQ(totals.buyValue, 0);
}

TEST_F(PortfolioFigures, RowsAreTakenAtTheShownPosition) {
    // The stock now has two quotes on the same day, 100 at 10:00 from bought and 120 at 11:00.
    // Position 0 takes the newest, 1 the one before, and 2, past the last, gives a name-only row;
    // rows[0] is the index, so the stock is rows[1] every time.
    Stock& stock = bought("ABC", 100);
    testing::addQuote(stock, day(31), Time(11, 0), 120, 122);
    struct {
        int position;
        PortfolioRowKind kind;
        double bid;
    } cases[] = {
        {0, PortfolioRowKind::kHolding, 120},
        {1, PortfolioRowKind::kHolding, 100},
        {2, PortfolioRowKind::kNameOnly, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        std::vector<PortfolioRow> rows = portfolioRows(stockwatch, c.position, clock);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].kind, c.kind);
        EXPECT_EQ(rows[1].bid, c.bid);
        EXPECT_EQ(rows[1].sellPrice, c.bid);
    }
}

// The name-only NEW row still takes a place in rows, making four with the index, but adds nothing
// to the totals.
TEST_F(PortfolioFigures, TotalsAddTheHoldingsAndAnnualiseOverTheTaxYear) {
    bought("AAA", 110);
    Stock& loss = bought("BBB", 80);
    loss.quantity = 500;
    stockwatch.appendStock("NEW");  // no snapshot: adds nothing
    std::vector<PortfolioRow> rows = portfolioRows(stockwatch, 0, clock);
    ASSERT_EQ(rows.size(), 4u);

    // AAA: 1000 at 100p, bid 110p: 100000 in, 110000 out, costs 1000 + 1100 +
    // 500 = 2600, profit 7400. BBB: 500 at 100p, bid 80p: 50000 in, 40000
    // out, costs 500 + 400 + 250 = 1150, profit -11150.
    PortfolioTotals totals = portfolioTotals(rows, clock);
    // Sums of the two holdings: buy 100000 + 50000, sell 110000 + 40000, costs 2600 + 1150 and
    // profit 7400 - 11150, with the percentage dividing by 150000 + 3750.
    EXPECT_DOUBLE_EQ(totals.buyValue, 150000);
    EXPECT_DOUBLE_EQ(totals.sellValue, 150000);
    EXPECT_DOUBLE_EQ(totals.costs, 3750);
    EXPECT_DOUBLE_EQ(totals.profit, -3750);
    EXPECT_NEAR(totals.profitPercent, -2.4390, 0.0001);  // -3750 / 153750 * 100
    // 5 April 2025 to 31 March 2026.
    EXPECT_EQ(totals.taxYearDays, 360);
    EXPECT_NEAR(totals.annualPercent, -2.4729, 0.0001);  // -2.4390 * 365 / 360
    EXPECT_EQ(totals.sign, kSignNegative);
}

// AAA gains 7400; BBB at 70 loses 30000 plus 2200 costs, giving a negative total, and at 130 gains
// 30000 less 2800, giving a positive one.
TEST_F(PortfolioFigures, TotalsTakeTheirSignFromTheTotalProfit) {
    struct {
        double bid;
        SignClass sign;
    } cases[] = {{70, kSignNegative}, {130, kSignPositive}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bid);
        bought("AAA", 110);  // +£74
        bought("BBB", c.bid);
        PortfolioTotals totals = portfolioTotals(portfolioRows(stockwatch, 0, clock), clock);
        EXPECT_EQ(totals.sign, c.sign);
        // The higher index goes first, so index 1 still names AAA when it is deleted.
        stockwatch.deleteStockAt(2);
        stockwatch.deleteStockAt(1);
    }
}

// A watched stock with no quantity has zero buy value; the totals keep both percentages at 0
// rather than dividing by zero.
TEST_F(PortfolioFigures, TotalsOfNoHoldingsAreZeroNotNan) {
    quoted("AAA", 110, 112);  // watched, not held
    PortfolioTotals totals = portfolioTotals(portfolioRows(stockwatch, 0, clock), clock);
    EXPECT_EQ(totals.buyValue, 0);
    EXPECT_EQ(totals.costs, 0);
    EXPECT_EQ(totals.profit, 0);
    EXPECT_EQ(totals.profitPercent, 0);
    EXPECT_EQ(totals.annualPercent, 0);
    EXPECT_EQ(totals.sign, kSignZero);
}

// The fifth of April counts as one day, as does the sixth, while the day before the fifth counts
// back to the previous fifth, 364 days or 365 across a leap day.
TEST(TaxYear, CountsFromTheLatestFifthOfApril) {
    struct {
        int year, month, day;
        long days;
    } cases[] = {
        {2026, 4, 5, 1},  // the first day counts as one
        {2026, 4, 6, 1},     {2026, 4, 4, 364},
        {2024, 4, 4, 365},  // the year before held 29 February
        {2026, 12, 31, 270}, {2026, 1, 1, 271},
    };
    FixedClock clock;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.day << "/" << c.month << "/" << c.year);
        clock.set(c.year, c.month, c.day);
        EXPECT_EQ(taxYearDays(clock.now()), c.days);
    }
}

// The totals' annual percent divides by taxYearDays rather than by the holding's own days: 1 on
// the fifth, 364 the day before.
TEST(TaxYear, TotalAnnualPercentUsesOneDayOnTheFifthOfApril) {
    Stockwatch stockwatch;
    Stock& stock = stockwatch.appendStock("ABC");
    testing::addQuote(stock, day(5, 4), Time(10, 0), 110, 112);
    stock.purchasePrice = 100;
    stock.quantity = 1000;
    FixedClock clock;
    clock.set(2026, 4, 5);
    // Profit 7400 on 102600: 7.2125 %.
    PortfolioTotals totals = portfolioTotals(portfolioRows(stockwatch, 0, clock), clock);
    EXPECT_EQ(totals.taxYearDays, 1);
    EXPECT_NEAR(totals.annualPercent, 2632.55, 0.005);  // 7.2125 * 365
    clock.set(2026, 4, 4);
    // Rows and totals are both rebuilt after the clock moves, since each takes the clock.
    totals = portfolioTotals(portfolioRows(stockwatch, 0, clock), clock);
    EXPECT_NEAR(totals.annualPercent, 7.23, 0.005);  // 7.2125 * 365 / 364
}

}  // namespace
}  // namespace quotarium
