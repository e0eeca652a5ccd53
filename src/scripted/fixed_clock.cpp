/*
 * Sets the fixed moment from separate date and time parts through localDateTime.
 */
#include "scripted/fixed_clock.h"

namespace quotarium {

void FixedClock::set(int year, int month, int day, int hour, int minute, int second) {
    m_moment = localDateTime(year, month, day, hour, minute, second);
}

}  // namespace quotarium
