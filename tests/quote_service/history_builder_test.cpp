/*
 * Checks the daily histories that dailyHistory builds from an EPIC, a seed and a last day, and the
 * CSV that buildHistoryCsv writes from them. The tests fix four rules. The rows are weekdays,
 * oldest first, ending on the last weekday at or before the given day. The same query always gives
 * the same closes. The newest close meets the live walk of the same seed. The CSV reads back field
 * for field. queryOf fills in seed 7 and the Tuesday by default, so each test names only what it
 * varies.
 */
#include "history_builder.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "delimited_rows.h"
#include "quote_symbol.h"
#include "random_walk.h"
#include "stock_table.h"

namespace quotarium::service {
namespace {

const QuoteMoment kTuesday{2026, 12, 8, 12, 0, 0};

HistoryQuery queryOf(std::string epic, int days, std::uint64_t seed = 7,
                     QuoteMoment lastDay = kTuesday) {
    return {std::move(epic), seed, lastDay, days};
}

// The closes, which tell one history from another.
std::vector<double> closes(const std::vector<HistoryDay>& days) {
    std::vector<double> result;
    for (const HistoryDay& day : days) {
        result.push_back(day.close);
    }
    return result;
}

// A Saturday or Sunday last day moves the newest row back to the Friday before it. Each earlier
// row must be the weekday just before the row after it, so a Monday follows a Friday with no
// weekend rows in between.
TEST(HistoryBuilderTest, WeekdaysOldestFirstEndingOnTheLastDay) {
    struct {
        QuoteMoment lastDay;
        QuoteMoment newest;
    } cases[] = {
        {kTuesday, kTuesday},
        {QuoteMoment{2026, 12, 12, 12, 0, 0}, QuoteMoment{2026, 12, 11, 12, 0, 0}},  // Saturday
        {QuoteMoment{2026, 12, 13, 12, 0, 0}, QuoteMoment{2026, 12, 11, 12, 0, 0}},  // Sunday
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastDay.day);
        const std::vector<HistoryDay> days = dailyHistory(queryOf("VOD", 30, 7, c.lastDay));
        ASSERT_EQ(days.size(), 30u);
        EXPECT_EQ(days.back().date, c.newest);
        for (std::size_t i = 0; i < days.size(); ++i) {
            SCOPED_TRACE(i);
            const int weekday = days[i].date.dayOfWeek();
            // dayOfWeek counts Sunday as 0 and Saturday as 6, so 1 to 5 are the trading days.
            EXPECT_TRUE(weekday >= 1 && weekday <= 5) << weekday;
            if (i > 0) {
                // The weekday before, across a weekend when it is a Monday.
                QuoteMoment before = days[i].date.previousDay();
                while (before.dayOfWeek() == 0 || before.dayOfWeek() == 6) {
                    before = before.previousDay();
                }
                EXPECT_EQ(days[i - 1].date, before);
            }
        }
    }
}

TEST(HistoryBuilderTest, OneSeedAndEpicGiveOneHistory) {
    // Equal queries must give equal closes, while changing only the seed to 8, or only the EPIC,
    // must change them.
    EXPECT_EQ(closes(dailyHistory(queryOf("VOD", 60))), closes(dailyHistory(queryOf("VOD", 60))));
    EXPECT_NE(closes(dailyHistory(queryOf("VOD", 60))),
              closes(dailyHistory(queryOf("VOD", 60, 8))));
    EXPECT_NE(closes(dailyHistory(queryOf("VOD", 60))), closes(dailyHistory(queryOf("AZN", 60))));
    // A shorter history is the newest part of a longer one.
    const std::vector<double> longer = closes(dailyHistory(queryOf("VOD", 60)));
    // The 20-day history must equal the last 20 of the 60 closes, so the day count only trims the
    // oldest end.
    EXPECT_EQ(closes(dailyHistory(queryOf("VOD", 20))),
              std::vector<double>(longer.end() - 20, longer.end()));
}

TEST(HistoryBuilderTest, PricesAreRealisticDays) {
    for (const char* epic : {"VOD", "AZN", "BP.", "QZX", "UKX"}) {
        SCOPED_TRACE(epic);
        // The index is told apart by comparing with kIndexEpic, and its level comes from
        // kFtseLevel rather than from a listing.
        const bool isIndex = std::string(epic) == kIndexEpic;
        const double level = isIndex ? kFtseLevel : listingFor(epic).level;
        const std::vector<HistoryDay> days = dailyHistory(queryOf(epic, 500));
        ASSERT_EQ(days.size(), 500u);
        // It ends where the live prices start.
        RandomWalk walk(7);
        // RandomWalk(7) shares queryOf's default seed and has taken no step, so it stands where
        // the live prices start; for the index the previous close is value minus change.
        const double previousClose =
            isIndex ? walk.index().value - walk.index().change : walk.quote(epic).previousClose;
        EXPECT_DOUBLE_EQ(days.back().close, previousClose);
        for (const HistoryDay& day : days) {
            EXPECT_GT(day.low, 0);
            EXPECT_LE(day.low, std::min(day.open, day.close));
            EXPECT_GE(day.high, std::max(day.open, day.close));
            // Bounds of a fifth and five times the starting level keep 500 days of walking in a
            // plausible range.
            EXPECT_GE(day.low, level / 5);
            EXPECT_LE(day.high, level * 5);
            for (double price : {day.open, day.high, day.low, day.close}) {
                // Each price must be a whole number of quarter pence: 71.75 times 4 is 287 with
                // nothing left over, while 71.3 would leave 0.2.
                EXPECT_EQ(std::fmod(price * 4, 1.0), 0) << price;
            }
            // Index rows carry no volume, and stock rows always carry some.
            EXPECT_EQ(day.volume == 0, isIndex) << day.volume;
        }
    }
}

TEST(HistoryBuilderTest, TheCsvReadsBackAsTheDays) {
    const std::vector<HistoryDay> days = dailyHistory(queryOf("AZN", 12));
    const std::vector<std::string> lines = crlfLines(buildHistoryCsv(days));
    // One header line plus one line per day, and the last line starts with the last day in ISO
    // form.
    ASSERT_EQ(lines.size(), days.size() + 1);
    EXPECT_EQ(lines[0], "Date,Open,High,Low,Close,Adj Close,Volume");
    EXPECT_EQ(lines.back().substr(0, 11), "2026-12-08,");
    for (std::size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(lines[i + 1]);
        const std::vector<std::string> fields = splitFields(lines[i + 1], ',');
        ASSERT_EQ(fields.size(), 7u);
        EXPECT_EQ(fields[0].size(), 10u);
        EXPECT_DOUBLE_EQ(plainNumber(fields[1]), days[i].open);
        EXPECT_DOUBLE_EQ(plainNumber(fields[2]), days[i].high);
        EXPECT_DOUBLE_EQ(plainNumber(fields[3]), days[i].low);
        EXPECT_DOUBLE_EQ(plainNumber(fields[4]), days[i].close);
        // The adjusted close is written as exactly the same text as the close.
        EXPECT_EQ(fields[5], fields[4]);
        EXPECT_EQ(fields[6], std::to_string(days[i].volume));
    }
}

}  // namespace
}  // namespace quotarium::service
