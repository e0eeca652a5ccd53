/*
 * Packs and unpacks clock times, reading them from text or the platform clock and writing them
 * back out as text; inRange turns every out-of-range part to 0 before it is stored.
 */
#include "model/time.h"

#include <cstdio>

#include "model/unchecked_number.h"
#include "platform/clock.h"

namespace quotarium {

namespace {

int inRange(long value, long last) {
    return value >= 0 && value <= last ? static_cast<int>(value) : 0;
}

}  // namespace

Time::Time(int hour, int minute, int second)
    : m_value(static_cast<std::uint32_t>(inRange(second, 59) | (inRange(minute, 59) << 6) |
                                         (inRange(hour, 23) << 12))) {}

Time Time::now(const Clock& clock) {
    LocalDateTime now = clock.now();
    return Time(now.hour, now.minute, now.second);
}

Time Time::parse(std::string_view text) {
    long parts[3] = {0, 0, 0};
    splitUncheckedNumbers(text, ':', parts, 3);
    return Time(static_cast<int>(parts[0]), static_cast<int>(parts[1]), static_cast<int>(parts[2]));
}

std::string Time::format(unsigned parts) const {
    std::string out;
    auto appendPart = [&out](int value) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02d", value);
        // The colon goes only between parts, so a single part has none.
        if (!out.empty()) {
            out += ':';
        }
        out += buffer;
    };
    if (parts & kHour) {
        appendPart(hour());
    }
    if (parts & kMinute) {
        appendPart(minute());
    }
    if (parts & kSecond) {
        appendPart(second());
    }
    return out;
}

std::string Time::formatPlain() const {
    return std::to_string(hour()) + ":" + std::to_string(minute()) + ":" + std::to_string(second());
}

Time Time::subtractMinutes(long minutes) const {
    constexpr long kMinutesPerDay = 24 * 60;
    // hour() % 24 keeps a Time made by fromValue with a larger hour inside the day; 00:30 less 45
    // minutes gives -15, which the double modulo turns into 1425, that is 23:45.
    long total = (hour() % 24) * 60L + minute() - minutes % kMinutesPerDay;
    total = ((total % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    return Time(static_cast<int>(total / 60), static_cast<int>(total % 60), second());
}

}  // namespace quotarium
