#include "graphs/trading_axis.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "model/preferences.h"
#include "model/snapshot.h"

namespace quotarium {

namespace {

// Offsets are kept as ints; only a history of tens of thousands of dates
// could reach the limits.
int clampedOffset(long long offset) {
    return static_cast<int>(std::clamp<long long>(offset, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace

TradingHours TradingHours::of(const Preferences& preferences) {
    return {preferences.tradingStartTime.secondsOfDay(), preferences.tradingEndTime.secondsOfDay()};
}

long axisTimeOf(const Snapshot& snapshot, const TradingHours& hours) {
    return snapshot.isDaily ? hours.start : snapshot.time.secondsOfDay();
}

void buildDayOffsets(const std::vector<const Snapshot*>& shown, const TradingHours& hours,
                     std::map<Date, int>& dayOffsets) {
    dayOffsets.clear();
    if (shown.empty()) {
        return;
    }
    const Snapshot& oldest = *shown.front();
    long long oldestTime = axisTimeOf(oldest, hours);
    dayOffsets[oldest.date] = clampedOffset(hours.start - oldestTime);
    // The offset the next date gets: the rest of the oldest date's trading
    // hours, then one trading day for every further date.
    long long running = hours.end - oldestTime;
    Date latest = oldest.date;
    for (const Snapshot* snapshot : shown) {
        if (snapshot->date > latest) {
            latest = snapshot->date;
            dayOffsets[latest] = clampedOffset(running);
            running += hours.length();
        }
    }
}

long long axisKey(const std::map<Date, int>& dayOffsets, const Snapshot& snapshot,
                  const TradingHours& hours) {
    long long offset = 0;
    auto after = dayOffsets.upper_bound(snapshot.date);
    if (after != dayOffsets.begin()) {
        offset = std::prev(after)->second;
    } else if (!dayOffsets.empty()) {
        offset = after->second;
    }
    return offset + axisTimeOf(snapshot, hours);
}

}  // namespace quotarium
