#pragma once

#include <cstdint>
#include <functional>

namespace quotarium {

class Clock;
class FormHost;
class Timer;
struct AppSettings;

inline constexpr const char* kAutoUpdateTitle = "Auto Update";
inline constexpr const char* kApplyButton = "Apply";
inline constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

// The auto-update cycle of the main window: every autoUpdateMinutes, from
// autoUpdateStart until autoUpdateEnd, all open watch lists are updated. The
// timer is its only state: off, waiting for the start time, or cycling.
class AutoUpdateScheduler {
public:
    // `settings` holds the cycle's times and length; `updateAll` is "Remote
    // Update All". All must outlive the scheduler.
    AutoUpdateScheduler(AppSettings& settings, Timer& timer, const Clock& clock, FormHost& forms,
                        std::function<void()> updateAll);

    // Sets the timer for the next start time: later today, or else the next
    // weekday's (after a Friday, Saturday or Sunday start, Monday's). Leaves
    // the timer alone when the start is 00:00 (no automatic start).
    void armAutoUpdate();
    // One tick of the timer. After the end time (unless it is 00:00) the cycle
    // stops and waits for the next start, updating nothing; otherwise the timer
    // is set to repeat every cycle and everything is updated. A cycle of 0 or
    // less makes the tick do nothing.
    void autoUpdateTick();
    // "Start Auto Update...": the form. OK stores the values and restarts: a
    // tick at once when inside the window (or with neither a start nor an end
    // time: an endless cycle from now), else arming for the start. Apply only
    // stores them, for the running timer's next tick. Cancel changes nothing.
    void startAutoUpdateCommand();
    // "End Auto Update": stops the cycle, then arms for the next start.
    void endAutoUpdateCommand();

    // The delay until the next start time, in milliseconds.
    std::int64_t delayToStart() const;
    // Whether a cycle is under way: a tick has set the timer repeating and
    // nothing has stopped it since. Waiting for a start time is not cycling.
    bool cycling() const { return m_cycling; }

private:
    AppSettings& m_settings;
    Timer& m_timer;
    const Clock& m_clock;
    FormHost& m_forms;
    std::function<void()> m_updateAll;
    bool m_cycling = false;
};

}  // namespace quotarium
