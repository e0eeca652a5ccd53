/*
 * Tests the stop-loss and start-rise levels held on each Snapshot. The stop loss sits a percentage
 * below the bid and only rises. The start rise sits a percentage above the offer and only falls.
 * When a new price would move a level the wrong way, the previous Snapshot's level is kept. The
 * fixture adds every quote on the same day and time and reads the levels from the newest Snapshot.
 * The last test saves and reloads a watch through the archive to check that the levels agree
 * afterwards.
 */
#include "model/trailing_levels.h"

#include <vector>

#include <gtest/gtest.h>

#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/archive.h"
#include "persistence/watch_list_file.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

using testing::day;

class TrailingLevels : public ::testing::Test {
protected:
    TrailingLevels() : stock(stockwatch.addStock("AZN")) {}

    void add(double bid, double offer) {
        testing::addQuote(stock, day(4), Time(9, 0), bid, offer, bid == 0 || offer == 0 ? 100 : -1);
    }

    double stopLoss() const { return stock.newest()->stopLossLevel(); }
    double startRise() const { return stock.newest()->startRiseLevel(); }

    Stockwatch stockwatch;
    Stock& stock;
};

// At 10 %, 100 gives 90 and 120 gives 108. For 110, the 99 it would give is lower, so 108 is kept.
// 130 gives 117, and a zero bid keeps 117.
TEST_F(TrailingLevels, StopLossTrailsTheBidUpwardOnly) {
    stock.stopLossPercent = 10;
    struct {
        double bid;
        double level;
    } steps[] = {{100, 90}, {120, 108}, {110, 108}, {130, 117}, {0, 117}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.bid);
        add(step.bid, step.bid + 2);
        EXPECT_NEAR(stopLoss(), step.level, 0.25);
    }
}

// At 10 %, 100 gives 110 and 80 gives 88. For 90, the 99 it would give is higher, so 88 holds. 70
// gives 77, and a zero offer keeps 77.
TEST_F(TrailingLevels, StartRiseTrailsTheOfferDownwardOnly) {
    stock.startRisePercent = 10;
    struct {
        double offer;
        double level;
    } steps[] = {{100, 110}, {80, 88}, {90, 88}, {70, 77}, {0, 77}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.offer);
        add(step.offer == 0 ? 0 : step.offer - 2, step.offer);
        EXPECT_NEAR(startRise(), step.level, 0.25);
    }
}

// 12000 less 10 % is 10800, and 12010 plus 10 % is 13211.
TEST_F(TrailingLevels, LevelsAboveSixteenBitReachAreHeld) {
    stock.stopLossPercent = 10;
    stock.startRisePercent = 10;
    add(12000, 12010);
    EXPECT_NEAR(stopLoss(), 10800, 0.25);
    EXPECT_NEAR(startRise(), 13211, 0.25);
}

// A percentage of zero or below clears the level even though the previous Snapshot had one.
TEST_F(TrailingLevels, NoPercentageMeansNoLevel) {
    stock.stopLossPercent = 10;
    stock.startRisePercent = 10;
    add(100, 102);
    stock.stopLossPercent = 0;
    stock.startRisePercent = -5;
    add(120, 122);
    EXPECT_EQ(stopLoss(), 0);
    EXPECT_EQ(startRise(), 0);
}

// Zero prices on the first Snapshot leave nothing to take a percentage of, so both levels are 0.
TEST_F(TrailingLevels, UnknownFirstPriceGivesNoLevel) {
    stock.stopLossPercent = 10;
    stock.startRisePercent = 10;
    add(0, 0);
    EXPECT_EQ(stopLoss(), 0);
    EXPECT_EQ(startRise(), 0);
}

// The first Snapshot is added before any percentage is set and so has no level. The second must
// start from its own bid, 100 less 10 % = 90.
TEST_F(TrailingLevels, StopLossStartsWhenThePreviousHadNone) {
    add(100, 102);
    stock.stopLossPercent = 10;
    add(100, 102);
    EXPECT_NEAR(stopLoss(), 90, 0.25);
}

TEST_F(TrailingLevels, StartRiseStartsWhenThePreviousHadNone) {
    stock.startRisePercent = 10;
    add(0, 0);  // no offer and no predecessor: no level
    ASSERT_EQ(startRise(), 0);
    add(98, 100);
    EXPECT_NEAR(startRise(), 110, 0.25) << "a previous level of none must not hold it at none";
    add(78, 80);
    EXPECT_NEAR(startRise(), 88, 0.25);
}

// With null as the previous Snapshot, the levels come from this Snapshot's prices alone: 200 less
// 5 % = 190 and 210 plus 5 % = 220.5.
TEST_F(TrailingLevels, ComputedDirectlyWithoutAPredecessor) {
    stock.stopLossPercent = 5;
    stock.startRisePercent = 5;
    Quote quote;
    quote.bid = 200;
    quote.offer = 210;
    quote.mid = 205;
    Snapshot snapshot(quote);
    computeStopLossLevel(stock, snapshot, nullptr);
    computeStartRiseLevel(stock, snapshot, nullptr);
    EXPECT_NEAR(snapshot.stopLossLevel(), 190, 0.25);
    EXPECT_NEAR(snapshot.startRiseLevel(), 220.5, 0.25);
}

// A damaged or hostile file can hold any percentage. A level beyond the prices
// the files hold would be kept in memory but read back as not known after a
// save; both must agree.
TEST_F(TrailingLevels, ALevelBeyondAnyPriceIsNoLevelInMemoryAsInTheFile) {
    struct {
        float stopLossPercent, startRisePercent;
        double stopLoss, startRise;
    } cases[] = {
        {1e30f, 1e30f, 0, 0},  // 200 - 1e28 * 200 and 210 + 1e28 * 210: beyond any price
        {3e38f, 3e38f, 0, 0},
        {1e6f, 1e6f, -1999800, 2100210},  // 200 - 10000 * 200, 210 + 10000 * 210: still prices
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stopLossPercent << " " << c.startRisePercent);
        Stockwatch watch;
        Stock& held = watch.addStock("HOST");
        held.stopLossPercent = c.stopLossPercent;
        held.startRisePercent = c.startRisePercent;
        testing::addQuote(held, day(4), Time(9, 0), 200, 210);
        EXPECT_EQ(held.newest()->stopLossLevel(), c.stopLoss);
        EXPECT_EQ(held.newest()->startRiseLevel(), c.startRise);

        // The watch is stored to bytes and loaded into a fresh one, and the reloaded levels must
        // equal those held in memory.
        OutputArchive out;
        storeStockwatch(out, watch);
        InputArchive in(out.bytes());
        Stockwatch reread;
        loadStockwatch(in, reread);
        const Stock* back = reread.findByEpic("HOST");
        ASSERT_TRUE(back != nullptr && back->newest() != nullptr);
        EXPECT_EQ(back->newest()->stopLossLevel(), held.newest()->stopLossLevel());
        EXPECT_EQ(back->newest()->startRiseLevel(), held.newest()->startRiseLevel());
    }
}

}  // namespace
}  // namespace quotarium
