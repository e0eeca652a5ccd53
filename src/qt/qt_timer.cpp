/*
 * Wraps a QTimer whose timeouts call m_onTick, with 64-bit millisecond delays clamped into
 * QTimer's int range before each start.
 */
#include "qt/qt_timer.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace quotarium {

namespace {

// For example, 5,000,000,000 ms becomes 2,147,483,647, and a negative delay becomes `smallest`.
int toInterval(std::int64_t ms, std::int64_t smallest) {
    return static_cast<int>(
        std::clamp<std::int64_t>(ms, smallest, std::numeric_limits<int>::max()));
}

}  // namespace

QtTimer::QtTimer(std::function<void()> onTick) : m_onTick(std::move(onTick)) {
    // Coarse timing lets ticks come a few percent of the interval late in exchange for fewer
    // wakeups.
    m_timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // An empty onTick makes ticks do nothing.
        if (m_onTick) {
            m_onTick();
        }
    });
}

void QtTimer::startOnce(std::int64_t delayMs) {
    m_timer.setSingleShot(true);
    m_timer.start(toInterval(delayMs, 0));
}

void QtTimer::startRepeating(std::int64_t intervalMs) {
    m_timer.setSingleShot(false);
    // At least 1 ms, so a zero or negative interval does not fire at every pass of the event loop.
    m_timer.start(toInterval(intervalMs, 1));
}

void QtTimer::stop() {
    m_timer.stop();
}

}  // namespace quotarium
