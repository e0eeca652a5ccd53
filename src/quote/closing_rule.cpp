/*
 * Maps quote times that fall outside trading hours onto the trading end or start and flags them as
 * closes, stepping weekend dates back to Friday.
 */
#include "quote/closing_rule.h"

#include "model/calendar_days.h"
#include "model/preferences.h"
#include "model/snapshot.h"

namespace quotarium {

Date daysBefore(Date date, int days) {
    // A negative dayOfWeek marks a date without a weekday, which is returned unshifted.
    return dayOfWeek(date) < 0 ? date : addDays(date, -static_cast<long>(days));
}

void applyClosingRule(Snapshot& snapshot, const Preferences& preferences) {
    int weekday = dayOfWeek(snapshot.date);
    snapshot.isClose = true;
    if (weekday == kSaturday || weekday == kSunday) {
        // Weekend quotes move whatever their time: a Saturday goes back one day and a Sunday two,
        // both landing on the Friday.
        snapshot.date = daysBefore(snapshot.date, weekday == kSaturday ? 1 : 2);
        snapshot.time = preferences.tradingEndTime;
    } else if (snapshot.time >= preferences.tradingEndTime) {
        snapshot.time = preferences.tradingEndTime;
    } else if (snapshot.time <= preferences.tradingStartTime) {
        snapshot.time = preferences.tradingStartTime;
    } else {
        snapshot.isClose = false;
    }
}

}  // namespace quotarium
