/*
 * Reads the wall clock and splits it into local calendar fields.
 */
#include "scripted/system_clock.h"

#include <ctime>

namespace quotarium {

LocalDateTime SystemClock::now() const {
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // struct tm counts years from 1900 and months from 0.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min,         local.tm_sec,     local.tm_wday};
}

}  // namespace quotarium
