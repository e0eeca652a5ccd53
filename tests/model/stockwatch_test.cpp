/*
 * Tests Stockwatch, the ordered list of stocks that also holds history limits and settings. It
 * covers the defaults, lookup and deletion by position, and the order kept after position 0. It
 * also covers each sort criterion, the stock cursor, selection stepping, removing one history
 * position from every stock, and the connection settings. epics() renders the list as one string
 * so that a whole order can be compared at once. The StockOrder fixture appends stocks with one
 * Snapshot each, then sets sortCriterion and calls sortStocks.
 */
#include "model/stockwatch.h"

#include <string>

#include <gtest/gtest.h>

#include "model/stock.h"
#include "model/stock_order.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

using testing::day;

// Joins the epics in position order with single spaces between them.
std::string epics(const Stockwatch& stockwatch) {
    std::string out;
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        out += (i ? " " : "") + stockwatch.stockAt(i)->epic;
    }
    return out;
}

// A new watch starts with one stock, UKX with an empty name, and selectedStock at -1, from which
// the first selectNextStock reaches 0.
TEST(Stockwatch, NewHoldsOnlyTheUnnamedFtseAndTheDefaults) {
    Stockwatch stockwatch;
    ASSERT_EQ(stockwatch.stockCount(), 1);
    EXPECT_EQ(stockwatch.stockAt(0)->epic, "UKX");
    EXPECT_EQ(stockwatch.stockAt(0)->name, "");
    EXPECT_EQ(stockwatch.intraDayHistory(), 200);
    EXPECT_EQ(stockwatch.dailyHistoryDays(), 100);
    EXPECT_EQ(stockwatch.updateType, kUpdateYahoo);
    EXPECT_EQ(stockwatch.commission, 1.0f);
    EXPECT_TRUE(stockwatch.commissionIsPercent);
    EXPECT_EQ(stockwatch.stampDutyPercent, 0.5f);
    EXPECT_EQ(stockwatch.rangeSize, 10);
    EXPECT_EQ(stockwatch.historyField, 3);
    EXPECT_EQ(stockwatch.diffAsPercent, 1);
    EXPECT_EQ(stockwatch.selectedStock, -1);
}

// Positions outside 0 to count-1 give null. Epic lookup is exact and case-sensitive, with no
// prefix match.
TEST(Stockwatch, LooksUpByPositionAndExactEpic) {
    Stockwatch stockwatch;
    stockwatch.addStock("VOD");
    EXPECT_EQ(stockwatch.stockAt(-1), nullptr);
    EXPECT_EQ(stockwatch.stockAt(2), nullptr);
    EXPECT_EQ(stockwatch.stockAt(1)->epic, "VOD");
    EXPECT_EQ(stockwatch.findByEpic("VOD"), stockwatch.stockAt(1));
    EXPECT_EQ(stockwatch.findByEpic("vod"), nullptr);
    EXPECT_EQ(stockwatch.findByEpic("VO"), nullptr);
}

// Deleting past the end returns false and changes nothing. A negative position is taken as 0, so
// -4 removes UKX.
TEST(Stockwatch, DeletesByPositionOrRefusesPastTheEnd) {
    Stockwatch stockwatch;
    stockwatch.addStock("AAA");
    stockwatch.addStock("BBB");
    EXPECT_FALSE(stockwatch.deleteStockAt(3));
    EXPECT_EQ(epics(stockwatch), "UKX AAA BBB");
    EXPECT_TRUE(stockwatch.deleteStockAt(1));
    EXPECT_EQ(epics(stockwatch), "UKX BBB");
    EXPECT_TRUE(stockwatch.deleteStockAt(-4)) << "0 or below addresses the first stock";
    EXPECT_EQ(epics(stockwatch), "BBB");
}

// Adding keeps every position after 0 in order while position 0 stays first. BBB's name is set
// only after it is added, so its place is checked after an explicit sortStocks.
TEST(Stockwatch, AddingSortsAllButTheFirstPosition) {
    Stockwatch stockwatch;
    stockwatch.stockAt(0)->name = "FTSE 100";
    stockwatch.addStock("ZZZ").name = "Zeta";
    stockwatch.addStock("AAA").name = "Alpha";
    EXPECT_EQ(epics(stockwatch), "UKX AAA ZZZ");
    Stock& beta = stockwatch.addStock("BBB");
    beta.name = "Beta";
    stockwatch.sortStocks();
    EXPECT_EQ(epics(stockwatch), "UKX AAA BBB ZZZ");
}

// With two stocks nothing after position 0 needs ordering, so the lowercase names stay unswapped.
// Once UKX is gone, whichever stock is first is likewise held at position 0.
TEST(Stockwatch, TwoStocksAreNotSorted) {
    Stockwatch stockwatch;
    stockwatch.stockAt(0)->name = "zzz";
    stockwatch.addStock("AAA").name = "aaa";
    stockwatch.sortStocks();
    EXPECT_EQ(epics(stockwatch), "UKX AAA");
    stockwatch.deleteStockAt(0);
    stockwatch.addStock("BBB").name = "bbb";  // FTSE gone: position 0 still stays
    EXPECT_EQ(epics(stockwatch), "AAA BBB");
}

class StockOrder : public ::testing::Test {
protected:
    // A stock whose newest Snapshot has the given change on a mid of 110.
    Stock& stockWith(const std::string& epic, const std::string& name, double change) {
        // The 200 and 100 passed to addSnapshot match the watch's default intra-day and daily
        // limits.
        Stock& stock = stockwatch.appendStock(epic);
        stock.name = name;
        Quote quote;
        quote.mid = 110;
        quote.bid = 109;
        quote.offer = 111;
        quote.change = change;
        stock.addSnapshot(std::make_unique<Snapshot>(quote), 200, 100);
        return stock;
    }

    std::string sorted(int criterion) {
        stockwatch.sortCriterion = criterion;
        stockwatch.sortStocks();
        return epics(stockwatch);
    }

    Stockwatch stockwatch;
};

// Alpha, Beta, Delta and Gamma give BBB CCC DDD AAA by name. By price change, the two rises of 10
// tie and fall back to name order, then 0, then -5. By buy date, AAA has none and comes first,
// then day 2, then the two day-5 stocks by name. By sell date, the three without one come first by
// name, then AAA. Unknown criterion 77 gives name order.
TEST_F(StockOrder, EachCriterion) {
    stockWith("CCC", "Beta", 10).purchaseDate = day(5);
    stockWith("AAA", "Gamma", -5).saleDate = day(1);
    stockWith("BBB", "Alpha", 10).purchaseDate = day(5);
    stockWith("DDD", "Delta", 0).purchaseDate = day(2);
    struct {
        int criterion;
        const char* order;
    } cases[] = {
        {kSortByName, "UKX BBB CCC DDD AAA"},        {kSortByEpic, "UKX AAA BBB CCC DDD"},
        {kSortByPriceChange, "UKX BBB CCC DDD AAA"},  // equal rises by name
        {kSortByBuyDate, "UKX AAA DDD BBB CCC"},      // empty date earliest
        {kSortBySellDate, "UKX BBB CCC DDD AAA"},    {77, "UKX BBB CCC DDD AAA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criterion);
        EXPECT_EQ(sorted(c.criterion), c.order);
    }
}

// Stocks with no Snapshot have no change to compare, so they go after every stock that has one,
// ordered by name between themselves whatever their append order.
TEST_F(StockOrder, PriceChangePutsStocksWithoutHistoryLastByName) {
    stockWith("FALL", "Faller", -20);
    Stock& noHistoryB = stockwatch.appendStock("NOB");
    noHistoryB.name = "Bravo";
    stockWith("RISE", "Riser", 20);
    Stock& noHistoryA = stockwatch.appendStock("NOA");
    noHistoryA.name = "Alpha";
    EXPECT_EQ(sorted(kSortByPriceChange), "UKX RISE FALL NOA NOB");
}

TEST_F(StockOrder, PriceChangeComparesPercentagesNotPence) {
    // 10p on a previous close of 100 is 10 %; 20p on 1,000 is 2 %.
    Stock& small = stockwatch.appendStock("SMALL");
    Stock& big = stockwatch.appendStock("BIG");
    stockwatch.appendStock("NONE");
    Quote quote;
    quote.mid = 110;
    quote.change = 10;
    small.addSnapshot(std::make_unique<Snapshot>(quote), 200, 100);
    // The previous close is mid minus change: 1020 - 20 = 1000 here, as 110 - 10 = 100 above. NONE
    // has no Snapshot and goes last.
    quote.mid = 1020;
    quote.change = 20;
    big.addSnapshot(std::make_unique<Snapshot>(quote), 200, 100);
    EXPECT_EQ(sorted(kSortByPriceChange), "UKX SMALL BIG NONE");
}

// Next past the last stock, or Previous before the first, leaves the cursor on no stock. From
// there Previous lands on the last stock and Next on the first.
TEST(Stockwatch, StockCursorWalksThePositions) {
    Stockwatch stockwatch;
    stockwatch.appendStock("AAA");
    EXPECT_EQ(stockwatch.stockCursor(kCursorFirst)->epic, "UKX");
    EXPECT_EQ(stockwatch.stockCursor(kCursorNext)->epic, "AAA");
    EXPECT_EQ(stockwatch.stockCursor(kCursorNext), nullptr);
    EXPECT_EQ(stockwatch.stockCursor(kCursorPrevious)->epic, "AAA");
    EXPECT_EQ(stockwatch.stockCursor(kCursorCurrent)->epic, "AAA");
    EXPECT_EQ(stockwatch.stockCursor(kCursorLast)->epic, "AAA");
    EXPECT_EQ(stockwatch.stockCursor(kCursorPrevious)->epic, "UKX");
    EXPECT_EQ(stockwatch.stockCursor(kCursorPrevious), nullptr);
    EXPECT_EQ(stockwatch.stockCursor(kCursorNext)->epic, "UKX");
}

// Selection moves from -1 to 0 and then stops at the last position (1) and at 0, neither wrapping
// nor stepping off.
TEST(Stockwatch, SelectionStepsWithoutWrapping) {
    Stockwatch stockwatch;
    stockwatch.appendStock("AAA");
    stockwatch.selectNextStock();
    EXPECT_EQ(stockwatch.selectedStock, 0);
    stockwatch.selectNextStock();
    stockwatch.selectNextStock();
    EXPECT_EQ(stockwatch.selectedStock, 1);
    stockwatch.selectPreviousStock();
    stockwatch.selectPreviousStock();
    EXPECT_EQ(stockwatch.selectedStock, 0);
}

// LONG holds mids 3, 2 and 1 newest first, so removing position 1 leaves 3 then 1. SHORT has no
// position 1 and keeps its one Snapshot.
TEST(Stockwatch, RemovesOneHistoryPositionFromEveryStock) {
    Stockwatch stockwatch;
    Stock& longer = stockwatch.appendStock("LONG");
    Stock& shorter = stockwatch.appendStock("SHORT");
    for (int i = 1; i <= 3; ++i) {
        testing::addQuote(longer, day(1), Time(9, i), i, i);
    }
    testing::addQuote(shorter, day(1), Time(9, 0), 5, 5);
    stockwatch.removeSnapshotFromAll(1);
    ASSERT_EQ(longer.snapshotCount(), 2);
    EXPECT_EQ(longer.snapshotAt(1)->midPrice, 1);
    EXPECT_EQ(shorter.snapshotCount(), 1);
}

TEST(Stockwatch, KeepsConnectionSettings) {
    Stockwatch stockwatch;
    // The setters are expected to store each argument unchanged in the matching public field.
    stockwatch.setEsiSettings("3", "investor", "secret", 2);
    stockwatch.setHswtFile("/tmp/page.htm");
    EXPECT_EQ(stockwatch.esiPage, "3");
    EXPECT_EQ(stockwatch.esiUser, "investor");
    EXPECT_EQ(stockwatch.esiPassword, "secret");
    EXPECT_EQ(stockwatch.esiService, 2);
    EXPECT_EQ(stockwatch.hswtFile, "/tmp/page.htm");
}

}  // namespace
}  // namespace quotarium
