#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace quotarium {

class Clock;

// A calendar date packed into 16 bits: day in bits 0-4, month in bits 5-8 and
// year - 1990 in bits 9-15. The value 0 is the empty date ("no date known").
// Comparing packed values orders dates by calendar.
class Date {
public:
    enum Parts : unsigned { kDay = 1, kMonth = 2, kYear = 4, kDayMonthYear = 7 };

    Date() = default;
    static Date fromValue(std::uint16_t value) {
        Date date;
        date.m_value = value;
        return date;
    }
    // The date, or the empty date when day, month and year are rejected.
    static Date fromParts(int day, int month, int year);
    static Date today(const Clock& clock);

    // Sets the date from its parts. All three 0 give the empty date. A year
    // below 51 means 20yy, 51-99 means 19yy, 100 and above is a full year.
    // Returns false, leaving the date as it was, unless 1990 <= year <= 2090,
    // 1 <= month <= 12 and the day exists in that month.
    bool set(int day, int month, int year);

    // Reads "day/month/year" after leading blanks, tabs and line ends. Every
    // character of a part counts as a digit (its code minus '0'), unchecked,
    // as the quote pages have always been read; missing parts are 0. Returns
    // false, leaving the date as it was, when the result is rejected by set().
    bool parse(std::string_view text);

    // The chosen parts in the order day, month, year, joined by "/", each two
    // digits; the year has four digits when asked for, else two.
    std::string format(unsigned parts = kDayMonthYear, bool fourDigitYear = false) const;

    std::uint16_t value() const { return m_value; }
    bool isEmpty() const { return m_value == 0; }
    int day() const { return m_value & 0x1f; }
    int month() const { return (m_value >> 5) & 0x0f; }
    int year() const { return isEmpty() ? 0 : 1990 + (m_value >> 9); }

    friend auto operator<=>(Date a, Date b) = default;

private:
    std::uint16_t m_value = 0;
};

}  // namespace quotarium
