#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace quotarium {

class Clock;

// A clock time packed into 32 bits: second in bits 0-5, minute in bits 6-11
// and hour from bit 12 up. The value 0 is midnight.
class Time {
public:
    enum Parts : unsigned { kHour = 1, kMinute = 2, kSecond = 4, kHourMinute = 3, kAll = 7 };

    Time() = default;
    // A part out of range (hour outside 0-23, minute or second outside 0-59)
    // is stored as 0, so 24:10:05 becomes 00:10:05.
    Time(int hour, int minute, int second = 0);
    static Time fromValue(std::uint32_t value) {
        Time time;
        time.m_value = value;
        return time;
    }
    static Time now(const Clock& clock);

    // Reads "hour:minute[:second]" with every character counted as a digit,
    // unchecked (see splitUncheckedNumbers); out-of-range parts become 0, so
    // "CLOSE" reads as midnight.
    static Time parse(std::string_view text);

    // The chosen parts among hour, minute and second, each two digits, joined
    // by ":" (09:05).
    std::string format(unsigned parts = kHourMinute) const;
    // All three parts as plain decimal numbers joined by ":" (9:5:0).
    std::string formatPlain() const;

    // The same time n minutes earlier, wrapping below midnight into the
    // previous day's hours; seconds are kept.
    Time subtractMinutes(long minutes) const;
    // The same time with the seconds dropped.
    Time withoutSeconds() const { return Time(hour(), minute(), 0); }

    std::uint32_t value() const { return m_value; }
    int hour() const { return static_cast<int>(m_value >> 12); }
    int minute() const { return (m_value >> 6) & 0x3f; }
    int second() const { return m_value & 0x3f; }
    long secondsOfDay() const { return second() + 60L * (minute() + 60L * hour()); }

    friend auto operator<=>(Time a, Time b) = default;

private:
    std::uint32_t m_value = 0;
};

}  // namespace quotarium
