/*
 * Chooses the grid lines of a graph. The value step is the first entry of a fixed ladder that cuts
 * the range into at most ten parts. Labels are written with to_chars, independent of the locale.
 * Dated lines come from walking the shown dates against a wanted date that advances by a day, a
 * week or a month, using std::chrono calendar types.
 */
#include "graphs/graph_grid.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

namespace quotarium {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// The ladder must stay ascending, because valueStep returns the first entry that fits.
constexpr double kSteps[] = {0.25,    0.5,     1,        2,        5,       10,     25,
                             50,      100,     250,      500,      1000,    2500,   5000,
                             10000,   25000,   50000,    100000,   250000,  500000, 1000000,
                             2500000, 5000000, 10000000, 25000000, 50000000};
constexpr double kLargestStep = 50000000;
constexpr double kThousandsAbove = 99999;

// An impossible day gives a year_month_day whose ok() is false, and gridDates drops such dates.
std::chrono::year_month_day calendarDay(Date date) {
    return std::chrono::year_month_day{std::chrono::year{date.year()},
                                       std::chrono::month{static_cast<unsigned>(date.month())},
                                       std::chrono::day{static_cast<unsigned>(date.day())}};
}

sys_days nextWanted(sys_days wanted, DateSpacing spacing) {
    switch (spacing) {
        case DateSpacing::kDaily:
            return wanted + days{1};
        case DateSpacing::kWeekly:
            return wanted + days{7};
        case DateSpacing::kMonthly:
            break;
    }
    // Monthly steps go to the 1st of the following month, so 15 March becomes 1 April.
    std::chrono::year_month_day day{wanted};
    std::chrono::year_month next =
        std::chrono::year_month{day.year(), day.month()} + std::chrono::months{1};
    return sys_days{next / std::chrono::day{1}};
}

sys_days firstWanted(sys_days oldest, DateSpacing spacing) {
    switch (spacing) {
        case DateSpacing::kDaily:
            return oldest;
        case DateSpacing::kWeekly: {
            // Subtracting weekdays wraps modulo 7 and gives 0-6 days to the next Monday; a Monday
            // itself gives 0 and is pushed a full week on, so the first line comes after the
            // oldest date.
            days toMonday = std::chrono::Monday - std::chrono::weekday{oldest};
            return oldest + (toMonday == days{0} ? days{7} : toMonday);
        }
        case DateSpacing::kMonthly:
            break;
    }
    return nextWanted(oldest, DateSpacing::kMonthly);
}

}  // namespace

double valueStep(double minimum, double maximum) {
    for (double step : kSteps) {
        // Example: a range of 3 to 27 spans 24; 24 / 2 = 12 lines is too many, but 24 / 5 = 4.8
        // fits, so the step is 5.
        if ((maximum - minimum) / step <= 10) {
            return step;
        }
    }
    return kLargestStep;
}

ValueGrid valueGrid(double minimum, double maximum) {
    ValueGrid grid;
    grid.step = valueStep(minimum, maximum);
    // With step 5 and range 3 to 27, first is 1 and top is 6, giving ticks 5, 10, 15, 20 and 25
    // with a top of 30.
    double first = std::ceil(minimum / grid.step);
    double top = std::ceil(maximum / grid.step);
    grid.top = top * grid.step;
    grid.inThousands = grid.top > kThousandsAbove;
    // Counting in whole steps keeps every tick an exact multiple.
    for (double index = first; index < top && grid.ticks.size() < kMaxTicks; index += 1) {
        double tick = index * grid.step;
        grid.ticks.push_back(tick == 0 ? 0.0 : tick);  // no "-0"
    }
    return grid;
}

std::string tickLabel(double tick, bool inThousands) {
    // Not printf, whose decimal point follows the desktop's locale.
    char text[64];
    const auto end =
        inThousands
            ? std::to_chars(text, text + sizeof text, tick * 0.001, std::chars_format::fixed, 0).ptr
            : std::to_chars(text, text + sizeof text, tick, std::chars_format::general, 6).ptr;
    return std::string(text, end) + (inThousands ? "k" : "");
}

DateSpacing dateSpacing(long spanDays) {
    if (spanDays < 28) {
        return DateSpacing::kDaily;
    }
    return spanDays <= 129 ? DateSpacing::kWeekly : DateSpacing::kMonthly;
}

std::vector<Date> gridDates(const std::vector<Date>& dates) {
    std::vector<std::pair<Date, sys_days>> calendar;
    for (Date date : dates) {
        std::chrono::year_month_day day = calendarDay(date);
        if (!date.isEmpty() && day.ok()) {
            calendar.emplace_back(date, sys_days{day});
        }
    }
    std::vector<Date> lines;
    if (calendar.empty()) {
        return lines;
    }
    sys_days oldest = calendar.front().second;
    // The span runs from the first valid date to the last valid date in input order.
    DateSpacing spacing = dateSpacing((calendar.back().second - oldest).count());
    sys_days wanted = firstWanted(oldest, spacing);
    for (const auto& [date, day] : calendar) {
        if (day < wanted) {
            continue;
        }
        lines.push_back(date);
        // Weekly example: a line drawn on Tuesday the 9th for the wanted Monday the 8th moves
        // wanted to Monday the 15th.
        while (wanted <= day) {
            wanted = nextWanted(wanted, spacing);
        }
    }
    return lines;
}

}  // namespace quotarium
