#pragma once

#include <string>
#include <vector>

#include "model/date.h"

namespace quotarium {

// The horizontal lines of a graph's value axis.
struct ValueGrid {
    double step = 0;
    // Multiples of the step from the first at or above the minimum up to, and
    // excluding, the first at or above the maximum (`top`).
    std::vector<double> ticks;
    double top = 0;
    // Labels in thousands ("250k") once the top of the ticks passes 99999.
    bool inThousands = false;
};

// The step between value lines: the first of 0.25, 0.5, 1, 2, 5, 10, 25, ...
// 50000000 that divides the range into at most ten, else 50000000.
double valueStep(double minimum, double maximum);

// The value lines for the range `minimum` to `maximum`. A range so wide that
// even the largest step gives more than kMaxTicks lines gets the first
// kMaxTicks of them.
ValueGrid valueGrid(double minimum, double maximum);
inline constexpr int kMaxTicks = 1000;

// The label of value line `tick`: "%g" of it, or "%.0fk" of it in thousands.
std::string tickLabel(double tick, bool inThousands);

// How far apart the date lines are for shown dates spanning `spanDays`
// calendar days: every date below 28 days, weekly up to 129 days, else
// monthly.
enum class DateSpacing { kDaily, kWeekly, kMonthly };
DateSpacing dateSpacing(long spanDays);

// Which of `dates` (distinct, in calendar order, as shown on the time axis)
// get a date line: every one; or weekly from the first Monday after the
// oldest; or monthly from the 1st of the month after the oldest's month. Each
// line goes at the first shown date on or after the wanted one (a holiday
// moves it to the next trading day), and the next wanted date is the first
// step beyond the date drawn, so a long gap in the history does not bunch
// lines together. The empty date gets no line.
std::vector<Date> gridDates(const std::vector<Date>& dates);

}  // namespace quotarium
