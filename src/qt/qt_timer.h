#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>

#include "platform/timer.h"

namespace quotarium {

// The Timer on a QTimer of the user-interface thread: each tick calls
// `onTick` from the event loop.
class QtTimer : public Timer {
public:
    explicit QtTimer(std::function<void()> onTick);

    void startOnce(std::int64_t delayMs) override;
    void startRepeating(std::int64_t intervalMs) override;
    void stop() override;

    bool isActive() const { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_onTick;
};

}  // namespace quotarium
