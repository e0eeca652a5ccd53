#include "model/calendar_days.h"

#include <chrono>

#include "platform/clock.h"

namespace quotarium {

namespace {

namespace chrono = std::chrono;

// Days and months outside their ranges (31 February, month 13, from a
// damaged file) run on into the following months and years, so that every
// date has a day number.
chrono::sys_days daysOf(int year, int month, int day) {
    const chrono::year_month first =
        chrono::year_month(chrono::year(year), chrono::January) + chrono::months(month - 1);
    return chrono::sys_days(first / 1) + chrono::days(day - 1);
}

chrono::sys_days daysOf(Date date) {
    return daysOf(date.year(), date.month(), date.day());
}

}  // namespace

long dayNumber(int year, int month, int day) {
    return static_cast<long>(daysOf(year, month, day).time_since_epoch().count());
}

long dayNumber(const LocalDateTime& moment) {
    return dayNumber(moment.year, moment.month, moment.day);
}

long daysBetween(Date from, Date to) {
    if (from.isEmpty() || to.isEmpty()) {
        return 0;
    }
    return static_cast<long>((daysOf(to) - daysOf(from)).count());
}

long daysSince(Date date, const LocalDateTime& today) {
    if (date.isEmpty()) {
        return 0;
    }
    return dayNumber(today) - static_cast<long>(daysOf(date).time_since_epoch().count());
}

int dayOfWeek(Date date) {
    if (date.isEmpty() || Date::fromParts(date.day(), date.month(), date.year()) != date) {
        return -1;
    }
    return static_cast<int>(chrono::weekday(daysOf(date)).c_encoding());
}

Date addDays(Date date, long days) {
    if (date.isEmpty()) {
        return date;
    }
    // No Date lies this far from another; a larger shift would also run past
    // the years std::chrono::year can count.
    constexpr long kFarthestShift = 1000000;
    if (days > kFarthestShift || days < -kFarthestShift) {
        return Date();
    }
    const chrono::year_month_day moved(daysOf(date) + chrono::days(days));
    const int year = static_cast<int>(moved.year());
    if (year < 1000 || year > 9999) {
        return Date();
    }
    // Full years, so that fromParts does not read them as two-digit ones.
    return Date::fromParts(static_cast<int>(static_cast<unsigned>(moved.day())),
                           static_cast<int>(static_cast<unsigned>(moved.month())), year);
}

bool isLeapYear(int year) {
    return chrono::year(year).is_leap();
}

int daysInMonth(int month, int year) {
    const chrono::year_month_day_last last(
        chrono::year(year), chrono::month_day_last(chrono::month(static_cast<unsigned>(month))));
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

}  // namespace quotarium
