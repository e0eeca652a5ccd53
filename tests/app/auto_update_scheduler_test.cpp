/*
 * Tests AutoUpdateScheduler, which reads the cycle, start and end times from AppSettings, sets a
 * timer and calls an update callback on each tick inside the window. The fixture owns a FixedClock
 * and a ManualTimer and moves them together: setNow places the clock, and passTime advances both
 * and delivers each tick at the moment it falls due. Each update records that moment as text. A
 * start of 0:00 means no automatic start, and an end of 0:00 means the cycle never stops.
 * ManualTimer records each arming as a Setting of delay in ms and whether it repeats.
 */
#include "app/auto_update_scheduler.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_settings.h"
#include "model/calendar_days.h"
#include "model/date.h"
#include "scripted/fixed_clock.h"
#include "scripted/manual_timer.h"
#include "scripted/scripted_forms.h"

namespace quotarium {
namespace {

using Strings = std::vector<std::string>;
using Setting = ManualTimer::Setting;

// All durations are in milliseconds, the unit the ManualTimer counts in.
constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// Days of March 2026.
constexpr int kMonday = 2;
// The test TheFixtureDaysAreTheWeekdaysTheyAreNamedAfter checks each of these against the clock's
// day of the week.
constexpr int kTuesday = 3;
constexpr int kWednesday = 4;
constexpr int kThursday = 5;
constexpr int kFriday = 6;
constexpr int kSaturday = 7;
constexpr int kSunday = 8;

// The scheduler on a clock and a timer that move together only when told.
// Each update is recorded as the moment it ran ("Tue 09:30").
class Scheduler : public ::testing::Test {
protected:
    // Keeps the time as ms since midnight: 09:30 is (570 × 60) × 1000 = 34,200,000.
    void setNow(int dayOfMarch, int hour, int minute, int second = 0) {
        m_date = Date::fromParts(dayOfMarch, 3, 2026);
        m_msOfDay = ((hour * 60 + minute) * 60 + second) * kSecond;
        showTime();
    }

    // Lets `ms` pass, delivering each tick as it falls due.
    void passTime(std::int64_t ms) {
        // Counts zero-length steps in a row, so a timer that stays due without time passing stops
        // the test instead of looping forever.
        int ticksWithoutTime = 0;
        // The loop also runs with no time left when a tick is due now, so a tick falling exactly
        // at the end of the span is delivered.
        while (ms > 0 || (timer.running() && timer.untilDue() == 0)) {
            // Steps to the sooner of the next tick and the end of the span, so the clock reads the
            // tick's own time when autoUpdateTick runs.
            std::int64_t step = timer.running() ? std::min(ms, timer.untilDue()) : ms;
            advance(step);
            ms -= step;
            ticksWithoutTime = step == 0 ? ticksWithoutTime + 1 : 0;
            ASSERT_LT(ticksWithoutTime, 100) << "the timer ticks without time passing";
            if (timer.elapse(step)) {
                scheduler.autoUpdateTick();
            }
        }
    }

    // Answers "Auto Update" with these values and the button given.
    void confirm(int cycle, int startHour, int startMinute, int endHour, int endMinute,
                 const std::string& button = "OK") {
        // Scripts the form's fields and button, then runs the command that shows it; passing
        // "Apply" tests the button that keeps the form's changes.
        forms.answer(kAutoUpdateTitle)
            .set("Cycle minutes", std::to_string(cycle))
            .set("Start hours", std::to_string(startHour))
            .set("Start minutes", std::to_string(startMinute))
            .set("End hours", std::to_string(endHour))
            .set("End minutes", std::to_string(endMinute))
            .close(button);
        scheduler.startAutoUpdateCommand();
    }

    // The moments from `first` on, every `period` ms, `count` of them.
    Strings every(int dayOfMarch, int hour, int minute, std::int64_t period, int count) {
        Date savedDate = m_date;
        std::int64_t savedMs = m_msOfDay;
        setNow(dayOfMarch, hour, minute);
        Strings moments;
        for (int i = 0; i < count; ++i) {
            moments.push_back(now());
            advance(period);
        }
        m_date = savedDate;
        m_msOfDay = savedMs;
        showTime();
        return moments;
    }

    std::string now() const {
        // Indexed by dayOfWeek, which the weekday test shows counts from Sunday as 0.
        static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        LocalDateTime moment = clock.now();
        char text[32];
        std::snprintf(text, sizeof text, "%s %02d %02d:%02d", kDays[moment.dayOfWeek], moment.day,
                      moment.hour, moment.minute);
        return text;
    }

    FixedClock clock;
    ManualTimer timer;
    ScriptedForms forms;
    AppSettings settings;
    Strings updates;
    // Each update the scheduler triggers appends the clock's time as, for example, "Tue 03 09:30".
    AutoUpdateScheduler scheduler{settings, timer, clock, forms,
                                  [this] { updates.push_back(now()); }};

private:
    void advance(std::int64_t ms) {
        m_msOfDay += ms;
        // Carries whole days into the date: 23:00 plus 2 hours moves to the next date at 01:00.
        m_date = addDays(m_date, m_msOfDay / kDay);
        m_msOfDay %= kDay;
        showTime();
    }
    void showTime() {
        std::int64_t seconds = m_msOfDay / kSecond;
        clock.set(m_date.year(), m_date.month(), m_date.day(), static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    }

    Date m_date;
    std::int64_t m_msOfDay = 0;
};

TEST_F(Scheduler, TheFixtureDaysAreTheWeekdaysTheyAreNamedAfter) {
    struct Case {
        int day;
        int weekday;
    } cases[] = {{kSunday, 0},   {kMonday, 1}, {kTuesday, 2}, {kWednesday, 3},
                 {kThursday, 4}, {kFriday, 5}, {kSaturday, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        setNow(c.day, 12, 0);
        EXPECT_EQ(clock.now().dayOfWeek, c.weekday);
    }
}

// Tuesday 09:30 is inside 08:00–17:00, so OK updates at once and sets a 15-minute repeating timer.
// From 09:30 to 17:00 there are 30 steps, which gives 31 updates. The 17:15 tick is past the end,
// so it arms a one-shot to Wednesday 08:00: 24 h − 9 h 15 m = 14 h 45 m.
TEST_F(Scheduler, InsideTheWindowOkUpdatesAtOnceThenEveryCycleUntilTheEnd) {
    setNow(kTuesday, 9, 30);
    confirm(15, 8, 0, 17, 0);
    EXPECT_EQ(updates, Strings{"Tue 03 09:30"});
    EXPECT_EQ(timer.settings().back(), (Setting{15 * kMinute, true}));

    passTime(7 * kHour + 50 * kMinute);  // to 17:20
    // 09:30 to 17:00 in steps of 15 minutes; the 17:15 tick updates nothing.
    EXPECT_EQ(updates, every(kTuesday, 9, 30, 15 * kMinute, 31));
    EXPECT_EQ(timer.settings().back(),
              (Setting{kDay - (17 * kHour + 15 * kMinute - 8 * kHour), false}));

    passTime(14 * kHour + 39 * kMinute);  // to Wednesday 07:59
    ASSERT_EQ(updates.size(), 31u);
    passTime(1 * kMinute);
    EXPECT_EQ(updates.back(), "Wed 04 08:00");
}

// At 07:00 nothing runs; a one-shot of 1 hour is set for the start. One second early there is
// still no update.
TEST_F(Scheduler, BeforeTheStartNothingRunsUntilTheStart) {
    setNow(kTuesday, 7, 0);
    confirm(15, 8, 0, 17, 0);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(timer.settings().back(), (Setting{1 * kHour, false}));
    passTime(1 * kHour - 1 * kSecond);
    EXPECT_TRUE(updates.empty());
    passTime(1 * kSecond);
    EXPECT_EQ(updates, Strings{"Tue 03 08:00"});
}

// From Friday 18:00 the weekend is skipped, so the start is Monday 08:00: 62 hours, written 3 days
// − 10 hours.
TEST_F(Scheduler, AfterTheWindowOnAFridayTheNextStartIsMonday) {
    setNow(kFriday, 18, 0);
    confirm(15, 8, 0, 17, 0);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(timer.settings().back(), (Setting{3 * kDay - 10 * kHour, false}));
    passTime(3 * kDay - 10 * kHour - 1 * kSecond);
    EXPECT_TRUE(updates.empty());
    passTime(1 * kSecond);
    EXPECT_EQ(updates, Strings{"Mon 09 08:00"});
}

// Each case arms a fresh timer with only the start of 08:00. Monday 09:00 waits 23 h for Tuesday.
// Friday, Saturday and Sunday at 09:00 all wait for Monday 08:00. 30 seconds early waits 30 s, and
// exactly on the start gives a delay of 0. One second past the start on Friday waits until Monday.
TEST_F(Scheduler, ArmingWaitsForTheNextStartOfTheWeek) {
    struct Case {
        const char* name;
        int day;
        int hour;
        int minute;
        int second;
        std::int64_t delay;
    } cases[] = {
        {"Monday after the start", kMonday, 9, 0, 0, kDay - 1 * kHour},
        {"Thursday after the start", kThursday, 9, 0, 0, kDay - 1 * kHour},
        {"Friday after the start", kFriday, 9, 0, 0, 3 * kDay - 1 * kHour},
        {"Saturday after the start", kSaturday, 9, 0, 0, 2 * kDay - 1 * kHour},
        {"Sunday after the start", kSunday, 9, 0, 0, kDay - 1 * kHour},
        {"just before the start", kTuesday, 7, 59, 30, 30 * kSecond},
        {"at the start", kTuesday, 8, 0, 0, 0},
        {"Friday just after the start", kFriday, 8, 0, 1, 3 * kDay - 1 * kSecond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualTimer clean;
        AutoUpdateScheduler arming(settings, clean, clock, forms, [] {});
        settings.autoUpdateStart = Time(8, 0);
        setNow(c.day, c.hour, c.minute, c.second);
        arming.armAutoUpdate();
        ASSERT_EQ(clean.settings().size(), 1u);
        EXPECT_EQ(clean.settings()[0], (Setting{c.delay, false}));
    }
}

// With an end of 0:00, the hourly cycle runs from Tuesday 08:00 through the nights and the
// weekend. 7 days from 07:00 holds 168 updates, the last at the next Tuesday 07:00.
TEST_F(Scheduler, WithoutAnEndTheCycleRunsThroughNightsAndWeekends) {
    setNow(kTuesday, 7, 0);
    confirm(60, 8, 0, 0, 0);
    EXPECT_TRUE(updates.empty());
    passTime(7 * kDay);
    EXPECT_EQ(updates, every(kTuesday, 8, 0, kHour, 7 * 24));
}

// Without an end, OK at 10:00 does not update at once. It waits 22 hours for Wednesday 08:00.
TEST_F(Scheduler, WithoutAnEndOkAfterTheStartWaitsForTheNextDay) {
    setNow(kTuesday, 10, 0);
    confirm(60, 8, 0, 0, 0);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(timer.settings().back(), (Setting{22 * kHour, false}));
    passTime(22 * kHour);
    EXPECT_EQ(updates, Strings{"Wed 04 08:00"});
}

// With no start, OK updates at once. From 10:00 to 17:00 in steps of 15 minutes there are 29
// updates; then the timer stops and no later day starts it.
TEST_F(Scheduler, WithoutAStartTheCycleRunsFromNowToTheEndAndNotAgain) {
    setNow(kTuesday, 10, 0);
    confirm(15, 0, 0, 17, 0);
    passTime(3 * kDay);
    EXPECT_EQ(updates, every(kTuesday, 10, 0, 15 * kMinute, 29));
    EXPECT_FALSE(timer.running());
}

// Over 5 days at 30 minutes, 48 updates a day plus the one at once; the timer is still repeating.
TEST_F(Scheduler, WithNeitherStartNorEndOkStartsAnEndlessCycleAtOnce) {
    setNow(kTuesday, 10, 0);
    confirm(30, 0, 0, 0, 0);
    EXPECT_EQ(updates, Strings{"Tue 03 10:00"});
    passTime(5 * kDay);
    EXPECT_EQ(updates, every(kTuesday, 10, 0, 30 * kMinute, 5 * 48 + 1));
    EXPECT_TRUE(timer.repeating());
}

// Ending at 11:00 arms a one-shot for Thursday 08:00, 21 hours on, and no update falls in between.
TEST_F(Scheduler, EndAutoUpdateStopsTheCycleUntilTheNextStart) {
    setNow(kWednesday, 10, 0);
    confirm(15, 8, 0, 17, 0);
    passTime(1 * kHour);
    std::size_t before = updates.size();
    scheduler.endAutoUpdateCommand();
    EXPECT_EQ(timer.settings().back(), (Setting{21 * kHour, false}));
    passTime(21 * kHour - 1 * kSecond);
    ASSERT_EQ(updates.size(), before);
    passTime(1 * kSecond);
    EXPECT_EQ(updates.back(), "Thu 05 08:00");
}

// With no start time there is nothing to wait for, so ending stops the timer. The only update is
// the one from OK.
TEST_F(Scheduler, EndAutoUpdateWithoutAStartTimeTurnsTheCycleOff) {
    setNow(kWednesday, 10, 0);
    confirm(15, 0, 0, 17, 0);
    scheduler.endAutoUpdateCommand();
    EXPECT_FALSE(timer.running());
    passTime(2 * kDay);
    EXPECT_EQ(updates, Strings{"Wed 04 10:00"});
}

// Apply at 10:05 stores the 5-minute cycle without re-arming the timer. The pending tick still
// falls at 10:15, and the new cycle follows from there: 10:20, 10:25.
TEST_F(Scheduler, ApplyTakesEffectFromTheNextTick) {
    setNow(kTuesday, 10, 0);
    confirm(15, 8, 0, 17, 0);
    passTime(5 * kMinute);
    std::size_t settingsBefore = timer.settings().size();
    confirm(5, 8, 0, 17, 0, "Apply");
    EXPECT_EQ(settings.autoUpdateMinutes, 5);
    EXPECT_EQ(timer.settings().size(), settingsBefore);
    EXPECT_EQ(timer.untilDue(), 10 * kMinute);
    passTime(21 * kMinute);  // to 10:26
    EXPECT_EQ(updates, (Strings{"Tue 03 10:00", "Tue 03 10:15", "Tue 03 10:20", "Tue 03 10:25"}));
}

// The end is moved to 09:00, which has already passed. The 10:15 tick therefore updates nothing
// and arms a one-shot to Wednesday 08:00: 24 h − 2 h 15 m.
TEST_F(Scheduler, ApplyOfAnEndAlreadyPassedEndsTheCycleAtTheNextTick) {
    setNow(kTuesday, 10, 0);
    confirm(15, 8, 0, 17, 0);
    confirm(15, 8, 0, 9, 0, "Apply");
    passTime(15 * kMinute);
    EXPECT_EQ(updates, Strings{"Tue 03 10:00"});
    EXPECT_EQ(timer.settings().back(), (Setting{kDay - 2 * kHour - 15 * kMinute, false}));
}

// Arming at 07:00 sets a one-hour one-shot. When it fires with a cycle of 0 or −5, there is no
// update, no new setting and no running timer.
TEST_F(Scheduler, ACycleOfZeroOrLessIdlesEveryTick) {
    for (int minutes : {0, -5}) {
        SCOPED_TRACE(minutes);
        ManualTimer idle;
        Strings idleUpdates;
        AutoUpdateScheduler idling(settings, idle, clock, forms,
                                   [&idleUpdates] { idleUpdates.push_back("update"); });
        settings.autoUpdateMinutes = minutes;
        settings.autoUpdateStart = Time(8, 0);
        settings.autoUpdateEnd = Time(17, 0);
        setNow(kTuesday, 7, 0);
        idling.armAutoUpdate();
        ASSERT_TRUE(idle.elapse(1 * kHour));
        idling.autoUpdateTick();
        EXPECT_TRUE(idleUpdates.empty());
        EXPECT_EQ(idle.settings().size(), 1u);
        EXPECT_FALSE(idle.running());
    }
}

// With no start time, arming does not touch a timer that is already repeating.
TEST_F(Scheduler, ArmingWithoutAStartTimeLeavesTheTimerAlone) {
    timer.startRepeating(5 * kMinute);
    settings.autoUpdateStart = Time(0, 0);
    scheduler.armAutoUpdate();
    EXPECT_EQ(timer.settings().size(), 1u);
    EXPECT_TRUE(timer.repeating());
}

// The form is filled from the settings: 20-minute cycle, start 8:05, end 16:45. Cancel leaves the
// settings and the timer as they were, with no stop and no update.
TEST_F(Scheduler, TheFormShowsTheCycleAndCancelChangesNothing) {
    settings.autoUpdateMinutes = 20;
    settings.autoUpdateStart = Time(8, 5);
    settings.autoUpdateEnd = Time(16, 45);
    timer.startRepeating(20 * kMinute);
    forms.answer(kAutoUpdateTitle).set("Cycle minutes", "5").cancel();
    scheduler.startAutoUpdateCommand();

    const FormDescription& form = forms.forms().at(0).shown;
    EXPECT_EQ(form.integer("Auto Update cycle time"), 20);
    EXPECT_EQ(form.integer("Start time (O's for no autostart)"), 8);
    EXPECT_EQ(form.integer("Start minutes"), 5);
    EXPECT_EQ(form.integer("End time (0's to cycle continuously)"), 16);
    EXPECT_EQ(form.integer("End minutes"), 45);
    EXPECT_EQ(form.find("Cycle minutes")->group, "Auto Update Cycle (24hr clock)");
    ASSERT_NE(form.findButton("Apply"), nullptr);
    EXPECT_EQ(settings.autoUpdateMinutes, 20);
    EXPECT_EQ(timer.settings().size(), 1u);
    EXPECT_EQ(timer.stops(), 0);
    EXPECT_TRUE(updates.empty());
}

// Each value outside its range is refused with one message. The settings keep their default cycle
// of 60 minutes, and the timer is never set.
TEST_F(Scheduler, TheFormRefusesValuesOutsideTheirRanges) {
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"Cycle minutes", "0", "Please enter an integer between 1 and 1440."},
        {"Cycle minutes", "1441", "Please enter an integer between 1 and 1440."},
        {"Start hours", "24", "Please enter an integer between 0 and 23."},
        {"End minutes", "60", "Please enter an integer between 0 and 59."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        ScriptedForms host;
        ManualTimer untouched;
        AppSettings values;
        AutoUpdateScheduler refusing(values, untouched, clock, host, [] {});
        host.answer(kAutoUpdateTitle).set(c.field, c.typed);
        refusing.startAutoUpdateCommand();
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text, c.message);
        EXPECT_EQ(values.autoUpdateMinutes, 60);
        EXPECT_TRUE(untouched.settings().empty());
    }
}

}  // namespace
}  // namespace quotarium
