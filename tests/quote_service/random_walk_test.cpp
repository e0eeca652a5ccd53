/*
 * Tests RandomWalk, a seeded price simulator. A seed must fix the whole sequence, and adding a
 * stock must leave the other stocks' paths alone. Prices must stay within bounds, on quarter-penny
 * ticks and with a tight spread, and held stocks must stay still. Built-in listings must be
 * present, while other EPICs get invented listings. The helpers flatten a walk's state for
 * comparison and test the tick size.
 */
#include "random_walk.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stock_table.h"

namespace quotarium::service {
namespace {

// The walk's prices after `steps` steps, every stock and the index.
std::vector<double> pricesAfter(std::uint64_t seed, int steps) {
    RandomWalk walk(seed);
    for (int i = 0; i < steps; ++i) {
        walk.step();
    }
    // Each quote's seven fields, with volume cast to double, and then the index value go into one
    // vector, so two whole runs compare with a single EXPECT_EQ.
    std::vector<double> prices;
    for (const StockQuote& quote : walk.quotes()) {
        prices.insert(prices.end(), {quote.bid, quote.offer, quote.mid, quote.high, quote.low,
                                     quote.open, static_cast<double>(quote.volume)});
    }
    prices.push_back(walk.index().value);
    return prices;
}

// A price is on a quarter-penny tick when four times it has no fraction. For example, 71.75 * 4 =
// 287 passes and 71.6 * 4 = 286.4 fails.
bool isQuarterPenny(double price) {
    return std::fmod(price * 4, 1.0) == 0;
}

TEST(RandomWalkTest, OneSeedGivesOneSequence) {
    // Seed 42 must repeat exactly after 0 and after 25 steps, while another seed or one more step
    // must give different prices.
    EXPECT_EQ(pricesAfter(42, 0), pricesAfter(42, 0));
    EXPECT_EQ(pricesAfter(42, 25), pricesAfter(42, 25));
    EXPECT_NE(pricesAfter(42, 25), pricesAfter(43, 25));
    EXPECT_NE(pricesAfter(42, 25), pricesAfter(42, 26));
}

TEST(RandomWalkTest, AStockAddedLaterDoesNotChangeTheOthers) {
    RandomWalk plain(5);
    RandomWalk withMore(5);
    // ZZZ is added before any step. The shared stocks must still match the plain walk exactly, so
    // a new stock does not disturb the others' paths.
    withMore.add("ZZZ");
    for (int i = 0; i < 30; ++i) {
        plain.step();
        withMore.step();
    }
    for (const StockQuote& quote : plain.quotes()) {
        SCOPED_TRACE(quote.epic);
        EXPECT_DOUBLE_EQ(withMore.quote(quote.epic).mid, quote.mid);
        EXPECT_EQ(withMore.quote(quote.epic).volume, quote.volume);
    }
}

TEST(RandomWalkTest, PricesStayRealistic) {
    RandomWalk walk(3);
    walk.add("QQQ");
    for (int step = 0; step < 2000; ++step) {
        walk.step();
        // Checks run on steps 0, 100, …, 1900, twenty times in all.
        if (step % 100 != 0) {
            continue;
        }
        for (const StockQuote& quote : walk.quotes()) {
            SCOPED_TRACE(quote.epic + " at step " + std::to_string(step));
            // The mid must stay within a factor of four of the listing's level. For example, a
            // level of 400 allows mids from 100 to 1600.
            const double level = listingFor(quote.epic).level;
            EXPECT_GE(quote.mid, level / 4);
            EXPECT_LE(quote.mid, level * 4);
            EXPECT_GT(quote.bid, 0);
            EXPECT_LT(quote.bid, quote.mid);
            EXPECT_GT(quote.offer, quote.mid);
            EXPECT_LE(quote.low, quote.mid);
            EXPECT_GE(quote.high, quote.mid);
            EXPECT_DOUBLE_EQ(quote.change, quote.mid - quote.previousClose);
            // The spread stays under 1% of the mid. From 1000p upward, bid and offer must also be
            // whole pence.
            EXPECT_LT(quote.offer - quote.bid, quote.mid * 0.01);
            for (double price : {quote.bid, quote.offer, quote.mid, quote.high, quote.low,
                                 quote.open, quote.change}) {
                EXPECT_TRUE(isQuarterPenny(price)) << price;
            }
            if (quote.mid >= 1000) {
                EXPECT_EQ(quote.bid, std::floor(quote.bid));
                EXPECT_EQ(quote.offer, std::floor(quote.offer));
            }
            EXPECT_GT(quote.volume, 0u);
            // The volume must fit in nine digits.
            EXPECT_LE(quote.volume, 999'999'999u);
        }
        EXPECT_GT(walk.index().value, kFtseLevel / 4);
        EXPECT_LT(walk.index().value, kFtseLevel * 4);
    }
}

TEST(RandomWalkTest, PricesMoveAndVolumesGrow) {
    RandomWalk walk(9);
    const StockQuote before = walk.quote("VOD");
    const double indexBefore = walk.index().value;
    for (int i = 0; i < 50; ++i) {
        walk.step();
    }
    // After 50 steps from seed 9, VOD's mid and the index must have moved, its volume must have
    // risen, and stepCount must count every step.
    EXPECT_NE(walk.quote("VOD").mid, before.mid);
    EXPECT_GT(walk.quote("VOD").volume, before.volume);
    EXPECT_NE(walk.index().value, indexBefore);
    EXPECT_EQ(walk.stepCount(), 50u);
}

TEST(RandomWalkTest, AHeldStockDoesNotMove) {
    RandomWalk walk(9);
    // RIO is held before any step, so its mid and volume must match their starting values.
    walk.setHeld("RIO", true);
    const StockQuote before = walk.quote("RIO");
    for (int i = 0; i < 50; ++i) {
        walk.step();
    }
    EXPECT_DOUBLE_EQ(walk.quote("RIO").mid, before.mid);
    EXPECT_EQ(walk.quote("RIO").volume, before.volume);
}

TEST(RandomWalkTest, ListingsIncludeLargePricesAndInventTheRest) {
    const RandomWalk walk(1);
    bool sawLarge = false;
    // Every built-in listing must be EPIC-shaped and fit "name (epic)"-sized text within 50
    // characters. Each must also be in a fresh walk, and at least one must have a level above
    // 8192.
    for (const Listing& listing : builtInListings()) {
        SCOPED_TRACE(listing.epic);
        EXPECT_TRUE(isEpic(listing.epic));
        EXPECT_LE(listing.name.size() + listing.epic.size() + 3, 50u);
        sawLarge = sawLarge || listing.level > 8192;
        EXPECT_TRUE(walk.contains(listing.epic));
    }
    EXPECT_TRUE(sawLarge);
    EXPECT_GE(builtInListings().size(), 25u);
    EXPECT_EQ(listingFor("AZN").name, "AstraZeneca");

    for (const char* epic : {"ZZZ", "Q1", "AB.C"}) {
        SCOPED_TRACE(epic);
        // EPICs with no built-in listing get an invented one with a non-empty name and a level of
        // 20 to 5000. The same EPIC gives the same name each time, and the EPIC is not in the walk
        // unless added.
        const Listing invented = listingFor(epic);
        EXPECT_EQ(invented.epic, epic);
        EXPECT_FALSE(invented.name.empty());
        EXPECT_GE(invented.level, 20);
        EXPECT_LE(invented.level, 5000);
        EXPECT_EQ(listingFor(epic).name, invented.name) << "the same EPIC, the same name";
        EXPECT_FALSE(walk.contains(epic));
    }
}

TEST(RandomWalkTest, OnlyEpicShapedTextsAreEpics) {
    struct {
        const char* text;
        bool isEpic;
    } cases[] = {{"VOD", true},  {"BT.A", true},   {"III", true},  {"", false},
                 {"vod", false}, {"ABCDE", false}, {"A B", false}, {"A/B", false}};
    // Up to four upper-case letters or dots pass. Empty text, lower case, five characters, a space
    // or a slash fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isEpic(c.text), c.isEpic);
    }
}

}  // namespace
}  // namespace quotarium::service
