#pragma once

#include <cstdint>
#include <vector>

#include "platform/timer.h"

namespace quotarium {

// A timer whose time passes only when told, for tests and scripted runs. It
// delivers nothing itself: elapse() says when a tick falls due, and the caller
// then runs the tick as the main window would.
class ManualTimer : public Timer {
public:
    // One setting of the timer, in the order made.
    struct Setting {
        std::int64_t intervalMs = 0;
        bool repeating = false;
        friend bool operator==(const Setting&, const Setting&) = default;
    };

    void startOnce(std::int64_t delayMs) override;
    void startRepeating(std::int64_t intervalMs) override;
    void stop() override;

    bool running() const { return m_running; }
    bool repeating() const { return m_running && m_current.repeating; }
    // The interval of the current setting; 0 when off.
    std::int64_t intervalMs() const { return m_running ? m_current.intervalMs : 0; }
    // Milliseconds until the next tick falls due; -1 when off.
    std::int64_t untilDue() const { return m_running ? m_untilDue : -1; }

    // Lets `ms` pass, but never past the next tick. Returns true when that tick
    // is now due; the timer has then moved on (to its next interval, or off
    // after a single tick) before the caller runs the tick.
    bool elapse(std::int64_t ms);

    const std::vector<Setting>& settings() const { return m_settings; }
    int stops() const { return m_stops; }

private:
    void set(Setting setting);

    bool m_running = false;
    Setting m_current;
    std::int64_t m_untilDue = 0;
    std::vector<Setting> m_settings;
    int m_stops = 0;
};

}  // namespace quotarium
