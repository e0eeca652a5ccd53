#pragma once

#include "platform/clock.h"

namespace quotarium {

// A clock that shows whatever it was last set to.
class FixedClock : public Clock {
public:
    FixedClock() = default;
    explicit FixedClock(LocalDateTime moment) : m_moment(moment) {}

    LocalDateTime now() const override { return m_moment; }
    void set(LocalDateTime moment) { m_moment = moment; }
    // Sets the date (and the matching day of the week) and the time.
    void set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

private:
    LocalDateTime m_moment;
};

}  // namespace quotarium
