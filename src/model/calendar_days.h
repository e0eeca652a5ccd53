#pragma once

#include "model/date.h"

namespace quotarium {

struct LocalDateTime;

// Day arithmetic on the proleptic Gregorian calendar, for holding periods,
// on std::chrono's calendar types: the one calendar of the program (and of
// the quote service, which uses the same types).

// Consecutive days give consecutive numbers; any fixed origin will do, since
// only differences are used.
long dayNumber(int year, int month, int day);
long dayNumber(const LocalDateTime& moment);

// `to` - `from` in calendar days: negative when `to` is earlier, and 0 when
// either date is empty.
long daysBetween(Date from, Date to);
// `today` - `date` in calendar days; 0 when `date` is empty.
long daysSince(Date date, const LocalDateTime& today);

// 0 Sunday ... 6 Saturday; -1 for the empty date or one that is no real day
// (a damaged file can hold 31 February).
int dayOfWeek(Date date);

// Gregorian leap years: every fourth year, but not a century unless it
// divides by 400.
bool isLeapYear(int year);
// The days of `month` (1 to 12) in `year`.
int daysInMonth(int month, int year);

// `date` moved by `days` (either way). The empty date stays empty, and a
// result outside the dates a Date can hold gives the empty date.
Date addDays(Date date, long days);

}  // namespace quotarium
