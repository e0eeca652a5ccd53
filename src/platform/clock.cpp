/*
 * Works out a Gregorian date's day of the week from a fixed per-month table, and bundles it with a
 * date and time.
 */
#include "platform/clock.h"

namespace quotarium {

// Sakamoto's method.
int dayOfWeek(int year, int month, int day) {
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as months of the previous year.
    if (month < 3) {
        year -= 1;
    }
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

LocalDateTime localDateTime(int year, int month, int day, int hour, int minute, int second) {
    return LocalDateTime{year, month, day, hour, minute, second, dayOfWeek(year, month, day)};
}

}  // namespace quotarium
