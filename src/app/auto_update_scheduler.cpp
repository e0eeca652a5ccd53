/*
 * Drives the auto-update cycle with one timer. armAutoUpdate sets a one-shot delay to the start
 * time. Each tick either ends the cycle once the end time has passed, or sets the timer repeating
 * and updates all watch lists. The Start form writes its values into the shared AppSettings, which
 * every tick reads afresh.
 */
#include "app/auto_update_scheduler.h"

#include <string>
#include <utility>

#include "app/app_settings.h"
#include "app/time_fields.h"
#include "model/time.h"
#include "platform/clock.h"
#include "platform/form_host.h"
#include "platform/forms.h"
#include "platform/timer.h"

namespace quotarium {

namespace {

constexpr const char* kGroup = "Auto Update Cycle (24hr clock)";
constexpr const char* kCycleLabel = "Auto Update cycle time";
constexpr const char* kCycleKey = "Cycle minutes";
constexpr const char* kStart = "Start";
constexpr const char* kEnd = "End";
constexpr std::int64_t kMillisecondsPerMinute = 60'000;
constexpr int kFriday = 5;
constexpr int kSaturday = 6;

// A default Time, used as 00:00, the value that means no start or no end.
const Time kMidnight;

}  // namespace

AutoUpdateScheduler::AutoUpdateScheduler(AppSettings& settings, Timer& timer, const Clock& clock,
                                         FormHost& forms, std::function<void()> updateAll)
    : m_settings(settings),
      m_timer(timer),
      m_clock(clock),
      m_forms(forms),
      m_updateAll(std::move(updateAll)) {}

std::int64_t AutoUpdateScheduler::delayToStart() const {
    Time start = m_settings.autoUpdateStart;
    Time now = Time::now(m_clock);
    if (start >= now) {
        // Example: a start of 09:30 at 09:00:00 gives 1800 s, that is 1,800,000 ms.
        return (start.secondsOfDay() - now.secondsOfDay()) * 1000;
    }
    // Passed today: the next start is tomorrow's, or Monday's from a Friday,
    // Saturday or Sunday.
    int today = m_clock.now().dayOfWeek;
    // Example: a start of 09:00 passed at 10:00 on a Friday gives 3 × 86,400,000 − 3,600,000 =
    // 255,600,000 ms, which lands on Monday at 09:00.
    int days = today == kFriday ? 3 : today == kSaturday ? 2 : 1;
    return days * kMillisecondsPerDay - (now.secondsOfDay() - start.secondsOfDay()) * 1000;
}

void AutoUpdateScheduler::armAutoUpdate() {
    if (m_settings.autoUpdateStart == kMidnight) {
        return;
    }
    m_timer.startOnce(delayToStart());
}

void AutoUpdateScheduler::autoUpdateTick() {
    Time end = m_settings.autoUpdateEnd;
    // An end of 00:00 means the cycle never ends, so only a real end time that has passed stops
    // it.
    if (end != kMidnight && end < Time::now(m_clock)) {
        m_timer.stop();
        m_cycling = false;
        armAutoUpdate();
        return;
    }
    if (m_settings.autoUpdateMinutes > 0) {
        // Restarting the repeat on every tick picks up a cycle length changed through Apply since
        // the last tick.
        m_timer.startRepeating(m_settings.autoUpdateMinutes * kMillisecondsPerMinute);
        m_cycling = true;
        m_updateAll();
    }
}

void AutoUpdateScheduler::startAutoUpdateCommand() {
    FormDescription form(kAutoUpdateTitle);
    form.beginGroup(kGroup)
        .addInteger(kCycleLabel, m_settings.autoUpdateMinutes, 1, 1440)
        .withKey(kCycleKey)
        .addUnit("Mins");
    addTimeFields(form, "Start time (O's for no autostart)", kStart, m_settings.autoUpdateStart);
    addTimeFields(form, "End time (0's to cycle continuously)", kEnd, m_settings.autoUpdateEnd);
    form.endGroup().addOkCancel().addButton(kApplyButton);

    std::string result = m_forms.runForm(form);
    if (result == kCancelButton) {
        return;
    }
    if (result == kOkButton) {
        // Only OK stops a running cycle; Apply keeps the timer running and only stores the values.
        m_timer.stop();
        m_cycling = false;
    }
    m_settings.autoUpdateStart = enteredTime(form, kStart);
    m_settings.autoUpdateEnd = enteredTime(form, kEnd);
    m_settings.autoUpdateMinutes = static_cast<int>(form.integer(kCycleKey));
    if (result != kOkButton) {
        return;  // Apply: the running timer picks the values up at its next tick
    }
    Time start = m_settings.autoUpdateStart;
    Time end = m_settings.autoUpdateEnd;
    Time now = Time::now(m_clock);
    if (start == kMidnight && (end == kMidnight || now < end)) {
        // No start time: the cycle begins now, and with no end either it is
        // the endless cycle the form offers rather than one that never starts.
        autoUpdateTick();
    } else if (start < now && now < end) {
        autoUpdateTick();
    } else {
        // Any other case waits for the next start; armAutoUpdate leaves the timer stopped when the
        // start is 00:00.
        armAutoUpdate();
    }
}

void AutoUpdateScheduler::endAutoUpdateCommand() {
    m_timer.stop();
    m_cycling = false;
    armAutoUpdate();
}

}  // namespace quotarium
