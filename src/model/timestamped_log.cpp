/*
 * Keeps a bounded log newest first: append stamps a message, pushes it to the front and drops
 * lines from the back, while setLines replaces the lines without touching the appended count.
 */
#include "model/timestamped_log.h"

#include <algorithm>

#include "model/date.h"
#include "model/time.h"

namespace quotarium {

void TimestampedLog::append(const std::string& message, const Clock& clock) {
    while (m_lines.size() >= kCapacity) {
        m_lines.pop_back();
    }
    m_lines.push_front(Date::today(clock).format() + " " + Time::now(clock).format() + " : " +
                       message);
    ++m_appended;
}

std::string_view TimestampedLog::messageOf(std::string_view line) {
    constexpr std::string_view kSeparator = " : ";
    std::size_t separator = line.find(kSeparator);
    // The first " : " ends the stamp, so a message that holds " : " itself keeps it; a line
    // without one is returned whole.
    return separator == std::string_view::npos ? line : line.substr(separator + kSeparator.size());
}

void TimestampedLog::setLines(const std::deque<std::string>& lines) {
    m_lines.assign(lines.begin(),
                   lines.begin() + static_cast<long>(std::min(lines.size(), kCapacity)));
}

}  // namespace quotarium
