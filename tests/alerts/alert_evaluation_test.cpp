/*
 * Tests evaluateAlerts, which compares a stock's two newest Snapshots against its stop loss, start
 * rise and alert price, and checkStockwatchAlerts, which runs that over the whole watch list,
 * marks the stocks that fired and writes timestamped lines to the AlertLog. The fixture's stock is
 * "BP." named BP. The fixed clock supplies the "07/12/99 14:05" stamp seen in the log lines.
 * Levels come either from the percents as quotes arrive or from being set directly on Snapshot 0.
 */
#include "alerts/alert_evaluation.h"

#include <gtest/gtest.h>

#include "alerts/alert_log.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "scripted/fixed_clock.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

using testing::day;

class AlertEvaluation : public ::testing::Test {
protected:
    AlertEvaluation() : stock(stockwatch.addStock("BP.")) {
        stock.name = "BP";
        clock.set(1999, 12, 7, 14, 5);
    }

    void quote(double bid, double offer, double mid = -1) {
        testing::addQuote(stock, day(7, 12, 1999), Time(10, 0), bid, offer, mid);
    }

    // Also checks that the return value is true exactly when some message was added.
    std::vector<std::string> evaluate() {
        std::vector<std::string> messages;
        bool fired = evaluateAlerts(stock, messages);
        EXPECT_EQ(fired, !messages.empty());
        return messages;
    }

    using Messages = std::vector<std::string>;

    Stockwatch stockwatch;
    Stock& stock;
    FixedClock clock;
};

// An alert price alone fires nothing with zero or one Snapshot: there is no earlier price to
// compare.
TEST_F(AlertEvaluation, NeedsTwoSnapshots) {
    stock.alertPrice = 100;
    EXPECT_EQ(evaluate(), Messages{});
    quote(99, 101);
    EXPECT_EQ(evaluate(), Messages{});
}

// 4 % below the first bid of 100 gives a level of 96. The bid of 95 breaks it. The later 94 does
// not fire again, because the previous bid, 95, was already under the level.
TEST_F(AlertEvaluation, StopLossFiresOnceWhenTheBidFallsThroughTheLevel) {
    stock.stopLossPercent = 4;  // 100 -> level 96
    quote(100, 102);
    quote(95, 97);
    EXPECT_EQ(evaluate(), Messages{"BP (BP.): Stop Loss broken"});
    quote(94, 96);
    EXPECT_EQ(evaluate(), Messages{}) << "the previous bid was already below the level";
}

// The level of 96 is put on Snapshot 0 after both quotes. The table shows the rule: the previous
// bid must be at or above 96 and the current bid strictly below it.
TEST_F(AlertEvaluation, StopLossBoundaries) {
    struct {
        double previousBid, currentBid;
        bool fires;
    } cases[] = {
        {96, 95, true},    // previous exactly on the level
        {100, 96, false},  // current exactly on the level
        {95.5, 95, false},
        {120, 50, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.previousBid << " -> " << c.currentBid);
        Stockwatch fresh;
        Stock& s = fresh.addStock("X");
        testing::addQuote(s, day(1), Time(9, 0), c.previousBid, c.previousBid + 2);
        testing::addQuote(s, day(1), Time(10, 0), c.currentBid, c.currentBid + 2);
        s.snapshotAt(0)->setStopLossLevel(96);
        std::vector<std::string> messages;
        EXPECT_EQ(evaluateAlerts(s, messages), c.fires);
    }
}

// 10 % over an offer of 100 gives 110. An offer landing exactly on 110 does not break it; 112
// does.
TEST_F(AlertEvaluation, StartRiseFiresWhenTheOfferRisesThroughTheLevel) {
    stock.startRisePercent = 10;
    quote(98, 100);   // level 110
    quote(108, 110);  // on the level: not broken
    EXPECT_EQ(evaluate(), Messages{});
    quote(110, 112);
    EXPECT_EQ(evaluate(), Messages{"BP (BP.): Start Rise broken"});
}

// Each quote is compared with the one before. A single quote, at 99.5, fires nothing. Rising from
// below and reaching 100 fires (99.5 to 100, 99 to 100). Falling from above to 100 or under fires
// (100.5 to 99). Starting on 100 and moving off it fires nothing (100 to 100.5, 100 to 99).
TEST_F(AlertEvaluation, AlertPriceCrossingsOfTheMid) {
    stock.alertPrice = 100;
    struct {
        double mid;
        bool fires;
    } steps[] = {{99.5, false}, {100.0, true}, {100.5, false}, {99.0, true},
                 {100.0, true}, {99.0, false}, {101, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.mid);
        quote(step.mid - 1, step.mid + 1, step.mid);
        EXPECT_EQ(evaluate().size(), step.fires ? 1u : 0u);
    }
}

// The bid falls from 6050 to 5900 through 6000, the offer rises from 6060 to 6200 through 6100,
// and the mid falls from 6055 to 5990 through the alert price. The messages come in the order stop
// loss, start rise, alert price, and the FTSE 100 is named without an epic.
TEST_F(AlertEvaluation, AllThreeInOrderAndTheFtseByName) {
    Stock& ftse = *stockwatch.findByEpic("UKX");
    ftse.name = "FTSE 100";
    ftse.alertPrice = 6000;
    ftse.stopLossPercent = 1;
    ftse.startRisePercent = 1;
    testing::addQuote(ftse, day(1), Time(9, 0), 6050, 6060, 6055);
    // Levels as a later command might have set them: both crossed at once.
    testing::addQuote(ftse, day(1), Time(10, 0), 5900, 6200, 5990);
    ftse.snapshotAt(0)->setStopLossLevel(6000);
    ftse.snapshotAt(0)->setStartRiseLevel(6100);
    std::vector<std::string> messages;
    EXPECT_TRUE(evaluateAlerts(ftse, messages));
    EXPECT_EQ(messages, (Messages{"FTSE 100: Stop Loss broken", "FTSE 100: Start Rise broken",
                                  "FTSE 100: Alert price crossed"}));
}

// The FTSE 100 mid crosses 8200 and BP's mid rises to reach 100. QQ has no alert settings. The log
// holds its newest line first, so BP, judged after the FTSE 100, sits at the front.
TEST_F(AlertEvaluation, ThePassFlagsStocksAndLogsInStockOrder) {
    Stock& ftse = *stockwatch.findByEpic("UKX");
    ftse.name = "FTSE 100";
    ftse.alertPrice = 8200;
    testing::addQuote(ftse, day(1), Time(9, 0), 0, 0, 8150);
    testing::addQuote(ftse, day(1), Time(10, 0), 0, 0, 8250);
    stock.alertPrice = 100;
    quote(98, 100);
    quote(100, 102);
    Stock& quiet = stockwatch.addStock("QQ");
    testing::addQuote(quiet, day(1), Time(9, 0), 10, 11);
    testing::addQuote(quiet, day(1), Time(10, 0), 10, 11);

    AlertLog log;
    EXPECT_TRUE(checkStockwatchAlerts(stockwatch, log, clock));
    EXPECT_TRUE(ftse.alerted);
    EXPECT_TRUE(stock.alerted);
    EXPECT_FALSE(quiet.alerted);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "07/12/99 14:05 : BP (BP.): Alert price crossed");
    EXPECT_EQ(log.lines()[1], "07/12/99 14:05 : FTSE 100: Alert price crossed");

    // Nothing new arrived: the same pair is judged again and repeats its lines.
    EXPECT_TRUE(checkStockwatchAlerts(stockwatch, log, clock));
    EXPECT_EQ(log.lines().size(), 4u);
}

// No alert settings at all: the pass returns false, logs nothing and marks nothing.
TEST_F(AlertEvaluation, AQuietPassChangesNothing) {
    quote(98, 100);
    quote(99, 101);
    AlertLog log;
    EXPECT_FALSE(checkStockwatchAlerts(stockwatch, log, clock));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(stock.alerted);
}

TEST(AlertLog, KeepsTheNewestHundredLines) {
    FixedClock clock;
    clock.set(2026, 1, 2, 9, 7);
    AlertLog log;
    for (int i = 0; i < 101; ++i) {
        log.append("line " + std::to_string(i), clock);
    }
    ASSERT_EQ(log.lines().size(), 100u);
    EXPECT_EQ(log.lines().front(), "02/01/26 09:07 : line 100");
    EXPECT_EQ(log.lines().back(), "02/01/26 09:07 : line 1");

    std::deque<std::string> many(150, "old");
    log.setLines(many);
    EXPECT_EQ(log.lines().size(), 100u);
}

}  // namespace
}  // namespace quotarium
