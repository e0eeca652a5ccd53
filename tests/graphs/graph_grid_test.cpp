/*
 * Checks the value and date grids behind a graph's axes: valueStep picks a tick step for a value
 * range, valueGrid lays out ticks, the line above them and whether labels are in thousands,
 * tickLabel formats one tick, and dateSpacing with gridDates choose which dates get vertical
 * lines. Each test is a table of cases run under SCOPED_TRACE, so a failure names its case. The
 * date helpers build weekday histories from consecutive calendar dates and compare results as
 * formatted text.
 */
#include "graphs/graph_grid.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/history_builder.h"

namespace quotarium {
namespace {

using testing::day;

// `count` consecutive calendar dates from `first`.
std::vector<Date> consecutiveDates(Date first, int count) {
    // Steps through std::chrono::sys_days so each added day rolls over month and year ends, then
    // converts back with Date::fromParts.
    std::vector<Date> dates;
    std::chrono::sys_days at{std::chrono::year_month_day{
        std::chrono::year{first.year()}, std::chrono::month{static_cast<unsigned>(first.month())},
        std::chrono::day{static_cast<unsigned>(first.day())}}};
    for (int i = 0; i < count; ++i, at += std::chrono::days{1}) {
        std::chrono::year_month_day ymd{at};
        dates.push_back(Date::fromParts(static_cast<unsigned>(ymd.day()),
                                        static_cast<unsigned>(ymd.month()),
                                        static_cast<int>(ymd.year())));
    }
    return dates;
}

// Drops Saturdays and Sundays, so the histories below hold weekdays only.
std::vector<Date> weekdaysOnly(const std::vector<Date>& dates) {
    std::vector<Date> weekdays;
    for (Date date : dates) {
        std::chrono::weekday weekday{std::chrono::sys_days{std::chrono::year_month_day{
            std::chrono::year{date.year()}, std::chrono::month{static_cast<unsigned>(date.month())},
            std::chrono::day{static_cast<unsigned>(date.day())}}}};
        if (weekday != std::chrono::Saturday && weekday != std::chrono::Sunday) {
            weekdays.push_back(date);
        }
    }
    return weekdays;
}

// Dates are compared as their format() text, so a failing case prints readable dates.
std::vector<std::string> formatted(const std::vector<Date>& dates) {
    std::vector<std::string> texts;
    for (Date date : dates) {
        texts.push_back(date.format());
    }
    return texts;
}

// Worked case: 99.8 to 110.22 with a step of 1 would need eleven lines, 100 through 110, so the
// expected step is 2, giving six. 5 to 5 spans nothing yet still expects 0.25, and 1e12 expects
// the same 50000000 as 5.1e8.
TEST(ValueGrid, StepIsTheFirstThatGivesAtMostTenLines) {
    struct {
        double minimum;
        double maximum;
        double step;
    } cases[] = {
        {99.8, 110.22, 2},    {100, 102.5, 0.25},  {100, 102.6, 0.5},  {0, 10, 1},
        {0, 10.01, 2},        {0, 100, 10},        {0, 100.5, 25},     {89.82, 110.22, 5},
        {0, 30060, 5000},     {0, 250500, 50000},  {0, 1e8, 10000000}, {0, 5e8, 50000000},
        {0, 5.1e8, 50000000}, {0, 1e12, 50000000}, {5, 5, 0.25},       {-3.006, -0.998, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum) + " to " + std::to_string(c.maximum));
        EXPECT_EQ(valueStep(c.minimum, c.maximum), c.step);
    }
}

// 99.8 to 110.22 with step 2 expects ticks 100 to 110 and a top of 112, the next multiple past the
// last tick. With 100 to 110 exactly, 110 is the top, not a tick. An empty range expects no ticks
// and a top of 0.
TEST(ValueGrid, TicksRunFromTheMinimumUpToTheMaximumExcluded) {
    struct {
        double minimum;
        double maximum;
        std::vector<double> ticks;
        double top;
    } cases[] = {
        {99.8, 110.22, {100, 102, 104, 106, 108, 110}, 112},
        {100, 110, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}, 110},
        {89.82, 110.22, {90, 95, 100, 105, 110}, 115},
        {-2.5, 2.5, {-2.5, -2, -1.5, -1, -0.5, 0, 0.5, 1, 1.5, 2}, 2.5},
        {0, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum) + " to " + std::to_string(c.maximum));
        ValueGrid grid = valueGrid(c.minimum, c.maximum);
        EXPECT_EQ(grid.ticks, c.ticks);
        EXPECT_EQ(grid.top, c.top);
        EXPECT_FALSE(grid.inThousands);
    }
}

// The flag follows the grid's top, not its largest tick, so 0 to 95000 labels its 90000 tick as
// 90k, while 0 to 89999 stays in units.
TEST(ValueGrid, LabelsInThousandsOnceTheTopPasses99999) {
    struct {
        double minimum;
        double maximum;
        bool inThousands;
        const char* topTickLabel;
    } cases[] = {
        {0, 250500, true, "250k"},      {0, 89999, false, "80000"}, {0, 100001, true, "100k"},
        {0, 95000, true, "90k"},  // ticks stop at 90000 but their top is 100000
        {100.2, 102.6, false, "102.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topTickLabel);
        ValueGrid grid = valueGrid(c.minimum, c.maximum);
        ASSERT_FALSE(grid.ticks.empty());
        EXPECT_EQ(grid.inThousands, c.inThousands);
        EXPECT_EQ(tickLabel(grid.ticks.back(), grid.inThousands), c.topTickLabel);
    }
}

// With the flag a value is divided by 1000 and suffixed with k; without it 1e6 is expected in
// exponent form. The last check expects the tick at zero in -0.1 to 1 to print as a bare 0.
TEST(ValueGrid, LabelFormats) {
    EXPECT_EQ(tickLabel(102, false), "102");
    EXPECT_EQ(tickLabel(0.25, false), "0.25");
    EXPECT_EQ(tickLabel(-1.5, false), "-1.5");
    EXPECT_EQ(tickLabel(1e6, false), "1e+06");
    EXPECT_EQ(tickLabel(250000, true), "250k");
    EXPECT_EQ(tickLabel(12000, true), "12k");
    EXPECT_EQ(tickLabel(valueGrid(-0.1, 1).ticks.front(), false), "0");
}

// 1e15 keeps the 50000000 step, so the ticks are cut at kMaxTicks, the last at kMaxTicks - 1
// steps.
TEST(ValueGrid, AHugeRangeIsCappedInLines) {
    ValueGrid grid = valueGrid(0, 1e15);
    EXPECT_EQ(grid.step, 50000000);
    ASSERT_EQ(grid.ticks.size(), static_cast<std::size_t>(kMaxTicks));
    EXPECT_EQ(grid.ticks.back(), (kMaxTicks - 1) * 50000000.0);
}

// Each boundary is checked on both sides: 27 and 28 days, 129 and 130.
TEST(DateGrid, SpacingFollowsTheSpanInDays) {
    struct {
        long span;
        DateSpacing spacing;
    } cases[] = {
        {0, DateSpacing::kDaily},    {27, DateSpacing::kDaily},    {28, DateSpacing::kWeekly},
        {129, DateSpacing::kWeekly}, {130, DateSpacing::kMonthly}, {400, DateSpacing::kMonthly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.span);
        EXPECT_EQ(dateSpacing(c.span), c.spacing);
    }
}

// 1 August being a Saturday puts that month's line on 03/08/26, and the gap case expects one
// weekly line before the gap, then weekly lines again rather than several bunched together.
TEST(DateGrid, LinesForDaysWeeksOrMonths) {
    // 2 March 2026 is a Monday; 1 March a Sunday; 1 August a Saturday.
    struct {
        const char* why;
        std::vector<Date> dates;
        std::vector<std::string> lines;
    } cases[] = {
        {"under four weeks: every date shown", weekdaysOnly(consecutiveDates(day(5), 10)),
         formatted(weekdaysOnly(consecutiveDates(day(5), 10)))},
        {"40 days: Mondays, from the first after the oldest date",
         weekdaysOnly(consecutiveDates(day(2), 40)),
         {"09/03/26", "16/03/26", "23/03/26", "30/03/26", "06/04/26"}},
        {"a Monday holiday moves the line to the Tuesday",
         [] {
             auto dates = weekdaysOnly(consecutiveDates(day(3), 40));
             // Removing the Monday day(16) leaves the Tuesday as the first date of its week.
             std::erase(dates, day(16));
             return dates;
         }(),
         {"09/03/26", "17/03/26", "23/03/26", "30/03/26", "06/04/26"}},
        {"200 days: the first of each month, or the next date shown",
         weekdaysOnly(consecutiveDates(day(10), 200)),
         {"01/04/26", "01/05/26", "01/06/26", "01/07/26", "03/08/26", "01/09/26"}},
        {"a long gap does not bunch the weekly lines",
         [] {
             // Ten days of quotes, a gap, then thirty days from day(6, 4).
             auto dates = weekdaysOnly(consecutiveDates(day(2), 10));
             auto later = weekdaysOnly(consecutiveDates(day(6, 4), 30));
             dates.insert(dates.end(), later.begin(), later.end());
             return dates;
         }(),
         {"09/03/26", "06/04/26", "13/04/26", "20/04/26", "27/04/26", "04/05/26"}},
        {"no dates", {}, {}},
        {"the empty date gets no line", {Date(), day(3)}, {"03/03/26"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(formatted(gridDates(c.dates)), c.lines);
    }
}

}  // namespace
}  // namespace quotarium
