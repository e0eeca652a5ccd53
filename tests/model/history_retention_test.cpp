/*
 * Checks how a stock's history is trimmed under the watch list's limits. A set number of intra-day
 * snapshots are kept, and older ones are thinned to the last of each day and marked daily. Daily
 * snapshots beyond a count of days are dropped, oldest first. The fixture uses limits of 3
 * intra-day and 2 daily, so at most 5 snapshots. It numbers each update through its mid price, so
 * the history reads back as a short string. A second fixture checks how a new snapshot fills in
 * the prices its quote lacks from the snapshot before it.
 */
#include <string>

#include <gtest/gtest.h>

#include "model/graph_settings.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

using testing::day;

// A stock under small limits; each Snapshot's mid price is its serial number,
// so the history can be read back as a compact string such as "5 4 3d".
class HistoryRetention : public ::testing::Test {
protected:
    HistoryRetention() : stock(stockwatch.addStock("BARC")) {
        // With 3 intra-day and 2 daily the total capacity is 5, the figure the later tests check
        // pointsShown against.
        stockwatch.setIntraDayHistory(3);
        stockwatch.setDailyHistoryDays(2);
    }

    void update(int dayOfMonth) {
        ++serial;
        // Bid, offer and mid all equal the serial, so the mid names the update. The minute is the
        // serial modulo 60.
        testing::addQuote(stock, day(dayOfMonth), Time(9, serial % 60), serial, serial, serial);
    }

    // Newest first; "d" marks a daily Snapshot.
    std::string history() const {
        std::string out;
        for (int i = 0; i < stock.snapshotCount(); ++i) {
            const Snapshot& snapshot = *stock.snapshotAt(i);
            out += (out.empty() ? "" : " ") + std::to_string(static_cast<int>(snapshot.midPrice));
            out += snapshot.isDaily ? "d" : "";
        }
        return out;
    }

    Stockwatch stockwatch;
    Stock& stock;
    int serial = 0;
};

TEST_F(HistoryRetention, KeepsTheNewestIntraDaySnapshotsOfOneDay) {
    update(1);
    update(1);
    update(1);
    EXPECT_EQ(history(), "3 2 1");
    update(1);
    EXPECT_EQ(history(), "4 3 2") << "the oldest of the day goes";
}

TEST_F(HistoryRetention, KeepsTheLastSnapshotOfEachDayAsDaily) {
    for (int i = 0; i < 4; ++i) {
        update(1);  // 1..4, leaving 4 3 2
    }
    update(2);
    EXPECT_EQ(history(), "5 4 3") << "2 was followed by 3 of its own day";
    update(2);
    EXPECT_EQ(history(), "6 5 4");
    update(2);
    EXPECT_EQ(history(), "7 6 5 4d") << "the last of day 1 stays, now daily";
    update(2);
    EXPECT_EQ(history(), "8 7 6 4d");
}

TEST_F(HistoryRetention, BoundsTheWholeHistoryByDroppingTheOldestDaily) {
    // One update per day: every Snapshot beyond the intra-day three becomes daily.
    for (int d = 1; d <= 5; ++d) {
        update(d);
    }
    EXPECT_EQ(history(), "5 4 3 2d 1d");
    update(6);
    EXPECT_EQ(history(), "6 5 4 3d 2d") << "promoting 3 dropped the oldest daily";
    update(7);
    EXPECT_EQ(history(), "7 6 5 4d 3d");
    EXPECT_LE(stock.snapshotCount(), stockwatch.totalCapacity());
}

TEST_F(HistoryRetention, LoweringALimitRetrimsEveryStockAtOnce) {
    Stock& other = stockwatch.addStock("LLOY");
    for (int d = 1; d <= 5; ++d) {
        update(d);
        testing::addQuote(other, day(d), Time(10, 0), d, d, d);
    }
    ASSERT_EQ(history(), "5 4 3 2d 1d");
    stock.graph().pointsShown = 5;  // showing the whole capacity
    other.graph().pointsShown = 2;  // showing part of it

    // pointsShown of 5 covered the whole old capacity, so it is cut to the new capacity of 3. The
    // other stock's 2 already fits and stays 2.
    stockwatch.setIntraDayHistory(1);
    EXPECT_EQ(history(), "5 4d 3d") << "intra-day thinned to daily, then held to 1 + 2";
    EXPECT_EQ(other.snapshotCount(), 3);
    EXPECT_EQ(stock.graph().pointsShown, 3);
    EXPECT_EQ(other.graph().pointsShown, 2);

    // With no daily days, only the one intra-day snapshot stays, and pointsShown follows it down
    // to 1.
    stockwatch.setDailyHistoryDays(0);
    EXPECT_EQ(history(), "5");
    EXPECT_EQ(stock.graph().pointsShown, 1);
}

TEST_F(HistoryRetention, RetrimmingThinsSameDaySnapshotsWithoutDroppingOthers) {
    stockwatch.setIntraDayHistory(10);
    for (int i = 0; i < 3; ++i) {
        update(1);
    }
    for (int i = 0; i < 3; ++i) {
        update(2);
    }
    ASSERT_EQ(history(), "6 5 4 3 2 1");
    stockwatch.setIntraDayHistory(2);
    EXPECT_EQ(history(), "6 5 3d") << "two of day 2 stay intra-day; day 1 keeps its last";
}

TEST_F(HistoryRetention, RaisingALimitKeepsEverything) {
    for (int d = 1; d <= 5; ++d) {
        update(d);
    }
    // Raising the intra-day limit to 50 keeps both dailies as they are, and the next update is
    // added without dropping anything, giving six.
    stockwatch.setIntraDayHistory(50);
    EXPECT_EQ(history(), "5 4 3 2d 1d");
    update(6);
    EXPECT_EQ(history(), "6 5 4 3 2d 1d");
}

class FillIn : public ::testing::Test {
protected:
    // Every test starts from one snapshot with bid 99, offer 101, mid 100 and change 2.5, on day
    // 3.
    FillIn() : stock(stockwatch.addStock("SHEL")) {
        Quote quote;
        quote.bid = 99;
        quote.offer = 101;
        quote.mid = 100;
        quote.change = 2.5;
        quote.date = day(3);
        stock.addSnapshot(std::make_unique<Snapshot>(quote), 200, 100);
    }

    const Snapshot& add(Quote quote) {
        quote.date = day(3);
        stock.addSnapshot(std::make_unique<Snapshot>(quote), 200, 100);
        // newest() is the snapshot just added, so the reference reads its stored, filled-in
        // values.
        return *stock.newest();
    }

    Stockwatch stockwatch;
    Stock& stock;
};

TEST_F(FillIn, MissingMidTakesThePreviousMidAndChange) {
    Quote quote;
    quote.high = 104;
    // This quote has only a high. Mid and change come from the previous snapshot, and bid and
    // offer are filled in from it too.
    const Snapshot& added = add(quote);
    EXPECT_EQ(added.midPrice, 100);
    EXPECT_DOUBLE_EQ(added.change(), 2.5);
    EXPECT_DOUBLE_EQ(added.bid(), 99);
    EXPECT_DOUBLE_EQ(added.offer(), 101);
    EXPECT_DOUBLE_EQ(added.high(), 104) << "a known price keeps its value under the new mid";
    EXPECT_EQ(added.low(), 0);
}

TEST_F(FillIn, MissingBidOrOfferTakesThePreviousOne) {
    Quote quote;
    quote.mid = 110.3;
    quote.offer = 111;
    quote.change = 12.8;
    const Snapshot& added = add(quote);
    EXPECT_FLOAT_EQ(added.midPrice, 110.3f);
    EXPECT_NEAR(added.bid(), 99, 0.25) << "even where the mid is no whole number of quarters";
    EXPECT_NEAR(added.offer(), 111, 0.25);
    EXPECT_NEAR(added.change(), 12.8, 0.25);
    // The added snapshot is linked to the stock that took it.
    EXPECT_EQ(added.stock, &stock);
}

TEST_F(FillIn, FirstSnapshotHasNothingToFillFrom) {
    Stock& fresh = stockwatch.addStock("NEW");
    Quote quote;
    quote.offer = 50;
    fresh.addSnapshot(std::make_unique<Snapshot>(quote), 200, 100);
    // With no earlier snapshot the missing mid stays 0, and the unknown bid reads as 0.
    EXPECT_EQ(fresh.newest()->midPrice, 0);
    EXPECT_EQ(fresh.newest()->bid(), 0);
}

}  // namespace
}  // namespace quotarium
