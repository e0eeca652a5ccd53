#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace quotarium {

class Clock;

// A list of time-stamped lines, newest first, holding at most kCapacity: the
// form of the program's alert log and comms error log. A line reads
// "dd/mm/yy hh:mm : message".
class TimestampedLog {
public:
    static constexpr std::size_t kCapacity = 100;

    // Puts a line for `message`, stamped with the clock's date and time, at the
    // front, first dropping the oldest lines so that at most kCapacity remain.
    void append(const std::string& message, const Clock& clock);
    // Replaces every line (for instance with those read from the settings
    // file), keeping the first kCapacity.
    void setLines(const std::deque<std::string>& lines);

    const std::deque<std::string>& lines() const { return m_lines; }
    // The message of a line, without its "dd/mm/yy hh:mm : " stamp.
    static std::string_view messageOf(std::string_view line);

private:
    std::deque<std::string> m_lines;
};

}  // namespace quotarium
