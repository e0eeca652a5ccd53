/*
 * Tests the trading time axis, which gives each shown Snapshot a key so that only trading hours
 * take room on the graph. buildDayOffsets gives every date an offset, one trading day apart in the
 * order the dates are met, and each key is the Snapshot's time plus its date's offset. A daily
 * entry counts as being at the trading start. The oldest Snapshot's date is shifted so that it
 * lands exactly on the start.
 */
#include "graphs/trading_axis.h"

#include <vector>

#include <gtest/gtest.h>

#include "model/preferences.h"
#include "model/snapshot.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

using testing::day;

constexpr long kHour = 3600;

struct Stamp {
    Date date;
    Time time;
    bool isDaily = false;
};

// The axis keys of Snapshots at `stamps` (oldest first) under `hours`.
std::vector<long long> keysOf(const std::vector<Stamp>& stamps, const TradingHours& hours) {
    // All the Snapshots are stored before any pointers are taken, so the vector does not
    // reallocate and leave those pointers dangling.
    std::vector<Snapshot> snapshots;
    for (const Stamp& stamp : stamps) {
        Snapshot snapshot;
        snapshot.date = stamp.date;
        snapshot.time = stamp.time;
        snapshot.isDaily = stamp.isDaily;
        snapshots.push_back(snapshot);
    }
    std::vector<const Snapshot*> shown;
    for (const Snapshot& snapshot : snapshots) {
        shown.push_back(&snapshot);
    }
    std::map<Date, int> offsets;
    buildDayOffsets(shown, hours, offsets);
    std::vector<long long> keys;
    for (const Snapshot* snapshot : shown) {
        keys.push_back(axisKey(offsets, *snapshot, hours));
    }
    return keys;
}

TEST(TradingAxis, HoursComeFromThePreferences) {
    Preferences preferences;
    preferences.tradingStartTime = Time(7, 45);
    preferences.tradingEndTime = Time(16, 35, 10);
    TradingHours hours = TradingHours::of(preferences);
    // Hours are kept as seconds since midnight: 7:45 gives 27900 and 16:35:10 gives 59710.
    EXPECT_EQ(hours.start, 7 * kHour + 45 * 60);
    EXPECT_EQ(hours.end, 16 * kHour + 35 * 60 + 10);
    EXPECT_EQ(hours.length(), hours.end - hours.start);
}

TEST(TradingAxis, OnlyTradingHoursTakeRoom) {
    // 6 March 2026 is a Friday, 9 March the Monday after.
    const Date friday = day(6);
    const Date monday = day(9);
    ASSERT_EQ(friday.day() + 3, monday.day());
    const TradingHours hours{8 * kHour, 17 * kHour + 30 * 60};
    struct {
        const char* why;
        std::vector<Stamp> stamps;
        std::vector<long long> gaps;  // key differences from the oldest
    } cases[] = {
        {"the weekend and the nights take no room: the rest of Friday and Monday's first hour",
         {{friday, Time(16, 0)}, {monday, Time(9, 0)}},
         {0, 5400 + 3600}},
        {"within a day the real time counts",
         {{monday, Time(9, 0)}, {monday, Time(9, 1, 30)}, {monday, Time(12, 0)}},
         {0, 90, 3 * kHour}},
        {"each further date takes one trading day",
         {{day(2), Time(12, 0)}, {day(3), Time(12, 0)}, {day(10), Time(12, 0)}},
         {0, hours.length(), 2 * hours.length()}},
        {"a daily entry sits at the trading start of its date",
         {{day(2), Time(17, 30), true}, {day(3), Time(17, 30), true}, {day(4), Time(10, 0)}},
         {0, hours.length(), 2 * hours.length() + 2 * kHour}},
        {"a quote after the close runs on past the day's end",
         {{day(2), Time(17, 0)}, {day(2), Time(17, 45)}, {day(3), Time(8, 0)}},
         {0, 45 * 60, 30 * 60}},
        {"a date older than one already placed is keyed within the date before it",
         {{day(2), Time(10, 0)}, {day(4), Time(10, 0)}, {day(3), Time(11, 0)}},
         {0, hours.length(), kHour}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<long long> keys = keysOf(c.stamps, hours);
        ASSERT_EQ(keys.size(), c.gaps.size());
        // The oldest Snapshot lies at the trading start, whatever its time.
        EXPECT_EQ(keys.front(), hours.start);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i] - keys.front(), c.gaps[i]) << "Snapshot " << i;
        }
    }
}

TEST(TradingAxis, OtherTradingHoursChangeTheGap) {
    const TradingHours hours{9 * kHour, 16 * kHour};
    std::vector<long long> keys = keysOf({{day(6), Time(15, 0)}, {day(9), Time(10, 0)}}, hours);
    // From 15:00 there is one hour to the 16:00 close, and 10:00 is one hour after the 9:00 open.
    EXPECT_EQ(keys[1] - keys[0], kHour + kHour);
}

TEST(TradingAxis, NoSnapshotsGiveNoDays) {
    std::map<Date, int> offsets{{day(2), 5}};
    // The map is cleared before it is filled, so an empty list leaves no entry from before.
    buildDayOffsets({}, TradingHours{}, offsets);
    EXPECT_TRUE(offsets.empty());
}

}  // namespace
}  // namespace quotarium
