#pragma once

#include <cstdint>

namespace quotarium {

// The main window's timer 1, which drives the auto-update cycle. Its owner
// delivers each tick on the user-interface thread by calling the core's tick
// function; a tick that falls due while the thread is busy comes when it is
// free. Setting the timer again replaces the earlier setting.
class Timer {
public:
    virtual ~Timer() = default;
    // One tick `delayMs` from now (as soon as possible for 0 or less), then
    // the timer is off.
    virtual void startOnce(std::int64_t delayMs) = 0;
    // A tick every `intervalMs` (at least 1) from now until stopped or set again.
    virtual void startRepeating(std::int64_t intervalMs) = 0;
    // No more ticks until set again; nothing happens when it is off.
    virtual void stop() = 0;
};

}  // namespace quotarium
