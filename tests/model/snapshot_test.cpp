/*
 * Checks how a Snapshot stores a quote. The mid is a float, and bid, offer and other prices are
 * whole quarter-penny counts below the mid, truncated toward zero and held to the int32 range.
 * Prices that are unknown, non-finite or huge are stored as 0. The tests also cover spread and
 * spread percent, replacing the mid without moving other prices, copying a snapshot for a new
 * owner, and building a blank from a clock.
 */
#include "model/snapshot.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "model/stockwatch.h"
#include "scripted/fixed_clock.h"

namespace quotarium {
namespace {

Quote quoteOf(double mid, double bid, double offer = 0) {
    Quote quote;
    quote.mid = mid;
    quote.bid = bid;
    quote.offer = offer;
    return quote;
}

TEST(Snapshot, HoldsPricesAsQuarterPenceBelowTheMid) {
    struct {
        double mid, bid;
        int delta;
        double readBack;
    } cases[] = {
        {250.5, 249.75, 3, 249.75},
        {250.5, 0, 1002, 0},
        {100, 100.3, -1, 100.25},   // truncated toward zero, above the mid
        {100, 99.9, 0, 100},        // within a quarter penny below
        {250.3, 0, 1001, 0},        // a mid that is no whole number of quarters
        {12000, 11990, 40, 11990},  // shares above 8,192p
        {12000, 0, 48000, 0},       // would not fit in 16 bits
        {8300.5, -120.25, 33683, -120.25},
    };
    // A delta is (mid - price) * 4, truncated toward zero. For 250.5 and 249.75 that gives 0.75 *
    // 4 = 3. A bid of 0 is counted from zero, giving 250.5 * 4 = 1002, and reads back as 0. For
    // 8300.5 and -120.25 it gives 8420.75 * 4 = 33683.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mid " << c.mid << " bid " << c.bid);
        Snapshot snapshot(quoteOf(c.mid, c.bid));
        EXPECT_EQ(snapshot.bidDelta, c.delta);
        EXPECT_DOUBLE_EQ(snapshot.bid(), c.readBack);
    }
}

TEST(Snapshot, StartsWithoutLevelsOrMarks) {
    Quote quote = quoteOf(8250.5f, 8250, 8251);
    quote.change = -12.5;
    quote.volume = 1234567;
    quote.isClose = true;
    quote.date = Date::fromParts(7, 12, 1999);
    quote.time = Time(16, 35);
    Snapshot snapshot(quote);
    EXPECT_EQ(snapshot.stopLossLevel(), 0);
    EXPECT_EQ(snapshot.startRiseLevel(), 0);
    // No stop-loss level is set, so its delta counts from 0 and comes to mid * 4, while the level
    // itself reads 0.
    EXPECT_EQ(snapshot.stopLossDelta, static_cast<int>(8250.5 * 4));
    EXPECT_DOUBLE_EQ(snapshot.change(), -12.5);
    EXPECT_EQ(snapshot.volume, 1234567u);
    EXPECT_TRUE(snapshot.isClose);
    EXPECT_FALSE(snapshot.marker);
    EXPECT_FALSE(snapshot.isDaily);
    EXPECT_EQ(snapshot.stock, nullptr);
    EXPECT_EQ(snapshot.date, Date::fromParts(7, 12, 1999));
}

TEST(Snapshot, TreatsNonFiniteAndAbsurdPricesAsNotKnown) {
    double nan = std::numeric_limits<double>::quiet_NaN();
    double inf = std::numeric_limits<double>::infinity();
    Quote quote = quoteOf(nan, inf, 1e30);
    quote.high = -inf;
    // The NaN mid, the infinite bid, the 1e30 offer and the -inf high are all stored as not known.
    Snapshot snapshot(quote);
    EXPECT_EQ(snapshot.midPrice, 0);
    EXPECT_EQ(snapshot.bid(), 0);
    EXPECT_EQ(snapshot.offer(), 0);
    EXPECT_EQ(snapshot.high(), 0);

    Snapshot huge(quoteOf(Snapshot::kMaxPrice, -Snapshot::kMaxPrice));
    EXPECT_DOUBLE_EQ(huge.bid(), -Snapshot::kMaxPrice) << "the extremes still fit";
}

// A delta counts whole quarter pence toward zero and is held at the ends of
// its range; a price that is not a number counts as 0, and a mid that is not
// one (from a damaged file) gives 0.
TEST(Snapshot, DeltasTruncateTowardZeroAndStopAtTheirEnds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Snapshot snapshot;
    snapshot.midPrice = 100;
    // Counts are held to plus or minus 2147483647. Exactly that count is kept, half a quarter more
    // truncates to it, and anything further, infinities included, stops there. The negative end is
    // -2147483647, not INT32_MIN.
    const struct {
        double price;
        std::int32_t delta;
    } cases[] = {
        {99.1, 3},    // 3.6 quarters
        {99.9, 0},    // 0.4
        {100.3, -1},  // -1.2
        {0, 400},
        {nan, 400},                            // as 0
        {100 - 2147483647.0 / 4, 2147483647},  // the largest count exactly
        {100 - 2147483647.5 / 4, 2147483647},
        {100 - 2147483648.0 / 4, 2147483647},  // one beyond: held
        {100 + 2147483647.5 / 4, -2147483647},
        {100 + 2147483648.75 / 4, -2147483647},
        {-inf, 2147483647},
        {inf, -2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(snapshot.deltaOf(c.price), c.delta);
    }
    snapshot.midPrice = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(snapshot.deltaOf(5), 0);
}

TEST(Snapshot, SpreadAndSpreadPercent) {
    Snapshot snapshot(quoteOf(101, 100, 102));
    // The spread is 102 - 100 = 2, and as a percent of the bid 100 that is also 2. A missing bid
    // or offer makes the percent 0.
    EXPECT_DOUBLE_EQ(snapshot.spread(), 2);
    EXPECT_DOUBLE_EQ(snapshot.spreadPercent(), 2);
    EXPECT_EQ(Snapshot(quoteOf(101, 0, 102)).spreadPercent(), 0);
    EXPECT_EQ(Snapshot(quoteOf(101, 100, 0)).spreadPercent(), 0);
}

TEST(Snapshot, ReplacingTheMidKeepsTheOtherPrices) {
    Quote quote = quoteOf(0, 100, 0);
    quote.high = 104;
    Snapshot snapshot(quote);
    // Replacing the mid rewrites the stored deltas so that known prices keep their values.
    snapshot.replaceMidPrice(101);
    EXPECT_EQ(snapshot.midPrice, 101);
    EXPECT_DOUBLE_EQ(snapshot.bid(), 100);
    EXPECT_EQ(snapshot.offer(), 0) << "a price not known stays not known";
    EXPECT_DOUBLE_EQ(snapshot.high(), 104);
    EXPECT_EQ(snapshot.low(), 0);
}

TEST(Snapshot, CopiesEveryFieldForANewOwnerAndBuildsBlanks) {
    Snapshot source(quoteOf(200, 199, 201));
    source.marker = true;
    source.isDaily = true;
    source.setStopLossLevel(180);
    Stockwatch stockwatch;
    Stock* owner = stockwatch.stockAt(0);
    // The copy takes every field of the source, but points at the new owner.
    Snapshot copy(owner, source);
    EXPECT_EQ(copy.stock, owner);
    EXPECT_DOUBLE_EQ(copy.stopLossLevel(), 180);
    EXPECT_TRUE(copy.marker);
    EXPECT_TRUE(copy.isDaily);
    EXPECT_DOUBLE_EQ(copy.offer(), 201);

    FixedClock clock;
    clock.set(2026, 12, 11, 10, 30);
    // A blank has mid and bid delta 0, is marked as a close, takes its date from the clock and has
    // a default time.
    Snapshot blank = Snapshot::blank(owner, clock);
    EXPECT_EQ(blank.midPrice, 0);
    EXPECT_EQ(blank.bidDelta, 0);
    EXPECT_TRUE(blank.isClose);
    EXPECT_EQ(blank.date, Date::fromParts(11, 12, 2026));
    EXPECT_EQ(blank.time, Time());
    EXPECT_EQ(blank.stock, owner);
}

}  // namespace
}  // namespace quotarium
