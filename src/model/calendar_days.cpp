#include "model/calendar_days.h"

#include "platform/clock.h"

namespace quotarium {

namespace {

// Civil-from-days and days-from-civil after Howard Hinnant's algorithms, with
// 1 March as the start of the computational year so that leap days fall last.
struct CivilDate {
    long year;
    int month;
    int day;
};

CivilDate civilFromDays(long days) {
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = days - era * 146097;
    const long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    return CivilDate{yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

long dayNumber(int year, int month, int day) {
    const long y = static_cast<long>(year) - (month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yearOfEra = y - era * 400;
    const long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

long dayNumber(const LocalDateTime& moment) {
    return dayNumber(moment.year, moment.month, moment.day);
}

long daysBetween(Date from, Date to) {
    if (from.isEmpty() || to.isEmpty()) {
        return 0;
    }
    return dayNumber(to.year(), to.month(), to.day()) -
           dayNumber(from.year(), from.month(), from.day());
}

long daysSince(Date date, const LocalDateTime& today) {
    if (date.isEmpty()) {
        return 0;
    }
    return dayNumber(today) - dayNumber(date.year(), date.month(), date.day());
}

int dayOfWeek(Date date) {
    if (date.isEmpty() || Date::fromParts(date.day(), date.month(), date.year()) != date) {
        return -1;
    }
    constexpr long kThursday = 4;  // day number 0 is Thursday 1 January 1970
    long weekday = (dayNumber(date.year(), date.month(), date.day()) + kThursday) % 7;
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

Date addDays(Date date, long days) {
    if (date.isEmpty()) {
        return date;
    }
    const CivilDate moved = civilFromDays(dayNumber(date.year(), date.month(), date.day()) + days);
    if (moved.year < 1000 || moved.year > 9999) {
        return Date();
    }
    // Full years, so that fromParts does not read them as two-digit ones.
    return Date::fromParts(moved.day, moved.month, static_cast<int>(moved.year));
}

}  // namespace quotarium
