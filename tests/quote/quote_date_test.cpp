/*
 * Tests the reading of dates and times as quote files write them. readWrittenDate parses text into
 * a WrittenDate holding its parts and any time. dateOrderShown tells whether those numbers prove
 * day-first or month-first order, and combinedDateOrder folds such findings across a file's dates.
 * dateOf turns a WrittenDate into a Date under a chosen order, refusing days that do not exist.
 * readWrittenTime parses times on their own, with 12-hour and time zone suffixes.
 */
#include "quote/quote_date.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "model/date.h"
#include "model/time.h"

namespace quotarium {
namespace {

// Names each DateOrder so EXPECT_STREQ prints a readable order; "?" is reached only for a value
// outside the four enumerators listed.
const char* orderName(DateOrder order) {
    switch (order) {
        case DateOrder::kUnknown:
            return "unknown";
        case DateOrder::kDayFirst:
            return "day first";
        case DateOrder::kMonthFirst:
            return "month first";
        case DateOrder::kMixed:
            return "mixed";
    }
    return "?";
}

// The date `text` means in `order` as dd/mm/yyyy, or "refused".
std::string dateMeant(const char* text, DateOrder order = DateOrder::kUnknown) {
    // Parsing and reading under an order are separate steps, and a refusal at either one gives
    // "refused".
    const std::optional<WrittenDate> written = readWrittenDate(text);
    if (!written) {
        return "refused";
    }
    const std::optional<Date> date = dateOf(*written, order);
    return date ? date->format(Date::kDayMonthYear, true) : "refused";
}

// Numeric dates with '-', '/' or '.' between their parts, and month names short or full in any
// case, are all read; for an ISO date with a time, only the date counts here. 29 February is
// accepted in 2028.
TEST(QuoteDate, ReadsEveryWrittenFormOfADate) {
    struct {
        const char* text;
        const char* date;
    } cases[] = {
        {"2026-12-09", "09/12/2026"},
        {"2026/12/09", "09/12/2026"},
        // Without an order shown, the British order holds.
        {"09/12/2026", "09/12/2026"},
        {"9/12/26", "09/12/2026"},
        {"09.12.2026", "09/12/2026"},
        {"09-12-2026", "09/12/2026"},
        {"9 Dec 2026", "09/12/2026"},
        {"09-Dec-26", "09/12/2026"},
        {"09-DEC-2026", "09/12/2026"},
        {"9 December 2026", "09/12/2026"},
        {"9 december 2026", "09/12/2026"},
        {"1 Jan 2027", "01/01/2027"},
        {"  2026-12-09  ", "09/12/2026"},
        {"2026-12-09T12:05:00Z", "09/12/2026"},
        {"2028-02-29", "29/02/2028"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dateMeant(c.text), c.date);
    }
}

TEST(QuoteDate, KeepsTheTimeWrittenWithAnIsoDate) {
    const std::optional<WrittenDate> written = readWrittenDate("2026-12-09T12:05:00Z");
    ASSERT_TRUE(written.has_value());
    ASSERT_TRUE(written->time.has_value());
    EXPECT_EQ(written->time->format(Time::kAll), "12:05:00");

    const std::optional<WrittenDate> dateOnly = readWrittenDate("2026-12-09");
    ASSERT_TRUE(dateOnly.has_value());
    EXPECT_FALSE(dateOnly->time.has_value());
}

// In each of these seven-character strings text[5] and text[6] are the two year digits, so "00"
// must give 2000 and "99" must give 2099.
TEST(QuoteDate, ReadsTwoDigitYearsAsThisCentury) {
    for (const char* text : {"9/12/00", "9/12/26", "9/12/99"}) {
        SCOPED_TRACE(text);
        const std::optional<WrittenDate> written = readWrittenDate(text);
        ASSERT_TRUE(written.has_value());
        EXPECT_GE(written->year, 2000);
        EXPECT_LE(written->year, 2099);
        EXPECT_EQ(written->year % 100, (text[5] - '0') * 10 + (text[6] - '0'));
    }
}

// Refused: a month of 13, days beyond their month, 29 February 2026, day 0, a missing day, three-
// or one-digit years, words, mixed separators, blanks as separators, a short or misspelt month,
// trailing text, an empty or impossible time after T, a three-digit day and a fourth part.
TEST(QuoteDate, RefusesDatesThatAreNotWrittenOrDoNotExist) {
    for (const char* text : {"2026-13-01", "31/02/2026", "2026-02-29", "31/04/2026", "00/12/2026",
                             "2026-12", "09/12/202", "09/12/2", "tomorrow", "", "09/12-2026",
                             "09 12 2026", "9 De 2026", "9 Dex 2026", "2026-12-09x", "2026-12-09T",
                             "2026-12-09T25:00", "123/12/2026", "9/12/2026/1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(dateMeant(text), "refused");
    }
}

// 25 cannot be a month, so "25/12" shows day first and "12/25" month first; when both numbers
// could be months, no order is shown.
TEST(QuoteDate, ShowsTheOrderOnlyWhenANumberCannotBeAMonth) {
    struct {
        const char* text;
        DateOrder order;
    } cases[] = {
        {"25/12/2026", DateOrder::kDayFirst},
        {"12/25/2026", DateOrder::kMonthFirst},
        {"09/12/2026", DateOrder::kUnknown},
        {"12/12/2026", DateOrder::kUnknown},
        // The year standing first leaves no doubt to show.
        {"2026-12-25", DateOrder::kUnknown},
        {"2026-12-09", DateOrder::kUnknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<WrittenDate> written = readWrittenDate(c.text);
        ASSERT_TRUE(written.has_value());
        EXPECT_STREQ(orderName(dateOrderShown(*written)), orderName(c.order));
    }
}

// Unknown gives way to the other order, two equal orders stay as they are, and day first meeting
// month first gives mixed, whichever comes first.
TEST(QuoteDate, CombinesTheOrdersDatesShow) {
    constexpr DateOrder kUnknown = DateOrder::kUnknown;
    constexpr DateOrder kDay = DateOrder::kDayFirst;
    constexpr DateOrder kMonth = DateOrder::kMonthFirst;
    constexpr DateOrder kMixed = DateOrder::kMixed;
    struct {
        DateOrder a;
        DateOrder b;
        DateOrder combined;
    } cases[] = {
        {kUnknown, kUnknown, kUnknown},
        {kUnknown, kDay, kDay},
        {kDay, kUnknown, kDay},
        {kUnknown, kMonth, kMonth},
        {kMonth, kUnknown, kMonth},
        {kDay, kDay, kDay},
        {kMonth, kMonth, kMonth},
        {kDay, kMonth, kMixed},
        {kMonth, kDay, kMixed},
        // Once mixed, a file's dates stay untrusted.
        {kMixed, kUnknown, kMixed},
        {kMixed, kDay, kMixed},
        {kDay, kMixed, kMixed},
        {kMixed, kMonth, kMixed},
        {kUnknown, kMixed, kMixed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(orderName(c.a)) + " + " + orderName(c.b));
        EXPECT_STREQ(orderName(combinedDateOrder(c.a, c.b)), orderName(c.combined));
    }
}

// Under kUnknown a numeric date is read day first, so "12/09/2026" is 12 September there and under
// kDayFirst, but 9 December under kMonthFirst.
TEST(QuoteDate, ReadsDayAndMonthInTheOrderGiven) {
    struct {
        const char* text;
        DateOrder order;
        const char* date;
    } cases[] = {
        {"12/09/2026", DateOrder::kMonthFirst, "09/12/2026"},
        {"12/09/2026", DateOrder::kDayFirst, "12/09/2026"},
        {"12/09/2026", DateOrder::kUnknown, "12/09/2026"},
        {"12/25/2026", DateOrder::kMonthFirst, "25/12/2026"},
        // Dates that name their year first or their month in words mean the
        // same whatever order the file's other dates show.
        {"2026-12-09", DateOrder::kMonthFirst, "09/12/2026"},
        {"2026-12-09", DateOrder::kDayFirst, "09/12/2026"},
        {"9 Dec 2026", DateOrder::kMonthFirst, "09/12/2026"},
        {"09-Dec-26", DateOrder::kMonthFirst, "09/12/2026"},
        // Read in the wrong order, this date does not exist.
        {"12/25/2026", DateOrder::kDayFirst, "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + orderName(c.order));
        EXPECT_EQ(dateMeant(c.text, c.order), c.date);
    }
}

// The hour may have one digit and seconds default to 0. GMT, BST, UTC and Z are accepted and
// dropped. am and pm convert a 12-hour clock, with 12am as midnight and 12pm as noon, so 4:35pm
// gives 16:35.
TEST(QuoteDate, ReadsWrittenTimes) {
    struct {
        const char* text;
        const char* time;
    } cases[] = {
        {"12:05", "12:05:00"},      {"12:05:00", "12:05:00"},  {"09:05:07", "09:05:07"},
        {"9:05", "09:05:00"},       {"12:05 GMT", "12:05:00"}, {"12:05BST", "12:05:00"},
        {"16:35 UTC", "16:35:00"},  {"16:35Z", "16:35:00"},    {"4:35pm", "16:35:00"},
        {"4:35 PM", "16:35:00"},    {"4:35am", "04:35:00"},    {"12:00am", "00:00:00"},
        {"12:00pm", "12:00:00"},    {"12:30am", "00:30:00"},   {"11:59pm", "23:59:00"},
        {"4:35pm GMT", "16:35:00"}, {"00:00", "00:00:00"},     {"23:59:59", "23:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Time> time = readWrittenTime(c.text);
        ASSERT_TRUE(time.has_value());
        EXPECT_EQ(time->format(Time::kAll), c.time);
    }
}

// Besides out-of-range parts, 13:00pm and 0:30am are refused because am and pm take only hours 1
// to 12, and EST is refused though GMT, BST, UTC and Z are accepted.
TEST(QuoteDate, RefusesTimesThatAreNotWrittenOrDoNotExist) {
    // Time itself would store these out-of-range parts as 0: a quote of 24:00
    // or 12:60 must not become one of midnight or 12:00.
    for (const char* text : {"24:00", "12:60", "12:05:60", "13:00pm", "0:30am", "12", "12:5x", "",
                             "12:05 EST", "12:05:00:00", "12-05", "am", "CLOSE", "123:05"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(readWrittenTime(text).has_value());
    }
}

// The time stays as written: the .123 fraction is dropped, and the +00:00 and +01:00 offsets are
// not applied, so 12:05:07+01:00 gives 12:05:07.
TEST(QuoteDate, ReadsTheTimesJsonServicesWrite) {
    struct {
        const char* text;
        Time time;
    } cases[] = {
        {"2026-12-09T12:05:00.123Z", Time(12, 5, 0)},
        {"2026-12-09T12:05:07+00:00", Time(12, 5, 7)},
        {"2026-06-09T12:05:07+01:00", Time(12, 5, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<WrittenDate> date = readWrittenDate(c.text);
        ASSERT_TRUE(date.has_value());
        ASSERT_TRUE(date->time.has_value());
        EXPECT_EQ(*date->time, c.time);
    }
}

}  // namespace
}  // namespace quotarium
