/*
 * Converts QuoteMoment's plain calendar fields to std::chrono days to find weekdays and the day
 * before, parses moments given as text, and maps a moment to the London trading session.
 * sessionAt, lastClosingDay and pricesMoment share the 08:00 and 16:35 limits. pricesMoment relies
 * on lastClosingDay to pin quotes to 16:35 on the last trading weekday whenever the market is not
 * open. Only Saturdays and Sundays are treated as days without trading.
 */
#include "market_clock.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace quotarium::service {

namespace {

constexpr int kOpeningMinute = 8 * 60;
constexpr int kClosingMinute = 16 * 60 + 35;

// The calendar is std::chrono's, as it is the program's (model/calendar_days).
std::chrono::year_month_day calendarDay(const QuoteMoment& moment) {
    return std::chrono::year(moment.year) /
           std::chrono::month(static_cast<unsigned>(moment.month)) /
           std::chrono::day(static_cast<unsigned>(moment.day));
}

// Reads exactly `width` digits at `position`; false when they are not all digits.
bool readDigits(std::string_view text, std::size_t position, std::size_t width, int& value) {
    // The bounds check comes first so that from_chars never reads past the text.
    if (position + width > text.size()) {
        return false;
    }
    const char* begin = text.data() + position;
    auto [end, error] = std::from_chars(begin, begin + width, value);
    // Every character in the window must be consumed, so "1a" fails even though "1" would parse.
    return error == std::errc() && end == begin + width;
}

}  // namespace

int QuoteMoment::dayOfWeek() const {
    // c_encoding numbers Sunday 0 through Saturday 6, which matches the numbering the header
    // promises.
    return static_cast<int>(
        std::chrono::weekday(std::chrono::sys_days(calendarDay(*this))).c_encoding());
}

QuoteMoment QuoteMoment::previousDay() const {
    // Going through sys_days lets chrono handle the rollover. 2026-03-01 steps back to 2026-02-28,
    // and 2026-01-01 steps back to 2025-12-31.
    const std::chrono::year_month_day before(std::chrono::sys_days(calendarDay(*this)) -
                                             std::chrono::days(1));
    QuoteMoment moment = *this;
    moment.year = static_cast<int>(before.year());
    moment.month = static_cast<int>(static_cast<unsigned>(before.month()));
    moment.day = static_cast<int>(static_cast<unsigned>(before.day()));
    return moment;
}

QuoteMoment systemMoment() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a tm owned by the caller, so calls from several request threads share no
    // static buffer.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::optional<QuoteMoment> parseMoment(std::string_view text) {
    QuoteMoment moment;
    // Only the two exact lengths are accepted, which keeps every index read below in range.
    // "2026-12-09 12:05" has 16 characters, and with ":30" added it has 19.
    if (text.size() != 16 && text.size() != 19) {
        return std::nullopt;
    }
    const bool separatorsOk = text[4] == '-' && text[7] == '-' && text[10] == ' ' &&
                              text[13] == ':' && (text.size() == 16 || text[16] == ':');
    if (!separatorsOk || !readDigits(text, 0, 4, moment.year) ||
        !readDigits(text, 5, 2, moment.month) || !readDigits(text, 8, 2, moment.day) ||
        !readDigits(text, 11, 2, moment.hour) || !readDigits(text, 14, 2, moment.minute) ||
        (text.size() == 19 && !readDigits(text, 17, 2, moment.second))) {
        return std::nullopt;
    }
    // Digits alone do not make a date. calendarDay(...).ok() rejects days such as 2026-02-30, and
    // years before 1990 are refused.
    if (moment.year < 1990 || !calendarDay(moment).ok() || moment.hour > 23 || moment.minute > 59 ||
        moment.second > 59) {
        return std::nullopt;
    }
    return moment;
}

MarketSession sessionAt(const QuoteMoment& moment) {
    const int weekday = moment.dayOfWeek();
    if (weekday == 0 || weekday == 6) {
        return MarketSession::kClosed;
    }
    const int minute = moment.hour * 60 + moment.minute;
    // Minutes since midnight decide the session on a weekday. 07:59 is minute 479 and reads as
    // pre-market, 16:34 is 994 and still open, and 16:35 is 995 and closed.
    if (minute < kOpeningMinute) {
        return MarketSession::kPreMarket;
    }
    return minute < kClosingMinute ? MarketSession::kOpen : MarketSession::kClosed;
}

MarketSession resolveSession(MarketSession session, const QuoteMoment& moment) {
    return session == MarketSession::kAuto ? sessionAt(moment) : session;
}

QuoteMoment lastClosingDay(const QuoteMoment& moment) {
    const int weekday = moment.dayOfWeek();
    // A weekday at or after 16:35 counts as its own closing day. On a Monday at 10:00 the loop
    // below steps back over Sunday and Saturday to the previous Friday.
    const bool closedToday =
        weekday != 0 && weekday != 6 && moment.hour * 60 + moment.minute >= kClosingMinute;
    if (closedToday) {
        return moment;
    }
    QuoteMoment day = moment.previousDay();
    while (day.dayOfWeek() == 0 || day.dayOfWeek() == 6) {
        day = day.previousDay();
    }
    return day;
}

QuoteMoment pricesMoment(MarketSession session, const QuoteMoment& now) {
    // kAuto is read as open here, so a caller that wants the clock to decide must resolve the
    // session first.
    if (session == MarketSession::kOpen || session == MarketSession::kAuto) {
        return now;
    }
    QuoteMoment at = lastClosingDay(now);
    at.hour = kClosingMinute / 60;
    at.minute = kClosingMinute % 60;
    at.second = 0;
    return at;
}

std::string_view sessionName(MarketSession session) {
    switch (session) {
        case MarketSession::kAuto:
            return "auto";
        case MarketSession::kPreMarket:
            return "pre-market";
        case MarketSession::kOpen:
            return "open";
        case MarketSession::kClosed:
            return "closed";
    }
    // This is reached only when the session holds a value outside the four enumerators.
    return "auto";
}

std::optional<MarketSession> parseSession(std::string_view name) {
    // Each enumerator is tried against sessionName, so the accepted names are exactly the printed
    // ones and the two functions cannot drift apart.
    for (MarketSession session : {MarketSession::kAuto, MarketSession::kPreMarket,
                                  MarketSession::kOpen, MarketSession::kClosed}) {
        if (sessionName(session) == name) {
            return session;
        }
    }
    return std::nullopt;
}

}  // namespace quotarium::service
