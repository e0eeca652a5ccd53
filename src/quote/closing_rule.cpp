#include "quote/closing_rule.h"

#include <chrono>

#include "model/preferences.h"
#include "model/snapshot.h"

namespace quotarium {

namespace {

// The calendar day of `date`; not ok() for the empty date or a damaged one.
std::chrono::year_month_day calendarDay(Date date) {
    return std::chrono::year_month_day{std::chrono::year{date.year()},
                                       std::chrono::month{static_cast<unsigned>(date.month())},
                                       std::chrono::day{static_cast<unsigned>(date.day())}};
}

}  // namespace

int dayOfWeek(Date date) {
    std::chrono::year_month_day day = calendarDay(date);
    if (date.isEmpty() || !day.ok()) {
        return -1;
    }
    return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{day}}.c_encoding());
}

Date daysBefore(Date date, int days) {
    std::chrono::year_month_day day = calendarDay(date);
    if (date.isEmpty() || !day.ok()) {
        return date;
    }
    // Further than any two dates a Date holds lie apart; kept from the
    // calendar's own year range, where the year would wrap.
    constexpr int kLongestSpan = 40000;
    if (days > kLongestSpan || days < -kLongestSpan) {
        return Date();
    }
    std::chrono::year_month_day before{std::chrono::sys_days{day} - std::chrono::days{days}};
    // A date the packed form cannot hold gives the empty date.
    return Date::fromParts(static_cast<int>(static_cast<unsigned>(before.day())),
                           static_cast<int>(static_cast<unsigned>(before.month())),
                           static_cast<int>(before.year()));
}

void applyClosingRule(Snapshot& snapshot, const Preferences& preferences) {
    int weekday = dayOfWeek(snapshot.date);
    snapshot.isClose = true;
    if (weekday == kSaturday || weekday == kSunday) {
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
