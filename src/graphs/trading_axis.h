#pragma once

#include <map>
#include <vector>

#include "model/date.h"

namespace quotarium {

struct Preferences;
struct Snapshot;

// The hours of each date that a graph's time axis counts, in seconds after
// midnight.
struct TradingHours {
    long start = 8 * 3600L;
    long end = 17 * 3600L + 30 * 60L;

    // The trading start and end times as the preferences hold them now.
    static TradingHours of(const Preferences& preferences);
    // The seconds of one trading day (negative when the end precedes the start).
    long length() const { return end - start; }
};

// The time of day a Snapshot stands at on the axis, in seconds: a daily entry
// stands for its whole date and sits at the trading start.
long axisTimeOf(const Snapshot& snapshot, const TradingHours& hours);

// The time axis of a graph: every distinct date among `shown` (oldest first)
// takes exactly one trading day of room, whatever the real gap to the date
// before, so nights, weekends and holidays take none. Fills `dayOffsets` with
// each date's offset: a Snapshot's key is its date's offset plus its time of
// day, and the oldest Snapshot's key is the trading start. A date only gets
// an offset when it is later than every date before it; an earlier one that
// turns up later (an edited history) is keyed within the nearest date before it.
void buildDayOffsets(const std::vector<const Snapshot*>& shown, const TradingHours& hours,
                     std::map<Date, int>& dayOffsets);

// The key of `snapshot` on the axis described by `dayOffsets`, in seconds.
long long axisKey(const std::map<Date, int>& dayOffsets, const Snapshot& snapshot,
                  const TradingHours& hours);

}  // namespace quotarium
