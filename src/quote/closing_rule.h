#pragma once

#include "model/calendar_days.h"
#include "model/date.h"

namespace quotarium {

struct Preferences;
struct Snapshot;

constexpr int kSunday = 0;
constexpr int kSaturday = 6;

// The date `days` calendar days before `date`, across month and year ends.
// The empty date (or a damaged one) stays as it is; a result outside the
// years a Date can hold (1990 to 2090) is the empty date.
Date daysBefore(Date date, int days);

// Turns a quote taken outside trading into the close of the last trading day:
// a Saturday or Sunday moves back to the Friday at the trading end time; on
// other days (and undated) a time at or after the trading end becomes that
// end, and one at or before the trading start becomes that start. Either way
// the Snapshot is marked closed; a quote within trading hours is not.
void applyClosingRule(Snapshot& snapshot, const Preferences& preferences);

}  // namespace quotarium
