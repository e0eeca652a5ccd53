#pragma once

namespace quotarium {

// A moment of the local calendar and wall clock, read in one go so that the
// date and the time always belong together (no tearing at midnight).
struct LocalDateTime {
    int year = 2000;    // full year, e.g. 2026
    int month = 1;      // 1-12
    int day = 1;        // 1-31
    int hour = 0;       // 0-23
    int minute = 0;     // 0-59
    int second = 0;     // 0-59
    int dayOfWeek = 6;  // 0 Sunday ... 6 Saturday
};

// The day of the week of a date of the Gregorian calendar: 0 Sunday ... 6 Saturday.
int dayOfWeek(int year, int month, int day);

// The moment with its day of the week worked out from its date.
LocalDateTime localDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);

// The local date, time and day of the week. Tests use a clock they can set;
// the programs use the system's.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
};

}  // namespace quotarium
