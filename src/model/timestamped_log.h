#pragma once

#include <cstdint>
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
    // How many lines append() has put in since the log was made: the lines a
    // step added are the newest (this difference) ones, even in a full log.
    std::uint64_t appendedCount() const { return m_appended; }
    // The message of a line, without its "dd/mm/yy hh:mm : " stamp.
    static std::string_view messageOf(std::string_view line);

private:
    std::deque<std::string> m_lines;
    std::uint64_t m_appended = 0;
};

}  // namespace quotarium
