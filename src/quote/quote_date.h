#pragma once

#include <optional>
#include <string_view>

#include "model/date.h"
#include "model/time.h"

namespace quotarium {

// The order of day and month in dates that do not start with the year.
enum class DateOrder {
    kUnknown,     // nothing shown yet: the British order holds
    kDayFirst,    // dd/mm/yyyy, shown by a first number above 12
    kMonthFirst,  // mm/dd/yyyy, shown by a second number above 12
    kMixed,       // both shown: the file's dates cannot be trusted
};

// A date as written, before the order of its day and month is known.
struct WrittenDate {
    int year = 0;
    int first = 0;   // the month when yearFirst, else the day or the month
    int second = 0;  // the day when yearFirst, else the month or the day
    bool yearFirst = false;
    std::optional<Time> time;  // the time written with it ("2026-12-09T12:05:00Z")
};

// Reads yyyy-mm-dd, yyyy/mm/dd, dd/mm/yyyy, dd/mm/yy, dd.mm.yyyy, dd-mm-yyyy
// and, with the month's English name or its first three letters, "9 Dec
// 2026" and "09-Dec-26"; an ISO date may go on with "T" and a time. Two-digit
// years are 2000 to 2099. None for any other text.
std::optional<WrittenDate> readWrittenDate(std::string_view text);

// What `date` shows of the order of day and month.
DateOrder dateOrderShown(const WrittenDate& date);

// Joins what two dates show.
DateOrder combinedDateOrder(DateOrder a, DateOrder b);

// The date meant, in `order` (kUnknown reads as kDayFirst); none for a day
// that does not exist.
std::optional<Date> dateOf(const WrittenDate& date, DateOrder order);

// Reads hh:mm or hh:mm:ss, optionally followed by "am" or "pm" and by a zone
// of the United Kingdom ("GMT", "BST", "UTC", "Z"). None for anything else.
std::optional<Time> readWrittenTime(std::string_view text);

}  // namespace quotarium
