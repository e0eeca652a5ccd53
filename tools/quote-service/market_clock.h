#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quotarium::service {

// A moment of the London market's calendar and wall clock, as the quote pages show it.
struct QuoteMoment {
    int year = 2026;
    int month = 1;
    int day = 1;
    int hour = 12;
    int minute = 0;
    int second = 0;

    // 0 Sunday ... 6 Saturday.
    int dayOfWeek() const;
    // The day before, across month and year ends; the clock time is kept.
    QuoteMoment previousDay() const;
    friend bool operator==(const QuoteMoment&, const QuoteMoment&) = default;
};

// The local date and time of this computer.
QuoteMoment systemMoment();

// "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS"; none when the text is not a real moment.
std::optional<QuoteMoment> parseMoment(std::string_view text);

// Whether the market is trading. kAuto follows the clock: weekdays from 08:00 before the
// opening, open until the closing auction ends at 16:35, closed after it and at weekends.
enum class MarketSession { kAuto, kPreMarket, kOpen, kClosed };

MarketSession sessionAt(const QuoteMoment& moment);
// kAuto resolved at `moment`; any other session is itself.
MarketSession resolveSession(MarketSession session, const QuoteMoment& moment);

// The day whose closing prices stand while the market is not open: today once it has closed
// on a weekday, otherwise the last weekday before today.
QuoteMoment lastClosingDay(const QuoteMoment& moment);
// The moment the quotes served at `now` stand at: now while `session` is open (kAuto reads as
// open), otherwise the last closing day at the close, 16:35.
QuoteMoment pricesMoment(MarketSession session, const QuoteMoment& now);

// "auto", "pre-market", "open", "closed".
std::string_view sessionName(MarketSession session);
std::optional<MarketSession> parseSession(std::string_view name);

}  // namespace quotarium::service
