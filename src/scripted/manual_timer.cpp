/*
 * A timer driven by hand. The start calls record each setting and arm a countdown, elapse uses it
 * up, and stop switches the timer off and counts the stop.
 */
#include "scripted/manual_timer.h"

#include <algorithm>

namespace quotarium {

// A negative delay becomes 0, so the next elapse of any length, 0 included, makes the tick due.
void ManualTimer::startOnce(std::int64_t delayMs) {
    set(Setting{std::max<std::int64_t>(delayMs, 0), false});
}

// An interval of at least 1 keeps a repeating timer from falling due on every elapse(0).
void ManualTimer::startRepeating(std::int64_t intervalMs) {
    set(Setting{std::max<std::int64_t>(intervalMs, 1), true});
}

void ManualTimer::stop() {
    m_running = false;
    ++m_stops;
}

void ManualTimer::set(Setting setting) {
    m_current = setting;
    m_settings.push_back(setting);
    m_untilDue = setting.intervalMs;
    m_running = true;
}

bool ManualTimer::elapse(std::int64_t ms) {
    if (!m_running) {
        return false;
    }
    // The clamp keeps the count from going below 0. For example, elapse(500) with 200 left leaves
    // 0, not -300, and the extra 300 ms are dropped.
    m_untilDue -= std::clamp<std::int64_t>(ms, 0, m_untilDue);
    if (m_untilDue > 0) {
        return false;
    }
    if (m_current.repeating) {
        m_untilDue = m_current.intervalMs;
    } else {
        m_running = false;
    }
    return true;
}

}  // namespace quotarium
