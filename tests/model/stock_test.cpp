/*
 * Tests the Stock model: its title, splitting a name from its epic, and the snapshot history. The
 * history tests cover the cursor, removal, deep copy, failed loads and the kept count of intra-day
 * Snapshots. Each history fixture builds its Stock inside a Stockwatch, so the stock sees the
 * watch's history limits. Quotes go in through the history builder's addQuote. Loaded histories go
 * in through appendLoadedSnapshots, whose callback fills the slots it is given. After each change,
 * the kept intra-day count is compared with recountIntraDay, which walks the history from the
 * newest end through const accessors only.
 */
#include "model/stock.h"

#include <functional>
#include <memory>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "model/graph_settings.h"
#include "model/stockwatch.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

using testing::addQuote;
using testing::day;

// A new Stockwatch already holds UKX, so findByEpic finds it without an addStock. Its title is the
// name alone, while other stocks get the epic added in brackets.
TEST(Stock, TitleIsNameAndEpicExceptForTheFtse) {
    Stockwatch stockwatch;
    Stock& vodafone = stockwatch.addStock("VOD");
    vodafone.name = "Vodafone Group";
    EXPECT_EQ(vodafone.title(), "Vodafone Group (VOD)");
    Stock& ftse = *stockwatch.findByEpic("UKX");
    ftse.name = "FTSE 100";
    EXPECT_EQ(ftse.title(), "FTSE 100");
}

// The epic comes from the last bracketed group, and the name keeps its trailing space. When no
// closing bracket ends the text, the name is left as it was and the epic is cleared. The exception
// is when the name held before is the one given to UKX, in which case the epic becomes UKX.
TEST(Stock, SplitsNameAndEpic) {
    struct {
        const char* text;
        const char* nameBefore;
        const char* name;
        const char* epic;
    } cases[] = {
        {"Vodafone Group (VOD)", "", "Vodafone Group ", "VOD"},
        {"A (B) Holdings (ABH)", "", "A (B) Holdings ", "ABH"},
        {"Broken (VOD", "old", "old", ""},
        {"No brackets", "old", "old", ""},
        {"No brackets", "FTSE 100", "FTSE 100", "UKX"},
        {"(X)", "old", "", "X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string name = c.nameBefore;
        // The epic starts non-empty so that each case shows whether the call overwrites it, clears
        // it or keeps it.
        std::string epic = "previous";
        splitNameAndEpic(c.text, name, epic);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(epic, c.epic);
    }
}

// stockwatch is declared before the reference, so it is built first and addStock can run in the
// initializer. The reference stays valid because the watch lives as long as the fixture.
class StockHistory : public ::testing::Test {
protected:
    StockHistory() : stock(stockwatch.addStock("TSCO")) {}

    // Three Snapshots with mids 10, 20 and 30, the newest last added.
    void addThree() {
        addQuote(stock, day(2), Time(9, 0), 10, 10);
        addQuote(stock, day(2), Time(10, 0), 20, 20);
        addQuote(stock, day(2), Time(11, 0), 30, 30);
    }

    // Returns -1 when the cursor lands on no Snapshot, so one table column covers both outcomes.
    double cursorMid(int mode) {
        Snapshot* snapshot = stock.snapshotCursor(mode);
        return snapshot ? snapshot->midPrice : -1;
    }

    Stockwatch stockwatch;
    Stock& stock;
};

// Snapshot 0 is the newest, so First lands on 30 and Next walks toward older ones. Stepping off
// either end leaves the cursor on no Snapshot; from there Next restarts at the newest and Previous
// at the oldest. An unknown mode such as 99 acts like Current, and Current after stepping off
// finds nothing.
TEST_F(StockHistory, CursorWalksBothWaysAndPastTheEnds) {
    addThree();
    struct {
        int mode;
        double mid;  // -1: none
    } steps[] = {
        {kCursorFirst, 30},    {kCursorNext, 20},
        {kCursorNext, 10},     {kCursorNext, -1},
        {kCursorNext, 30},     {kCursorPrevious, -1},
        {kCursorPrevious, 10}, {kCursorPrevious, 20},
        {kCursorCurrent, 20},  {99, 20},
        {kCursorLast, 10},     {kCursorNext, -1},
        {kCursorCurrent, -1},
    };
    int index = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << index++);
        EXPECT_EQ(cursorMid(step.mode), step.mid);
    }
}

// Every mode must return null on an empty history rather than index into it.
TEST_F(StockHistory, CursorOnAnEmptyHistoryFindsNothing) {
    for (int mode : {kCursorFirst, kCursorNext, kCursorPrevious, kCursorLast, kCursorCurrent}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(stock.snapshotCursor(mode), nullptr);
    }
}

// Positions 3 and -1 lie outside a three-Snapshot history and are ignored. Removing position 1
// drops the middle mid of 20, leaving the newest (30) followed by 10.
TEST_F(StockHistory, RemovesASnapshotByPosition) {
    addThree();
    stock.removeSnapshotAt(3);
    stock.removeSnapshotAt(-1);
    EXPECT_EQ(stock.snapshotCount(), 3);
    stock.removeSnapshotAt(1);
    ASSERT_EQ(stock.snapshotCount(), 2);
    EXPECT_EQ(stock.snapshotAt(0)->midPrice, 30);
    EXPECT_EQ(stock.snapshotAt(1)->midPrice, 10);
}

// Each copied Snapshot must be a separate allocation pointing back at the copy, so removing from
// the source afterwards leaves the copy's history untouched.
TEST_F(StockHistory, CopyIsDeepAndBelongsToItsNewOwner) {
    addThree();
    stock.name = "Tesco";
    stock.alertPrice = 250;
    stock.stopLossPercent = 5;
    stock.purchaseDate = day(1);
    stock.quantity = 1000;
    stock.notes = {"line one", "line two"};
    stock.graph().pointsShown = 42;

    Stockwatch other;
    Stock& copy = other.addStockCopy(stock);
    EXPECT_EQ(&copy.stockwatch(), &other);
    EXPECT_EQ(copy.title(), "Tesco (TSCO)");
    EXPECT_EQ(copy.alertPrice, 250);
    EXPECT_EQ(copy.stopLossPercent, 5);
    EXPECT_EQ(copy.purchaseDate, day(1));
    EXPECT_EQ(copy.quantity, 1000u);
    EXPECT_EQ(copy.notes, stock.notes);
    EXPECT_EQ(copy.graph().pointsShown, 42);
    ASSERT_EQ(copy.snapshotCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(copy.snapshotAt(i), stock.snapshotAt(i));
        EXPECT_EQ(copy.snapshotAt(i)->stock, &copy);
        EXPECT_EQ(copy.snapshotAt(i)->midPrice, stock.snapshotAt(i)->midPrice);
    }
    stock.removeSnapshotAt(0);
    EXPECT_EQ(copy.snapshotCount(), 3);
}

// The intra-day count as the history shows it: the Snapshots newer than the
// newest daily one, counted afresh through the const accessors.
int recountIntraDay(const Stock& stock) {
    int count = 0;
    // Stops at the first daily Snapshot, so intra-day ones older than it are not counted.
    while (count < stock.snapshotCount() && !stock.snapshotAt(count)->isDaily) {
        ++count;
    }
    return count;
}

// Loads `pattern` (newest first, "d" daily, "i" intra-day) as a loader does,
// one day apart from the 20th backwards, each Snapshot's mid its position.
void loadPattern(Stock& stock, const std::string& pattern) {
    // The pattern is written into the slots in reverse, with position 0 in the last slot.
    // ALoadThatFailsPartWayAddsNothing shows that the last slot ends up just after the existing
    // history.
    stock.appendLoadedSnapshots(static_cast<int>(pattern.size()), [&](std::span<Snapshot> slots) {
        for (std::size_t position = 0; position < pattern.size(); ++position) {
            Snapshot snapshot;
            snapshot.stock = &stock;
            snapshot.isDaily = pattern[position] == 'd';
            snapshot.date = day(20 - static_cast<int>(position));
            snapshot.midPrice = static_cast<float>(position);
            slots[slots.size() - 1 - position] = snapshot;
        }
    });
}

// The count is kept up to date rather than counted on every addition: after
// each kind of change to the history it must be what the change makes it, and
// what a count from scratch finds.
TEST_F(StockHistory, KeepsTheIntraDayCountThroughEveryChange) {
    // Small limits of three intra-day Snapshots and three days let a few quotes reach thinning and
    // dropping.
    stockwatch.setIntraDayHistory(3);
    stockwatch.setDailyHistoryDays(3);
    auto addOn = [this](int dayOfMonth, int times) {
        for (int i = 0; i < times; ++i) {
            addQuote(stock, day(dayOfMonth), Time(9 + i, 0), 10 + i, 10 + i);
        }
    };
    auto setLimits = [this](int intraDay, int daily) {
        stockwatch.setIntraDayHistory(intraDay);
        stockwatch.setDailyHistoryDays(daily);
    };
    // The steps run in order on one history, so each starts from what the previous one left. For
    // example, raising the limits keeps the count at 1 because raising adds nothing, and the next
    // addition brings it back to 3.
    struct {
        const char* change;
        std::function<void()> make;
        int intraDay;
    } steps[] = {
        {"Snapshots of one day", [&] { addOn(2, 2); }, 2},
        {"more of the day than the limit, thinned", [&] { addOn(2, 4); }, 3},
        {"a new day, the last of the old one kept as daily", [&] { addOn(3, 4); }, 3},
        {"past the whole capacity, the oldest dropped",
         [&] {
             addOn(4, 2);
             addOn(5, 2);
             addOn(6, 3);
         },
         3},
        {"the intra-day limit lowered", [&] { setLimits(1, 3); }, 1},
        {"the limits raised", [&] { setLimits(5, 6); }, 1},
        {"more added", [&] { addOn(7, 2); }, 3},
        {"the newest marked daily in place", [&] { stock.snapshotAt(0)->isDaily = true; }, 0},
        {"a copy of that daily newest added",
         [&] { stock.addSnapshot(std::make_unique<Snapshot>(&stock, *stock.snapshotAt(0)), 5, 6); },
         0},
        {"intra-day ones added on top", [&] { addOn(8, 4); }, 4},
        {"a daily Snapshot put in among the intra-day ones",
         [&] {
             // Its isDaily is never set here, so marking it daily is left to insertDailySnapshot.
             // Dated day 8 between the 12:00 and 11:00 quotes, it goes in at index 1, leaving one
             // intra-day Snapshot above it.
             Snapshot daily;
             daily.date = day(8);
             daily.time = Time(11, 30);  // between the newest two
             stock.insertDailySnapshot(daily);
         },
         1},
        {"the daily one ending the intra-day run removed", [&] { stock.removeSnapshotAt(1); }, 4},
        {"an intra-day one removed", [&] { stock.removeSnapshotAt(0); }, 3},
        {"a Snapshot in the run marked daily in place",
         [&] { stock.snapshotAt(1)->isDaily = true; }, 1},
        {"limits that keep nothing", [&] { setLimits(0, 0); }, 0},
        {"limits restored, Snapshots added",
         [&] {
             setLimits(3, 3);
             addOn(9, 2);
         },
         2},
        {"older intra-day Snapshots loaded after them", [&] { loadPattern(stock, "iid"); }, 4},
        {"more added after loading", [&] { addOn(10, 1); }, 3},
    };
    // All checks read through this const reference, so they see the kept count as the change left
    // it.
    const Stock& shown = stock;
    for (const auto& step : steps) {
        step.make();
        EXPECT_EQ(recountIntraDay(shown), step.intraDay) << "after " << step.change;
        // ASSERT stops at the first step with a wrong kept count, since every later step builds on
        // it.
        ASSERT_EQ(shown.countIntraDay(), recountIntraDay(shown)) << "after " << step.change;
        // A copy made after each step must also hold a count that agrees with a recount.
        Stockwatch other;
        const Stock& copy = other.addStockCopy(stock);
        EXPECT_EQ(copy.countIntraDay(), recountIntraDay(copy)) << "a copy after " << step.change;
    }
}

// Removing or putting in a Snapshot anywhere in loaded histories of every
// pattern: removing the daily Snapshot that ends the intra-day run joins the
// intra-day ones beyond it.
TEST_F(StockHistory, KeepsTheIntraDayCountWhereverASnapshotGoesOrComes) {
    // Positions run from 0 to one past the oldest. At the end, the removal finds nothing to remove
    // and the dated insert goes after the oldest Snapshot.
    const std::string patterns[] = {"", "i", "d", "iid", "idii", "didi", "iiii", "dddd", "iidiid"};
    for (const std::string& pattern : patterns) {
        for (int position = 0; position <= static_cast<int>(pattern.size()); ++position) {
            SCOPED_TRACE("pattern \"" + pattern + "\", position " + std::to_string(position));
            // Checked through const references only: changing access makes
            // the stock count again, which would hide a wrong kept count.
            Stockwatch lists;
            Stock& removing = lists.addStock("RMV");
            const Stock& removed = removing;
            loadPattern(removing, pattern);
            ASSERT_EQ(removed.countIntraDay(), recountIntraDay(removed));
            removing.removeSnapshotAt(position);
            EXPECT_EQ(removed.countIntraDay(), recountIntraDay(removed)) << "removed";

            Stock& inserting = lists.addStock("INS");
            const Stock& inserted = inserting;
            loadPattern(inserting, pattern);
            ASSERT_EQ(inserted.countIntraDay(), recountIntraDay(inserted));
            Snapshot daily;
            daily.date = day(20 - position, 3);
            daily.time = Time(12, 0);  // after the loaded one of the same day: goes before it
            inserting.insertDailySnapshot(daily);
            ASSERT_EQ(inserted.snapshotCount(), static_cast<int>(pattern.size()) + 1);
            // The Snapshot built above never sets isDaily, so this checks that insertDailySnapshot
            // marks it and places it at the same index as the loaded one of its day.
            EXPECT_TRUE(inserted.snapshotAt(position)->isDaily);
            EXPECT_EQ(inserted.countIntraDay(), recountIntraDay(inserted)) << "put in";
        }
    }
}

// A loader that fails part way (a file cut short while read) leaves the
// history as it was: no half-written Snapshot ever becomes part of it.
TEST_F(StockHistory, ALoadThatFailsPartWayAddsNothing) {
    addThree();
    struct CutShort {};
    // The callback fills one slot and throws. The exception must pass out unchanged, and the
    // filled slot must not join the history.
    EXPECT_THROW(stock.appendLoadedSnapshots(5,
                                             [&](std::span<Snapshot> slots) {
                                                 Snapshot first;
                                                 first.stock = &stock;
                                                 first.midPrice = 99;
                                                 slots.back() = first;
                                                 throw CutShort();
                                             }),
                 CutShort);
    ASSERT_EQ(stock.snapshotCount(), 3);
    EXPECT_EQ(stock.snapshotAt(2)->midPrice, 10);
    // All three quotes from addThree are intra-day, so the kept count must still be 3.
    EXPECT_EQ(stock.countIntraDay(), 3);
    // A later load that succeeds appends directly after the three, so nothing from the failed load
    // lingers in between.
    loadPattern(stock, "dd");
    ASSERT_EQ(stock.snapshotCount(), 5);
    EXPECT_EQ(stock.snapshotAt(3)->midPrice, 0) << "the newest loaded one comes next";
}

// With the default limits of 200 intra-day Snapshots and 100 days, 200 + 100 gives the 300 points
// expected.
TEST_F(StockHistory, NewStockGraphShowsTheWholeCapacity) {
    EXPECT_EQ(stock.graph().pointsShown, 300);
    EXPECT_EQ(stock.graph().pointsOffset, 0);
}

}  // namespace
}  // namespace quotarium
